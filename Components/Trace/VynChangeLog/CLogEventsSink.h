#pragma once
// Hears the log server's events and passes them on to its change log. Its pointer to the change log is not a
// counted reference: the log server's connection keeps the sink alive, and a counted pointer would keep the
// change log alive through it; the change log detaches itself before it goes.

#include "Components/Trace/VynChangeLog/VynChangeLogInterfaces.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

namespace vynchangelog {

using VYNCHANGELOGLib::IChangeLog;
using VYNCHANGELOGLib::ILogEventsSink;

class CLogEventsSink : public com::ObjectRoot, public com::DispatchImpl<CLogEventsSink, ILogEventsSink> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CLogEventsSink>;
    static std::span<const Member> dispatchMembers();

    HRESULT OnChanged() override;
    HRESULT OnNewEntry(const BSTR& bstrElement) override;
    HRESULT SetChangeLog(IUnknown* pChangeLog) override;

    // From then on events go nowhere.
    void detach() { m_pChangeLog = nullptr; }

private:
    IChangeLog* m_pChangeLog = nullptr;
};

} // namespace vynchangelog
