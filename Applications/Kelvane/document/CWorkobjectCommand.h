#pragma once
// The Workobject command of the program document: a new work-object declaration whose object frame comes from
// the points measured in the Create Workobject dialog, placed above the first routine of the first module.

#include <functional>
#include <optional>
#include <string>

namespace kelvane {

class CLomar_Program;

struct WorkobjectFrame {
    double origin[3] = {0, 0, 0};
    // Scalar part first.
    double quaternion[4] = {1, 0, 0, 0};
};

class CWorkobjectCommand {
public:
    // What the command needs of the document; the program model is in step with the text after each insert.
    struct Host {
        std::function<CLomar_Program&()> program;
        std::function<int()> lineCount;
        // Inserts one text line before the zero-based line.
        std::function<void(int line, const std::string& text)> insertProgramText;
    };
    using ShowDialog = std::function<std::optional<WorkobjectFrame>(const CLomar_Program& program)>;

    CWorkobjectCommand(Host host, ShowDialog showDialog);

    void OnWorkobject();
    void AddDefaultModule();

private:
    // The prefix followed by the smallest number from first upward that names no item of the program.
    std::string freeName(const std::string& prefix, int first);

    Host m_host;
    ShowDialog m_showDialog;
};

} // namespace kelvane
