#pragma once
// The program's sink of the line-array editor's events: passes each line event to its program. Its pointer to
// the program is not a counted reference, so that the editor's hold on the sink does not keep the program
// alive; the program detaches it before it goes.

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

namespace torvolomar {

class CProgram;

class CProgramEditorSink : public com::ObjectRoot, public com::DispatchImpl<CProgramEditorSink> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CProgramEditorSink>;
    static std::span<const Member> dispatchMembers();

    void attach(CProgram* program) { m_program = program; }
    void detach() { m_program = nullptr; }

    // Each answers S_OK: what the program makes of an event is not the editor's concern.
    HRESULT LineChanged(LONG Line, const BSTR& Text);
    HRESULT LinesDeleted(LONG nLine, LONG nCount);
    HRESULT LinesInserted(LONG nLine, LONG nCount);

private:
    CProgram* m_program = nullptr;
};

} // namespace torvolomar
