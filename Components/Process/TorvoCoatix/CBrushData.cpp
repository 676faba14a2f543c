/*
 * Reads, keeps and writes a brush value of three to five numbers, with a channel count deciding
 * which of them are in use. Parsing takes the count from the text and put_Channels sets it
 * directly; the writer and the accessors of voltage and rotation obey it. A caller who fills an
 * object by hand must therefore set the count to 4 or 5 before putting voltage, and to 5 before
 * putting rotation.
 */
#include "Components/Process/TorvoCoatix/CBrushData.h"

#include <array>

namespace torvocoatix {

std::span<const CBrushData::Member> CBrushData::dispatchMembers()
{
    namespace id = TORVOCOATIXLib::dispid::IBrushData;
    // Each property is entered twice under one identifier, once for reading and once for writing.
    static constexpr auto members = kvshared::joinMembers(dataMembers(), std::array{
        Member::propertyGet<&CBrushData::get_Channels>(u"Channels", id::Channels),
        Member::propertyPut<&CBrushData::put_Channels>(u"Channels", id::Channels),
        Member::propertyGet<&CBrushData::get_paint>(u"paint", id::paint),
        Member::propertyPut<&CBrushData::put_paint>(u"paint", id::paint),
        Member::propertyGet<&CBrushData::get_atom_air>(u"atom_air", id::atom_air),
        Member::propertyPut<&CBrushData::put_atom_air>(u"atom_air", id::atom_air),
        Member::propertyGet<&CBrushData::get_fan_air>(u"fan_air", id::fan_air),
        Member::propertyPut<&CBrushData::put_fan_air>(u"fan_air", id::fan_air),
        Member::propertyGet<&CBrushData::get_voltage>(u"voltage", id::voltage),
        Member::propertyPut<&CBrushData::put_voltage>(u"voltage", id::voltage),
        Member::propertyGet<&CBrushData::get_rotation>(u"rotation", id::rotation),
        Member::propertyPut<&CBrushData::put_rotation>(u"rotation", id::rotation),
    });
    return members;
}

// Three, four or five values; Channels becomes their count, so that no value is dropped at the next write
// and none is left over from an earlier text. A text of no such shape changes no value.
HRESULT CBrushData::ParseValues(const BSTR& strText, int* nParseResult)
{
    using kvshared::ValueField;
    // The numbers land here first; the members are assigned only once a whole text has matched.
    std::array<double, 5> read{};
    const kvshared::ValueRules rules{.minimumLength = 7};
    // The counts are tried upwards until one fits: a text of four values is refused as three and
    // accepted as four.
    for (SHORT count = 3; count <= 5; ++count) {
        const std::array<ValueField, 5> fields{ValueField::number(read[0]), ValueField::number(read[1]),
                                               ValueField::number(read[2]), ValueField::number(read[3]),
                                               ValueField::number(read[4])};
        HRESULT hr = S_OK;
        switch (count) {
        case 3:
            hr = ReadValues(strText, nParseResult, rules, {fields[0], fields[1], fields[2]});
            break;
        case 4:
            hr = ReadValues(strText, nParseResult, rules, {fields[0], fields[1], fields[2], fields[3]});
            break;
        default:
            hr = ReadValues(strText, nParseResult, rules, {fields[0], fields[1], fields[2], fields[3], fields[4]});
        }
        // A text of the wrong shape is not a failure here: it comes back as S_OK with the refusal
        // in nParseResult, and the next count is tried.
        if (hr != S_OK)
            return hr;
        if (*nParseResult == TORVOLOMARLib::parseOk) {
            m_Channels = count;
            m_paint = read[0];
            m_atom_air = read[1];
            m_fan_air = read[2];
            // A shorter text leaves the old voltage and rotation stored, but the new count bars
            // access to them.
            m_voltage = count >= 4 ? read[3] : m_voltage;
            m_rotation = count == 5 ? read[4] : m_rotation;
            return S_OK;
        }
    }
    // No count fitted; the caller learns it from nParseResult, not from the return value.
    return S_OK;
}

HRESULT CBrushData::get_Value(BSTR* strValue)
{
    kvshared::ValueWriter writer;
    writer.number(m_paint).number(m_atom_air).number(m_fan_air);
    // The first three numbers are written at any count, so a cleaned object with count 0 gives
    // three zeros.
    if (m_Channels >= 4)
        writer.number(m_voltage);
    if (m_Channels == 5)
        writer.number(m_rotation);
    return writer.finish(strValue);
}

HRESULT CBrushData::Clean()
{
    m_Channels = 0;
    m_paint = m_atom_air = m_fan_air = m_voltage = m_rotation = 0.0;
    return S_OK;
}

HRESULT CBrushData::put_Channels(SHORT value)
{
    // A refused count leaves the old one in force. An accepted one changes no number: going from 3
    // to 4 uncovers whatever voltage was stored.
    if (!isChannelCount(value))
        return E_INVALIDARG;
    m_Channels = value;
    return S_OK;
}

HRESULT CBrushData::get_voltage(double* value)
{
    // A null pointer is reported as such even when the channel is barred.
    if (m_Channels < 4)
        return value ? E_ACCESSDENIED : E_POINTER;
    return GetField(m_voltage, value);
}

HRESULT CBrushData::put_voltage(double value)
{
    if (m_Channels < 4)
        return E_ACCESSDENIED;
    return PutField(m_voltage, value);
}

HRESULT CBrushData::get_rotation(double* value)
{
    // Rotation is the fifth value, so with four channels voltage can be read but rotation is still
    // denied.
    if (m_Channels < 5)
        return value ? E_ACCESSDENIED : E_POINTER;
    return GetField(m_rotation, value);
}

HRESULT CBrushData::put_rotation(double value)
{
    if (m_Channels < 5)
        return E_ACCESSDENIED;
    return PutField(m_rotation, value);
}

} // namespace torvocoatix
