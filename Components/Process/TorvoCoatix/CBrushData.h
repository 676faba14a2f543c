/*
 * Keeps one set of brush settings as a channel count and five numbers, and offers them both as
 * text and as typed properties. ParseValues takes the text in and get_Value gives it out. Paint,
 * atomizing air and fan air go straight through GetField and PutField, while setting the count and
 * both directions of voltage and rotation have bodies outside the class.
 */
#pragma once
// The paint data type brushdata: paint flow, atomizing air and fan air, and on applicators with more
// channels the voltage (four) and the rotation (five). The number of channels follows the values read.

#include "Components/Process/TorvoCoatix/TorvoCoatixInterfaces.h"

#include "Shared/ObjectModel/CData.h"

namespace torvocoatix {

class CBrushData : public kvshared::CData<CBrushData, TORVOCOATIXLib::IBrushData> {
public:
    static constexpr char16_t typeName[] = u"Brushdata";
    using Member = com::DispatchMember<CBrushData>;
    static std::span<const Member> dispatchMembers();

    HRESULT ParseValues(const BSTR& strText, int* nParseResult) override;
    HRESULT get_Value(BSTR* strValue) override;
    HRESULT Clean() override;
    // This data has no sub-items to hand out: the call ends in E_NOTIMPL, or in E_POINTER without
    // a result pointer, and never writes *ppItem.
    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem** ppItem) override
    {
        return ppItem ? E_NOTIMPL : E_POINTER;
    }

    HRESULT get_Channels(SHORT* value) override { return GetField(m_Channels, value); }
    HRESULT put_Channels(SHORT value) override;
    HRESULT get_paint(double* value) override { return GetField(m_paint, value); }
    HRESULT put_paint(double value) override { return PutField(m_paint, value); }
    HRESULT get_atom_air(double* value) override { return GetField(m_atom_air, value); }
    HRESULT put_atom_air(double value) override { return PutField(m_atom_air, value); }
    HRESULT get_fan_air(double* value) override { return GetField(m_fan_air, value); }
    HRESULT put_fan_air(double value) override { return PutField(m_fan_air, value); }
    HRESULT get_voltage(double* value) override;
    HRESULT put_voltage(double value) override;
    HRESULT get_rotation(double* value) override;
    HRESULT put_rotation(double value) override;

private:
    // Both ends are included: 3, 4 and 5 pass, 2 and 6 do not, and neither does the 0 that
    // m_Channels starts with.
    static bool isChannelCount(SHORT count) { return count >= 3 && count <= 5; }

    SHORT m_Channels = 0;
    double m_paint = 0.0;
    double m_atom_air = 0.0;
    double m_fan_air = 0.0;
    double m_voltage = 0.0;
    double m_rotation = 0.0;
};

} // namespace torvocoatix
