/*
 * Receives the offset panel's COM events through IDispatch and hands Apply on to the attached bar.
 */
#include "Applications/Kelvane/shell/COffsetLinearEventSink.h"

#include "Applications/Kelvane/shell/CDlgBarOffsetLinear.h"
#include "Components/Controls/QorOffsetPanel/QorOffsetPanelInterfaces.h"

namespace kelvane {

std::span<const com::InterfaceEntry> COffsetLinearEventSink::interfaceMap()
{
    // The same IDispatch also answers for the events' own interface id, which a control commonly
    // asks a sink for when it connects.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<COffsetLinearEventSink, IDispatch>(),
        com::interfaceEntryFor<COffsetLinearEventSink, IDispatch>(QOROFFSETPANELLib::DIID__IOffsetLinearEvents),
    };
    return map;
}

std::span<const COffsetLinearEventSink::Member> COffsetLinearEventSink::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&COffsetLinearEventSink::Apply>(u"Apply", QOROFFSETPANELLib::dispid::_IOffsetLinearEvents::Apply),
    };
    return members;
}

HRESULT COffsetLinearEventSink::Apply()
{
    // Before attach and after detach there is no bar, and the event is still answered with S_OK.
    if (m_bar)
        m_bar->OnApply();
    return S_OK;
}

} // namespace kelvane
