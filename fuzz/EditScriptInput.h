#pragma once
// The input of the model edit targets: a program text, a NUL, then the edits. Each edit inserts, removes or
// replaces one line, or inserts, deletes or replaces one character of a line, and is written as its own kind
// byte, two bytes of its line (high byte first) and its text up to a line feed or the end of the input.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvanefuzz {

struct LineEdit {
    enum Kind { insertLine, removeLine, replaceLine, editCharacter };
    Kind kind;
    std::size_t line;
    std::string text;
};

class EditScriptInput {
public:
    EditScriptInput(const std::uint8_t* data, std::size_t size)
    {
        const auto* begin = reinterpret_cast<const char*>(data);
        const std::string all(begin, size);
        const std::size_t textEnd = std::min(all.find('\0'), all.size());
        std::string line;
        for (std::size_t index = 0; index < textEnd; ++index) {
            if (all[index] == '\n') {
                m_lines.push_back(line);
                line.clear();
            } else {
                line += all[index];
            }
        }
        if (!line.empty())
            m_lines.push_back(line);
        m_script = all.substr(std::min(textEnd + 1, size));
    }

    const std::vector<std::string>& lines() const { return m_lines; }

    // The next edit of a text of lineCount lines; false when the script is used up. A text of no lines can only
    // have a line inserted.
    bool next(std::size_t lineCount, LineEdit& edit)
    {
        if (m_used >= m_script.size())
            return false;
        const int kind = static_cast<unsigned char>(m_script[m_used++]) % 4;
        edit.kind = lineCount == 0 ? LineEdit::insertLine : static_cast<LineEdit::Kind>(kind);
        std::size_t line = 0;
        for (int byte = 0; byte < 2 && m_used < m_script.size(); ++byte)
            line = line * 256 + static_cast<unsigned char>(m_script[m_used++]);
        edit.line = line % (edit.kind == LineEdit::insertLine ? lineCount + 1 : lineCount);
        const std::size_t textEnd = std::min(m_script.find('\n', m_used), m_script.size());
        edit.text = m_script.substr(m_used, textEnd - m_used);
        m_used = std::min(textEnd + 1, m_script.size());
        return true;
    }

    // The line after a character edit: the first byte of the edit's text says where and how, the second is typed.
    static std::string editedLine(std::string line, const std::string& how)
    {
        const std::size_t where = how.empty() ? 0 : static_cast<unsigned char>(how[0]) % (line.size() + 1);
        const char typed = how.size() > 1 ? how[1] : ' ';
        const int change = how.empty() ? 0 : static_cast<unsigned char>(how[0]) % 3;
        if (change == 0 || where == line.size())
            line.insert(where, 1, typed);
        else if (change == 1)
            line.erase(where, 1);
        else
            line[where] = typed;
        return line;
    }

private:
    std::vector<std::string> m_lines;
    std::string m_script;
    std::size_t m_used = 0;
};

} // namespace kelvanefuzz
