/*
 * Collects the control's events as text, so that a test can compare a whole sequence with a plain
 * list of strings. The interface map lets the sink be found under the event interface's id, and
 * the member table ties each event's dispatch id to a handler. A handler formats its four numbers
 * and appends the result to events, which keeps the order of arrival until a test clears it.
 */
#include "Components/Controls/Textpane/tests/SourceDocEventSink.h"

#include "Components/Controls/Textpane/TextpaneInterfaces.h"

namespace textpane_test {

namespace {

std::string record(const char* name, long a, long b, long c, long d)
{
    return std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," +
           std::to_string(d) + ")";
}

} // namespace

std::span<const com::InterfaceEntry> SourceDocEventSink::interfaceMap()
{
    // Both entries lead to the same IDispatch: events arrive through Invoke, so the event
    // interface's id needs no vtable of its own.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<SourceDocEventSink, IDispatch>(),
        com::interfaceEntryFor<SourceDocEventSink, IDispatch>(TextpaneLib::IID__ISourceDocEvents),
    };
    return map;
}

std::span<const SourceDocEventSink::Member> SourceDocEventSink::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&SourceDocEventSink::TextInserted>(u"TextInserted", TextpaneLib::events::TextInserted),
        Member::method<&SourceDocEventSink::TextDeleted>(u"TextDeleted", TextpaneLib::events::TextDeleted),
        Member::method<&SourceDocEventSink::MouseDown>(u"MouseDown", TextpaneLib::events::MouseDown),
    };
    return members;
}

HRESULT SourceDocEventSink::TextInserted(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine)
{
    events.push_back(record("TextInserted", startColumn, startLine, endColumn, endLine));
    return S_OK;
}

HRESULT SourceDocEventSink::TextDeleted(LONG startColumn, LONG startLine, LONG endColumn, LONG endLine)
{
    events.push_back(record("TextDeleted", startColumn, startLine, endColumn, endLine));
    return S_OK;
}

HRESULT SourceDocEventSink::MouseDown(SHORT button, SHORT shift, LONG x, LONG y)
{
    events.push_back(record("MouseDown", button, shift, x, y));
    return S_OK;
}

} // namespace textpane_test
