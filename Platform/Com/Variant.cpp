/*
 * Reads, copies and converts VARIANT values, whose kind is in m_vt and whose data is in the
 * std::variant m_value. ChangeTypeTo drives the conversions: it follows references, settles the
 * cases that need no work, then passes on to toText, toObject or toNumber by the target kind.
 * Numbers travel as a double and are rounded and range-checked only for integer targets. The free
 * functions at the end check their pointers and use the members.
 */
#include "Platform/Com/Variant.h"

#include "Platform/Com/DispatchNames.h"
#include "Platform/Text/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The kinds whose data integerValue reads as one 64-bit integer. toNumber also uses the list to
// refuse targets it cannot produce.
bool isIntegerKind(VARTYPE vt)
{
    switch (vt) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UINT:
    case VT_BOOL:
    case VT_ERROR:
        return true;
    default:
        return false;
    }
}

struct IntegerRange {
    std::int64_t lowest;
    std::int64_t highest;
};

IntegerRange rangeOf(VARTYPE vt)
{
    switch (vt) {
    case VT_I1:
        return {-128, 127};
    case VT_I2:
    case VT_BOOL:
        return {-32768, 32767};
    case VT_UI1:
        return {0, 255};
    case VT_UI2:
        return {0, 65535};
    case VT_UI4:
    case VT_UINT:
        return {0, 4294967295LL};
    // VT_I4, VT_INT and VT_ERROR come here and share the signed 32-bit range.
    default:
        return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    }
}

std::u16string_view trimmed(std::u16string_view text)
{
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t'))
        text.remove_suffix(1);
    return text;
}

// The whole text must be a number (blanks around it allowed); "True" and "False" read as -1 and 0.
bool parseNumber(std::u16string_view text, double& number)
{
    text = trimmed(text);
    if (com::DispatchNames::equalIgnoringCase(text, u"true")) {
        // VARIANT_TRUE is -1, so "True" converts to -1 as VT_I4 but overflows as VT_UI1, whose
        // range starts at 0.
        number = VARIANT_TRUE;
        return true;
    }
    if (com::DispatchNames::equalIgnoringCase(text, u"false")) {
        number = VARIANT_FALSE;
        return true;
    }
    // from_chars works on char, so the text is narrowed first; a unit outside ASCII cannot belong
    // to a number.
    std::string ascii;
    for (char16_t unit : text) {
        if (unit > 0x7F)
            return false;
        ascii += static_cast<char>(unit);
    }
    // from_chars takes a leading minus but no plus, so "+5" must lose its sign to be read.
    if (!ascii.empty() && ascii.front() == '+')
        ascii.erase(0, 1);
    const char* end = ascii.data() + ascii.size();
    // It ignores the locale and stops at the first character that does not fit. Comparing stop
    // with end is what refuses "12abc" or "1,5".
    const auto [stop, error] = std::from_chars(ascii.data(), end, number);
    // from_chars also reads "inf" and "nan", which are no number here.
    return !ascii.empty() && error == std::errc() && stop == end && std::isfinite(number);
}

} // namespace

// Kept as IUnknown, just like a VT_UNKNOWN value; m_vt is the only record that pdispVal may cast
// it back.
VARIANT::VARIANT(IDispatch* value) : m_vt(VT_DISPATCH), m_value(com::ComPtr<IUnknown>(value)) {}

VARIANT::VARIANT(IUnknown* value) : m_vt(VT_UNKNOWN), m_value(com::ComPtr<IUnknown>(value)) {}

VARIANT VARIANT::null() { return VARIANT(VT_NULL, std::monostate()); }

// Gives 0 when another kind is held, as dblVal does, so a caller that must tell this from a real
// zero has to look at the kind.
std::int64_t VARIANT::integerValue() const
{
    if (const auto* value = std::get_if<std::int64_t>(&m_value))
        return *value;
    return 0;
}

double VARIANT::dblVal() const
{
    if (const auto* value = std::get_if<double>(&m_value))
        return *value;
    return 0.0;
}

const BSTR& VARIANT::bstrVal() const
{
    // The function returns a reference, so the fallback must outlive the call.
    static const BSTR nullString;
    if (const auto* value = std::get_if<BSTR>(&m_value))
        return *value;
    return nullString;
}

IUnknown* VARIANT::punkVal() const
{
    if (const auto* value = std::get_if<com::ComPtr<IUnknown>>(&m_value))
        return value->get();
    return nullptr;
}

IDispatch* VARIANT::pdispVal() const
{
    // Only a VT_DISPATCH value was stored from an IDispatch pointer.
    return m_vt == VT_DISPATCH ? static_cast<IDispatch*>(punkVal()) : nullptr;
}

void* VARIANT::byref() const
{
    if (const auto* value = std::get_if<void*>(&m_value))
        return *value;
    return nullptr;
}

// Gives the value behind a reference. A null reference, or one to a kind without a case here,
// comes back still marked as a reference, and ChangeTypeTo then refuses to convert it.
VARIANT VARIANT::dereferenced() const
{
    if (!isByRef() || !byref())
        return *this;
    switch (m_vt & VT_TYPEMASK) {
    case VT_VARIANT:
        // The VARIANT pointed to may be a reference too, so the chain is followed to its end.
        return pvarVal()->dereferenced();
    case VT_BSTR:
        return VARIANT(*pbstrVal());
    case VT_I4:
        return VARIANT(*plVal());
    case VT_R8:
        return VARIANT(*pdblVal());
    case VT_BOOL:
        return fromBool(*pboolVal());
    case VT_DISPATCH:
        return VARIANT(*ppdispVal());
    case VT_UNKNOWN:
        return VARIANT(*ppunkVal());
    default:
        return *this;
    }
}

