#pragma once
// The text view's sink of the control's events: passes each to its view. Its pointer to the view is no counted
// reference; the view detaches it before it goes.

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

namespace kelvane {

class CKelvaneView;

class CKelvaneViewEventSink : public com::ObjectRoot, public com::DispatchImpl<CKelvaneViewEventSink> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CKelvaneViewEventSink>;
    static std::span<const Member> dispatchMembers();

    void attach(CKelvaneView* view) { m_view = view; }
    void detach() { m_view = nullptr; }

    HRESULT TextInserted(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine);
    HRESULT TextDeleted(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine);
    HRESULT MouseDown(SHORT button, SHORT shift, LONG x, LONG y);

private:
    CKelvaneView* m_view = nullptr;
};

} // namespace kelvane
