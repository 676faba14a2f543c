/*
 * Converts between VARIANT arguments and typed values where a plain ChangeTypeTo is not enough:
 * raw booleans, interface pointers and writes through a VT_BYREF argument. The first two first
 * resolve the argument to a plain VARIANT and then decide by its kind.
 */
#include "Platform/Com/DispatchArgument.h"

namespace com {

HRESULT ValueConversion::readKind(const VARIANT& argument, VARTYPE kind, VARIANT& converted)
{
    if (kind == VT_BOOL) {
        VARIANT plain;
        argument.ChangeTypeTo(VT_VARIANT, plain);
        // Both kinds hold 16 bits, so the raw value is carried over. Other kinds, such as VT_I4,
        // take the general conversion below.
        if (plain.vt() == VT_BOOL || plain.vt() == VT_I2) {
            converted = VARIANT::fromBool(plain.iVal());
            return S_OK;
        }
    }
    return argument.ChangeTypeTo(kind, converted);
}

HRESULT ValueConversion::readInterface(const VARIANT& argument, REFIID iid, void** result)
{
    *result = nullptr;
    VARIANT plain;
    argument.ChangeTypeTo(VT_VARIANT, plain);
    if (plain.vt() == VT_EMPTY)
        return S_OK;
    if (plain.vt() != VT_DISPATCH && plain.vt() != VT_UNKNOWN)
        return DISP_E_TYPEMISMATCH;
    if (!plain.punkVal())
        return S_OK;
    return SUCCEEDED(plain.punkVal()->QueryInterface(iid, result)) ? S_OK : DISP_E_TYPEMISMATCH;
}

HRESULT ValueConversion::storeThrough(const VARIANT& reference, const VARIANT& value)
{
    if (!reference.isByRef() || !reference.byref())
        return DISP_E_TYPEMISMATCH;
    // A VARIANT target takes the value with its own kind, so no conversion is made.
    if (VARIANT* target = reference.pvarVal()) {
        *target = value;
        return S_OK;
    }
    VARIANT converted;
    const HRESULT hr = value.ChangeTypeTo(static_cast<VARTYPE>(reference.vt() & VT_TYPEMASK), converted);
    if (FAILED(hr))
        return hr;
    // For the two interface kinds, the temporary ComPtr adds a reference and detach leaves it in
    // the target, independent of the one converted holds.
    if (BSTR* target = reference.pbstrVal())
        *target = converted.bstrVal();
    else if (LONG* target = reference.plVal())
        *target = converted.lVal();
    else if (double* target = reference.pdblVal())
        *target = converted.dblVal();
    else if (VARIANT_BOOL* target = reference.pboolVal())
        *target = converted.boolVal();
    else if (IDispatch** target = reference.ppdispVal())
        *target = com::ComPtr<IDispatch>(converted.pdispVal()).detach();
    else if (IUnknown** target = reference.ppunkVal())
        *target = com::ComPtr<IUnknown>(converted.punkVal()).detach();
    else
        return DISP_E_BADVARTYPE;
    return S_OK;
}

} // namespace com
