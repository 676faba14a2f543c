/*
 * Reads and writes a robtarget as four nested records held in separate component objects.
 * FinalConstruct creates the components, ParseValues fills them from the text, and get_Value joins
 * their values into text again.
 */
#include "Components/Model/TorvoLomar/CRobTarget.h"

namespace torvolomar {

namespace {

// The shortest well-formed text, "[[0,0,0],[1,0,0,0],[0,0,0,0],[0,0,0,0,0,0]]", has 43 characters. A minimum
// of 44 dropped such declarations from the model.
constexpr std::size_t shortestRobTarget = 43;

} // namespace

std::span<const CRobTarget::Member> CRobTarget::dispatchMembers()
{
    namespace id = TORVOLOMARLib::dispid::IRobTarget;
    static constexpr auto members = kvshared::joinMembers(dataMembers(), std::array{
        Member::method<&CRobTarget::trans>(u"trans", id::trans),
        Member::method<&CRobTarget::rot>(u"rot", id::rot),
        Member::method<&CRobTarget::robconf>(u"robconf", id::robconf),
        Member::method<&CRobTarget::extax>(u"extax", id::extax),
    });
    return members;
}

HRESULT CRobTarget::FinalConstruct()
{
    // Creation results are not passed on: S_OK is returned in any case. A missing component shows
    // later, in the last argument of ReadValues and as E_PENDING from the method that hands it
    // out.
    CreateComponent(u"TorvoLomar.Pos", m_trans, true);
    CreateComponent(u"TorvoLomar.Orient", m_rot, true);
    CreateComponent(u"TorvoLomar.ConfData", m_robconf, true);
    CreateComponent(u"TorvoLomar.ExtJoint", m_extax, true);
    return S_OK;
}

HRESULT CRobTarget::ParseValues(const BSTR& strText, int* nParseResult)
{
    using kvshared::ValueField;
    return ReadValues(strText, nParseResult, {.minimumLength = shortestRobTarget},
                      {ValueField::record(m_trans.get()), ValueField::record(m_rot.get()),
                       ValueField::record(m_robconf.get()), ValueField::record(m_extax.get())},
                      m_trans && m_rot && m_robconf && m_extax);
}

HRESULT CRobTarget::get_Value(BSTR* strValue)
{
    // The records must be written in the order ParseValues lists them, or a written value would be
    // read back into the wrong components.
    return kvshared::ValueWriter()
        .record(m_trans.get())
        .record(m_rot.get())
        .record(m_robconf.get())
        .record(m_extax.get())
        .finish(strValue);
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CRobTarget>(REFIID, void**);
