/*
 * Writes a registry key and the keys below it as text by a depth-first walk. dumpRegistry owns the
 * string and dumpKey appends to it: the key's path in brackets, its values, then each subkey by
 * recursion. A key that cannot be opened adds nothing, so a missing start key gives an empty
 * string.
 */
#include "Platform/Com/tests/RegistryDump.h"

#include "Platform/Text/CodePage.h"

#include <vector>

namespace comtest {

namespace {

void dumpKey(HKEY root, const std::u16string& keyPath, std::string& text)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    text += "[" + platform::CodePage::utf16ToUtf8(keyPath) + "]\n";
    for (DWORD index = 0;; ++index) {
        char16_t name[512];
        // Both lengths go in as capacity and come back as the size used, so they are set anew for
        // each value.
        DWORD nameLength = 512;
        BYTE data[2048];
        DWORD dataSize = sizeof data;
        DWORD type = 0;
        if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data, &dataSize) != ERROR_SUCCESS)
            break;
        text += "  " + platform::CodePage::utf16ToUtf8(std::u16string_view(name, nameLength)) + " (" +
                std::to_string(type) + ") " + std::string(reinterpret_cast<char*>(data), dataSize) + "\n";
    }
    // Names are gathered first so that the key is closed before the recursion, which leaves one
    // handle open at a time at whatever depth.
    std::vector<std::u16string> subkeys;
    for (DWORD index = 0;; ++index) {
        char16_t name[512];
        DWORD nameLength = 512;
        if (RegEnumKeyExW(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        subkeys.emplace_back(name, nameLength);
    }
    RegCloseKey(key);
    // An empty path takes no separator: below the root, "A" stays "A", and its subkey becomes
    // "A\B".
    for (const std::u16string& subkey : subkeys)
        dumpKey(root, keyPath.empty() ? subkey : keyPath + u"\\" + subkey, text);
}

} // namespace

std::string dumpRegistry(HKEY root, const std::u16string& keyPath)
{
    std::string text;
    dumpKey(root, keyPath, text);
    return text;
}

} // namespace comtest
