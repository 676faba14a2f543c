#pragma once
// A list of recently used files kept in a profile section ("File1", "File2", ...), newest first, shown in a
// menu from one command number on. A file added again moves to the top; the oldest falls off the end.

#include "Platform/WinTypes.h"

#include <string>
#include <vector>

namespace platform::app {

class CCmdUI;

class CRecentFileList {
public:
    CRecentFileList(UINT nStart, std::string section, std::string entryFormat, int nSize, int nMaxDispLen = 60);
    virtual ~CRecentFileList() = default;

    virtual void Add(const std::string& path);
    virtual void Remove(int nIndex);
    int GetSize() const { return m_nSize; }
    int count() const { return static_cast<int>(m_names.size()); }
    const std::string& operator[](int nIndex) const { return m_names[nIndex]; }
    // The entry as the menu shows it: at most the maximum display length, the start of a longer path
    // replaced by "..." up to one of its separators.
    virtual std::string GetDisplayName(int nIndex) const;
    // Shows the entries ("&1 path", ...) in the menu; without entries, the item's own text, disabled.
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    virtual void ReadList();
    virtual void WriteList();

    UINT firstCommand() const { return m_nStart; }

protected:
    UINT m_nStart;
    std::string m_strSectionName;
    std::string m_strEntryFormat;
    int m_nSize;
    int m_nMaxDisplayLength;
    std::vector<std::string> m_names;
};

} // namespace platform::app
