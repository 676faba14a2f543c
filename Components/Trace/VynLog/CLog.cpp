#include "Components/Trace/VynLog/CLog.h"

namespace vynlog {

CLog::CLog() : ConnectionPointContainerImpl({VYNLOGLib::IID__ILogEvents}) {}

std::span<const com::InterfaceEntry> CLog::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CLog, ILog>(),
        com::interfaceEntryVia<CLog, IDispatch, ILog>(),
        com::interfaceEntry<CLog, ILogMedia>(),
        com::interfaceEntry<CLog, IConnectionPointContainer>(),
    };
    return map;
}

std::span<const CLog::Member> CLog::dispatchMembers()
{
    using namespace VYNLOGLib;
    static constexpr Member members[] = {
        Member::method<&CLog::Log>(u"Log", DISPID_Log, u"bstrUserID,bstrAppID,bstrTargetID,bstrAction,bstrMsg"),
        Member::method<&CLog::Read>(u"Read", DISPID_Read, u"nElements,bstrElements,nRetrieved"),
        Member::method<static_cast<HRESULT (CLog::*)()>(&CLog::DeleteLogs)>(u"DeleteLogs", DISPID_LogDeleteLogs),
        Member::method<&CLog::LogMedia>(u"LogMedia", DISPID_LogMedia, u"ppLogMedia"),
        Member::propertyGet<&CLog::get_Delimiter>(u"Delimiter", DISPID_Delimiter),
        Member::propertyPut<&CLog::put_Delimiter>(u"Delimiter", DISPID_Delimiter),
        Member::propertyGet<&CLog::get_Location>(u"Location", DISPID_Location),
        Member::propertyPut<&CLog::put_Location>(u"Location", DISPID_Location),
        Member::propertyGet<&CLog::get_MaxDays>(u"MaxDays", DISPID_MaxDays),
        Member::propertyPut<&CLog::put_MaxDays>(u"MaxDays", DISPID_MaxDays),
        Member::method<static_cast<HRESULT (CLog::*)(LONG)>(&CLog::DeleteLogs)>(u"DeleteLogsOlderThan",
                                                                                DISPID_MediaDeleteLogs, u"nDaysOld"),
        Member::method<&CLog::AddToLog>(u"AddToLog", DISPID_AddToLog,
                                        u"bstrUserID,bstrAppID,bstrTargetID,bstrAction,bstrMsg"),
        Member::method<&CLog::GetLastLogEntry>(u"GetLastLogEntry", DISPID_GetLastLogEntry, u"bstrEntry"),
    };
    return members;
}

HRESULT CLog::FinalConstruct()
{
    return com::ComObject<CLogMedia>::create(m_media);
}

HRESULT CLog::Log(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID, const BSTR& bstrAction,
                  const BSTR& bstrMsg)
{
    const HRESULT hr = m_media->AddToLog(bstrUserID, bstrAppID, bstrTargetID, bstrAction, bstrMsg);
    if (FAILED(hr))
        return hr;
    if (++m_ringIndex == ringSize) {
        m_ringIndex = 0;
        m_wrapped = true;
    }
    BSTR entry;
    m_media->GetLastLogEntry(&entry);
    m_ring[m_ringIndex] = entry;
    announce(entry);
    return hr;
}

void CLog::announce(const BSTR& entry)
{
    com::ConnectionPointImpl& logEvents = connectionPoint(VYNLOGLib::IID__ILogEvents);
    DISPPARAMS noArguments{};
    logEvents.fireInvoke(VYNLOGLib::DISPID_OnChanged, noArguments, com::FiringPolicy::continuePastFailures);
    VARIANT argument(entry);
    DISPPARAMS oneArgument{&argument, nullptr, 1, 0};
    logEvents.fireInvoke(VYNLOGLib::DISPID_OnNewEntry, oneArgument, com::FiringPolicy::continuePastFailures);
}

HRESULT CLog::Read(LONG nElements, BSTR* bstrElements, LONG* nRetrieved)
{
    if (!bstrElements || !nRetrieved)
        return E_POINTER;
    *nRetrieved = 0;
    if (m_ringIndex < 0 || nElements < 1)
        return S_OK;
    const int count = std::min<LONG>(nElements, ringSize);
    const int newest = m_ringIndex;
    std::vector<int> slots;
    if (count > newest && m_wrapped) {
        for (int slot = newest - count + 1 + ringSize; slot < ringSize; ++slot)
            slots.push_back(slot);
        for (int slot = 0; slot < newest; ++slot)
            slots.push_back(slot);
    } else {
        for (int slot = std::max(0, newest - count + 1); slot < newest; ++slot)
            slots.push_back(slot);
    }
    slots.push_back(newest);
    std::u16string joined;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i > 0)
            joined += u"\r\n";
        joined += m_ring[slots[i]].view();
    }
    *bstrElements = BSTR(joined);
    *nRetrieved = static_cast<LONG>(slots.size());
    return S_OK;
}

HRESULT CLog::DeleteLogs()
{
    LONG maxDays = 0;
    m_media->get_MaxDays(&maxDays);
    return m_media->DeleteLogs(maxDays);
}

HRESULT CLog::LogMedia(ILogMedia** ppLogMedia)
{
    if (!ppLogMedia)
        return E_POINTER;
    *ppLogMedia = m_media.get();
    m_media->AddRef();
    return S_OK;
}

HRESULT CLog::get_Delimiter(BSTR* pVal) { return m_media->get_Delimiter(pVal); }
HRESULT CLog::put_Delimiter(const BSTR& newVal) { return m_media->put_Delimiter(newVal); }
HRESULT CLog::get_Location(BSTR* pVal) { return m_media->get_Location(pVal); }
HRESULT CLog::put_Location(const BSTR& newVal) { return m_media->put_Location(newVal); }
HRESULT CLog::get_MaxDays(LONG* pVal) { return m_media->get_MaxDays(pVal); }
HRESULT CLog::put_MaxDays(LONG newVal) { return m_media->put_MaxDays(newVal); }
HRESULT CLog::DeleteLogs(LONG nDaysOld) { return m_media->DeleteLogs(nDaysOld); }

HRESULT CLog::AddToLog(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID,
                       const BSTR& bstrAction, const BSTR& bstrMsg)
{
    return m_media->AddToLog(bstrUserID, bstrAppID, bstrTargetID, bstrAction, bstrMsg);
}

HRESULT CLog::GetLastLogEntry(BSTR* bstrEntry) { return m_media->GetLastLogEntry(bstrEntry); }

} // namespace vynlog
