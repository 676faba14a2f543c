/*
 * Supplies in-process COM objects that stand at the two ends of the server's notifications. One is
 * connected to an item's event source and counts calls, the other is given to items as their
 * parent and logs what they report. Both are made through ComObject, and each test reads the
 * results from the object afterwards.
 */
#include "Shared/Testing/TestItems.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ConnectionPoint.h"

#include <gtest/gtest.h>

namespace torvolomartest {

// The event interface's IID is answered with the IDispatch pointer, because a connection point
// asks its sink for that IID and then calls through Invoke.
std::span<const com::InterfaceEntry> ChangedCounter::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<ChangedCounter, IDispatch>(),
        com::interfaceEntryFor<ChangedCounter, IDispatch>(TORVOLOMARLib::IID__IItemEvents),
    };
    return map;
}

std::span<const ChangedCounter::Member> ChangedCounter::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&ChangedCounter::Changed>(u"Changed", TORVOLOMARLib::dispid::IItemEvents::Changed),
    };
    return members;
}

// The answer is set before Advise, so the first event already gets it. The cookie is dropped, so
// the connection is not undone from here.
com::ComPtr<ChangedCounter> ChangedCounter::adviseTo(IUnknown* item, HRESULT answer)
{
    com::ComPtr<com::ComObject<ChangedCounter>> counter;
    EXPECT_EQ(com::ComObject<ChangedCounter>::create(counter), S_OK);
    counter->m_answer = answer;
    com::ComPtr<IConnectionPointContainer> container;
    com::ComPtr<IConnectionPoint> point;
    EXPECT_EQ(item->QueryInterface(IID_IConnectionPointContainer, container.putVoid()), S_OK);
    EXPECT_EQ(container->FindConnectionPoint(TORVOLOMARLib::IID__IItemEvents, point.put()), S_OK);
    DWORD cookie = 0;
    EXPECT_EQ(point->Advise(static_cast<IDispatch*>(counter.get()), &cookie), S_OK);
    return com::ComPtr<ChangedCounter>(counter.get());
}

HRESULT ChangedCounter::Changed()
{
    // Counts before answering, so an event that is answered with a failure is still included.
    ++m_count;
    return m_answer;
}

std::span<const com::InterfaceEntry> RecordingParent::interfaceMap()
{
    // IDispatch is reached by way of IItem, the interface this class implements on top of it.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<RecordingParent, IItem>(),
        com::interfaceEntryVia<RecordingParent, IDispatch, IItem>(),
    };
    return map;
}

com::ComPtr<RecordingParent> RecordingParent::create()
{
    com::ComPtr<com::ComObject<RecordingParent>> parent;
    EXPECT_EQ(com::ComObject<RecordingParent>::create(parent), S_OK);
    return com::ComPtr<RecordingParent>(parent.get());
}

HRESULT RecordingParent::ReportModification(IItem* pItem, int nLine)
{
    m_reports.emplace_back(pItem, nLine);
    return S_OK;
}

} // namespace torvolomartest
