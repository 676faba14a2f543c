#pragma once
// The input of the model edit targets: a program text, a NUL, then the bytes that choose the edits. Each edit
// inserts, removes or replaces one line, or inserts, deletes or replaces one character of a line.

#include <fuzzer/FuzzedDataProvider.h>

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
        const std::size_t scriptStart = std::min(textEnd + 1, size);
        m_script = std::vector<std::uint8_t>(data + scriptStart, data + size);
    }

    const std::vector<std::string>& lines() const { return m_lines; }

    // The next edit of a text of lineCount lines; false when the script is used up.
    bool next(std::size_t lineCount, LineEdit& edit)
    {
        FuzzedDataProvider script(m_script.data() + m_used, m_script.size() - m_used);
        if (script.remaining_bytes() == 0)
            return false;
        const int kind = lineCount == 0 ? LineEdit::insertLine : script.ConsumeIntegralInRange<int>(0, 3);
        edit.kind = static_cast<LineEdit::Kind>(kind);
        edit.line = script.ConsumeIntegralInRange<std::size_t>(0, kind == LineEdit::insertLine ? lineCount
                                                                                               : lineCount - 1);
        edit.text = script.ConsumeRandomLengthString(200);
        m_used = m_script.size() - script.remaining_bytes();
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
    std::vector<std::uint8_t> m_script;
    std::size_t m_used = 0;
};

} // namespace kelvanefuzz
