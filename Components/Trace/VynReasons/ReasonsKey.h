#pragma once
// One key of the reasons catalogue below HKEY_LOCAL_MACHINE\Software\Vyn\Tg\reasons, with the numbered lists
// it holds (a count value and the values <prefix>1 to <prefix>N). Results are Win32 registry codes.

#include "Platform/Com/Bstr.h"
#include "Platform/Registry/ScopedKey.h"

#include <optional>
#include <string>
#include <vector>

namespace vynreasons {

class ReasonsKey {
public:
    // Win32 ERROR_INVALID_NAME: a language or category name that would address another key.
    static constexpr LONG invalidName = 123;

    // The path below the reasons key: "" for the key itself, "L" or "L\C". invalidName when a name is empty or
    // holds a backslash, so that no call reaches a parent or a sibling key.
    static LONG path(std::u16string& result, std::u16string_view language);
    static LONG path(std::u16string& result, std::u16string_view language, std::u16string_view category);

    LONG open(const std::u16string& path);
    LONG create(const std::u16string& path);
    static LONG deleteTree(const std::u16string& path);

    // A missing or unreadable count is 0.
    DWORD count(const std::u16string& name) const;
    LONG setCount(const std::u16string& name, DWORD value) const;
    // Any length: a long value is read whole.
    std::optional<std::u16string> text(const std::u16string& name) const;
    LONG setText(const std::u16string& name, std::u16string_view value) const;
    LONG deleteValue(const std::u16string& name) const;

    // The entries 1 to count; readable ones joined by CR LF (none after the last number); null when empty.
    BSTR list(const std::u16string& countName, const std::u16string& prefix) const;
    // The position (1-based) of an entry equal to value, or 0.
    DWORD find(const std::u16string& countName, const std::u16string& prefix, std::u16string_view value) const;
    // Appends value as entry count + 1.
    LONG append(const std::u16string& countName, const std::u16string& prefix, std::u16string_view value) const;
    // Removes the entry at position: the count goes down, the later ones move one place down.
    LONG removeAt(const std::u16string& countName, const std::u16string& prefix, DWORD position) const;

    static std::u16string numbered(const std::u16string& prefix, DWORD number);

private:
    platform::ScopedKey m_key;
};

} // namespace vynreasons
