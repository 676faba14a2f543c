/*
 * Reads and writes the values of one registry key that is remembered as root and path, not as an
 * open handle. Open or OpenForReading sets the two; after that each operation gets its own handle
 * from the private openKey and gives it to a ScopedKey, which covers the early returns as well. An
 * empty path is the state of holding no key: openKey then returns null, and the operations answer
 * with an empty text, 0 or the default, or write nothing. One template body serves both text
 * widths, because the overloads at the top pick the A or W call by the string type.
 */
#include "Shared/Registry/CRegistry.h"

#include "Platform/Registry/ScopedKey.h"
#include "Platform/Ui/MessageOrLog.h"
#include "Shared/Registry/SystemMessageText.h"

#include <algorithm>
#include <vector>

namespace kvshared {

namespace {

// The buffer sizes of the original helper: what does not fit counts as unreadable.
constexpr DWORD valueBufferBytes = 8192;
// The size includes the terminating null, so names of up to 259 characters fit.
constexpr DWORD nameBufferCharacters = 260;

// The Win32 calls of each width.
LONG createKey(HKEY root, const std::string& path, HKEY* key)
{
    // Opens the key if it exists and creates it if not. The right to query is enough because Open
    // closes this handle at once; writers open the key again with KEY_WRITE.
    return RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_QUERY_VALUE, nullptr, key,
                           nullptr);
}
LONG createKey(HKEY root, const std::u16string& path, HKEY* key)
{
    return RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_QUERY_VALUE, nullptr, key,
                           nullptr);
}
LONG openKey(HKEY root, const std::string& path, REGSAM access, HKEY* key)
{
    return RegOpenKeyExA(root, path.c_str(), 0, access, key);
}
LONG openKey(HKEY root, const std::u16string& path, REGSAM access, HKEY* key)
{
    return RegOpenKeyExW(root, path.c_str(), 0, access, key);
}
LONG queryValue(HKEY key, const std::string& name, BYTE* data, DWORD* size)
{
    return RegQueryValueExA(key, name.c_str(), nullptr, nullptr, data, size);
}
LONG queryValue(HKEY key, const std::u16string& name, BYTE* data, DWORD* size)
{
    return RegQueryValueExW(key, name.c_str(), nullptr, nullptr, data, size);
}
LONG setValue(HKEY key, const std::string& name, DWORD type, const BYTE* data, DWORD size)
{
    return RegSetValueExA(key, name.c_str(), 0, type, data, size);
}
LONG setValue(HKEY key, const std::u16string& name, DWORD type, const BYTE* data, DWORD size)
{
    return RegSetValueExW(key, name.c_str(), 0, type, data, size);
}
LONG deleteValue(HKEY key, const std::string& name)
{
    return RegDeleteValueA(key, name.c_str());
}
LONG deleteValue(HKEY key, const std::u16string& name)
{
    return RegDeleteValueW(key, name.c_str());
}
LONG enumValue(HKEY key, DWORD index, char* name, DWORD* length)
{
    return RegEnumValueA(key, index, name, length, nullptr, nullptr, nullptr, nullptr);
}
LONG enumValue(HKEY key, DWORD index, char16_t* name, DWORD* length)
{
    return RegEnumValueW(key, index, name, length, nullptr, nullptr, nullptr, nullptr);
}

void showError(LONG error)
{
    platform::showMessageOrLog(SystemMessageText::of(error), "Error", MB_OK | MB_ICONINFORMATION);
}

} // namespace

// The new path is stored first, but the root only on success, so a failed call leaves the old root
// with an empty path. An empty path is accepted without touching the registry: it returns true,
// and later operations find no key.
template <typename String>
bool CRegistry<String>::Open(HKEY root, String path)
{
    m_path = std::move(path);
    if (m_path.empty()) {
        m_root = root;
        return true;
    }
    // back() needs a string that is not empty, which the return above ensures.
    if (m_path.back() == '\\')
        m_path.pop_back();
    HKEY key = nullptr;
    const LONG result = createKey(root, m_path, &key);
    if (result != ERROR_SUCCESS) {
        showError(result);
        m_path.clear();
        return false;
    }
    RegCloseKey(key);
    m_root = root;
    return true;
}

