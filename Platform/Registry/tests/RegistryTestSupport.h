/*
 * Gives tests one-line calls for creating a key and for writing and reading text values, together
 * with the path and contents of the file a store keeps for a hive. Only key creation reports its
 * failure to the test by itself; the write returns its status and the read turns it into text, so
 * the caller has to check those.
 */
#pragma once
// Short forms of the registry calls for tests, failing the test when a call fails.

#include "Platform/Registry/Registry.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace registry_test {

// The caller closes the returned key. EXPECT rather than ASSERT, because ASSERT cannot be used in
// a function that returns a value, so the test goes on after a failure.
inline HKEY createKey(HKEY parent, const char* path)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS)
        << path;
    return key;
}

// Takes the size from the string and adds one for the null, so "a.prg" is stored as 6 bytes.
inline LONG setString(HKEY key, const char* name, const std::string& text)
{
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
}

// The text of a REG_SZ value, or "<error N>".
inline std::string queryString(HKEY key, const char* name)
{
    char buffer[512] = {};
    DWORD size = sizeof buffer;
    DWORD type = REG_NONE;
    const LONG status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    if (status != ERROR_SUCCESS)
        return "<error " + std::to_string(status) + ">";
    // The size counts the terminating null, which is left out of the result; a size of 0 gives an
    // empty string.
    return std::string(buffer, size > 0 ? size - 1 : 0);
}

inline std::filesystem::path hiveFile(const std::filesystem::path& store, const char* hive = "HKEY_CURRENT_USER")
{
    return store / (std::string(hive) + ".reg");
}

inline std::string hiveText(const std::filesystem::path& store, const char* hive = "HKEY_CURRENT_USER")
{
    return testing_support::TemporaryFolder::read(hiveFile(store, hive));
}

} // namespace registry_test
