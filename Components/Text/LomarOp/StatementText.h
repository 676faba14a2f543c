#pragma once
// The text of one statement with the helpers that find words, arguments, optional arguments and
// bracketed values in it. Positions are 0-based indexes into the text; npos means none.

#include <string>
#include <string_view>
#include <vector>

namespace lomarop {

class StatementText {
public:
    static constexpr std::size_t npos = std::string::npos;

    StatementText() = default;
    StatementText(const StatementText&) = delete;
    StatementText& operator=(const StatementText&) = delete;

    std::string_view Text() const { return m_text; }
    // The text as read: a view of the input, which must hold until the statement has been written. Nearly every
    // statement is written as it was read, without a copy.
    void SetRead(std::string_view text) { m_text = text; }
    // A text of the statement's own, to be appended to.
    void SetOwn(std::string_view text)
    {
        m_own.assign(text);
        m_text = m_own;
    }
    void AppendOwn(std::string_view text)
    {
        m_own.append(text);
        m_text = m_own;
    }

    // Blank, tab and line feed separate words.
    static bool IsBlank(char character);
    // The splitting of a name list: every non-empty word, punctuation words included.
    static std::vector<std::string> Words(std::string_view text);

    std::size_t SkipBlanks(std::size_t position) const;
    std::string_view WordAt(std::size_t position) const;
    std::size_t NextWord(std::size_t position) const;
    // position must hold ( [ { or <; the position of the closing counterpart.
    std::size_t MatchingBracket(std::size_t position) const;
    // The first , or \ outside parentheses, brackets and strings, the first such ; or the end of the text.
    std::size_t ArgumentEnd(std::size_t position) const;

    // Where a value stands, without the blanks around it; found once, then read and replaced there.
    struct Range {
        std::size_t start;
        std::size_t end;
    };
    // The value of a positional argument of an instruction, counted from 1, when it opens with a bracket as a value
    // written out does; start npos when there is no such argument or it holds a name, a call or another value.
    Range BracketedArgumentValue(int number) const;
    // The position after ":=" of the optional argument \name:=value (name without regard to case).
    std::size_t FindOptionValue(std::string_view name) const;
    struct Option {
        std::string_view name;
        // The position after ":=".
        std::size_t valueAt;
    };
    // The optional arguments written \name:=value, in line order, in place of what options held; the names are
    // views of the text.
    void OptionsWithValues(std::vector<Option>& options) const;
    // The value that starts at position after blanks; empty at the end of the text.
    Range ValueAt(std::size_t position) const;
    // The text of range; empty for a range that starts at npos.
    std::string_view View(Range range) const;
    void Replace(Range range, std::string_view replacement);
    // Replaces the text of range with the value's text (its AppendText). The text is rebuilt beside the old one,
    // whose room the next rebuild takes: a run of values then allocates nothing and moves no tail around.
    template <typename Value>
    void ReplaceWith(Range range, const Value& value)
    {
        Rebuild(range, [&value](std::string& text) { value.AppendText(text); });
    }

private:
    struct Argument {
        std::size_t start;
        std::size_t backslash; // npos for a positional argument
        int number;            // 0 for an optional argument
    };
    // The first argument, in line order, for which wanted answers true; start npos when none. A template, so
    // that the question is asked without a call through a function object for every argument.
    template <typename Wanted>
    Argument FindArgument(const Wanted& wanted) const;
    std::size_t ArgumentStart(int number) const;
    std::size_t ValueEnd(std::size_t start) const;
    static std::string_view WordOf(std::string_view text, std::size_t position);
    // The text with range replaced by what appendNew adds to a string; nothing for a range past the end.
    template <typename AppendNew>
    void Rebuild(Range range, const AppendNew& appendNew)
    {
        if (range.start > m_text.size())
            return;
        m_rebuilt.assign(m_text.substr(0, range.start));
        appendNew(m_rebuilt);
        m_rebuilt.append(m_text.substr(range.end));
        m_own.swap(m_rebuilt);
        m_text = m_own;
    }

    // A view of the input as read, or of m_own once the text has changed.
    std::string_view m_text;
    std::string m_own;
    std::string m_rebuilt;
};


} // namespace lomarop
