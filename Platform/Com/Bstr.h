#pragma once
// BSTR: UTF-16 text that can also be null. A null string and an empty one are different values, and
// stay different when copied, moved and passed across a call. Receivers own [out] strings.

#include "Platform/Com/HResult.h"

#include <optional>
#include <string>
#include <string_view>

class BSTR {
public:
    BSTR() = default;
    BSTR(std::nullptr_t) {}
    BSTR(const char16_t* text);
    BSTR(std::u16string_view text) : m_text(std::u16string(text)) {}
    BSTR(std::u16string text) : m_text(std::move(text)) {}

    static BSTR fromUtf8(std::string_view utf8);
    // Text in the 8-bit "ANSI" code page of the original platform (Windows-1252).
    static BSTR fromAnsi(std::string_view ansi);

    bool IsNull() const { return !m_text.has_value(); }
    bool IsEmpty() const { return !m_text || m_text->empty(); }
    // Length in UTF-16 units; 0 for null.
    UINT Length() const { return m_text ? static_cast<UINT>(m_text->size()) : 0; }
    // Never a null pointer: a null string reads as "".
    const char16_t* c_str() const { return m_text ? m_text->c_str() : u""; }
    std::u16string_view view() const { return m_text ? std::u16string_view(*m_text) : std::u16string_view(); }
    std::u16string text() const { return m_text.value_or(std::u16string()); }
    std::string toUtf8() const;
    std::string toAnsi() const;

    void Empty() { m_text.reset(); }
    BSTR Copy() const { return *this; }
    BSTR& Append(std::u16string_view more);

    friend bool operator==(const BSTR&, const BSTR&) = default;
    friend bool operator==(const BSTR& left, const char16_t* right) { return left == BSTR(right); }

private:
    std::optional<std::u16string> m_text;
};

// The allocation calls of the original platform over the value class.
BSTR SysAllocString(const char16_t* text);
BSTR SysAllocStringLen(const char16_t* text, UINT length);
void SysFreeString(BSTR& text);
UINT SysStringLen(const BSTR& text);
