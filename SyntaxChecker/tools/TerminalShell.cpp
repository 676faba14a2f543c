#include "SyntaxChecker/tools/TerminalShell.h"

#include "SyntaxChecker/os.h"
#include "SyntaxChecker/tools/TerminalCommands.h"

#include <cctype>

namespace vq7::terminal {

bool TerminalShell::read_line(std::istream& input, std::string* line, bool* tooLong)
{
    line->clear();
    *tooLong = false;
    char next = 0;
    bool any = false;
    while (input.get(next)) {
        any = true;
        if (next == '\n')
            return true;
        if (line->size() < LINE_LENGTH_MAX)
            line->push_back(next);
        else
            *tooLong = true;
    }
    return any;
}

int TerminalShell::run(std::istream& input)
{
    std::string line;
    bool tooLong = false;
    for (int number = 1; read_line(input, &line, &tooLong); ++number) {
        if (tooLong) {
            os_printf("\n*** line %i longer than %zu characters, not run\n", number, LINE_LENGTH_MAX);
            m_lastStatus = -1;
            continue;
        }
        m_lastStatus = run_line(line);
    }
    os_printf("\n");
    return m_lastStatus;
}

int TerminalShell::run_line(const std::string& line)
{
    size_t start = 0;
    while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start])) != 0)
        ++start;
    if (start == line.size() || line[start] == '#')
        return m_lastStatus;
    size_t end = start;
    while (end < line.size() && std::isspace(static_cast<unsigned char>(line[end])) == 0)
        ++end;
    const std::string name = line.substr(start, end - start);
    const TerminalCommand* command = find_command(name);
    if (command == nullptr) {
        os_printf("\n*** unknown command %s\n", name.c_str());
        return -1;
    }
    TerminalArguments arguments;
    std::string error;
    if (!arguments.parse(line.substr(end), &error)) {
        os_printf("\n*** %s: %s\n", name.c_str(), error.c_str());
        return -1;
    }
    for (const std::string& unknown : arguments.unknown(command->arguments))
        os_printf("\n*** %s has no argument %s\n", name.c_str(), unknown.c_str());
    os_printf("\n> %s", line.c_str() + start);
    const int status = command->run(arguments);
    if (status < 0)
        os_printf("\n*** %s returned %d", name.c_str(), status);
    os_printf("\n");
    return status;
}

} // namespace vq7::terminal
