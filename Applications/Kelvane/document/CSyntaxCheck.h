#pragma once
// One syntax check of a program document with the controller's compiler: the text goes to a temporary file
// in the process's own work folder, the compiler library from the program folder compiles it there, and its
// log comes back as the output window's syntax-error records with a count of errors and warnings.

#include "Platform/WinTypes.h"

#include <filesystem>
#include <functional>
#include <string>

namespace kelvane {

class IFrameBars;
class IOutputWindow;

class CSyntaxCheck {
public:
    using TraceSink = std::function<void(LONG type, const std::string& line)>;
    // Writes the program text to the file; false, with the reason, when it could not.
    using SaveText = std::function<bool(const std::string& file, std::string& reason)>;

    struct Document {
        // The records' file name: the path name, or the title without one.
        std::string pathName;
        std::string title;
        SaveText saveText;
    };

    // The records go to the output window, what runs to the status bar; without a sink the trace lines go to
    // the trace server.
    CSyntaxCheck(std::filesystem::path programFolder, IOutputWindow& output, IFrameBars& bars, TraceSink trace = {});

    static std::filesystem::path temporaryFile(const std::filesystem::path& workFolder);
    static std::filesystem::path compileLog(const std::filesystem::path& workFolder);

    // The number of errors, or 0 when the check does not run, which it then says in a box with its reason (a work
    // folder that cannot be written, a compiler that cannot write its log), so that a save that follows is not
    // asked about errors nobody found; every record goes to the output window with show.
    int CheckSyntaxOfProgram(const Document& document, bool show);

private:
    struct Counts {
        int errors = 0;
        int warnings = 0;
    };

    void addRecord(const std::string& file, const std::string& kind, long line, const std::string& text);
    void fail(const std::string& message);
    int runCompiler(const std::string& temporary);
    void addStatusRecord(int status);
    Counts readCompileLog(const std::string& file);

    std::filesystem::path m_programFolder;
    std::filesystem::path m_workFolder;
    IOutputWindow& m_output;
    IFrameBars& m_bars;
    TraceSink m_trace;
    bool m_show = false;
    bool m_ran = false;
};

} // namespace kelvane