// Both members must be set before the check, since openKey reads them. Unlike Open, this returns
// false for an empty path, and after a failure the new root stays in place.
template <typename String>
bool CRegistry<String>::OpenForReading(HKEY root, String path)
{
    m_root = root;
    m_path = std::move(path);
    if (!m_path.empty() && m_path.back() == '\\')
        m_path.pop_back();
    const HKEY key = openKey(KEY_READ);
    if (!key) {
        m_path.clear();
        return false;
    }
    RegCloseKey(key);
    return true;
}

// Returns null both for an empty path and for a key that cannot be opened, so callers need one
// test only. The empty path is caught before the Win32 call, which keeps the values of the root
// itself out of reach. The caller must close the handle.
template <typename String>
HKEY CRegistry<String>::openKey(REGSAM access) const
{
    HKEY key = nullptr;
    // The namespace is spelled out because the member's own name hides the free function.
    if (m_path.empty() || kvshared::openKey(m_root, m_path, access, &key) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

template <typename String>
String CRegistry<String>::GetValue(const String& name) const
{
    using Char = typename String::value_type;
    const HKEY key = openKey(KEY_READ);
    if (!key)
        return String();
    platform::ScopedKey closer(key);
    // One zeroed character more than the call may fill, so that a value stored without its null
    // still ends inside the buffer.
    std::vector<Char> buffer(valueBufferBytes / sizeof(Char) + 1, Char{});
    DWORD size = valueBufferBytes;
    if (queryValue(key, name, reinterpret_cast<BYTE*>(buffer.data()), &size) != ERROR_SUCCESS)
        return String();
    return String(buffer.data());
}

// Counts by asking for index 0, 1, 2 and so on until a call fails; the index of the failing call
// is the count.
template <typename String>
DWORD CRegistry<String>::GetValueCount() const
{
    using Char = typename String::value_type;
    const HKEY key = openKey(KEY_READ);
    if (!key)
        return 0;
    platform::ScopedKey closer(key);
    Char name[nameBufferCharacters];
    DWORD count = 0;
    for (;; ++count) {
        // The call replaces the capacity with the length of the name it found. Without this reset,
        // a name of 6 characters would leave room for only 6, null included, in the next round.
        DWORD length = nameBufferCharacters;
        if (enumValue(key, count, name, &length) != ERROR_SUCCESS)
            return count;
    }
}

// Walks from the first value up to the wanted one, each name overwriting the one before. The loop
// runs at least once, so name is filled before it is returned; an index past the last value gives
// an empty text.
template <typename String>
String CRegistry<String>::GetValueName(DWORD index) const
{
    using Char = typename String::value_type;
    const HKEY key = openKey(KEY_READ);
    if (!key)
        return String();
    platform::ScopedKey closer(key);
    Char name[nameBufferCharacters];
    for (DWORD current = 0; current <= index; ++current) {
        DWORD length = nameBufferCharacters;
        if (enumValue(key, current, name, &length) != ERROR_SUCCESS)
            return String();
    }
    return String(name);
}

template <typename String>
DWORD CRegistry<String>::GetDWordValue(const String& name, DWORD defaultValue) const
{
    const HKEY key = openKey(KEY_READ);
    if (!key)
        return defaultValue;
    platform::ScopedKey closer(key);
    DWORD value = 0;
    // The call may write four bytes at most. A longer value, such as a text of 30 bytes, makes it
    // fail, and the default is returned.
    DWORD size = sizeof value;
    if (queryValue(key, name, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS)
        return defaultValue;
    return value;
}

template <typename String>
void CRegistry<String>::SetDWordValue(const String& name, DWORD value) const
{
    const HKEY key = openKey(KEY_WRITE);
    if (!key)
        return;
    platform::ScopedKey closer(key);
    setValue(key, name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

template <typename String>
void CRegistry<String>::SetValue(const String& name, const String& text) const
{
    using Char = typename String::value_type;
    const HKEY key = openKey(KEY_WRITE);
    if (!key)
        return;
    platform::ScopedKey closer(key);
    // The size is in bytes and includes the null: 17 wide characters give (17 + 1) * 2 = 36.
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(Char));
    setValue(key, name, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes);
}

template <typename String>
void CRegistry<String>::DeleteValue(const String& name) const
{
    const HKEY key = openKey(KEY_WRITE);
    if (!key)
        return;
    platform::ScopedKey closer(key);
    deleteValue(key, name);
}

// The member bodies exist in this file only, and the header declares both instances extern.
// Another string type would need a line here and one there, as well as its own set of the
// overloads above.
template class CRegistry<std::string>;
template class CRegistry<std::u16string>;

} // namespace kvshared
