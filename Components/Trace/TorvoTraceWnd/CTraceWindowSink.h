#pragma once
// The trace window's sink of _ITraceEvents: passes each NewTraceLine to its window. Its pointer to the window is
// not a counted reference, so that the trace server's hold on the sink does not keep the window alive; the
// window detaches it before it goes.

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

namespace torvotracewnd {

class CTraceWindow;

class CTraceWindowSink : public com::ObjectRoot, public com::DispatchImpl<CTraceWindowSink> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CTraceWindowSink>;
    static std::span<const Member> dispatchMembers();

    void attach(CTraceWindow* window) { m_window = window; }
    void detach() { m_window = nullptr; }

    // Answers S_OK whatever happens to the line.
    HRESULT NewTraceLine(const BSTR& Application, const BSTR& Line, LONG Type);

private:
    CTraceWindow* m_window = nullptr;
};

} // namespace torvotracewnd
