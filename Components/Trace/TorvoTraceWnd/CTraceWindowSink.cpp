/*
 * Receives the trace server's events through IDispatch and hands them on to the attached window.
 * Once detached it still answers calls but discards their lines, so the server can go on holding
 * it after the window has gone.
 */
#include "Components/Trace/TorvoTraceWnd/CTraceWindowSink.h"

#include "Components/Trace/TorvoTrace/TorvoTraceInterfaces.h"
#include "Components/Trace/TorvoTraceWnd/CTraceWindow.h"

namespace torvotracewnd {

std::span<const com::InterfaceEntry> CTraceWindowSink::interfaceMap()
{
    // The event interface is a dispatch interface, so a query for its identifier is answered with
    // the sink's IDispatch.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CTraceWindowSink, IDispatch>(),
        com::interfaceEntryFor<CTraceWindowSink, IDispatch>(TorvoTrace::IID__ITraceEvents),
    };
    return map;
}

std::span<const CTraceWindowSink::Member> CTraceWindowSink::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&CTraceWindowSink::NewTraceLine>(u"NewTraceLine", TorvoTrace::DISPID_NewTraceLine,
                                                        u"Application,Line,Type"),
    };
    return members;
}

HRESULT CTraceWindowSink::NewTraceLine(const BSTR& Application, const BSTR& Line, LONG Type)
{
    if (m_window)
        m_window->OnNewTraceLine(Application, Line, Type);
    return S_OK;
}

} // namespace torvotracewnd
