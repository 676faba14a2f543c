#pragma once
// DispC: lays a bead along a circle arc through a circle point. The line is never written back.

#include "Components/Process/CMovementInstruction.h"
#include "Components/Process/TorvoBeadix/TorvoBeadixInterfaces.h"

namespace torvobeadix {

class CDispC : public processplugin::CMovementInstruction<CDispC, TORVOBEADIXLib::IDispC> {
public:
    static constexpr char16_t instructionName[] = u"DispC";
    static constexpr processplugin::PositionalKind positionalArguments[] = {
        {u"TorvoLomar.Robtarget", u"robtarget"}, {u"TorvoLomar.Robtarget", u"robtarget"},
        {u"TorvoLomar.SpeedData", u"speeddata"}, {u"TorvoBeadix.BeadData", u"beaddata"},
        {u"TorvoLomar.ZoneData", u"zonedata"},   {u"TorvoLomar.ToolData", u"tooldata"},
    };
    static constexpr std::size_t cirPointPlace = 0, toPointPlace = 1, speedPlace = 2, zonePlace = 4, toolPlace = 5;

    using Member = com::DispatchMember<CDispC>;
    static std::span<const Member> dispatchMembers();

    HRESULT get_MovementTool(IToolData** ppTool) override { return get_Tool(ppTool); }
};

} // namespace torvobeadix
