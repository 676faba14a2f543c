#pragma once
// The full audit log: writes each entry through its inner media, keeps the latest ten in a ring, and tells its
// sinks of each one. Its ILogMedia goes to the inner media.

#include "Components/Trace/VynLog/CLogMedia.h"
#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/ComObject.h"

#include <array>

namespace vynlog {

using VYNLOGLib::ILog;

class CLog : public com::ObjectRoot,
             public com::DispatchImpl<CLog, ILog>,
             public com::DispatchImpl<CLog, ILogMedia>,
             public com::ConnectionPointContainerImpl {
public:
    static constexpr int ringSize = 10;

    CLog();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CLog>;
    // The members of both interfaces: a caller in another process reaches either through one IDispatch.
    static std::span<const Member> dispatchMembers();

    HRESULT FinalConstruct();

    HRESULT Log(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID, const BSTR& bstrAction,
                const BSTR& bstrMsg) override;
    HRESULT Read(LONG nElements, BSTR* bstrElements, LONG* nRetrieved) override;
    HRESULT DeleteLogs() override;
    HRESULT LogMedia(ILogMedia** ppLogMedia) override;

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
    void announce(const BSTR& entry);

    com::ComPtr<com::ComObject<CLogMedia>> m_media;
    std::array<BSTR, ringSize> m_ring;
    int m_ringIndex = -1;
    bool m_wrapped = false;
};

} // namespace vynlog
