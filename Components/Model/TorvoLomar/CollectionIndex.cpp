/*
 * Turns the Index of a collection's Item into a checked number and wraps element values in an
 * enumerator.
 */
#include "Components/Model/TorvoLomar/CollectionIndex.h"

#include "Platform/Com/VariantEnumerator.h"

namespace torvolomar {

namespace {

bool isNumberKind(VARTYPE kind) { return kind == VT_I2 || kind == VT_I4 || kind == VT_INT || kind == VT_UINT; }

} // namespace

HRESULT CollectionIndex::GetIndexFromVariant(const VARIANT& index, LONG& number)
{
    const VARIANT* value = &index;
    // Follows one level of reference only; a direct reference to a number, such as VT_BYREF with
    // VT_I4, is refused below.
    if (index.vt() == (VT_BYREF | VT_VARIANT)) {
        value = index.pvarVal();
        if (!value)
            return E_POINTER;
    }
    if (!isNumberKind(value->vt()))
        return E_INVALIDARG;
    number = value->vt() == VT_UINT ? static_cast<LONG>(value->uintVal()) : value->lVal();
    return S_OK;
}

HRESULT CollectionIndex::CheckPosition(LONG position, std::size_t count)
{
    if (position <= 0)
        return E_INVALIDARG;
    // Positions below 1 are gone, so the cast cannot wrap. With a count of 3, position 3 passes
    // and 4 fails.
    if (static_cast<std::size_t>(position) > count)
        return E_FAIL;
    return S_OK;
}

HRESULT CollectionIndex::NewEnum(std::vector<VARIANT> values, IUnknown** ppEnum)
{
    if (!ppEnum)
        return E_POINTER;
    return com::VariantEnumerator::create(std::move(values), ppEnum);
}

} // namespace torvolomar
