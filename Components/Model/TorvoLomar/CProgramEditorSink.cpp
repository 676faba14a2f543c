/*
 * Receives the editor's line events through IDispatch and forwards them to the program set with
 * attach; after detach the pointer is null and an event is dropped.
 */
#include "Components/Model/TorvoLomar/CProgramEditorSink.h"

#include "Components/Model/TorvoLomar/CProgram.h"

namespace torvolomar {

namespace id = TorvoEditorLib::dispid::IEditorEvents;

std::span<const com::InterfaceEntry> CProgramEditorSink::interfaceMap()
{
    // The editor's event interface is answered with the plain IDispatch pointer, since its events
    // arrive as dispatch calls to the entries of dispatchMembers.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CProgramEditorSink, IDispatch>(),
        com::interfaceEntryFor<CProgramEditorSink, IDispatch>(TorvoEditorLib::IID__IEditorEvents),
    };
    return map;
}

std::span<const CProgramEditorSink::Member> CProgramEditorSink::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&CProgramEditorSink::LineChanged>(u"LineChanged", id::LineChanged, u"Line,Text"),
        Member::method<&CProgramEditorSink::LinesDeleted>(u"LinesDeleted", id::LinesDeleted, u"nLine,nCount"),
        Member::method<&CProgramEditorSink::LinesInserted>(u"LinesInserted", id::LinesInserted, u"nLine,nCount"),
    };
    return members;
}

HRESULT CProgramEditorSink::LineChanged(LONG Line, const BSTR& Text)
{
    // An event that arrives before attach or after detach finds no program; it is ignored and
    // still answered with S_OK.
    if (m_program)
        m_program->OnLineChanged(Line, Text);
    return S_OK;
}

HRESULT CProgramEditorSink::LinesDeleted(LONG nLine, LONG nCount)
{
    if (m_program)
        m_program->OnLinesDeleted(nLine, nCount);
    return S_OK;
}

HRESULT CProgramEditorSink::LinesInserted(LONG nLine, LONG nCount)
{
    if (m_program)
        m_program->OnLinesInserted(nLine, nCount);
    return S_OK;
}

} // namespace torvolomar
