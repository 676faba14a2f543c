/*
 * Holds the BSTR members that convert or build text, and the allocation calls on top of them,
 * keeping null apart from empty.
 */
#include "Platform/Com/Bstr.h"

#include "Platform/Text/CodePage.h"

BSTR::BSTR(const char16_t* text)
{
    if (text)
        m_text = std::u16string(text);
}

BSTR BSTR::fromUtf8(std::string_view utf8) { return BSTR(platform::CodePage::utf8ToUtf16(utf8)); }

BSTR BSTR::fromAnsi(std::string_view ansi) { return BSTR(platform::CodePage::ansiToUtf16(ansi)); }

std::string BSTR::toUtf8() const { return platform::CodePage::utf16ToUtf8(view()); }

std::string BSTR::toAnsi() const { return platform::CodePage::utf16ToAnsi(view()); }

BSTR& BSTR::Append(std::u16string_view more)
{
    // Appending to a null string makes it non-null, even when the added text is empty.
    if (!m_text)
        m_text.emplace();
    m_text->append(more);
    return *this;
}

BSTR SysAllocString(const char16_t* text) { return BSTR(text); }

BSTR SysAllocStringLen(const char16_t* text, UINT length)
{
    // Without a source the result is length zero units, and non-null even for length 0.
    if (!text)
        return BSTR(std::u16string(length, u'\0'));
    return BSTR(std::u16string_view(text, length));
}

void SysFreeString(BSTR& text) { text.Empty(); }

UINT SysStringLen(const BSTR& text) { return text.Length(); }
