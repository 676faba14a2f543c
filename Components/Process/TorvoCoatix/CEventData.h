#pragma once
// The paint data type eventdata: one brush event of a paint instruction, the axis it triggers along, the
// trigger position and the brush to switch to.

#include "Components/Process/TorvoCoatix/TorvoCoatixInterfaces.h"

#include "Shared/ObjectModel/CData.h"

namespace torvocoatix {

class CEventData : public kvshared::CData<CEventData, TORVOCOATIXLib::IEventData> {
public:
    static constexpr char16_t typeName[] = u"eventdata";
    using Member = com::DispatchMember<CEventData>;
    static std::span<const Member> dispatchMembers();

    HRESULT ParseValues(const BSTR& strText, int* nParseResult) override;
    HRESULT get_Value(BSTR* strValue) override;
    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem** ppItem) override
    {
        return ppItem ? E_NOTIMPL : E_POINTER;
    }

    HRESULT get_event_axis(SHORT* value) override { return GetField(m_event_axis, value); }
    HRESULT put_event_axis(SHORT value) override;
    HRESULT get_event_pos(double* value) override { return GetField(m_event_pos, value); }
    HRESULT put_event_pos(double value) override { return PutField(m_event_pos, value); }
    HRESULT get_brush_no(LONG* value) override { return GetField(m_brush_no, value); }
    HRESULT put_brush_no(LONG value) override { return PutField(m_brush_no, value); }

private:
    static bool isTriggerAxis(SHORT axis) { return axis >= TORVOCOATIXLib::eventAxisX && axis <= TORVOCOATIXLib::eventAxisZ; }

    SHORT m_event_axis = TORVOCOATIXLib::eventAxisX;
    double m_event_pos = 0.0;
    LONG m_brush_no = 0;
};

} // namespace torvocoatix
