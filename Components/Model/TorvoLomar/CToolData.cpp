/*
 * Builds a tooldata from a flag and two component objects, a pose and a load, and converts the
 * whole to and from text. FinalConstruct creates the components first, and ParseValues and
 * get_Value then hand them on as nested records.
 */
#include "Components/Model/TorvoLomar/CToolData.h"

namespace torvolomar {

std::span<const CToolData::Member> CToolData::dispatchMembers()
{
    namespace id = TORVOLOMARLib::dispid::IToolData;
    static constexpr auto members = kvshared::joinMembers(dataMembers(), std::array{
        Member::propertyGet<&CToolData::get_robhold>(u"robhold", id::robhold),
        Member::propertyPut<&CToolData::put_robhold>(u"robhold", id::robhold),
        Member::method<&CToolData::tframe>(u"tframe", id::tframe),
        Member::method<&CToolData::tload>(u"tload", id::tload),
    });
    return members;
}

HRESULT CToolData::FinalConstruct()
{
    // The outcome is not passed on: construction succeeds even if a component is missing, and its
    // pointer is then null.
    CreateComponent(u"TorvoLomar.Pose", m_tframe, true);
    CreateComponent(u"TorvoLomar.LoadData", m_tload, true);
    return S_OK;
}

HRESULT CToolData::ParseValues(const BSTR& strText, int* nParseResult)
{
    using kvshared::ValueField;
    // The last argument tells ReadValues whether both components exist, as the records point
    // straight at them.
    return ReadValues(strText, nParseResult, {.strips = true},
                      {ValueField::flag(m_robhold), ValueField::record(m_tframe.get()),
                       ValueField::record(m_tload.get())},
                      m_tframe && m_tload);
}

HRESULT CToolData::get_Value(BSTR* strValue)
{
    // Same order as in ParseValues: flag, frame, load.
    return kvshared::ValueWriter().flag(m_robhold).record(m_tframe.get()).record(m_tload.get()).finish(strValue);
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CToolData>(REFIID, void**);
