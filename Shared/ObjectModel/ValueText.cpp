/*
 * Splits value texts into components and converts single components to and from numbers and flags.
 * A caller strips the text first, then calls GetNextValue repeatedly, stepping position past each
 * terminator itself. Nested records come out whole, with their brackets, ready to be split the
 * same way.
 */
#include "Shared/ObjectModel/ValueText.h"

#include "Platform/Text/CodePage.h"
#include "Platform/Text/NumberText.h"
#include "Shared/ProgramText/AsciiText.h"

#include <cstdio>

namespace kvshared {

namespace {

// Widens char by char, which is right only for ASCII, as formatted numbers are.
std::u16string fromAscii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

void removeOutsideQuotes(std::u16string& text, char16_t removed)
{
    // Quotes are kept and only toggle the state: with blanks removed, a "b c" d becomes a"b c"d.
    std::u16string kept;
    bool quoted = false;
    for (const char16_t character : text) {
        if (character == u'"')
            quoted = !quoted;
        if (character != removed || quoted)
            kept += character;
    }
    text = std::move(kept);
}

} // namespace

int ValueText::GetNextValue(std::u16string_view text, std::size_t& position, std::u16string& component)
{
    // Returns before the clear, so the component keeps its former text here.
    if (position >= text.size())
        return 0;
    component.clear();
    bool quoted = false;
    // Counts open inner brackets. From position 1 of "[[1,2],3]" the first comma is at depth 1 and
    // is kept; the component is "[1,2]" and position stops at 6.
    int depth = 0;
    for (; position < text.size(); ++position) {
        const char16_t character = text[position];
        if (character == u'"') {
            quoted = !quoted;
        } else if (!quoted && character == u',' && depth == 0) {
            return 1;
        } else if (!quoted && character == u'[') {
            ++depth;
        } else if (!quoted && character == u']') {
            // At depth 0 this bracket closes the enclosing list, so "[]" gives 0 from position 1.
            if (depth == 0)
                return component.empty() ? 0 : 1;
            --depth;
        }
        component += character;
    }
    return 0;
}

bool ValueText::StripValue(std::u16string& text, bool hasTypeWord)
{
    if (text.empty())
        return false;
    if (hasTypeWord)
        removeOutsideQuotes(text, u' ');
    if (text.empty())
        return false;
    // A text of tabs alone ends up empty here and still returns true; readValueText rejects it
    // with its own empty check.
    if (hasTypeWord)
        removeOutsideQuotes(text, u'\t');
    return true;
}

bool ValueText::readNumber(std::u16string_view component, double& value)
{
    // Set beforehand because a scan that matches nothing stores nothing.
    value = 0;
    return platform::NumberText::scan(platform::CodePage::utf16ToAnsi(component).c_str(), "%lf", &value) != EOF;
}

bool ValueText::readShort(std::u16string_view component, SHORT& value)
{
    if (component.empty())
        return false;
    value = 0;
    return platform::NumberText::scan(platform::CodePage::utf16ToAnsi(component).c_str(), "%hi", &value) != EOF;
}

bool ValueText::readFlag(std::u16string_view component, int& value)
{
    if (kvtext::AsciiText::EqualNoCase(component, u"true"))
        value = 1;
    else if (kvtext::AsciiText::EqualNoCase(component, u"false"))
        value = 0;
    else
        return false;
    return true;
}

std::u16string ValueText::number(double value) { return fromAscii(platform::NumberText::format("%G", value)); }

std::u16string ValueText::shortNumber(SHORT value) { return fromAscii(platform::NumberText::format("%i", value)); }

std::u16string ValueText::flag(int value) { return isSet(value) ? u"TRUE" : u"FALSE"; }

} // namespace kvshared
