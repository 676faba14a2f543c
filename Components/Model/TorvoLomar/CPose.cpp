/*
 * Reads and writes a pose by passing the work on to two component objects, a pos and an orient,
 * which FinalConstruct creates by ProgID. The text holds trans before rot, and ParseValues and
 * get_Value must agree on that.
 */
#include "Components/Model/TorvoLomar/CPose.h"

namespace torvolomar {

namespace {

// Checked on the whole text; each inner text then meets its own class's minimum.
constexpr std::size_t shortestPose = 13;

} // namespace

std::span<const CPose::Member> CPose::dispatchMembers()
{
    namespace id = TORVOLOMARLib::dispid::IPose;
    static constexpr auto members = kvshared::joinMembers(dataMembers(), std::array{
        Member::method<&CPose::trans>(u"trans", id::trans),
        Member::method<&CPose::rot>(u"rot", id::rot),
    });
    return members;
}

HRESULT CPose::FinalConstruct()
{
    // The outcome is not returned: construction succeeds even when a component is absent.
    CreateComponent(u"TorvoLomar.Orient", m_rot, true);
    CreateComponent(u"TorvoLomar.Pos", m_trans, true);
    return S_OK;
}

HRESULT CPose::ParseValues(const BSTR& strText, int* nParseResult)
{
    using kvshared::ValueField;
    // The last argument tells ReadValues whether both components exist, since the record fields
    // would otherwise hold null pointers.
    return ReadValues(strText, nParseResult, {.minimumLength = shortestPose},
                      {ValueField::record(m_trans.get()), ValueField::record(m_rot.get())}, m_trans && m_rot);
}

HRESULT CPose::get_Value(BSTR* strValue)
{
    return kvshared::ValueWriter().record(m_trans.get()).record(m_rot.get()).finish(strValue);
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CPose>(REFIID, void**);
