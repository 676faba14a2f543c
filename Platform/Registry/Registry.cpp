/*
 * Implements the Win32 registry calls as thin entry points over the one RegistryStore. The create,
 * open, query, set and enumerate calls come in ...A and ...W pairs that share a template, whose
 * Calls parameter converts the caller's text to the store's UTF-8 names and stored bytes, and
 * back. Results are read into a local value or name first, then fitted into the caller's buffers
 * by copyName and copyData. In the query and enumeration calls a store error returns before any
 * caller buffer is touched.
 */
#include "Platform/Registry/Registry.h"

#include "Platform/Registry/RegistryStore.h"
#include "Platform/Registry/ValueData.h"
#include "Platform/Text/CodePage.h"

#include <algorithm>
#include <cstring>

using platform::CodePage;
using platform::registry::RegistryStore;
using platform::registry::RegistryValue;
using platform::registry::ValueData;

namespace {

// The text conventions of the ...A calls: names and string data in Windows-1252.
struct AnsiCalls {
    using Char = char;
    // A null name becomes an empty one, so the store sees no difference between the two.
    static std::string name(const char* text) { return text ? CodePage::ansiToUtf8(text) : std::string(); }
    static std::string callerName(const std::string& utf8) { return CodePage::utf8ToAnsi(utf8); }
    static std::vector<BYTE> storedData(DWORD type, const BYTE* data, DWORD size)
    {
        return ValueData::fromAnsi(type, data, size);
    }
    // The size can differ from the stored one: "abc" with its null is 8 bytes in UTF-16 but 4 in
    // Windows-1252, so the size told to the caller must come from this result.
    static std::vector<BYTE> callerData(const RegistryValue& value)
    {
        return ValueData::toAnsi(value.type, value.data);
    }
};

// The text conventions of the ...W calls: UTF-16, stored as it is.
struct WideCalls {
    using Char = char16_t;
    static std::string name(const char16_t* text) { return text ? CodePage::utf16ToUtf8(text) : std::string(); }
    static std::u16string callerName(const std::string& utf8) { return CodePage::utf8ToUtf16(utf8); }
    // Bytes are taken as given, with no check for a terminating null or whole UTF-16 units.
    static std::vector<BYTE> storedData(DWORD type, const BYTE* data, DWORD size)
    {
        return std::vector<BYTE>(data, data + size);
    }
    static std::vector<BYTE> callerData(const RegistryValue& value) { return value.data; }
};

RegistryStore& store()
{
    return RegistryStore::instance();
}

// *dataSize is the buffer's size going in and the needed size coming out, even when the copy
// fails. With 8 bytes to return and a 6-byte buffer, nothing is copied, *dataSize becomes 8 and
// the result is ERROR_MORE_DATA; with data null the same 8 comes with ERROR_SUCCESS.
LONG copyData(const std::vector<BYTE>& bytes, BYTE* data, DWORD* dataSize)
{
    // Without a size the buffer's room is unknown, so data is refused; with both null the caller
    // can still learn that the value exists, and its type.
    if (!dataSize)
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    const auto needed = static_cast<DWORD>(bytes.size());
    const bool fits = *dataSize >= needed;
    if (data && fits)
        std::copy(bytes.begin(), bytes.end(), data);
    *dataSize = needed;
    return data && !fits ? ERROR_MORE_DATA : ERROR_SUCCESS;
}

template <typename Char>
LONG copyName(const std::basic_string<Char>& name, Char* buffer, DWORD* length)
{
    if (!buffer || !length)
        return ERROR_INVALID_PARAMETER;
    // *length counts the null going in but not coming out: a name of 5 characters needs 6 here and
    // leaves 5. A loop over an enumeration must therefore set it back to the buffer's size before
    // each call. A short buffer leaves both outputs as they were.
    if (name.size() + 1 > *length)
        return ERROR_MORE_DATA;
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = Char{};
    *length = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

template <typename Calls>
LONG createKey(HKEY key, const typename Calls::Char* subKey, PHKEY result, DWORD* disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    // The handle was cleared first so that a failed call does not leave the caller holding an old
    // one.
    return store().createKey(key, Calls::name(subKey), result, disposition);
}

template <typename Calls>
LONG openKey(HKEY key, const typename Calls::Char* subKey, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    return store().openKey(key, Calls::name(subKey), result);
}

template <typename Calls>
LONG queryValue(HKEY key, const typename Calls::Char* valueName, DWORD* type, BYTE* data, DWORD* dataSize)
{
    RegistryValue value;
    if (const LONG status = store().queryValue(key, Calls::name(valueName), &value); status != ERROR_SUCCESS)
        return status;
    if (type)
        *type = value.type;
    return copyData(Calls::callerData(value), data, dataSize);
}

template <typename Calls>
LONG setValue(HKEY key, const typename Calls::Char* valueName, DWORD type, const BYTE* data, DWORD dataSize)
{
    // Null data is accepted only with size 0; a larger size would have storedData read through the
    // null pointer.
    if (!data && dataSize != 0)
        return ERROR_INVALID_PARAMETER;
    return store().setValue(key, Calls::name(valueName), type, Calls::storedData(type, data, dataSize));
}

template <typename Calls>
LONG enumValue(HKEY key, DWORD index, typename Calls::Char* name, DWORD* nameLength, DWORD* type, BYTE* data,
               DWORD* dataSize)
{
    RegistryValue value;
    if (const LONG status = store().enumValue(key, index, &value); status != ERROR_SUCCESS)
        return status;
    // If copyData fails after this succeeds, *nameLength already holds the name's length, so a
    // retry must reset it as well as enlarge the data buffer.
    if (const LONG status = copyName(Calls::callerName(value.name), name, nameLength); status != ERROR_SUCCESS)
        return status;
    if (type)
        *type = value.type;
    return copyData(Calls::callerData(value), data, dataSize);
}

template <typename Calls>
LONG enumKey(HKEY key, DWORD index, typename Calls::Char* name, DWORD* nameLength, typename Calls::Char* keyClass,
             DWORD* classLength, void* lastWriteTime)
{
    std::string keyName;
    if (const LONG status = store().enumKey(key, index, &keyName); status != ERROR_SUCCESS)
        return status;
    if (const LONG status = copyName(Calls::callerName(keyName), name, nameLength); status != ERROR_SUCCESS)
        return status;
    // The store keeps neither classes nor times: an empty class, and a zero FILETIME (two DWORDs).
    if (keyClass && classLength && *classLength > 0)
        keyClass[0] = typename Calls::Char{};
    if (classLength)
        *classLength = 0;
    if (lastWriteTime)
        std::memset(lastWriteTime, 0, 2 * sizeof(DWORD));
    return ERROR_SUCCESS;
}

} // namespace

// The unnamed parameters (reserved, class, options, access, security) are there for the Win32
// signature and have no effect.
LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, void*, PHKEY result, DWORD* disposition)
{
    return createKey<AnsiCalls>(key, subKey, result, disposition);
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, void*, PHKEY result, DWORD* disposition)
{
    return createKey<WideCalls>(key, subKey, result, disposition);
}

