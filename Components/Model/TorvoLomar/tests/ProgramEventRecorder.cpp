/*
 * Receives a program's events through IDispatch and turns each into a line of text that a test can
 * compare. adviseTo connects a new recorder; from then on the events arrive by dispatch id, item
 * events pass through record, and take hands out the lines gathered so far. A test may set
 * onItemEvent to act on the program while an event is still being delivered.
 */
#include "Components/Model/TorvoLomar/tests/ProgramEventRecorder.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ConnectionPoint.h"

#include <gtest/gtest.h>

namespace torvolomartest {

namespace id = TORVOLOMARLib::dispid::IProgramEvents;

std::span<const com::InterfaceEntry> ProgramEventRecorder::interfaceMap()
{
    // A connection point asks for the event interface by its own id, while the calls come in
    // through Invoke, so the one IDispatch pointer answers for both ids.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<ProgramEventRecorder, IDispatch>(),
        com::interfaceEntryFor<ProgramEventRecorder, IDispatch>(TORVOLOMARLib::IID__IProgramEvents),
    };
    return map;
}

std::span<const ProgramEventRecorder::Member> ProgramEventRecorder::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&ProgramEventRecorder::ItemAdded>(u"ItemAdded", id::ItemAdded, u"pItem"),
        Member::method<&ProgramEventRecorder::ItemDeleted>(u"ItemDeleted", id::ItemDeleted, u"pItem"),
        Member::method<&ProgramEventRecorder::ReSyncAll>(u"ReSyncAll", id::ReSyncAll),
    };
    return members;
}

com::ComPtr<ProgramEventRecorder> ProgramEventRecorder::adviseTo(TORVOLOMARLib::IProgram* program)
{
    com::ComPtr<com::ComObject<ProgramEventRecorder>> recorder;
    EXPECT_EQ(com::ComObject<ProgramEventRecorder>::create(recorder), S_OK);
    com::ComPtr<IConnectionPointContainer> container;
    com::ComPtr<IConnectionPoint> point;
    EXPECT_EQ(program->QueryInterface(IID_IConnectionPointContainer, container.putVoid()), S_OK);
    EXPECT_EQ(container->FindConnectionPoint(TORVOLOMARLib::IID__IProgramEvents, point.put()), S_OK);
    // The cookie is not kept, so the recorder is never disconnected by hand and the connection
    // lasts as long as the program holds it.
    DWORD cookie = 0;
    EXPECT_EQ(point->Advise(static_cast<IDispatch*>(recorder.get()), &cookie), S_OK);
    return com::ComPtr<ProgramEventRecorder>(recorder.get());
}

void ProgramEventRecorder::record(const char* what, TORVOLOMARLib::IItem* item)
{
    BSTR name;
    // Stays -2 in the text when an event carries no item, which keeps such an event apart from one
    // with a real line.
    LONG line = -2;
    if (item) {
        item->get_Name(&name);
        item->get_Line(&line);
        com::ComPtr<TORVOLOMARLib::IInstruction> instruction;
        // An instruction is recorded by its instruction name, which overwrites the name read
        // above.
        if (SUCCEEDED(item->QueryInterface(TORVOLOMARLib::IID_IInstruction, instruction.putVoid())) && instruction)
            instruction->InstructionName(&name);
    }
    // The line is stored before the action runs, so events caused by the action follow the one
    // that set it off.
    m_events.push_back(std::string(what) + " " + name.toUtf8() + " at " + std::to_string(line));
    if (onItemEvent) {
        // The action is taken out and the member cleared before the call. An edit inside the
        // action can raise another item event and come back here; with the member still set it
        // would run again and again. Clearing first also lets the action set a successor.
        const std::function<void()> action = std::move(onItemEvent);
        onItemEvent = nullptr;
        action();
    }
}

HRESULT ProgramEventRecorder::ItemAdded(TORVOLOMARLib::IItem* pItem)
{
    record("added", pItem);
    return S_OK;
}

HRESULT ProgramEventRecorder::ItemDeleted(TORVOLOMARLib::IItem* pItem)
{
    record("deleted", pItem);
    return S_OK;
}

HRESULT ProgramEventRecorder::ReSyncAll()
{
    m_events.push_back("resync");
    return S_OK;
}

std::vector<std::string> ProgramEventRecorder::take() { return std::exchange(m_events, {}); }

} // namespace torvolomartest
