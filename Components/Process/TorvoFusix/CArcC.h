#pragma once
// ArcC: welds a seam along a circle arc through a circle point. The seam, weld and weave arguments are kept
// as the texts written; the line is never written back.

#include "Components/Process/CMovementInstruction.h"
#include "Components/Process/TorvoFusix/TorvoFusixInterfaces.h"

namespace torvofusix {

class CArcC : public processplugin::CMovementInstruction<CArcC, TORVOFUSIXLib::IArcC> {
public:
    static constexpr char16_t instructionName[] = u"ArcC";
    static constexpr processplugin::PositionalKind positionalArguments[] = {
        {u"TorvoLomar.Robtarget", u"robtarget"},
        {u"TorvoLomar.Robtarget", u"robtarget"},
        {u"TorvoLomar.SpeedData", u"speeddata"},
        {nullptr, u"seamdata"},
        {nullptr, u"welddata"},
        {nullptr, u"weavedata"},
        {u"TorvoLomar.ZoneData", u"zonedata"},
        {u"TorvoLomar.ToolData", u"tooldata"},
    };
    static constexpr std::size_t cirPointPlace = 0, toPointPlace = 1, speedPlace = 2, zonePlace = 6, toolPlace = 7;

    using Member = com::DispatchMember<CArcC>;
    static std::span<const Member> dispatchMembers();

    HRESULT get_MovementTool(IToolData** ppTool) override { return get_Tool(ppTool); }
};

} // namespace torvofusix
