/*
 * Converts a speeddata between its text and four numbers and publishes those numbers as
 * properties. ParseValues and get_Value name the fields in the same order, which must stay so for
 * written text to read back into the same fields.
 */
#include "Components/Model/TorvoLomar/CSpeedData.h"

namespace torvolomar {

std::span<const CSpeedData::Member> CSpeedData::dispatchMembers()
{
    namespace id = TORVOLOMARLib::dispid::ISpeedData;
    // Static, because the returned span points into this array after the call has ended.
    static constexpr auto members = kvshared::joinMembers(dataMembers(), std::array{
        Member::propertyGet<&CSpeedData::get_v_tcp>(u"v_tcp", id::v_tcp),
        Member::propertyPut<&CSpeedData::put_v_tcp>(u"v_tcp", id::v_tcp),
        Member::propertyGet<&CSpeedData::get_v_ori>(u"v_ori", id::v_ori),
        Member::propertyPut<&CSpeedData::put_v_ori>(u"v_ori", id::v_ori),
        Member::propertyGet<&CSpeedData::get_v_leax>(u"v_leax", id::v_leax),
        Member::propertyPut<&CSpeedData::put_v_leax>(u"v_leax", id::v_leax),
        Member::propertyGet<&CSpeedData::get_v_reax>(u"v_reax", id::v_reax),
        Member::propertyPut<&CSpeedData::put_v_reax>(u"v_reax", id::v_reax),
    });
    return members;
}

HRESULT CSpeedData::ParseValues(const BSTR& strText, int* nParseResult)
{
    using kvshared::ValueField;
    // Position alone decides the field: values 100, 500, 5000, 1000 become v_tcp 100, v_ori 500,
    // v_leax 5000 and v_reax 1000.
    return ReadValues(strText, nParseResult, {.strips = true},
                      {ValueField::number(m_v_tcp), ValueField::number(m_v_ori), ValueField::number(m_v_leax),
                       ValueField::number(m_v_reax)});
}

HRESULT CSpeedData::get_Value(BSTR* strValue)
{
    // Follows the order of ParseValues; swapping two calls here would exchange two speeds on the
    // next read.
    return kvshared::ValueWriter().number(m_v_tcp).number(m_v_ori).number(m_v_leax).number(m_v_reax).finish(strValue);
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CSpeedData>(REFIID, void**);
