#pragma once
// The recent-file list kept straight in the registry store under a program's profile key, for a program that
// has no framework application to hold its profile.

#include "Platform/App/CRecentFileList.h"

#include <string>

namespace vistagen {

class RegistryRecentFileList : public platform::app::CRecentFileList {
public:
    // profileKey: below HKEY_CURRENT_USER, for example "Software\\<registry key>\\<program>".
    RegistryRecentFileList(std::string profileKey, int nSize);

    void ReadList() override;
    void WriteList() override;

    static const char* const sectionName;

private:
    std::string SectionKey() const;

    std::string m_profileKey;
};

} // namespace vistagen
