/*
 * Receives the log server's events through Automation and calls the matching Fire method of the
 * change log. SetChangeLog() must have named a change log first; without one, or after detach(),
 * both events answer E_POINTER.
 */
#include "Components/Trace/VynChangeLog/CLogEventsSink.h"

#include "Components/Trace/VynLog/VynLogInterfaces.h"
#include "Platform/Com/ComPtr.h"

namespace vynchangelog {

using namespace VYNCHANGELOGLib;

// A connection point asks a sink for the event interface by its IID, so that IID is answered with
// the ILogEventsSink pointer.
std::span<const com::InterfaceEntry> CLogEventsSink::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CLogEventsSink, ILogEventsSink>(),
        com::interfaceEntryVia<CLogEventsSink, IDispatch, ILogEventsSink>(),
        com::interfaceEntryFor<CLogEventsSink, ILogEventsSink>(VYNLOGLib::IID__ILogEvents),
    };
    return map;
}

std::span<const CLogEventsSink::Member> CLogEventsSink::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&CLogEventsSink::OnChanged>(u"OnChanged", DISPID_OnChanged),
        Member::method<&CLogEventsSink::OnNewEntry>(u"OnNewEntry", DISPID_OnNewEntry, u"bstrElement"),
        Member::method<&CLogEventsSink::SetChangeLog>(u"SetChangeLog", DISPID_SetChangeLog, u"pChangeLog"),
    };
    return members;
}

HRESULT CLogEventsSink::OnChanged()
{
    return m_pChangeLog ? m_pChangeLog->FireOnChange() : E_POINTER;
}

HRESULT CLogEventsSink::OnNewEntry(const BSTR& bstrElement)
{
    return m_pChangeLog ? m_pChangeLog->FireOnNewEntry(bstrElement) : E_POINTER;
}

HRESULT CLogEventsSink::SetChangeLog(IUnknown* pChangeLog)
{
    if (!pChangeLog)
        return E_POINTER;
    com::ComPtr<IChangeLog> changeLog;
    const HRESULT hr = pChangeLog->QueryInterface(IID_IChangeLog, changeLog.putVoid());
    // The counted reference ends with this method and only the plain pointer stays. A failed query
    // stores null, so events then go nowhere.
    m_pChangeLog = changeLog.get();
    return hr;
}

} // namespace vynchangelog
