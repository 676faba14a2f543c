#include "Shared/ControllerAccess/RobotLoginKey.h"

#include "Platform/Files/NameCase.h"
#include "Platform/Registry/RegistryStore.h"
#include "Platform/Text/CodePage.h"
#include "Shared/ControllerAccess/ControllerLogin.h"
#include "Shared/ControllerAccess/ControllerPasswords.h"
#include "Shared/Registry/CRegistry.h"

#include <filesystem>

namespace kvshared {

namespace {

using platform::CodePage;
using platform::NameCase;
using platform::registry::RegistryStore;

constexpr char16_t escape = u'^';
constexpr const char16_t* folderValue = u"Folder";

// The small letter of a capital that the store's names fold together with it.
std::optional<char16_t> smallLetterOf(char16_t unit)
{
    if (unit == 0x178)
        return char16_t(0xFF);
    const char16_t small = static_cast<char16_t>(unit + 0x20);
    if (unit < u'A' || unit > 0xDE || NameCase::upperCase(small) != unit || small == unit)
        return std::nullopt;
    return small;
}

std::string nameOf(const std::string& folder)
{
    std::u16string name;
    for (const char16_t unit : CodePage::utf8ToUtf16(folder)) {
        if (unit == escape) {
            name += {escape, escape};
        } else if (const std::optional<char16_t> small = smallLetterOf(unit)) {
            name += {escape, *small};
        } else {
            name += unit;
        }
    }
    return CodePage::utf16ToUtf8(name);
}

std::string keyNamed(const std::string& name)
{
    return std::string(ControllerLogin::robotLoginsKey) + "\\" + name;
}

// The name as the store spells the key that answers to name; nothing when there is none.
std::optional<std::string> spellingOf(const std::string& name)
{
    RegistryStore& store = RegistryStore::instance();
    HKEY logins = nullptr;
    if (store.openKey(HKEY_CURRENT_USER, ControllerLogin::robotLoginsKey, &logins) != ERROR_SUCCESS)
        return std::nullopt;
    std::optional<std::string> spelling;
    std::string subkey;
    for (DWORD index = 0; !spelling && store.enumKey(logins, index, &subkey) == ERROR_SUCCESS; ++index) {
        if (NameCase::equal(subkey, name))
            spelling = subkey;
    }
    store.closeKey(logins);
    return spelling;
}

// The folder an older version's key at name was kept for, when the key there is one; nothing for a key of this
// version or none.
std::optional<std::string> olderKeysFolder(const std::string& name)
{
    CRegistry<std::u16string> setting;
    if (!setting.OpenForReading(HKEY_CURRENT_USER, CodePage::utf8ToUtf16(keyNamed(name))) ||
        !setting.GetValue(folderValue).empty())
        return std::nullopt;
    return spellingOf(name);
}

void writeFolder(const std::string& key, const std::string& folder)
{
    CRegistry<std::u16string> setting;
    if (setting.Open(HKEY_CURRENT_USER, CodePage::utf8ToUtf16(key)))
        setting.SetValue(folderValue, CodePage::utf8ToUtf16(folder));
}

// The older key of folder, named by its spelling, becomes the folder's key of this version, its password with it.
void moveOlderKey(const std::string& folder)
{
    const std::string name = nameOf(folder);
    if (NameCase::equal(name, folder)) {
        writeFolder(keyNamed(name), folder);
        return;
    }
    CRegistry<std::u16string> older;
    if (!older.OpenForReading(HKEY_CURRENT_USER, CodePage::utf8ToUtf16(keyNamed(folder))))
        return;
    CRegistry<std::u16string> moved;
    if (!moved.Open(HKEY_CURRENT_USER, CodePage::utf8ToUtf16(keyNamed(name))))
        return;
    for (DWORD index = 0; index < older.GetValueCount(); ++index) {
        const std::u16string value = older.GetValueName(index);
        if (NameCase::equal(CodePage::utf16ToUtf8(value), "Port"))
            moved.SetDWordValue(value, older.GetDWordValue(value, ControllerLogin::defaultPort));
        else
            moved.SetValue(value, older.GetValue(value));
    }
    moved.SetValue(folderValue, CodePage::utf8ToUtf16(folder));
    if (const std::optional<std::string> password = ControllerPasswords::lookup("", folder))
        ControllerPasswords::store("", name, *password);
    RegistryStore::instance().deleteTree(HKEY_CURRENT_USER, keyNamed(folder));
}

// A key the older version left at name for another folder's spelling goes to that folder's name.
void clearOlderKeyAt(const std::string& name, const std::string& folder)
{
    if (const std::optional<std::string> owner = olderKeysFolder(name); owner && *owner != folder)
        moveOlderKey(*owner);
}

} // namespace

std::optional<RobotLoginKey> RobotLoginKey::of(const std::string& robotFolder)
{
    std::error_code error;
    std::string folder =
        robotFolder.empty() ? std::string() : std::filesystem::weakly_canonical(robotFolder, error).string();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (error || folder.empty() || folder.find('\\') != std::string::npos)
        return std::nullopt;
    std::string name = nameOf(folder);
    return RobotLoginKey(std::move(folder), std::move(name));
}

std::string RobotLoginKey::key() const
{
    return keyNamed(m_name);
}

void RobotLoginKey::takeOverOlderKeys() const
{
    clearOlderKeyAt(m_name, m_folder);
    if (olderKeysFolder(m_folder) == m_folder)
        moveOlderKey(m_folder);
}

bool RobotLoginKey::isKept() const
{
    takeOverOlderKeys();
    CRegistry<std::u16string> setting;
    return setting.OpenForReading(HKEY_CURRENT_USER, CodePage::utf8ToUtf16(key())) &&
           CodePage::utf16ToUtf8(setting.GetValue(folderValue)) == m_folder;
}

bool RobotLoginKey::create() const
{
    takeOverOlderKeys();
    CRegistry<std::u16string> setting;
    if (!setting.Open(HKEY_CURRENT_USER, CodePage::utf8ToUtf16(key())))
        return false;
    setting.SetValue(folderValue, CodePage::utf8ToUtf16(m_folder));
    return true;
}

} // namespace kvshared
