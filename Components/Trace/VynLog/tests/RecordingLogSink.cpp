/*
 * Writes down the log's events as text, in the order they arrive, for tests to compare. The log
 * reaches the two handlers through IDispatch by the ids in the member table.
 */
#include "Components/Trace/VynLog/tests/RecordingLogSink.h"

namespace vynlog_test {

std::span<const com::InterfaceEntry> RecordingLogSink::interfaceMap()
{
    // The event interface has only dispatch members, so a query for its id is answered with the
    // plain IDispatch.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<RecordingLogSink, IDispatch>(),
        com::interfaceEntryFor<RecordingLogSink, IDispatch>(VYNLOGLib::IID__ILogEvents),
    };
    return map;
}

std::span<const RecordingLogSink::Member> RecordingLogSink::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&RecordingLogSink::OnChanged>(u"OnChanged", VYNLOGLib::DISPID_OnChanged),
        Member::method<&RecordingLogSink::OnNewEntry>(u"OnNewEntry", VYNLOGLib::DISPID_OnNewEntry, u"bstrElement"),
    };
    return members;
}

HRESULT RecordingLogSink::OnChanged()
{
    events.push_back("OnChanged");
    return S_OK;
}

HRESULT RecordingLogSink::OnNewEntry(const BSTR& bstrElement)
{
    events.push_back("OnNewEntry " + bstrElement.toUtf8());
    return S_OK;
}

} // namespace vynlog_test
