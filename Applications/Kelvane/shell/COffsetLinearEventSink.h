#pragma once
// The offset panel bar's sink of the panel's events: passes Apply to its bar. Its pointer to the bar is no
// counted reference; the bar detaches it before it goes.

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

namespace kelvane {

class CDlgBarOffsetLinear;

class COffsetLinearEventSink : public com::ObjectRoot, public com::DispatchImpl<COffsetLinearEventSink> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<COffsetLinearEventSink>;
    static std::span<const Member> dispatchMembers();

    void attach(CDlgBarOffsetLinear* bar) { m_bar = bar; }
    void detach() { m_bar = nullptr; }

    HRESULT Apply();

private:
    CDlgBarOffsetLinear* m_bar = nullptr;
};

} // namespace kelvane
