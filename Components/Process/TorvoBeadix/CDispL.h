#pragma once
// DispL: a linear move that lays a bead of dispensed material; \On and \Off switch the gun. The line is
// never written back.

#include "Components/Process/CMovementInstruction.h"
#include "Components/Process/TorvoBeadix/TorvoBeadixInterfaces.h"

namespace torvobeadix {

struct GunSwitch {
    LONG on = 0;
};

class CDispL : public processplugin::CMovementInstruction<CDispL, TORVOBEADIXLib::IDispL, GunSwitch> {
public:
    static constexpr char16_t instructionName[] = u"DispL";
    static constexpr processplugin::PositionalKind positionalArguments[] = {
        {u"TorvoLomar.Robtarget", u"robtarget"}, {u"TorvoLomar.SpeedData", u"speeddata"},
        {u"TorvoBeadix.BeadData", u"beaddata"},  {u"TorvoLomar.ZoneData", u"zonedata"},
        {u"TorvoLomar.ToolData", u"tooldata"},
    };
    static constexpr std::size_t toPointPlace = 0, speedPlace = 1, zonePlace = 3, toolPlace = 4,
                                 cirPointPlace = noPlace;

    using Member = com::DispatchMember<CDispL>;
    static std::span<const Member> dispatchMembers();

    // With both switches the later one wins; a value given to either is ignored.
    static void readOption(const std::u16string& name, const std::u16string& value, GunSwitch& gun);

    HRESULT get_MovementTool(IToolData** ppTool) override { return get_Tool(ppTool); }

    // Whether the gun is switched on; read by the tests, not part of the interface.
    LONG gunOn() const { return m_arguments.options.on; }
};

} // namespace torvobeadix
