/*
 * Builds a simulator object in the test's process, connects an event sink to it and turns its
 * HRESULT calls into plain values. The constructor creates both objects and joins them through the
 * connection point, and the destructor uses the stored cookie to part them. Events arrive at
 * EventCounter through its dispatch table and end in two counters that only go up. Text goes in
 * through a file in the temporary folder and is read back line by line over the interface.
 */
#include "Components/Text/TorvoEditorSimulator/tests/SimulatorTestSupport.h"

namespace simulatortest {

using namespace TORVOEDITORSIMULATORLib;

std::span<const com::InterfaceEntry> EventCounter::interfaceMap()
{
    // The same IDispatch pointer is offered under the event interface's own id as well, so a
    // connection point that asks the sink for that id gets it.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<EventCounter, IDispatch>(),
        com::interfaceEntryFor<EventCounter, IDispatch>(DIID__ITorvoEditorSimulatorEvents),
    };
    return map;
}

std::span<const EventCounter::Member> EventCounter::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&EventCounter::UndoStateChanged>(u"UndoStateChanged", DISPID_UndoStateChanged),
        Member::method<&EventCounter::ModifiedStateChanged>(u"ModifiedStateChanged", DISPID_ModifiedStateChanged),
    };
    return members;
}

HRESULT EventCounter::UndoStateChanged()
{
    ++undoStateChanges;
    return S_OK;
}

HRESULT EventCounter::ModifiedStateChanged()
{
    ++modifiedStateChanges;
    return S_OK;
}

SimulatorUnderTest::SimulatorUnderTest()
{
    using Object = com::ComObject<torvoeditorsimulator::CTorvoEditorSimulator>;
    EXPECT_EQ(Object::createFor(IID_ITorvoEditorSimulator, m_simulator.putVoid()), S_OK);
    EXPECT_EQ(com::ComObject<EventCounter>::create(m_events), S_OK);
    com::ComPtr<IConnectionPointContainer> container;
    EXPECT_EQ(m_simulator.queryInterface(container), S_OK);
    com::ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(DIID__ITorvoEditorSimulatorEvents, point.put()), S_OK);
    EXPECT_EQ(point->Advise(static_cast<IDispatch*>(m_events.get()), &m_cookie), S_OK);
}

SimulatorUnderTest::~SimulatorUnderTest()
{
    // The connection point is not kept as a member, so it is looked up again. Unadvise ends the
    // connection made with m_cookie.
    com::ComPtr<IConnectionPointContainer> container;
    com::ComPtr<IConnectionPoint> point;
    if (m_simulator.queryInterface(container) == S_OK &&
        container->FindConnectionPoint(DIID__ITorvoEditorSimulatorEvents, point.put()) == S_OK)
        point->Unadvise(m_cookie);
}

void SimulatorUnderTest::openLines(const std::vector<std::string>& lines)
{
    std::string bytes;
    // The line feed goes only between lines: {"a", "b"} becomes "a\nb" without a final one, and an
    // empty list writes an empty file.
    for (std::size_t index = 0; index < lines.size(); ++index)
        bytes += (index > 0 ? "\n" : "") + lines[index];
    const auto file = m_folder.write("start.prg", bytes);
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(m_simulator->OpenFile(BSTR::fromUtf8(file.string())), S_OK);
}

std::vector<std::string> SimulatorUnderTest::lines()
{
    // If the call fails without writing a count, -1 makes the loop run zero times.
    int count = -1;
    EXPECT_EQ(m_simulator->GetNumberOfLines(&count), S_OK);
    std::vector<std::string> result;
    for (int index = 0; index < count; ++index) {
        BSTR line;
        EXPECT_EQ(m_simulator->GetLine(index, &line), S_OK);
        result.push_back(line.toUtf8());
    }
    return result;
}

short SimulatorUnderTest::isModified()
{
    // Starting at -1 keeps a flag that was never written apart from a real 0 or 1.
    short flag = -1;
    EXPECT_EQ(m_simulator->IsModified(&flag), S_OK);
    return flag;
}

short SimulatorUnderTest::canUndo()
{
    short flag = -1;
    EXPECT_EQ(m_simulator->CanUndo(&flag), S_OK);
    return flag;
}

short SimulatorUnderTest::canRedo()
{
    short flag = -1;
    EXPECT_EQ(m_simulator->CanRedo(&flag), S_OK);
    return flag;
}

BSTR text(const std::string& utf8)
{
    return BSTR::fromUtf8(utf8);
}

} // namespace simulatortest
