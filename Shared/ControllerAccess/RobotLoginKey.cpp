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

// Walks the folder's path character by character; a byte that is no part of a valid UTF-8 character goes alone to
// onByte, since the store's names are UTF-16 and would turn every such byte into the same U+FFFD.
template <typename OnCharacter, typename OnByte>
void walkCharacters(std::string_view folder, OnCharacter onCharacter, OnByte onByte)
{
    while (!folder.empty()) {
        const std::size_t length = CodePage::utf8CharacterLength(folder);
        if (length != 0)
            onCharacter(folder.substr(0, length));
        else
            onByte(static_cast<unsigned char>(folder.front()));
        folder.remove_prefix(length == 0 ? 1 : length);
    }
}

std::u16string hexOf(unsigned char byte)
{
    constexpr char16_t digits[] = u"0123456789abcdef";
    return {digits[byte >> 4], digits[byte & 0xF]};
}

// The path as "Folder" holds it: a byte that is no UTF-8 written as "\xhh", which no path here holds, for a
// backslash in a folder's path reaches no key.
std::u16string folderText(const std::string& folder)
{
    std::u16string text;
    walkCharacters(
        folder, [&](std::string_view character) { text += CodePage::utf8ToUtf16(character); },
        [&](unsigned char byte) { text += u"\\x" + hexOf(byte); });
    return text;
}

// The store keeps its names one a line: a key name may hold no line break.
bool breaksLine(char16_t unit)
{
    return unit == u'\r' || unit == u'\n';
}

std::string nameOf(const std::string& folder)
{
    std::u16string name;
    const auto escapeLetters = [&](std::string_view character) {
        for (const char16_t unit : CodePage::utf8ToUtf16(character)) {
            if (breaksLine(unit)) {
                name += u"^#" + hexOf(static_cast<unsigned char>(unit));
            } else if (unit == escape) {
                name += {escape, escape};
            } else if (const std::optional<char16_t> small = smallLetterOf(unit)) {
                name += {escape, *small};
            } else {
                name += unit;
            }
        }
    };
    // '^' stands before '^' or a small letter alone otherwise: "^#" starts a byte of its own.
    walkCharacters(folder, escapeLetters, [&](unsigned char byte) { name += u"^#" + hexOf(byte); });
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
        setting.SetValue(folderValue, folderText(folder));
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
    moved.SetValue(folderValue, folderText(folder));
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
           setting.GetValue(folderValue) == folderText(m_folder);
}

bool RobotLoginKey::create() const
{
    takeOverOlderKeys();
    CRegistry<std::u16string> setting;
    if (!setting.Open(HKEY_CURRENT_USER, CodePage::utf8ToUtf16(key())))
        return false;
    setting.SetValue(folderValue, folderText(m_folder));
    return true;
}

} // namespace kvshared
