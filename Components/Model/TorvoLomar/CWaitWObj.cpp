/*
 * Adds the optional relative distance to what the shared work object base reads. The base's Parse
 * calls ReadSwitches once the work object argument is accepted, and the distance and its flag can
 * also be set through properties.
 */
#include "Components/Model/TorvoLomar/CWaitWObj.h"

#include "Components/Model/TorvoLomar/ArgumentNumber.h"

#include "Shared/ObjectModel/ItemName.h"

namespace torvolomar {

// "\RelDist" alone, or with a value that does not begin with a number, is a distance of 500.
void CWaitWObj::ReadSwitches()
{
    // Names and values are parallel lists, matched by index; the double bound keeps the loop
    // inside the shorter one. If the switch is repeated, the last one decides the distance.
    for (std::size_t i = 0; i < m_lstSwitches.size() && i < m_lstSwitchValues.size(); ++i) {
        if (!kvshared::ItemName::equal(m_lstSwitches[i], u"RelDist"))
            continue;
        m_nHasRelDist = 1;
        if (!ArgumentNumber::Read(m_lstSwitchValues[i], 500.0, m_RelDist))
            m_RelDist = 500.0;
    }
}

HRESULT CWaitWObj::put_RelDist(double value)
{
    m_RelDist = value;
    // Giving a distance also switches it on, so HasRelDist reads 1 afterwards even if it was 0.
    // The reverse does not hold: putting HasRelDist leaves the distance as it is.
    m_nHasRelDist = 1;
    return ReportChange();
}

std::span<const com::DispatchMember<CWaitWObj>> CWaitWObj::dispatchMembers()
{
    using Member = com::DispatchMember<CWaitWObj>;
    namespace id = TORVOLOMARLib::dispid::IWaitWObj;
    static constexpr auto members = kvshared::joinMembers(workObjectMembers(), std::array{
        Member::propertyGet<&CWaitWObj::get_HasRelDist>(u"HasRelDist", id::HasRelDist),
        Member::propertyPut<&CWaitWObj::put_HasRelDist>(u"HasRelDist", id::HasRelDist),
        Member::propertyGet<&CWaitWObj::get_RelDist>(u"RelDist", id::RelDist),
        Member::propertyPut<&CWaitWObj::put_RelDist>(u"RelDist", id::RelDist),
    });
    return members;
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CWaitWObj>(REFIID, void**);
