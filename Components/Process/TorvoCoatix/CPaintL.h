/*
 * Describes the linear paint move to the shared base through its name, its argument table and the
 * places in it. The base does the parsing, storing and event handling by these constants. As there
 * is a single target, the movement calls ignore their index and go to the destination.
 */
#pragma once
// PaintL: a linear move during which the paint brush events of the line are triggered.

#include "Components/Process/TorvoCoatix/CPaintInstruction.h"

namespace torvocoatix {

class CPaintL : public CPaintInstruction<CPaintL, TORVOCOATIXLib::IPaintL> {
public:
    static constexpr char16_t instructionName[] = u"PaintL";
    static constexpr PaintArguments::Positional positionalArguments[] = {
        {u"TorvoLomar.Robtarget", u"robtarget"},
        {u"TorvoLomar.SpeedData", u"speeddata"},
        {u"TorvoLomar.ZoneData", u"zonedata"},
        {u"TorvoLomar.ToolData", u"tooldata"},
    };
    // Indexes into positionalArguments, to be kept in its order. They differ from those of PaintC,
    // where the circle point comes first.
    static constexpr std::size_t toPointPlace = 0, speedPlace = 1, zonePlace = 2, toolPlace = 3;

    using Member = com::DispatchMember<CPaintL>;
    static std::span<const Member> dispatchMembers();

    HRESULT GetAsLine(BSTR* strLine) override;

    HRESULT get_SubMovements(LONG* nCount) override { return GetField(LONG{1}, nCount); }
    HRESULT get_MovementType(LONG* nType) override { return GetField(LONG{TORVOLOMARLib::moveLinear}, nType); }
    HRESULT get_Movement(int, IRobTarget** ppTarget) override { return get_ToPoint(ppTarget); }
    HRESULT put_Movement(int, IRobTarget* pTarget) override { return put_ToPoint(pTarget); }
    HRESULT put_T(double value) override;
    HRESULT get_PaintTool(IToolData** ppTool) override { return get_Tool(ppTool); }
};

} // namespace torvocoatix
