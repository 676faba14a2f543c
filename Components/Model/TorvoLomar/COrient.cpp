/*
 * Reads and writes an orient as a bracketed list of four numbers and lists its properties for
 * late-bound callers. ParseValues and get_Value name the fields in the same order, Q1 to Q4, so
 * written text can be read back.
 */
#include "Components/Model/TorvoLomar/COrient.h"

namespace torvolomar {

namespace {

// "[a,b,c,d]" with single digits.
constexpr std::size_t shortestOrient = 9;

} // namespace

std::span<const COrient::Member> COrient::dispatchMembers()
{
    namespace id = TORVOLOMARLib::dispid::IOrient;
    // Static storage is needed because the returned span points into this array.
    static constexpr auto members = kvshared::joinMembers(dataMembers(), std::array{
        Member::propertyGet<&COrient::get_Q1>(u"Q1", id::Q1),
        Member::propertyPut<&COrient::put_Q1>(u"Q1", id::Q1),
        Member::propertyGet<&COrient::get_Q2>(u"Q2", id::Q2),
        Member::propertyPut<&COrient::put_Q2>(u"Q2", id::Q2),
        Member::propertyGet<&COrient::get_Q3>(u"Q3", id::Q3),
        Member::propertyPut<&COrient::put_Q3>(u"Q3", id::Q3),
        Member::propertyGet<&COrient::get_Q4>(u"Q4", id::Q4),
        Member::propertyPut<&COrient::put_Q4>(u"Q4", id::Q4),
    });
    return members;
}

HRESULT COrient::ParseValues(const BSTR& strText, int* nParseResult)
{
    using kvshared::ValueField;
    // "[1,0,0,0]" has exactly nine characters, so it just meets the minimum; its first number goes
    // to m_Q1.
    return ReadValues(strText, nParseResult, {.minimumLength = shortestOrient},
                      {ValueField::number(m_Q1), ValueField::number(m_Q2), ValueField::number(m_Q3),
                       ValueField::number(m_Q4)});
}

HRESULT COrient::get_Value(BSTR* strValue)
{
    return kvshared::ValueWriter().number(m_Q1).number(m_Q2).number(m_Q3).number(m_Q4).finish(strValue);
}

} // namespace torvolomar

// The header declares this instantiation extern, so it has to be made here.
template HRESULT com::classObject<torvolomar::COrient>(REFIID, void**);
