#pragma once
// ArcL: a linear move along which a seam is welded. The seam, weld and weave arguments are kept as the texts
// written; the line is never written back.

#include "Components/Process/CMovementInstruction.h"
#include "Components/Process/TorvoFusix/TorvoFusixInterfaces.h"

namespace torvofusix {

class CArcL : public processplugin::CMovementInstruction<CArcL, TORVOFUSIXLib::IArcL> {
public:
    static constexpr char16_t instructionName[] = u"ArcL";
    static constexpr processplugin::PositionalKind positionalArguments[] = {
        {u"TorvoLomar.Robtarget", u"robtarget"},
        {u"TorvoLomar.SpeedData", u"speeddata"},
        {nullptr, u"seamdata"},
        {nullptr, u"welddata"},
        {nullptr, u"weavedata"},
        {u"TorvoLomar.ZoneData", u"zonedata"},
        {u"TorvoLomar.ToolData", u"tooldata"},
    };
    static constexpr std::size_t toPointPlace = 0, speedPlace = 1, zonePlace = 5, toolPlace = 6,
                                 cirPointPlace = noPlace;

    using Member = com::DispatchMember<CArcL>;
    static std::span<const Member> dispatchMembers();

    HRESULT get_MovementTool(IToolData** ppTool) override { return get_Tool(ppTool); }
};

} // namespace torvofusix
