#pragma once
// The argument lists of one instruction line: positional arguments in line order, and the optional
// arguments (\Name or \Name:=value) as names with their values. A switch has an empty value.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kelvane {

class CLomarParameters {
public:
    static constexpr int kRead = 0;
    static constexpr int kUnreadable = -1;

    // Fills the lists from the text beginning at start, up to the first ";" outside a string. Commas
    // inside brackets, a call's parentheses or a string do not split. kUnreadable when the brackets,
    // parentheses or strings do not close or close what was not opened, or when an optional argument
    // has no name or ":=" follows no option's name: such a line would not read back as written.
    int Parse(const std::string& text, std::size_t start);
    // The first ";" outside a string from start on, or npos.
    static std::size_t StatementEnd(const std::string& text, std::size_t start);
    void RemoveAll();

    std::string GetPositional(int index) const;
    int GetPositionalCount() const { return m_positionalCount; }
    int SetPositional(int index, const std::string& text);
    void AddPositional(const std::string& text);
    // 1 when the argument begins with "[": an inline value rather than a data name.
    int IsPositionalRecord(int index) const;

    int GetOptionalCount() const { return static_cast<int>(m_optional.size()); }
    std::string GetOptionalName(int index) const;
    std::string GetOptionalValue(int index) const;
    // How many positional arguments stood before the optional argument in its line, so that it can be
    // written back in its place.
    int GetOptionalSlot(int index) const;
    // The value of the first argument of that name (case-insensitive); a switch answers the name as
    // asked for; "" when there is none.
    std::string GetOptional(const std::string& name) const;
    int IsOptionalRecord(const std::string& name) const;
    // An empty value removes the argument; a new one goes behind the last positional argument.
    int SetOptional(const std::string& name, const std::string& value);

private:
    int FindOptional(const std::string& name) const;
    void AddOptionalName(const std::string& name);
    // Where the positional argument of the index stands in m_positional: the place of its text and
    // its length. The index must be in range.
    std::pair<std::size_t, std::size_t> PositionalPlace(int index) const;

    // The positional arguments one after the other, each behind its length: one block of memory for
    // all of them, where a list takes one string for each (a move has four to six, a program a
    // million lines).
    std::string m_positional;
    int m_positionalCount = 0;
    struct Optional {
        std::string name;
        std::string value;
        int slot;
    };
    std::vector<Optional> m_optional;
};

} // namespace kelvane
