/*
 * Reads and writes string values and creates and deletes keys through the Win32-style registry
 * calls. Each function opens the key it needs for itself, so no state is kept between calls.
 * Reading reports any failure as no value, while the other functions return the registry's status
 * for the caller to judge.
 */
#include "Platform/Com/RegistryText.h"

#include "Platform/Registry/ScopedKey.h"

#include <vector>

namespace com {

namespace {

// Bounds the loop in read: a value that keeps outgrowing its buffer ends as missing.
constexpr int readAttempts = 3;

} // namespace

std::optional<std::u16string> RegistryText::read(HKEY root, const std::u16string& keyPath,
                                                 const std::u16string& valueName)
{
    platform::ScopedKey key;
    if (RegOpenKeyExW(root, keyPath.c_str(), 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return std::nullopt;
    // Another process may write the value between the two reads (a library registered again from another
    // place): a value that grew meanwhile is read again with its new size.
    for (int attempt = 0; attempt < readAttempts; ++attempt) {
        DWORD type = REG_NONE;
        DWORD size = 0;
        // Without a data buffer this asks only for type and byte size. Other types, such as
        // REG_DWORD, count as missing.
        if (RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ))
            return std::nullopt;
        // One zeroed unit beyond the reported size ends the text even if it was stored without a
        // null: 6 bytes reported give 4 units, a buffer of 8 bytes.
        std::vector<char16_t> text(size / sizeof(char16_t) + 1, u'\0');
        DWORD bufferSize = static_cast<DWORD>(text.size() * sizeof(char16_t));
        const LONG status = RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(text.data()), &bufferSize);
        // The type is tested again because the value may have been replaced by another kind since
        // the first query.
        if (status == ERROR_SUCCESS)
            return type == REG_SZ || type == REG_EXPAND_SZ ? std::optional(std::u16string(text.data())) : std::nullopt;
        if (status != ERROR_MORE_DATA)
            return std::nullopt;
    }
    return std::nullopt;
}

LONG RegistryText::write(HKEY root, const std::u16string& keyPath, const std::u16string& value,
                         const std::u16string& valueName)
{
    platform::ScopedKey key;
    const LONG created = RegCreateKeyExW(root, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                         nullptr, key.put(), nullptr);
    if (created != ERROR_SUCCESS)
        return created;
    // The byte count includes the terminating null: "abc" takes 8 bytes.
    return RegSetValueExW(key.get(), valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
}

LONG RegistryText::createKey(HKEY root, const std::u16string& keyPath)
{
    platform::ScopedKey key;
    return RegCreateKeyExW(root, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, key.put(),
                           nullptr);
}

LONG RegistryText::deleteTree(HKEY root, const std::u16string& keyPath)
{
    return RegDeleteTreeW(root, keyPath.c_str());
}

} // namespace com
