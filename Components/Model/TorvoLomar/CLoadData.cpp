/*
 * Holds four numbers of its own and two component objects, a Pos and an Orient, that
 * FinalConstruct makes. ParseValues fills all six from text and get_Value writes them back, while
 * the dispatch table offers the numbers as properties and the components through methods.
 */
#include "Components/Model/TorvoLomar/CLoadData.h"

namespace torvolomar {

std::span<const CLoadData::Member> CLoadData::dispatchMembers()
{
    namespace id = TORVOLOMARLib::dispid::ILoadData;
    static constexpr auto members = kvshared::joinMembers(dataMembers(), std::array{
        Member::propertyGet<&CLoadData::get_mass>(u"mass", id::mass),
        Member::propertyPut<&CLoadData::put_mass>(u"mass", id::mass),
        Member::method<&CLoadData::cog>(u"cog", id::cog),
        Member::method<&CLoadData::aom>(u"aom", id::aom),
        Member::propertyGet<&CLoadData::get_ix>(u"ix", id::ix),
        Member::propertyPut<&CLoadData::put_ix>(u"ix", id::ix),
        Member::propertyGet<&CLoadData::get_iy>(u"iy", id::iy),
        Member::propertyPut<&CLoadData::put_iy>(u"iy", id::iy),
        Member::propertyGet<&CLoadData::get_iz>(u"iz", id::iz),
        Member::propertyPut<&CLoadData::put_iz>(u"iz", id::iz),
    });
    return members;
}

HRESULT CLoadData::FinalConstruct()
{
    // Neither result is checked; a component that cannot be made leaves its pointer empty, which
    // ParseValues passes on in its last argument.
    CreateComponent(u"TorvoLomar.Pos", m_cog, false);
    CreateComponent(u"TorvoLomar.Orient", m_aom, false);
    return S_OK;
}

HRESULT CLoadData::ParseValues(const BSTR& strText, int* nParseResult)
{
    using kvshared::ValueField;
    // The list order is the order in the text and must agree with get_Value: mass, cog, aom, ix,
    // iy, iz.
    return ReadValues(strText, nParseResult, {},
                      {ValueField::number(m_mass), ValueField::record(m_cog.get()), ValueField::record(m_aom.get()),
                       ValueField::number(m_ix), ValueField::number(m_iy), ValueField::number(m_iz)},
                      m_cog && m_aom);
}

HRESULT CLoadData::get_Value(BSTR* strValue)
{
    return kvshared::ValueWriter()
        .number(m_mass)
        .record(m_cog.get())
        .record(m_aom.get())
        .number(m_ix)
        .number(m_iy)
        .number(m_iz)
        .finish(strValue);
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CLoadData>(REFIID, void**);
