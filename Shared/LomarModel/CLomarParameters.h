#pragma once
// The argument lists of one instruction line: positional arguments in line order, and the optional
// arguments (\Name or \Name:=value) as names with their values. A switch has an empty value.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace kelvane {

class CLomarParameters {
public:
    static constexpr int kRead = 0;
    static constexpr int kUnreadable = -1;

    // Fills the lists from the text beginning at start, up to the first ";" outside a string. Commas
    // inside brackets, a call's parentheses or a string do not split. kUnreadable when the brackets,
    // parentheses or strings do not close or close what was not opened, or when an optional argument
    // has no name or ":=" follows no option's name: such a line would not read back as written.
    int Parse(std::string_view text, std::size_t start);
    // The first ";" outside a string from start on, or npos.
    static std::size_t StatementEnd(std::string_view text, std::size_t start);
    void RemoveAll();

    std::string GetPositional(int index) const;
    // The same text where it stands, valid while the arguments are unchanged.
    std::string_view GetPositionalView(int index) const;
    int GetPositionalCount() const { return static_cast<int>(m_positionalCount); }
    int SetPositional(int index, const std::string& text);
    void AddPositional(const std::string& text);
    // 1 when the argument begins with "[": an inline value rather than a data name.
    int IsPositionalRecord(int index) const;

    int GetOptionalCount() const { return static_cast<int>(m_optionalCount); }
    std::string GetOptionalName(int index) const;
    std::string GetOptionalValue(int index) const;
    // How many positional arguments stood before the optional argument in its line, so that it can be
    // written back in its place.
    int GetOptionalSlot(int index) const;
    // The value of the first argument of that name (case-insensitive); a switch answers the name as
    // asked for; "" when there is none.
    std::string GetOptional(std::string_view name) const;
    // The same without a copy: the value where it stands, valid while the arguments are unchanged, or the name
    // as passed in for a switch.
    std::string_view GetOptionalView(std::string_view name) const;
    int IsOptionalRecord(std::string_view name) const;
    // An empty value removes the argument; a new one goes behind the last positional argument.
    int SetOptional(const std::string& name, const std::string& value);

private:
    // One optional argument as packed: where its name and value stand, their lengths, its slot and where the
    // next argument begins.
    struct PackedOptional {
        std::size_t start;
        std::size_t namePlace;
        std::size_t nameLength;
        std::size_t valuePlace;
        std::size_t valueLength;
        int slot;
        std::size_t end;
    };
    int FindOptional(std::string_view name) const;
    void AddOptionalName(const std::string& name);
    // Parse reads each argument straight into m_packed: the argument being read stands at its end, behind the
    // byte at the token place that takes its length when it ends. No place (npos) while nothing is read yet.
    std::size_t OpenToken(std::size_t tokenPlace);
    void CloseToken(std::size_t tokenPlace);
    void EndPositional(std::size_t tokenPlace);
    void EndSwitch(std::size_t tokenPlace);
    // ":=" ends the token as the name of an optional argument whose value follows.
    void EndOptionalName(std::size_t tokenPlace, bool afterValue);
    void EndOptionalValue(std::size_t tokenPlace);
    void SetOptionalValue(int index, const std::string& value);
    // Puts the text in place of the packed text of that length at the place; the change of m_packed's size.
    std::ptrdiff_t ReplaceText(std::size_t place, std::size_t length, const std::string& text);
    // Where the positional argument of the index stands in m_packed: the place of its text and its length. The
    // index must be in range.
    std::pair<std::size_t, std::size_t> PositionalPlace(int index) const;
    // The optional argument of the index; it must be in range.
    PackedOptional OptionalAt(int index) const;
    PackedOptional OptionalFrom(std::size_t place) const;
    std::string_view Text(std::size_t place, std::size_t length) const
    {
        return std::string_view(m_packed).substr(place, length);
    }

    // Every argument one after the other, each text behind its length: the positional arguments in line order,
    // then, from m_optionalStart on, the optional ones, each as its name, its value and its slot. One block of
    // memory for all of them, where lists take one string for each (a move has four to six, a program a million
    // lines) and a short line's arguments fit into the string itself.
    std::string m_packed;
    std::uint32_t m_optionalStart = 0;
    std::uint32_t m_positionalCount = 0;
    std::uint32_t m_optionalCount = 0;
};

} // namespace kelvane