// The access rights asked for are dropped here, so the store cannot tell a KEY_READ open from a
// KEY_WRITE one.
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result)
{
    return openKey<AnsiCalls>(key, subKey, result);
}

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result)
{
    return openKey<WideCalls>(key, subKey, result);
}

LONG RegCloseKey(HKEY key)
{
    return store().closeKey(key);
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD*, DWORD* type, BYTE* data, DWORD* dataSize)
{
    return queryValue<AnsiCalls>(key, valueName, type, data, dataSize);
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, DWORD*, DWORD* type, BYTE* data, DWORD* dataSize)
{
    return queryValue<WideCalls>(key, valueName, type, data, dataSize);
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    return setValue<AnsiCalls>(key, valueName, type, data, dataSize);
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    return setValue<WideCalls>(key, valueName, type, data, dataSize);
}

LONG RegEnumValueA(HKEY key, DWORD index, LPSTR name, DWORD* nameLength, DWORD*, DWORD* type, BYTE* data,
                   DWORD* dataSize)
{
    return enumValue<AnsiCalls>(key, index, name, nameLength, type, data, dataSize);
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD*, DWORD* type, BYTE* data,
                   DWORD* dataSize)
{
    return enumValue<WideCalls>(key, index, name, nameLength, type, data, dataSize);
}

LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, DWORD* nameLength, DWORD*, LPSTR keyClass, DWORD* classLength,
                   void* lastWriteTime)
{
    return enumKey<AnsiCalls>(key, index, name, nameLength, keyClass, classLength, lastWriteTime);
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD*, LPWSTR keyClass,
                   DWORD* classLength, void* lastWriteTime)
{
    return enumKey<WideCalls>(key, index, name, nameLength, keyClass, classLength, lastWriteTime);
}

// The delete calls hand back no text or data, so they need only the name conversion and go
// straight to the store.
LONG RegDeleteValueA(HKEY key, LPCSTR valueName)
{
    return store().deleteValue(key, AnsiCalls::name(valueName));
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName)
{
    return store().deleteValue(key, WideCalls::name(valueName));
}

LONG RegDeleteKeyA(HKEY key, LPCSTR subKey)
{
    return store().deleteKey(key, AnsiCalls::name(subKey));
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey)
{
    return store().deleteKey(key, WideCalls::name(subKey));
}

// A null subKey arrives as an empty name, which stands for the key's own contents, so a null
// passed by accident empties the key.
LONG RegDeleteTreeA(HKEY key, LPCSTR subKey)
{
    return store().deleteTree(key, AnsiCalls::name(subKey));
}

LONG RegDeleteTreeW(HKEY key, LPCWSTR subKey)
{
    return store().deleteTree(key, WideCalls::name(subKey));
}
