#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace vq7::terminal {

// Reads command lines from a stream and runs them one by one. A line is a command name followed by name=value
// arguments; "#" starts a comment line; ":name" is a label line that ifstatus and ifnotstatus jump to; lines longer
// than the limit are refused whole. The lines read are kept, so that a jump may go back; a script stops when it has
// taken as many jumps as the limit allows.
class TerminalShell {
public:
    static constexpr size_t LINE_LENGTH_MAX = 4096;
    static constexpr size_t LABEL_LENGTH_MAX = 200;
    static constexpr size_t SCRIPT_LINES_MAX = 10000;
    static constexpr int JUMPS_MAX = 1000;

    // Runs every line of the stream; the status of the last command.
    int run(std::istream& input);

    // The shell whose run is going on; null outside a run.
    static TerminalShell* active();
    int last_status() const;
    // The line of the label, reading ahead in the script for it; false when the script has none of that name.
    bool find_label(const std::string& label, size_t* line);
    // Goes on after the label's line; once the jumps reach the limit the script stops instead, saying so.
    void jump_to(size_t line);

private:
    struct ScriptLine {
        std::string text;
        bool tooLong = false;
    };

    // Reads one line of at most LINE_LENGTH_MAX characters; false at the end of the input. A longer line is read to
    // its end and reported through `tooLong`.
    static bool read_line(std::istream& input, std::string* line, bool* tooLong);
    // Keeps one more line of the input and the label it may define; false at the end or at the script's limit.
    bool read_next();
    void run_script_line(size_t index);
    int run_label(size_t index, const std::string& label);
    int run_line(const std::string& line);

    static TerminalShell* s_active;
    std::istream* m_input = nullptr;
    std::vector<ScriptLine> m_lines;
    std::map<std::string, size_t> m_labels;
    size_t m_next = 0;
    int m_jumps = 0;
    bool m_stopped = false;
    int m_lastStatus = 0;
};

} // namespace vq7::terminal
