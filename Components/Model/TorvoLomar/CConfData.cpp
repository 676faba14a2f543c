/*
 * Reads and writes four 16-bit numbers as bracketed text and offers them to dispatch callers as
 * 32-bit numbers. The dispatch table does not bind the SHORT accessors directly but goes through
 * getNumber and putNumber, which widen and narrow the value. ParseValues and get_Value must name
 * the fields in the same order, or a written value would read back into other fields.
 */
#include "Components/Model/TorvoLomar/CConfData.h"

#include <limits>

namespace torvolomar {

namespace {

// "[a,b,c,d]" with single digits.
constexpr std::size_t shortestConfData = 9;

} // namespace

// The getter to call is a template argument, so each property gets its own wrapper with the
// signature the table needs.
template <HRESULT (CConfData::*Get)(SHORT*)>
HRESULT CConfData::getNumber(LONG* value)
{
    SHORT number = 0;
    const HRESULT hr = (this->*Get)(&number);
    if (SUCCEEDED(hr) && value)
        *value = number;
    // A null target gives E_POINTER whatever the getter returned, and nothing is written.
    return value ? hr : E_POINTER;
}

template <HRESULT (CConfData::*Put)(SHORT)>
HRESULT CConfData::putNumber(LONG value)
{
    // The range is checked before the cast, which would otherwise change the number silently:
    // 40000 returns DISP_E_OVERFLOW and the field keeps its value, while -32768 and 32767 pass.
    if (value < std::numeric_limits<SHORT>::min() || value > std::numeric_limits<SHORT>::max())
        return DISP_E_OVERFLOW;
    return (this->*Put)(static_cast<SHORT>(value));
}

std::span<const CConfData::Member> CConfData::dispatchMembers()
{
    namespace id = TORVOLOMARLib::dispid::IConfData;
    static constexpr auto members = kvshared::joinMembers(dataMembers(), std::array{
        Member::propertyGet<&CConfData::getNumber<&CConfData::get_cf1>>(u"cf1", id::cf1),
        Member::propertyPut<&CConfData::putNumber<&CConfData::put_cf1>>(u"cf1", id::cf1),
        Member::propertyGet<&CConfData::getNumber<&CConfData::get_cf4>>(u"cf4", id::cf4),
        Member::propertyPut<&CConfData::putNumber<&CConfData::put_cf4>>(u"cf4", id::cf4),
        Member::propertyGet<&CConfData::getNumber<&CConfData::get_cf6>>(u"cf6", id::cf6),
        Member::propertyPut<&CConfData::putNumber<&CConfData::put_cf6>>(u"cf6", id::cf6),
        Member::propertyGet<&CConfData::getNumber<&CConfData::get_cfx>>(u"cfx", id::cfx),
        Member::propertyPut<&CConfData::putNumber<&CConfData::put_cfx>>(u"cfx", id::cfx),
    });
    return members;
}

HRESULT CConfData::ParseValues(const BSTR& strText, int* nParseResult)
{
    using kvshared::ValueField;
    return ReadValues(strText, nParseResult, {.minimumLength = shortestConfData},
                      {ValueField::shortNumber(m_cf1), ValueField::shortNumber(m_cf4), ValueField::shortNumber(m_cf6),
                       ValueField::shortNumber(m_cfx)});
}

HRESULT CConfData::get_Value(BSTR* strValue)
{
    return kvshared::ValueWriter().shortNumber(m_cf1).shortNumber(m_cf4).shortNumber(m_cf6).shortNumber(m_cfx)
        .finish(strValue);
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CConfData>(REFIID, void**);
