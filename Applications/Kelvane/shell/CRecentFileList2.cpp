/*
 * Extends the platform's recent-file list with two queries that change nothing, and keeps the
 * filter as its one added member.
 */
#include "Applications/Kelvane/shell/CRecentFileList2.h"

namespace kelvane {

CRecentFileList2::CRecentFileList2(UINT nStart, std::string section, std::string entryFormat, Filter filter,
                                   int nSize, int nMaxDispLen)
    : CRecentFileList(nStart, std::move(section), std::move(entryFormat), nSize, nMaxDispLen),
      m_filter(std::move(filter))
{
}

bool CRecentFileList2::Accepts(const std::string& path) const
{
    return m_filter && m_filter(path);
}

bool CRecentFileList2::holdsCommand(UINT id) const
{
    // The end is exclusive: with m_nStart 100 and m_nSize 4, ids 100 to 103 match and 104 does
    // not.
    return id >= m_nStart && id < m_nStart + static_cast<UINT>(m_nSize);
}

} // namespace kelvane
