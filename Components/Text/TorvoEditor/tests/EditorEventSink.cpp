/*
 * Records the editor's events as readable strings in events, in the order they arrive, for tests
 * to compare. The calls come in through IDispatch by the ids in dispatchMembers, and the handlers
 * return answer, so a test can play a failing sink by changing it.
 */
#include "Components/Text/TorvoEditor/tests/EditorEventSink.h"

namespace torvoeditor_test {

namespace id = TorvoEditorLib::dispid::IEditorEvents;

std::span<const com::InterfaceEntry> EditorEventSink::interfaceMap()
{
    // A dispatch interface has no methods beyond those of IDispatch, so a query for the event
    // interface is answered with the object's IDispatch pointer.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<EditorEventSink, IDispatch>(),
        {&TorvoEditorLib::IID__IEditorEvents,
         [](void* object) -> IUnknown* { return static_cast<IDispatch*>(static_cast<EditorEventSink*>(object)); }},
    };
    return map;
}

std::span<const EditorEventSink::Member> EditorEventSink::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&EditorEventSink::LineChanged>(u"LineChanged", id::LineChanged, u"Line,Text"),
        Member::method<&EditorEventSink::LinesDeleted>(u"LinesDeleted", id::LinesDeleted, u"nLine,nCount"),
        Member::method<&EditorEventSink::LinesInserted>(u"LinesInserted", id::LinesInserted, u"nLine,nCount"),
    };
    return members;
}

HRESULT EditorEventSink::LineChanged(LONG Line, const BSTR& Text)
{
    events.push_back("LineChanged(" + std::to_string(Line) + "," + Text.toUtf8() + ")");
    return answer;
}

HRESULT EditorEventSink::LinesDeleted(LONG nLine, LONG nCount)
{
    events.push_back("LinesDeleted(" + std::to_string(nLine) + "," + std::to_string(nCount) + ")");
    return answer;
}

HRESULT EditorEventSink::LinesInserted(LONG nLine, LONG nCount)
{
    events.push_back("LinesInserted(" + std::to_string(nLine) + "," + std::to_string(nCount) + ")");
    return answer;
}

} // namespace torvoeditor_test
