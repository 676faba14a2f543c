#pragma once

#include <istream>
#include <string>

namespace vq7::terminal {

// Reads command lines from a stream and runs them one by one. A line is a command name followed by name=value
// arguments; "#" starts a comment line; lines longer than the limit are refused whole.
class TerminalShell {
public:
    static constexpr size_t LINE_LENGTH_MAX = 4096;

    // Runs every line of the stream; the status of the last command.
    int run(std::istream& input);

private:
    // Reads one line of at most LINE_LENGTH_MAX characters; false at the end of the input. A longer line is read to
    // its end and reported through `tooLong`.
    static bool read_line(std::istream& input, std::string* line, bool* tooLong);
    int run_line(const std::string& line);

    int m_lastStatus = 0;
};

} // namespace vq7::terminal
