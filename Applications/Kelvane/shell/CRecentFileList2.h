#pragma once
// A recent-file list of the recent-files manager: bound to its range of menu commands and taking only the
// paths its filter accepts (without a filter, none).

#include "Platform/App/CRecentFileList.h"

#include <functional>

namespace kelvane {

class CRecentFileList2 : public platform::app::CRecentFileList {
public:
    using Filter = std::function<bool(const std::string& path)>;

    CRecentFileList2(UINT nStart, std::string section, std::string entryFormat, Filter filter, int nSize,
                     int nMaxDispLen);

    bool Accepts(const std::string& path) const;
    // Whether the command number is one of the list's menu entries.
    bool holdsCommand(UINT id) const;

private:
    Filter m_filter;
};

} // namespace kelvane
