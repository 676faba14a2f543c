/*
 * Reads and writes one registry key below the reasons key, and builds numbered lists out of single
 * values. A caller gets a relative path from path(), opens or creates the key, and then uses the
 * value and list methods on the handle kept in m_key. The list methods are built on count,
 * setCount, text and setText, with numbered() giving each entry's value name. Entries run from 1
 * to the count without gaps, and append and removeAt keep it so when each of their steps succeeds.
 */
#include "Components/Trace/VynReasons/ReasonsKey.h"

#include <algorithm>

namespace vynreasons {

namespace {

const std::u16string reasonsKey = u"Software\\Vyn\\Tg\\reasons";
// A count beyond this is no list of ours: it is not walked.
constexpr DWORD maximumEntries = 65536;

std::u16string fullPath(const std::u16string& path)
{
    return path.empty() ? reasonsKey : reasonsKey + u"\\" + path;
}

// A backslash separates keys in a registry path, so a name holding one would address a deeper or
// different key.
bool isKeyName(std::u16string_view name)
{
    return !name.empty() && name.find(u'\\') == std::u16string_view::npos;
}

} // namespace

LONG ReasonsKey::path(std::u16string& result, std::u16string_view language)
{
    if (!isKeyName(language))
        return invalidName;
    result = std::u16string(language);
    return ERROR_SUCCESS;
}

LONG ReasonsKey::path(std::u16string& result, std::u16string_view language, std::u16string_view category)
{
    // Both names are checked before result is written, so a refused name leaves it as it was.
    // "eng" and "Brush" give "eng\Brush".
    if (!isKeyName(category))
        return invalidName;
    const LONG checked = path(result, language);
    if (checked == ERROR_SUCCESS)
        result += u"\\" + std::u16string(category);
    return checked;
}

LONG ReasonsKey::open(const std::u16string& path)
{
    return RegOpenKeyExW(HKEY_LOCAL_MACHINE, fullPath(path).c_str(), 0, KEY_ALL_ACCESS, m_key.put());
}

LONG ReasonsKey::create(const std::u16string& path)
{
    // An existing key is opened with its values intact, and missing parent keys are made on the
    // way.
    return RegCreateKeyExW(HKEY_LOCAL_MACHINE, fullPath(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, m_key.put(), nullptr);
}

LONG ReasonsKey::deleteTree(const std::u16string& path)
{
    // Takes the key with everything below it. An empty path would mean the whole catalogue; path()
    // never yields one when it succeeds.
    return RegDeleteTreeW(HKEY_LOCAL_MACHINE, fullPath(path).c_str());
}

DWORD ReasonsKey::count(const std::u16string& name) const
{
    DWORD value = 0;
    DWORD size = sizeof value;
    const LONG result =
        RegQueryValueExW(m_key.get(), name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    // The size check refuses data shorter than a DWORD; longer data already fails the query.
    return result == ERROR_SUCCESS && size == sizeof value ? value : 0;
}

LONG ReasonsKey::setCount(const std::u16string& name, DWORD value) const
{
    return RegSetValueExW(m_key.get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value);
}

std::optional<std::u16string> ReasonsKey::text(const std::u16string& name) const
{
    // The first query only asks for the size in bytes, the second reads the data. Stored "eng"
    // takes 8 bytes with its terminator: the buffer gets 5 characters, the read reports 8 bytes,
    // the text shrinks to 4 characters and then to 3 at the null.
    DWORD size = 0;
    if (RegQueryValueExW(m_key.get(), name.c_str(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::u16string value(size / sizeof(char16_t) + 1, u'\0');
    size = static_cast<DWORD>(value.size() * sizeof(char16_t));
    if (RegQueryValueExW(m_key.get(), name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    value.resize(std::min<std::size_t>(value.size(), size / sizeof(char16_t)));
    // Registry text may come with or without a terminator, so the cut is made at the first null,
    // if there is one.
    value.resize(value.find(u'\0') == std::u16string::npos ? value.size() : value.find(u'\0'));
    return value;
}

LONG ReasonsKey::setText(const std::u16string& name, std::u16string_view value) const
{
    // The size of a REG_SZ value has to include the terminator.
    const std::u16string terminated = std::u16string(value) + u'\0';
    return RegSetValueExW(m_key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(terminated.data()),
                          static_cast<DWORD>(terminated.size() * sizeof(char16_t)));
}

LONG ReasonsKey::deleteValue(const std::u16string& name) const
{
    return RegDeleteValueW(m_key.get(), name.c_str());
}

std::u16string ReasonsKey::numbered(const std::u16string& prefix, DWORD number)
{
    const std::string digits = std::to_string(number);
    return prefix + std::u16string(digits.begin(), digits.end());
}

BSTR ReasonsKey::list(const std::u16string& countName, const std::u16string& prefix) const
{
    // A larger count is cut to the maximum, so the loop stays bounded whatever the registry holds.
    const DWORD entries = std::min(count(countName), maximumEntries);
    if (entries == 0)
        return BSTR();
    std::u16string joined;
    for (DWORD number = 1; number <= entries; ++number) {
        if (const auto value = text(numbered(prefix, number))) {
            joined += *value;
            // Entries "a", "b" and "" give "a\r\nb\r\n": the last one is empty but still counted.
            // If number 2 of 3 is unreadable, the other two are joined by one CR LF.
            if (number != entries)
                joined += u"\r\n";
        }
    }
    return BSTR(joined);
}

DWORD ReasonsKey::find(const std::u16string& countName, const std::u16string& prefix,
                       std::u16string_view value) const
{
    const DWORD entries = std::min(count(countName), maximumEntries);
    for (DWORD number = 1; number <= entries; ++number) {
        // A missing entry compares unequal even to an empty value, so gaps are passed over.
        if (text(numbered(prefix, number)) == value)
            return number;
    }
    return 0;
}

LONG ReasonsKey::append(const std::u16string& countName, const std::u16string& prefix,
                        std::u16string_view value) const
{
    // A missing count reads as 0, so the first append writes entry 1. The count goes up first; if
    // the text then fails, list and find pass over the missing number.
    const DWORD entries = count(countName);
    const LONG result = setCount(countName, entries + 1);
    return result == ERROR_SUCCESS ? setText(numbered(prefix, entries + 1), value) : result;
}

LONG ReasonsKey::removeAt(const std::u16string& countName, const std::u16string& prefix, DWORD position) const
{
    // The position must lie between 1 and the count, as find returns it for a listed value.
    // Removing 2 of A, B, C sets the count to 2, copies C from entry 3 to entry 2 and deletes
    // entry 3. For the last position the loop does nothing.
    const DWORD entries = count(countName);
    LONG result = setCount(countName, entries - 1);
    // Going upwards matters: each entry is copied down before the next turn overwrites it.
    for (DWORD number = position; number < entries && result == ERROR_SUCCESS; ++number)
        result = setText(numbered(prefix, number), text(numbered(prefix, number + 1)).value_or(u""));
    return result == ERROR_SUCCESS ? deleteValue(numbered(prefix, entries)) : result;
}

} // namespace vynreasons
