/*
 * Keeps recently used paths in a vector with the newest at index 0 and carries them to and from a
 * profile section of the current application. ReadList fills the vector, Add and Remove change it
 * in memory only, and WriteList stores it, so changes last only if WriteList runs afterwards.
 * Positions count from 0 in the vector but from 1 in entry names and menu texts.
 */
#include "Platform/App/CRecentFileList.h"

#include "Platform/App/CCmdUI.h"
#include "Platform/App/CWinApp.h"

#include <algorithm>

namespace platform::app {

namespace {

// The entry name of position number (1, 2, ...): the format's "%d" replaced by the number.
std::string entryName(const std::string& format, int number)
{
    // With "File%d", number 2 gives "File2"; only the first "%d" is replaced.
    std::string name = format;
    const std::size_t placeholder = name.find("%d");
    if (placeholder != std::string::npos)
        name.replace(placeholder, 2, std::to_string(number));
    return name;
}

} // namespace

CRecentFileList::CRecentFileList(UINT nStart, std::string section, std::string entryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nStart(nStart),
      m_strSectionName(std::move(section)),
      m_strEntryFormat(std::move(entryFormat)),
      m_nSize(std::max(nSize, 0)),
      m_nMaxDisplayLength(nMaxDispLen)
{
}

void CRecentFileList::Add(const std::string& path)
{
    if (path.empty() || m_nSize == 0)
        return;
    // Erasing first keeps each path unique; the match is exact, so another spelling counts as
    // another file.
    std::erase(m_names, path);
    m_names.insert(m_names.begin(), path);
    if (static_cast<int>(m_names.size()) > m_nSize)
        m_names.resize(m_nSize);
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex >= 0 && nIndex < count())
        m_names.erase(m_names.begin() + nIndex);
}

std::string CRecentFileList::GetDisplayName(int nIndex) const
{
    const std::string& name = m_names[nIndex];
    constexpr std::size_t ellipsisLength = 3;
    const auto maximum = static_cast<std::size_t>(std::max(m_nMaxDisplayLength, 0));
    if (name.size() <= maximum || maximum <= ellipsisLength)
        return name;
    // With a maximum of 20, "/home/user/projects/part.prg" (28) keeps its last 17 characters,
    // "projects/part.prg", and is shown as ".../part.prg".
    std::string tail = name.substr(name.size() - (maximum - ellipsisLength));
    // A cut folder name says nothing: the tail starts at a separator when it holds one.
    const std::size_t separator = tail.find('/');
    if (separator != std::string::npos)
        tail.erase(0, separator);
    return "..." + tail;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    if (m_names.empty()) {
        pCmdUI->SetMenuEntries({});
        pCmdUI->Enable(false);
        return;
    }
    std::vector<std::string> entries;
    for (int index = 0; index < count(); ++index)
        entries.push_back("&" + std::to_string(index + 1) + " " + GetDisplayName(index));
    pCmdUI->SetMenuEntries(entries);
    pCmdUI->Enable(true);
}

void CRecentFileList::ReadList()
{
    m_names.clear();
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // Missing entries are skipped, so File1 and File3 alone land at positions 0 and 1; of
    // duplicates the lower number, the newer, stays.
    for (int number = 1; number <= m_nSize; ++number) {
        std::string path = app->GetProfileString(m_strSectionName, entryName(m_strEntryFormat, number));
        if (!path.empty() && std::find(m_names.begin(), m_names.end(), path) == m_names.end())
            m_names.push_back(std::move(path));
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // Deleting the section first keeps File3 and File4 from outliving a list that shrank to two
    // entries.
    app->DeleteProfileSection(m_strSectionName);
    for (int index = 0; index < count(); ++index)
        app->WriteProfileString(m_strSectionName, entryName(m_strEntryFormat, index + 1), m_names[index]);
}

} // namespace platform::app
