#pragma once
// Calls libLomarOp.so the way the main program does: the library is loaded from the program folder
// and every export is bound by name for each call.

#include <filesystem>
#include <string>

namespace lomarop_client {

class LomarOpClient {
public:
    explicit LomarOpClient(const std::filesystem::path& library);
    ~LomarOpClient();
    LomarOpClient(const LomarOpClient&) = delete;
    LomarOpClient& operator=(const LomarOpClient&) = delete;

    static std::filesystem::path DefaultLibrary();

    bool IsLoaded() const { return m_handle != nullptr; }
    // Why loading or binding failed.
    const std::string& Error() const { return m_error; }
    // Looks the export up without calling it.
    bool HasExport(const char* name) const;

    int SetInputFileName(const std::string& path);
    int SetOutputFileName(const std::string& path);
    void FilterClear();
    void FilterIncludeImmediateData();
    void FilterIncludeAllAutonamed();
    void FilterIncludeAllNamed();
    void FilterIncludeAutonames(const std::string& ranges);
    void FilterIncludeNames(const std::string& names);
    void FilterExcludeNames(const std::string& names);
    int OperationsClear();
    int OperationsAdd(int component, int arithmetic, double value);
    int OperationsDo();
    int Mirror(int plane, int reserved, double offset);

    // The main program's filter: a new call sequence in which every value passes.
    void SelectAllValues();
    // The main program's mirror command: all values selected, and each call's result must be 1.
    // The result of the first call that failed, else that of Mirror.
    int MirrorProgram(int plane, double offset, const std::string& input, const std::string& output);

private:
    template <typename Function>
    Function Bind(const char* name);
    template <typename Function, typename... Arguments>
    auto Call(const char* name, Arguments... arguments);

    void* m_handle = nullptr;
    std::string m_error;
};

} // namespace lomarop_client
