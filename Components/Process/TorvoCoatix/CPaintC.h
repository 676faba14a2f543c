/*
 * Describes the circular paint move to the shared base: its name, the types of its arguments in
 * line order and the places of the ones the base looks up. The base reads and stores the arguments
 * by these places, and this class adds the circle point, the movement queries and the \T setters.
 * A move counts as two sub-movements, circle point and destination.
 */
#pragma once
// PaintC: the circular paint move through a circle point to the destination while the brush events fire.

#include "Components/Process/TorvoCoatix/CPaintInstruction.h"

namespace torvocoatix {

class CPaintC : public CPaintInstruction<CPaintC, TORVOCOATIXLib::IPaintC> {
public:
    static constexpr char16_t instructionName[] = u"PaintC";
    static constexpr PaintArguments::Positional positionalArguments[] = {
        {u"TorvoLomar.Robtarget", u"robtarget"},
        {u"TorvoLomar.Robtarget", u"robtarget"},
        {u"TorvoLomar.SpeedData", u"speeddata"},
        {u"TorvoLomar.ZoneData", u"zonedata"},
        {u"TorvoLomar.ToolData", u"tooldata"},
    };
    // These are indexes into positionalArguments and must follow its order. If an entry is
    // inserted before the speed, for example, every place from speedPlace on moves up by one.
    static constexpr std::size_t cirPointPlace = 0, toPointPlace = 1, speedPlace = 2, zonePlace = 3, toolPlace = 4;

    using Member = com::DispatchMember<CPaintC>;
    static std::span<const Member> dispatchMembers();

    HRESULT GetAsLine(BSTR* strLine) override;

    HRESULT get_SubMovements(LONG* nCount) override { return GetField(LONG{2}, nCount); }
    HRESULT get_MovementType(LONG* nType) override { return GetField(LONG{TORVOLOMARLib::moveCircular}, nType); }
    // Movement 0 is the circle point, any other the destination.
    HRESULT get_Movement(int nMovement, IRobTarget** ppTarget) override
    {
        // The index is not range-checked: 1, 2 or -1 all lead to the destination.
        return nMovement == 0 ? get_CirPoint(ppTarget) : get_ToPoint(ppTarget);
    }
    HRESULT put_Movement(int nMovement, IRobTarget* pTarget) override
    {
        return nMovement == 0 ? put_CirPoint(pTarget) : put_ToPoint(pTarget);
    }
    HRESULT get_CirPoint(IRobTarget** ppValue) override { return getArgument(cirPointPlace, u"robtarget", ppValue); }
    HRESULT put_CirPoint(IRobTarget* pValue) override { return putArgument(cirPointPlace, u"robtarget", pValue); }
    HRESULT put_HasT(VARIANT_BOOL value) override;
    HRESULT put_T(double value) override;
    HRESULT get_PaintTool(IToolData** ppTool) override { return get_Tool(ppTool); }
};

} // namespace torvocoatix
