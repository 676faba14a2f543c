/*
 * Loads and stores a list of recent paths as numbered string values under one key of the current
 * user's registry. Both directions build the key from the profile key and the section name, and
 * the value names from a number starting at 1, so what is written can be found again. Paths are
 * UTF-8 in memory and UTF-16 in the registry. A key that cannot be opened leaves the list empty.
 */
#include "Applications/Tools/Vistagen/RegistryRecentFileList.h"

#include "Platform/App/CommandIds.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Registry/ScopedKey.h"
#include "Platform/Text/CodePage.h"

#include <algorithm>

namespace vistagen {

namespace {

using platform::CodePage;

// A longer entry is no path anyone picked from a menu: it is taken as damaged and left out.
constexpr DWORD maxEntryBytes = 64 * 1024;

std::u16string EntryName(int number)
{
    return CodePage::utf8ToUtf16("File" + std::to_string(number));
}

std::string ReadEntry(HKEY section, int number)
{
    const std::u16string name = EntryName(number);
    DWORD type = REG_NONE;
    DWORD size = 0;
    // The first query fetches only type and size, so an oversized or non-string value is refused
    // before memory is reserved for it.
    if (RegQueryValueExW(section, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ || size > maxEntryBytes)
        return {};
    // One unit more than the value holds, for a value stored without its terminator.
    std::u16string text(size / sizeof(char16_t) + 1, u'\0');
    if (RegQueryValueExW(section, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    // The extra zero unit guarantees that find succeeds; the cut also drops the stored terminator.
    text.resize(text.find(u'\0'));
    return CodePage::utf16ToUtf8(text);
}

} // namespace

const char* const RegistryRecentFileList::sectionName = "Recent File List";

RegistryRecentFileList::RegistryRecentFileList(std::string profileKey, int nSize)
    : CRecentFileList(platform::app::ID_FILE_MRU_FILE1, sectionName, "File%d", nSize), m_profileKey(std::move(profileKey))
{
}

std::string RegistryRecentFileList::SectionKey() const
{
    return m_profileKey + "\\" + sectionName;
}

void RegistryRecentFileList::ReadList()
{
    m_names.clear();
    platform::ScopedKey section;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, CodePage::utf8ToUtf16(SectionKey()).c_str(), 0, KEY_QUERY_VALUE,
                      section.put()) != ERROR_SUCCESS)
        return;
    for (int number = 1; number <= m_nSize; ++number) {
        std::string path = ReadEntry(section.get(), number);
        // Gaps and repeats are skipped, and the first occurrence keeps its place: File1=a,
        // File2=a, File4=b loads as a, b.
        if (!path.empty() && std::find(m_names.begin(), m_names.end(), path) == m_names.end())
            m_names.push_back(std::move(path));
    }
}

void RegistryRecentFileList::WriteList()
{
    const std::u16string sectionKey = CodePage::utf8ToUtf16(SectionKey());
    // Deleting the old key first removes leftover numbers: when five entries shrink to three,
    // File4 and File5 would otherwise come back at the next read.
    RegDeleteTreeW(HKEY_CURRENT_USER, sectionKey.c_str());
    platform::ScopedKey section;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, sectionKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                        nullptr, section.put(), nullptr) != ERROR_SUCCESS)
        return;
    for (int index = 0; index < count(); ++index) {
        const std::u16string value = CodePage::utf8ToUtf16(m_names[index]);
        RegSetValueExW(section.get(), EntryName(index + 1).c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
    }
}

} // namespace vistagen
