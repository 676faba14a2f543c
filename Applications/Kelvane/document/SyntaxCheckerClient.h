#pragma once
// Calls the controller's compiler library the way the program document does: loaded from the program folder
// for one check and freed after it, each export bound by name before it is called.

#include <filesystem>
#include <string>

namespace kelvane {

class SyntaxCheckerClient {
public:
    explicit SyntaxCheckerClient(const std::filesystem::path& library);
    ~SyntaxCheckerClient();
    SyntaxCheckerClient(const SyntaxCheckerClient&) = delete;
    SyntaxCheckerClient& operator=(const SyntaxCheckerClient&) = delete;

    static constexpr const char* libraryFileName = "libVq7SynChk.so";

    bool IsLoaded() const { return m_handle != nullptr; }
    bool HasExport(const char* name) const;
    int SetProgramPath(const std::string& folder) const;
    // The compiler's status: 0 or more, or -1202, when the run completed.
    int CheckSyntax(const std::string& file) const;

private:
    using PathFunction = int (*)(const char*);
    PathFunction bind(const char* name) const;

    void* m_handle = nullptr;
};

} // namespace kelvane
