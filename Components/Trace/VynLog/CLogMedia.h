#pragma once
// The file-writing part of the audit log: its settings (delimiter, location, MaxDays) kept in the registry,
// and the day files in the location. Both coclasses use it: LogMedia alone, and Log as its inner media.

#include "Components/Trace/VynLog/VynLogInterfaces.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vynlog {

using VYNLOGLib::ILogMedia;

class CLogMedia : public com::ObjectRoot, public com::DispatchImpl<CLogMedia, ILogMedia> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CLogMedia>;
    static std::span<const Member> dispatchMembers();

    // Win32 codes that Location put returns as plain numbers.
    static constexpr HRESULT invalidDrive = 15;
    static constexpr HRESULT cannotMake = 82;

    // Reads the settings and applies the location, which makes its folder.
    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT get_Delimiter(BSTR* pVal) override;
    HRESULT put_Delimiter(const BSTR& newVal) override;
    HRESULT get_Location(BSTR* pVal) override;
    HRESULT put_Location(const BSTR& newVal) override;
    HRESULT get_MaxDays(LONG* pVal) override;
    HRESULT put_MaxDays(LONG newVal) override;
    HRESULT DeleteLogs(LONG nDaysOld) override;
    HRESULT AddToLog(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID, const BSTR& bstrAction,
                     const BSTR& bstrMsg) override;
    HRESULT GetLastLogEntry(BSTR* bstrEntry) override;

private:
    // The location as a folder that exists; nothing, after telling the user, when it is none.
    std::optional<std::filesystem::path> logFolder() const;
    static HRESULT makeFolders(const std::filesystem::path& folder);

    std::u16string m_delimiter;
    std::u16string m_location;
    std::u16string m_lastEntry;
    LONG m_maxDays = 0;
};

} // namespace vynlog
