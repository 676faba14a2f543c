#pragma once
// The one trace object of the trace server: every component reports its lines to it; it passes each line on
// to the connected trace windows and, when file tracing is enabled, appends it to the trace file.

#include "Components/Trace/TorvoTrace/CTraceConnectionList.h"
#include "Components/Trace/TorvoTrace/TorvoTraceInterfaces.h"
#include "Platform/Com/ConnectionPointImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <string>

namespace torvotrace {

using TorvoTrace::ITrace;

class CTraceClass : public com::ObjectRoot,
                    public com::DispatchImpl<CTraceClass, ITrace>,
                    public IConnectionPointContainer {
public:
    CTraceClass();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CTraceClass>;
    static std::span<const Member> dispatchMembers();

    // Reads the settings once; they hold until the server process starts again.
    HRESULT FinalConstruct();

    HRESULT Trace(const BSTR& Application, const BSTR& Line, LONG Type) override;

    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    const std::string& location() const { return m_strLocation; }
    bool isFileTracingOn() const { return m_bEnable == 1; }

protected:
    // The reference beyond the class object's own is a client's: the first one locks the server program,
    // and the last one to go unlocks it.
    ULONG internalAddRef();
    ULONG internalRelease();

private:
    // _ITraceEvents, answered by the object itself: a line raised through it goes to the sinks, not to the file.
    class EventsEntry final : public com::DispatchImpl<EventsEntry> {
    public:
        explicit EventsEntry(CTraceClass& owner) : m_owner(owner) {}
        using Member = com::DispatchMember<EventsEntry>;
        static std::span<const Member> dispatchMembers();

        HRESULT NewTraceLine(const BSTR& Application, const BSTR& Line, LONG Type);

        HRESULT QueryInterface(REFIID iid, void** object) override;
        ULONG AddRef() override;
        ULONG Release() override;

    private:
        CTraceClass& m_owner;
    };

    void deliver(const std::string& application, const std::string& line, LONG type);
    void appendToTraceFile(const std::string& application, const std::string& line, LONG type) const;

    CTraceConnectionList m_traceEvents;
    EventsEntry m_eventsEntry;
    com::ConnectionPointImpl m_propertyNotify;
    std::string m_strLocation;
    DWORD m_bEnable = 0;
};

} // namespace torvotrace
