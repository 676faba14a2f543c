#pragma once
// Reading and writing the text form of a value: brackets and commas exactly where the form has
// them, white space allowed before each of them and before every number. Written back without
// blanks, doubles as "%g" and integers in decimal.

#include "Shared/ProgramText/AsciiText.h"

#include <string>
#include <string_view>

namespace lomarop {

class ValueText {
public:
    explicit ValueText(std::string_view text)
        : m_start(text.data()), m_next(text.data()), m_end(text.data() + text.size())
    {
    }

    // Inline, as a robtarget asks for 26 of them.
    bool Open() { return Expect('['); }
    bool Separator() { return Expect(','); }
    bool Close() { return Expect(']'); }
    // The closing bracket of the whole value with nothing but white space after it: a value followed by more
    // text is not that value, and rewriting it would drop the text.
    bool CloseWhole();
    // Only white space is left.
    bool AtEnd();
    // How much of the text was read.
    std::size_t Position() const { return static_cast<std::size_t>(m_next - m_start); }
    bool Number(double& value);
    bool Integer(int& value);
    // Reads "[v1,v2,...]" with exactly count doubles.
    bool Numbers(double* values, int count);

    // A value (a type that reads itself with Read(ValueText&)) read from the whole text, white space after it
    // allowed; false, with value unchanged, when the text is not one.
    template <typename Value>
    static bool ReadWhole(std::string_view text, Value& value)
    {
        ValueText reader(text);
        Value read;
        if (!read.Read(reader) || !reader.AtEnd())
            return false;
        value = read;
        return true;
    }
    // A value read from the start of text, whatever follows it; the length read, or 0 with value unchanged when none
    // starts the text.
    template <typename Value>
    static std::size_t ReadLeading(std::string_view text, Value& value)
    {
        ValueText reader(text);
        Value read;
        if (!read.Read(reader))
            return 0;
        value = read;
        return reader.Position();
    }

    // The most numbers a value of one bracket holds.
    static constexpr std::size_t kMostNumbers = 6;
    // "[v1,v2,...]" added to the end of text; count at most kMostNumbers.
    static void Append(std::string& text, const double* values, int count);
    // "[part1,part2,...]" of parts that each add their own text, added to the end of text.
    template <typename... Parts>
    static void AppendCompound(std::string& text, const Parts&... parts)
    {
        text += '[';
        bool first = true;
        ((text += first ? "" : ",", first = false, parts.AppendText(text)), ...);
        text += ']';
    }

private:
    bool Expect(char character)
    {
        SkipWhiteSpace();
        if (m_next == m_end || *m_next != character)
            return false;
        ++m_next;
        return true;
    }
    void SkipWhiteSpace()
    {
        while (m_next != m_end && kvtext::AsciiText::IsWhiteSpace(*m_next))
            ++m_next;
    }
    std::string_view Rest() const { return std::string_view(m_next, static_cast<std::size_t>(m_end - m_next)); }

    // Pointers rather than a view and an index: a list of numbers is read with them held in registers.
    const char* m_start;
    const char* m_next;
    const char* m_end;
};

} // namespace lomarop
