/*
 * Turns a brush event into text and back, and guards the values that have a limited range.
 * ParseValues reads axis, position and brush in that order, and get_Value writes them in the same
 * order, so the two must change together. The axis is checked by isTriggerAxis on both ways in,
 * the text and the property.
 */
#include "Components/Process/TorvoCoatix/CEventData.h"

#include "Components/Process/TorvoCoatix/ProcessNumber.h"

#include <cmath>
#include <limits>
#include <string>

namespace torvocoatix {

namespace {

// A brush number is a whole number of 32 bits; anything else does not convert.
bool toBrushNumber(double read, LONG& brush)
{
    // The floor test refuses fractions (2.5 becomes 2) and also NaN, which never equals itself.
    // The range test must come before the cast, because converting a double outside the range of
    // LONG is undefined: 2147483647 passes, 2147483648 does not.
    if (std::floor(read) != read || read < std::numeric_limits<LONG>::min() || read > std::numeric_limits<LONG>::max())
        return false;
    brush = static_cast<LONG>(read);
    return true;
}

} // namespace

std::span<const CEventData::Member> CEventData::dispatchMembers()
{
    namespace id = TORVOCOATIXLib::dispid::IEventData;
    static constexpr auto members = kvshared::joinMembers(dataMembers(), std::array{
        Member::propertyGet<&CEventData::get_event_axis>(u"event_axis", id::event_axis),
        Member::propertyPut<&CEventData::put_event_axis>(u"event_axis", id::event_axis),
        Member::propertyGet<&CEventData::get_event_pos>(u"event_pos", id::event_pos),
        Member::propertyPut<&CEventData::put_event_pos>(u"event_pos", id::event_pos),
        Member::propertyGet<&CEventData::get_brush_no>(u"brush_no", id::brush_no),
        Member::propertyPut<&CEventData::put_brush_no>(u"brush_no", id::brush_no),
    });
    return members;
}

HRESULT CEventData::ParseValues(const BSTR& strText, int* nParseResult)
{
    using kvshared::ValueField;
    SHORT axis = m_event_axis;
    // Read as a double so that a fraction is still visible to toBrushNumber instead of being cut
    // off.
    double brush = m_brush_no;
    const HRESULT hr = ReadValues(strText, nParseResult, {.minimumLength = 7},
                                  {ValueField::shortNumber(axis), ValueField::number(m_event_pos),
                                   ValueField::number(brush)});
    if (hr != S_OK || *nParseResult != TORVOLOMARLib::parseOk)
        return hr;
    // The axis is tested first, so a bad axis leaves m_brush_no alone; toBrushNumber writes it
    // just on success.
    if (!isTriggerAxis(axis) || !toBrushNumber(brush, m_brush_no)) {
        *nParseResult = TORVOLOMARLib::parseNotOk;
        return S_OK;
    }
    m_event_axis = axis;
    return S_OK;
}

HRESULT CEventData::get_Value(BSTR* strValue)
{
    return kvshared::ValueWriter().shortNumber(m_event_axis).number(m_event_pos).text(ProcessNumber::integerText(m_brush_no)).finish(strValue);
}

HRESULT CEventData::put_event_axis(SHORT value)
{
    // An axis outside X to Z changes nothing and reports nothing.
    if (!isTriggerAxis(value))
        return E_INVALIDARG;
    return PutField(m_event_axis, value);
}

} // namespace torvocoatix
