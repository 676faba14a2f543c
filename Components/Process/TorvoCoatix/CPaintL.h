#pragma once
// PaintL: a linear move during which the paint brush events of the line are triggered.

#include "Components/Process/TorvoCoatix/PaintArguments.h"
#include "Components/Process/TorvoCoatix/TorvoCoatixInterfaces.h"

#include "Shared/ObjectModel/CInstruction.h"

namespace torvocoatix {

class CPaintL : public kvshared::CInstruction<CPaintL, TORVOCOATIXLib::IPaintL> {
public:
    using IRobTarget = TORVOLOMARLib::IRobTarget;
    using ISpeedData = TORVOLOMARLib::ISpeedData;
    using IZoneData = TORVOLOMARLib::IZoneData;
    using IToolData = TORVOLOMARLib::IToolData;
    using IWObjData = TORVOLOMARLib::IWObjData;
    using IEventData = TORVOCOATIXLib::IEventData;
    using Member = com::DispatchMember<CPaintL>;
    static std::span<const Member> dispatchMembers();

    HRESULT Parse(const BSTR& strLine, int* nParseResult) override;
    HRESULT Clean() override;
    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem** ppItem) override;
    HRESULT GetAsLine(BSTR* strLine) override;
    HRESULT InstructionName(BSTR* strInstruction) override;

    HRESULT get_SubMovements(LONG* nCount) override { return GetField(LONG{1}, nCount); }
    HRESULT get_MovementType(LONG* nType) override { return GetField(LONG{TORVOLOMARLib::moveLinear}, nType); }
    HRESULT get_Tool(IToolData** ppTool) override { return getArgument(tool, u"tooldata", ppTool); }
    HRESULT put_Tool(IToolData* pTool) override { return putArgument(tool, u"tooldata", pTool); }
    HRESULT GetZone(IZoneData** ppZone) override { return get_Zone(ppZone); }
    HRESULT GetSpeed(ISpeedData** ppSpeed) override { return get_Speed(ppSpeed); }
    HRESULT GetWObj(IWObjData** ppWObj) override { return get_WObj(ppWObj); }
    HRESULT get_Movement(int, IRobTarget** ppTarget) override { return get_ToPoint(ppTarget); }
    HRESULT put_Movement(int, IRobTarget* pTarget) override { return put_ToPoint(pTarget); }

    HRESULT get_ToPoint(IRobTarget** ppValue) override { return getArgument(toPoint, u"robtarget", ppValue); }
    HRESULT put_ToPoint(IRobTarget* pValue) override { return putArgument(toPoint, u"robtarget", pValue); }
    HRESULT get_Speed(ISpeedData** ppValue) override { return getArgument(speed, u"speeddata", ppValue); }
    HRESULT put_Speed(ISpeedData* pValue) override { return putArgument(speed, u"speeddata", pValue); }
    HRESULT get_Zone(IZoneData** ppValue) override { return getArgument(zone, u"zonedata", ppValue); }
    HRESULT put_Zone(IZoneData* pValue) override { return putArgument(zone, u"zonedata", pValue); }
    HRESULT get_HasWObj(VARIANT_BOOL* value) override;
    HRESULT get_WObj(IWObjData** ppValue) override;
    HRESULT put_WObj(IWObjData* pValue) override;
    HRESULT Event(int nEvent, IEventData** ppEvent) override;
    HRESULT get_HasT(VARIANT_BOOL* value) override;
    HRESULT get_T(double* value) override { return GetField(m_arguments.t, value); }
    HRESULT put_T(double value) override;
    HRESULT AddEvent(int* nEvent) override;
    HRESULT DeleteEvent(int nEvent) override;
    HRESULT get_PaintTool(IToolData** ppTool) override { return get_Tool(ppTool); }

private:
    // Places of the positional arguments in the argument set.
    enum Place : std::size_t { toPoint = 0, speed = 1, zone = 2, tool = 3 };

    template <typename I>
    HRESULT getArgument(Place place, const char16_t* typeName, I** out)
    {
        return m_arguments.positional[place].Get(typeName, selfItem(), m_pParent.get().get(), out);
    }
    HRESULT putArgument(Place place, const char16_t* typeName, IUnknown* value)
    {
        return putArgument(m_arguments.positional[place], typeName, value);
    }
    HRESULT putArgument(kvshared::DataArgument& argument, const char16_t* typeName, IUnknown* value);

    PaintArguments m_arguments;
};

} // namespace torvocoatix
