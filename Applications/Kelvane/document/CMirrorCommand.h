#pragma once
// The Mirror command of the program document: the program-operations library from the program folder writes
// a copy of the program file with every point mirrored into a new file that the user names.

#include "Platform/WinTypes.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kelvane {

struct MirrorParameters {
    // 0 the XZ plane, 1 the YZ plane.
    int plane = 0;
    double offset = 0;
};

class CMirrorCommand {
public:
    using ShowDialog = std::function<std::optional<MirrorParameters>()>;
    using TraceSink = std::function<void(LONG type, const std::string& line)>;

    // Without a sink the lines go to the trace server.
    CMirrorCommand(std::filesystem::path programFolder, ShowDialog showDialog, TraceSink trace = {});

    static constexpr const char* libraryFileName = "libLomarOp.so";

    // Mirrors the file on disk; an empty path ends the command after the dialog.
    void OnEditMiror(const std::string& inputPath);

private:
    void fail(const std::string& traceLine, const std::string& message);
    // The chosen output file, never the input; none when the user cancels.
    std::optional<std::string> chooseOutput(const std::string& inputPath);

    std::filesystem::path m_programFolder;
    ShowDialog m_showDialog;
    TraceSink m_trace;
};

} // namespace kelvane
