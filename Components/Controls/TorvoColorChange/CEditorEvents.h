#pragma once
// The control's sink of the editor simulator's events: each event asks the simulator for the state that now
// holds and fires the control's own event with it. The two interfaces number the events the other way
// round. Its pointer to the control is not counted, so the simulator's hold on the sink does not keep the
// control alive; the control detaches it before it goes.

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

namespace torvocolorchange {

class CTorvoColorChangeCtrl;

class CEditorEvents : public com::ObjectRoot, public com::DispatchImpl<CEditorEvents> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CEditorEvents>;
    static std::span<const Member> dispatchMembers();

    void attach(CTorvoColorChangeCtrl* owner) { m_owner = owner; }
    void detach() { m_owner = nullptr; }

    // No argument block is DISP_E_PARAMNOTFOUND; otherwise the members' own answers.
    HRESULT Invoke(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override;

    HRESULT UndoStateChanged();
    HRESULT ModifiedStateChanged();

private:
    CTorvoColorChangeCtrl* m_owner = nullptr;
};

} // namespace torvocolorchange
