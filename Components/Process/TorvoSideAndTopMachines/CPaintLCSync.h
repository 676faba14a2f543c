#pragma once
// PaintLCSync: the linear paint move of a robot painting on a moving conveyor. It reads \WObj and \Wait and
// drops every other option; it offers no connection point, so a change reaches its parent only.

#include "Components/Process/CMovementInstruction.h"
#include "Components/Process/TorvoSideAndTopMachines/TorvoSideAndTopMachinesInterfaces.h"

namespace torvosideandtopmachines {

struct WaitSwitch {
    LONG wait = 0;
};

class CPaintLCSync
    : public processplugin::CMovementInstruction<CPaintLCSync, TORVOSIDEANDTOPMACHINESLib::IPaintLCSync, WaitSwitch> {
public:
    static constexpr char16_t instructionName[] = u"PaintLCSync";
    static constexpr processplugin::PositionalKind positionalArguments[] = {
        {u"TorvoLomar.Robtarget", u"robtarget"},
        {u"TorvoLomar.SpeedData", u"speeddata"},
        {u"TorvoLomar.ZoneData", u"zonedata"},
        {u"TorvoLomar.ToolData", u"tooldata"},
    };
    static constexpr std::size_t toPointPlace = 0, speedPlace = 1, zonePlace = 2, toolPlace = 3,
                                 cirPointPlace = noPlace;

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CPaintLCSync>;
    static std::span<const Member> dispatchMembers();

    // \Wait with or without a value sets the switch.
    static void readOption(const std::u16string& name, const std::u16string& value, WaitSwitch& wait);

    HRESULT GetAsLine(BSTR* strLine) override;
};

} // namespace torvosideandtopmachines
