/*
 * Converts a pos between its three numbers and their bracketed text, and lists its properties for
 * late-bound callers. The shared helpers do the reading and writing; this code gives them the
 * fields.
 */
#include "Components/Model/TorvoLomar/CPos.h"

namespace torvolomar {

namespace {

// "[x,y,z]" with single digits.
constexpr std::size_t shortestPos = 7;

} // namespace

std::span<const CPos::Member> CPos::dispatchMembers()
{
    namespace id = TORVOLOMARLib::dispid::IPos;
    // A property's get and put entries share one DISPID.
    static constexpr auto members = kvshared::joinMembers(dataMembers(), std::array{
        Member::propertyGet<&CPos::get_X>(u"X", id::X),
        Member::propertyPut<&CPos::put_X>(u"X", id::X),
        Member::propertyGet<&CPos::get_Y>(u"Y", id::Y),
        Member::propertyPut<&CPos::put_Y>(u"Y", id::Y),
        Member::propertyGet<&CPos::get_Z>(u"Z", id::Z),
        Member::propertyPut<&CPos::put_Z>(u"Z", id::Z),
    });
    return members;
}

HRESULT CPos::ParseValues(const BSTR& strText, int* nParseResult)
{
    using kvshared::ValueField;
    // "[1,2,3]" has seven characters, the shortest accepted length, and puts 1, 2 and 3 into m_X,
    // m_Y and m_Z.
    return ReadValues(strText, nParseResult, {.minimumLength = shortestPos},
                      {ValueField::number(m_X), ValueField::number(m_Y), ValueField::number(m_Z)});
}

HRESULT CPos::get_Value(BSTR* strValue)
{
    return kvshared::ValueWriter().number(m_X).number(m_Y).number(m_Z).finish(strValue);
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CPos>(REFIID, void**);
