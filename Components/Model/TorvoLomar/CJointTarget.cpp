/*
 * Builds a jointtarget value from two component objects, which FinalConstruct creates, ParseValues
 * fills from text, get_Value writes out and the accessors hand to clients.
 */
#include "Components/Model/TorvoLomar/CJointTarget.h"

namespace torvolomar {

namespace {

// Checked on the whole text; each inner text then meets its own class's minimum.
constexpr std::size_t shortestJointTarget = 13;

} // namespace

std::span<const CJointTarget::Member> CJointTarget::dispatchMembers()
{
    namespace id = TORVOLOMARLib::dispid::IJointTarget;
    static constexpr auto members = kvshared::joinMembers(dataMembers(), std::array{
        Member::method<&CJointTarget::robax>(u"robax", id::robax),
        Member::method<&CJointTarget::extax>(u"extax", id::extax),
    });
    return members;
}

HRESULT CJointTarget::FinalConstruct()
{
    // The results are not checked, so a pointer can stay empty; ParseValues therefore passes on
    // whether both components exist.
    CreateComponent(u"TorvoLomar.RobJoint", m_robax, false);
    CreateComponent(u"TorvoLomar.ExtJoint", m_extax, false);
    return S_OK;
}

HRESULT CJointTarget::ParseValues(const BSTR& strText, int* nParseResult)
{
    using kvshared::ValueField;
    return ReadValues(strText, nParseResult, {.minimumLength = shortestJointTarget},
                      {ValueField::record(m_robax.get()), ValueField::record(m_extax.get())}, m_robax && m_extax);
}

HRESULT CJointTarget::get_Value(BSTR* strValue)
{
    // The order must match the field list in ParseValues, or written text would not read back as
    // the same value.
    return kvshared::ValueWriter().record(m_robax.get()).record(m_extax.get()).finish(strValue);
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CJointTarget>(REFIID, void**);
