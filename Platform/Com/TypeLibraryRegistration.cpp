/*
 * Builds and removes the registry keys of one version of a type library. Adding only fills the
 * caller's batch and takes effect when that is committed, while removing changes the store at
 * once.
 */
#include "Platform/Com/TypeLibraryRegistration.h"

#include "Platform/Com/RegistryBatch.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Registry/ScopedKey.h"
#include "Platform/Text/CodePage.h"

namespace com {

namespace {

bool hasSubkeys(const std::u16string& keyPath)
{
    platform::ScopedKey key;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return false;
    char16_t name[256];
    DWORD length = sizeof name / sizeof name[0];
    const LONG status = RegEnumKeyExW(key.get(), 0, name, &length, nullptr, nullptr, nullptr, nullptr);
    // A name too long for the buffer still proves that a subkey exists, which is all that is
    // asked.
    return status == ERROR_SUCCESS || status == ERROR_MORE_DATA;
}

} // namespace

std::u16string TypeLibraryRegistration::libraryKey(REFGUID libid)
{
    return u"TypeLib\\" + GuidText::format(libid);
}

void TypeLibraryRegistration::add(RegistryBatch& batch, REFGUID libid, const std::u16string& version,
                                  const std::u16string& description, const std::filesystem::path& serverPath)
{
    const std::u16string key = libraryKey(libid) + u"\\" + version;
    // Clears this version only; other versions below the same libid are kept.
    batch.deleteTree(key);
    batch.write(key, description);
    batch.write(key + u"\\FLAGS", u"0");
    batch.write(key + u"\\HELPDIR", platform::CodePage::utf8ToUtf16(serverPath.parent_path().string()));
    batch.write(key + u"\\0\\linux", platform::CodePage::utf8ToUtf16(serverPath.string()));
}

void TypeLibraryRegistration::remove(REFGUID libid, const std::u16string& version)
{
    const std::u16string key = libraryKey(libid);
    RegistryText::deleteTree(HKEY_CLASSES_ROOT, key + u"\\" + version);
    // Asked after the version's key is deleted, because that key would itself count as a subkey
    // and keep the library's key alive.
    if (!hasSubkeys(key))
        RegistryText::deleteTree(HKEY_CLASSES_ROOT, key);
}

} // namespace com
