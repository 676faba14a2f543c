/*
 * Gives zonedata its table of late-bound members and both directions of its text form. ParseValues
 * and get_Value list the same seven fields in the same order, flag first, so written text lines up
 * with what is read back.
 */
#include "Components/Model/TorvoLomar/CZoneData.h"

namespace torvolomar {

namespace {

// Any text with a flag word and six numbers is longer; shorter ones are refused before they are read.
constexpr std::size_t shortestZoneData = 15;

} // namespace

std::span<const CZoneData::Member> CZoneData::dispatchMembers()
{
    namespace id = TORVOLOMARLib::dispid::IZoneData;
    // The inherited data members are joined with the class's own into one static table. It has to
    // be static, because the returned span only points at it and would dangle on a local array.
    static constexpr auto members = kvshared::joinMembers(dataMembers(), std::array{
        Member::propertyGet<&CZoneData::get_finep>(u"finep", id::finep),
        Member::propertyPut<&CZoneData::put_finep>(u"finep", id::finep),
        Member::propertyGet<&CZoneData::get_pzone_tcp>(u"pzone_tcp", id::pzone_tcp),
        Member::propertyPut<&CZoneData::put_pzone_tcp>(u"pzone_tcp", id::pzone_tcp),
        Member::propertyGet<&CZoneData::get_pzone_ori>(u"pzone_ori", id::pzone_ori),
        Member::propertyPut<&CZoneData::put_pzone_ori>(u"pzone_ori", id::pzone_ori),
        Member::propertyGet<&CZoneData::get_pzone_eax>(u"pzone_eax", id::pzone_eax),
        Member::propertyPut<&CZoneData::put_pzone_eax>(u"pzone_eax", id::pzone_eax),
        Member::propertyGet<&CZoneData::get_zone_ori>(u"zone_ori", id::zone_ori),
        Member::propertyPut<&CZoneData::put_zone_ori>(u"zone_ori", id::zone_ori),
        Member::propertyGet<&CZoneData::get_zone_leax>(u"zone_leax", id::zone_leax),
        Member::propertyPut<&CZoneData::put_zone_leax>(u"zone_leax", id::zone_leax),
        Member::propertyGet<&CZoneData::get_zone_reax>(u"zone_reax", id::zone_reax),
        Member::propertyPut<&CZoneData::put_zone_reax>(u"zone_reax", id::zone_reax),
    });
    return members;
}

HRESULT CZoneData::ParseValues(const BSTR& strText, int* nParseResult)
{
    using kvshared::ValueField;
    // The list order ties each value in the text to its member: the flag first, then the three
    // pzone sizes, then the three zone sizes.
    return ReadValues(strText, nParseResult, {.minimumLength = shortestZoneData},
                      {ValueField::flag(m_finep), ValueField::number(m_pzone_tcp), ValueField::number(m_pzone_ori),
                       ValueField::number(m_pzone_eax), ValueField::number(m_zone_ori),
                       ValueField::number(m_zone_leax), ValueField::number(m_zone_reax)});
}

HRESULT CZoneData::get_Value(BSTR* strValue)
{
    // Keep this chain in step with the list in ParseValues; swapping two numbers here would still
    // compile.
    return kvshared::ValueWriter()
        .flag(m_finep)
        .number(m_pzone_tcp)
        .number(m_pzone_ori)
        .number(m_pzone_eax)
        .number(m_zone_ori)
        .number(m_zone_leax)
        .number(m_zone_reax)
        .finish(strValue);
}

} // namespace torvolomar

// The one instantiation that the extern template in the header refers to.
template HRESULT com::classObject<torvolomar::CZoneData>(REFIID, void**);
