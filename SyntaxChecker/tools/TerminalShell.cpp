/*
 * Runs a script read line by line from a stream. Lines are stored as they are read, and one index
 * into the store says which runs next. Each line is a label, a blank or comment line, or a command
 * that is looked up by name and run with its parsed arguments. During a run a static pointer leads
 * to the shell, so a command can look up a label and move the index. Labels are recorded when
 * read, so a forward jump reads ahead without running the lines it passes.
 */
#include "SyntaxChecker/tools/TerminalShell.h"

#include "SyntaxChecker/os.h"
#include "SyntaxChecker/tools/TerminalCommands.h"

#include <cctype>

namespace vq7::terminal {

namespace {

size_t first_non_blank(const std::string& text, size_t from)
{
    // The cast matters: isspace is undefined for a negative char, which a byte above 127 can be.
    while (from < text.size() && std::isspace(static_cast<unsigned char>(text[from])) != 0)
        ++from;
    return from;
}

// The name of a label line (":name", blanks around the name dropped); false for any other line.
bool label_of(const std::string& text, std::string* label)
{
    const size_t colon = first_non_blank(text, 0);
    if (colon == text.size() || text[colon] != ':')
        return false;
    const size_t start = first_non_blank(text, colon + 1);
    size_t end = text.size();
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0)
        --end;
    *label = text.substr(start, end - start);
    return true;
}

} // namespace

TerminalShell* TerminalShell::s_active = nullptr;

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

bool TerminalShell::read_next()
{
    if (m_stopped || m_input == nullptr)
        return false;
    ScriptLine line;
    if (!read_line(*m_input, &line.text, &line.tooLong))
        return false;
    // Checked after a line was read, so a script of exactly 10000 lines ends normally and just a
    // further line stops it.
    if (m_lines.size() == SCRIPT_LINES_MAX) {
        os_printf("\n*** script longer than %zu lines, stopped before line %zu\n", SCRIPT_LINES_MAX,
                  SCRIPT_LINES_MAX + 1);
        m_stopped = true;
        return false;
    }
    // The line keeps its place so that the numbering holds, but its text is dropped and cannot
    // define a label.
    if (line.tooLong)
        line.text.clear();
    std::string label;
    // emplace keeps the first line of a name; run_label relies on this to report a later
    // duplicate.
    if (label_of(line.text, &label) && !label.empty() && label.size() <= LABEL_LENGTH_MAX)
        m_labels.emplace(label, m_lines.size());
    m_lines.push_back(std::move(line));
    return true;
}

int TerminalShell::run(std::istream& input)
{
    m_input = &input;
    s_active = this;
    // m_next moves on before the line runs, so a jump_to made by the command has the last word.
    while (!m_stopped && (m_next < m_lines.size() || read_next()))
        run_script_line(m_next++);
    s_active = nullptr;
    m_input = nullptr;
    os_printf("\n");
    return m_lastStatus;
}

TerminalShell* TerminalShell::active()
{
    return s_active;
}

int TerminalShell::last_status() const
{
    return m_lastStatus;
}

bool TerminalShell::find_label(const std::string& label, size_t* line)
{
    auto found = m_labels.find(label);
    while (found == m_labels.end() && read_next())
        found = m_labels.find(label);
    if (found == m_labels.end())
        return false;
    *line = found->second;
    return true;
}

void TerminalShell::jump_to(size_t line)
{
    if (m_jumps == JUMPS_MAX) {
        // m_next is already one past the running line's index, which makes it that line's number
        // counted from 1.
        os_printf("\n*** %d jumps taken, the script stops at line %zu", JUMPS_MAX, m_next);
        m_stopped = true;
        return;
    }
    ++m_jumps;
    m_next = line + 1;
}

void TerminalShell::run_script_line(size_t index)
{
    const ScriptLine& line = m_lines[index];
    const size_t number = index + 1;
    std::string label;
    if (line.tooLong) {
        os_printf("\n*** line %zu longer than %zu characters, not run\n", number, LINE_LENGTH_MAX);
        m_lastStatus = -1;
    } else if (label_of(line.text, &label)) {
        m_lastStatus = run_label(index, label);
    } else {
        // A command may read ahead through find_label and grow m_lines, which can move the stored
        // lines, so the reference to this one must not be used once the command has run.
        m_lastStatus = run_line(line.text);
    }
}

// A label line runs nothing; a label that cannot be jumped to is reported where it stands.
int TerminalShell::run_label(size_t index, const std::string& label)
{
    const size_t number = index + 1;
    if (label.empty()) {
        os_printf("\n*** line %zu: label without a name\n", number);
        return -1;
    }
    if (label.size() > LABEL_LENGTH_MAX) {
        os_printf("\n*** line %zu: label longer than %zu characters\n", number, LABEL_LENGTH_MAX);
        return -1;
    }
    // at() finds an entry here: read_next recorded each label that passes the two checks above.
    const size_t defined = m_labels.at(label);
    if (defined != index) {
        os_printf("\n*** line %zu: label %s already stands at line %zu\n", number, label.c_str(), defined + 1);
        return -1;
    }
    return m_lastStatus;
}

int TerminalShell::run_line(const std::string& line)
{
    const size_t start = first_non_blank(line, 0);
    // Blank and comment lines hand back the earlier status, so they may stand between a command
    // and the test of its result.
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
    // Unknown arguments are reported, yet the command still runs.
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
