/*
 * Converts a wobjdata to and from text: two flags, a quoted name and two frames. The frames are
 * separate pose objects made in FinalConstruct, which ParseValues and get_Value use as nested
 * records. Reading and writing list the five fields in one order, so a change to one list needs
 * the same change in the other.
 */
#include "Components/Model/TorvoLomar/CWObjData.h"

namespace torvolomar {

std::span<const CWObjData::Member> CWObjData::dispatchMembers()
{
    namespace id = TORVOLOMARLib::dispid::IWObjData;
    static constexpr auto members = kvshared::joinMembers(dataMembers(), std::array{
        Member::propertyGet<&CWObjData::get_robhold>(u"robhold", id::robhold),
        Member::propertyPut<&CWObjData::put_robhold>(u"robhold", id::robhold),
        Member::propertyGet<&CWObjData::get_ufprog>(u"ufprog", id::ufprog),
        Member::propertyPut<&CWObjData::put_ufprog>(u"ufprog", id::ufprog),
        Member::propertyGet<&CWObjData::get_ufmec>(u"ufmec", id::ufmec),
        Member::propertyPut<&CWObjData::put_ufmec>(u"ufmec", id::ufmec),
        Member::method<&CWObjData::uframe>(u"uframe", id::uframe),
        Member::method<&CWObjData::oframe>(u"oframe", id::oframe),
    });
    return members;
}

HRESULT CWObjData::FinalConstruct()
{
    // Both frames are of the same class and differ only by the member they fill. Either may stay
    // null, as construction returns S_OK regardless.
    CreateComponent(u"TorvoLomar.Pose", m_uframe, true);
    CreateComponent(u"TorvoLomar.Pose", m_oframe, true);
    return S_OK;
}

HRESULT CWObjData::get_ufmec(BSTR* value)
{
    // Only the out pointer is checked; an empty name is a valid result.
    if (!value)
        return E_POINTER;
    *value = BSTR(m_ufmec);
    return S_OK;
}

HRESULT CWObjData::put_ufmec(const BSTR& value)
{
    // The old text is not compared, so putting the same name again is reported as a change too.
    m_ufmec = value.text();
    return ReportChange();
}

HRESULT CWObjData::ParseValues(const BSTR& strText, int* nParseResult)
{
    using kvshared::ValueField;
    // The two poses are told apart by position alone: the fourth value fills uframe, the fifth
    // oframe. The closing condition tells ReadValues whether both exist.
    return ReadValues(strText, nParseResult, {.strips = true},
                      {ValueField::flag(m_robhold), ValueField::flag(m_ufprog), ValueField::quotedText(m_ufmec),
                       ValueField::record(m_uframe.get()), ValueField::record(m_oframe.get())},
                      m_uframe && m_oframe);
}

HRESULT CWObjData::get_Value(BSTR* strValue)
{
    // The order of ParseValues again; exchanging the two records would swap user and object frame
    // on the next read.
    return kvshared::ValueWriter()
        .flag(m_robhold)
        .flag(m_ufprog)
        .text(m_ufmec)
        .record(m_uframe.get())
        .record(m_oframe.get())
        .finish(strValue);
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CWObjData>(REFIID, void**);
