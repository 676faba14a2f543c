#pragma once
// A sink of a program's _IProgramEvents for the tests: records each event as "added <name> at <line>",
// "deleted <name> at <line>" or "resync", and may run an action (an edit of the text) inside ItemAdded or
// ItemDeleted.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <functional>
#include <string>
#include <vector>

namespace torvolomartest {

class ProgramEventRecorder : public com::ObjectRoot, public com::DispatchImpl<ProgramEventRecorder> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<ProgramEventRecorder>;
    static std::span<const Member> dispatchMembers();

    // A recorder advised to the program; the program holds it until it goes.
    static com::ComPtr<ProgramEventRecorder> adviseTo(TORVOLOMARLib::IProgram* program);

    HRESULT ItemAdded(TORVOLOMARLib::IItem* pItem);
    HRESULT ItemDeleted(TORVOLOMARLib::IItem* pItem);
    HRESULT ReSyncAll();

    // The events recorded since the last call.
    std::vector<std::string> take();

    // Runs once, inside the next ItemAdded or ItemDeleted.
    std::function<void()> onItemEvent;

private:
    void record(const char* what, TORVOLOMARLib::IItem* item);

    std::vector<std::string> m_events;
};

} // namespace torvolomartest
