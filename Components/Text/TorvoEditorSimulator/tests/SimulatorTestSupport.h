#pragma once
// A simulator object made in the test's process, with a sink that counts its two events, and the ways the
// tests read its state.

#include "Components/Text/TorvoEditorSimulator/CTorvoEditorSimulator.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace simulatortest {

class EventCounter : public com::ObjectRoot, public com::DispatchImpl<EventCounter> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<EventCounter>;
    static std::span<const Member> dispatchMembers();

    HRESULT UndoStateChanged();
    HRESULT ModifiedStateChanged();

    int undoStateChanges = 0;
    int modifiedStateChanges = 0;
};

using Simulator = TORVOEDITORSIMULATORLib::ITorvoEditorSimulator;

class SimulatorUnderTest {
public:
    SimulatorUnderTest();
    ~SimulatorUnderTest();

    // Opens a file of the lines given, joined by LF; no history, not modified.
    void openLines(const std::vector<std::string>& lines);
    std::vector<std::string> lines();
    short isModified();
    short canUndo();
    short canRedo();

    testing_support::TemporaryFolder m_folder;
    com::ComPtr<Simulator> m_simulator;
    com::ComPtr<com::ComObject<EventCounter>> m_events;
    DWORD m_cookie = 0;
};

BSTR text(const std::string& utf8);

} // namespace simulatortest