HRESULT VARIANT::ChangeType(VARTYPE target)
{
    // Converting into a local keeps this value as it was when the conversion fails.
    VARIANT converted;
    const HRESULT hr = ChangeTypeTo(target, converted);
    if (SUCCEEDED(hr))
        *this = std::move(converted);
    return hr;
}

HRESULT VARIANT::ChangeTypeTo(VARTYPE target, VARIANT& converted) const
{
    // Working on a copy lets converted be this same object.
    const VARIANT source = dereferenced();
    // Must come before the VT_NULL test below, which would otherwise refuse a null asked for as
    // VT_NULL.
    if (source.m_vt == target || target == VT_VARIANT) {
        converted = source;
        return S_OK;
    }
    if (target == VT_EMPTY) {
        converted = VARIANT();
        return S_OK;
    }
    // Null has no text, number or object form. A value still marked as a reference could not be
    // followed.
    if (source.m_vt == VT_NULL || source.isByRef())
        return DISP_E_TYPEMISMATCH;
    if (target == VT_BSTR)
        return source.toText(converted);
    if (target == VT_DISPATCH || target == VT_UNKNOWN)
        return source.toObject(target, converted);
    return source.toNumber(target, converted);
}

HRESULT VARIANT::toText(VARIANT& converted) const
{
    // Doubles keep 15 significant digits, so 0.1 + 0.2 reads "0.3". VT_BOOL counts as an integer
    // kind, so true becomes "-1" and not "True".
    if (m_vt == VT_EMPTY)
        converted = VARIANT(BSTR(u""));
    else if (m_vt == VT_R8)
        converted = VARIANT(BSTR::fromAnsi(platform::NumberText::format("%.15G", dblVal())));
    else if (isIntegerKind(m_vt))
        converted = VARIANT(BSTR::fromAnsi(std::to_string(integerValue())));
    else
        return DISP_E_TYPEMISMATCH;
    return S_OK;
}

HRESULT VARIANT::toObject(VARTYPE target, VARIANT& converted) const
{
    if (m_vt != VT_DISPATCH && m_vt != VT_UNKNOWN)
        return DISP_E_TYPEMISMATCH;
    // A null object may become VT_UNKNOWN, but not VT_DISPATCH, which needs an object that answers
    // the query for IDispatch.
    com::ComPtr<IUnknown> object(punkVal());
    if (target == VT_UNKNOWN) {
        converted = VARIANT(object.get());
        return S_OK;
    }
    com::ComPtr<IDispatch> dispatch;
    if (!object || FAILED(object.queryInterface(dispatch)))
        return DISP_E_TYPEMISMATCH;
    converted = VARIANT(dispatch.get());
    return S_OK;
}

// Reads any convertible kind as a double. False means there is no number, as for objects or text
// that parseNumber refuses, and number is then not to be used. An empty value counts as 0, but
// blank text fails.
bool VARIANT::numberValue(double& number) const
{
    if (m_vt == VT_EMPTY)
        number = 0;
    else if (isIntegerKind(m_vt))
        number = static_cast<double>(integerValue());
    else if (m_vt == VT_R8)
        number = dblVal();
    else if (m_vt == VT_BSTR)
        return parseNumber(bstrVal().view(), number);
    else
        return false;
    return true;
}

HRESULT VARIANT::toNumber(VARTYPE target, VARIANT& converted) const
{
    double number = 0;
    if (!numberValue(number))
        return DISP_E_TYPEMISMATCH;
    if (target == VT_R8) {
        converted = VARIANT(number);
        return S_OK;
    }
    // Tested on the unrounded number: 0.4 is true as VT_BOOL, though it becomes 0 as VT_I4.
    if (target == VT_BOOL) {
        converted = fromBool(number != 0 ? VARIANT_TRUE : VARIANT_FALSE);
        return S_OK;
    }
    if (!isIntegerKind(target))
        return DISP_E_BADVARTYPE;
    // Halves round to even, as the original platform rounds.
    const double rounded = std::nearbyint(number);
    const IntegerRange range = rangeOf(target);
    // The range applies after rounding: for VT_I2, 32767.4 becomes 32767 and fits, while 32767.5
    // becomes 32768 and overflows. Written as a negated test, it also refuses NaN, which must not
    // reach the integer cast.
    if (!(rounded >= static_cast<double>(range.lowest) && rounded <= static_cast<double>(range.highest)))
        return DISP_E_OVERFLOW;
    converted = integer(target, static_cast<std::int64_t>(rounded));
    return S_OK;
}

bool operator==(const VARIANT& left, const VARIANT& right)
{
    // Nothing is converted for the comparison: a VT_I2 of 5 and a VT_I4 of 5 are not equal.
    return left.m_vt == right.m_vt && left.m_value == right.m_value;
}

void VariantInit(VARIANT* value)
{
    // Clears a VARIANT that is already constructed; it does not set up raw memory.
    if (value)
        value->Clear();
}

HRESULT VariantClear(VARIANT* value)
{
    if (!value)
        return E_INVALIDARG;
    value->Clear();
    return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source)
{
    if (!target || !source)
        return E_INVALIDARG;
    *target = *source;
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, USHORT flags, VARTYPE type)
{
    if (!target || !source)
        return E_INVALIDARG;
    // The local lets target and source be the same VARIANT and leaves target unchanged on failure.
    VARIANT converted;
    const HRESULT hr = source->ChangeTypeTo(type, converted);
    if (SUCCEEDED(hr))
        *target = std::move(converted);
    return hr;
}
