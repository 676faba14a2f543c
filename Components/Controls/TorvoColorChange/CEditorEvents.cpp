/*
 * Receives the events of the editor and passes them on as events of the owning control. A call
 * comes in through Invoke, is matched with an entry of dispatchMembers and ends in a handler that
 * fires the owner's event of the same name.
 */
#include "Components/Controls/TorvoColorChange/CEditorEvents.h"

#include "Components/Controls/TorvoColorChange/CTorvoColorChangeCtrl.h"
#include "Components/Text/TorvoEditorSimulator/TorvoEditorSimulatorInterfaces.h"

namespace torvocolorchange {

using namespace TORVOEDITORSIMULATORLib;

std::span<const com::InterfaceEntry> CEditorEvents::interfaceMap()
{
    // A dispinterface adds no functions of its own to IDispatch, so one IDispatch answers for both
    // identifiers.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CEditorEvents, IDispatch>(),
        com::interfaceEntryFor<CEditorEvents, IDispatch>(DIID__ITorvoEditorSimulatorEvents),
    };
    return map;
}

std::span<const CEditorEvents::Member> CEditorEvents::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&CEditorEvents::UndoStateChanged>(u"UndoStateChanged", DISPID_UndoStateChanged),
        Member::method<&CEditorEvents::ModifiedStateChanged>(u"ModifiedStateChanged", DISPID_ModifiedStateChanged),
    };
    return members;
}

HRESULT CEditorEvents::Invoke(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                              VARIANT* result, EXCEPINFO* exception, UINT* argumentError)
{
    // Null parameters end here and do not reach DispatchImpl.
    if (!parameters)
        return DISP_E_PARAMNOTFOUND;
    return DispatchImpl::Invoke(dispid, iid, locale, flags, parameters, result, exception, argumentError);
}

HRESULT CEditorEvents::UndoStateChanged()
{
    // Without an owner the event is dropped and still reported as handled.
    if (m_owner)
        m_owner->FireUndoStateChanged();
    return S_OK;
}

HRESULT CEditorEvents::ModifiedStateChanged()
{
    if (m_owner)
        m_owner->FireModifiedStateChanged();
    return S_OK;
}

} // namespace torvocolorchange
