#pragma once
// VARIANT: a tagged value of the kinds dispatch calls carry. Copies own their own string and their own
// interface reference; a VT_BYREF value points at storage its creator keeps alive.

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/Dispatch.h"

#include <variant>

class VARIANT {
public:
    VARIANT() = default;
    VARIANT(bool value) : m_vt(VT_BOOL), m_value(std::int64_t{value ? VARIANT_TRUE : VARIANT_FALSE}) {}
    VARIANT(LONG value) : m_vt(VT_I4), m_value(std::int64_t{value}) {}
    VARIANT(double value) : m_vt(VT_R8), m_value(value) {}
    VARIANT(BSTR value) : m_vt(VT_BSTR), m_value(std::move(value)) {}
    VARIANT(const char16_t* value) : VARIANT(BSTR(value)) {}
    VARIANT(IDispatch* value);
    VARIANT(IUnknown* value);

    static VARIANT fromI2(SHORT value) { return integer(VT_I2, value); }
    static VARIANT fromInt(INT value) { return integer(VT_INT, value); }
    static VARIANT fromUint(UINT value) { return integer(VT_UINT, value); }
    static VARIANT fromUi4(ULONG value) { return integer(VT_UI4, value); }
    // The raw value is kept: a server's 1 stays 1.
    static VARIANT fromBool(VARIANT_BOOL value) { return integer(VT_BOOL, value); }
    static VARIANT fromError(SCODE value) { return integer(VT_ERROR, value); }
    static VARIANT null();
    static VARIANT byRef(VARIANT* target) { return reference(VT_VARIANT, target); }
    static VARIANT byRef(BSTR* target) { return reference(VT_BSTR, target); }
    static VARIANT byRef(LONG* target) { return reference(VT_I4, target); }
    static VARIANT byRef(double* target) { return reference(VT_R8, target); }
    static VARIANT byRefBool(VARIANT_BOOL* target) { return reference(VT_BOOL, target); }
    static VARIANT byRef(IDispatch** target) { return reference(VT_DISPATCH, target); }
    static VARIANT byRef(IUnknown** target) { return reference(VT_UNKNOWN, target); }

    VARTYPE vt() const { return m_vt; }
    bool isByRef() const { return (m_vt & VT_BYREF) != 0; }

    SHORT iVal() const { return static_cast<SHORT>(integerValue()); }
    LONG lVal() const { return static_cast<LONG>(integerValue()); }
    INT intVal() const { return static_cast<INT>(integerValue()); }
    UINT uintVal() const { return static_cast<UINT>(integerValue()); }
    ULONG ulVal() const { return static_cast<ULONG>(integerValue()); }
    VARIANT_BOOL boolVal() const { return static_cast<VARIANT_BOOL>(integerValue()); }
    SCODE scode() const { return static_cast<SCODE>(integerValue()); }
    double dblVal() const;
    const BSTR& bstrVal() const;
    IDispatch* pdispVal() const;
    IUnknown* punkVal() const;

    // Targets of a VT_BYREF value (null for another kind).
    void* byref() const;
    VARIANT* pvarVal() const { return referenceTo<VARIANT>(VT_VARIANT); }
    BSTR* pbstrVal() const { return referenceTo<BSTR>(VT_BSTR); }
    LONG* plVal() const { return referenceTo<LONG>(VT_I4); }
    double* pdblVal() const { return referenceTo<double>(VT_R8); }
    VARIANT_BOOL* pboolVal() const { return referenceTo<VARIANT_BOOL>(VT_BOOL); }
    IDispatch** ppdispVal() const { return referenceTo<IDispatch*>(VT_DISPATCH); }
    IUnknown** ppunkVal() const { return referenceTo<IUnknown*>(VT_UNKNOWN); }

    void Clear() { *this = VARIANT(); }
    // Converts in place as the original platform's VariantChangeType does, in the C locale:
    // DISP_E_TYPEMISMATCH when the kinds do not convert, DISP_E_OVERFLOW when the number does not fit.
    HRESULT ChangeType(VARTYPE target);
    // This value converted, leaving it unchanged; a VT_BYREF value is read through.
    HRESULT ChangeTypeTo(VARTYPE target, VARIANT& converted) const;

    friend bool operator==(const VARIANT&, const VARIANT&);

private:
    using Storage = std::variant<std::monostate, std::int64_t, double, BSTR, com::ComPtr<IUnknown>, void*>;

    VARIANT(VARTYPE vt, Storage value) : m_vt(vt), m_value(std::move(value)) {}
    static VARIANT integer(VARTYPE vt, std::int64_t value) { return VARIANT(vt, value); }
    static VARIANT reference(VARTYPE vt, void* target) { return VARIANT(static_cast<VARTYPE>(vt | VT_BYREF), target); }
    template <typename T>
    T* referenceTo(VARTYPE kind) const
    {
        return m_vt == (kind | VT_BYREF) ? static_cast<T*>(byref()) : nullptr;
    }
    std::int64_t integerValue() const;
    VARIANT dereferenced() const;
    // The steps of ChangeTypeTo, on a value that is neither null nor a reference.
    HRESULT toText(VARIANT& converted) const;
    HRESULT toObject(VARTYPE target, VARIANT& converted) const;
    HRESULT toNumber(VARTYPE target, VARIANT& converted) const;
    // The value as a number: empty is 0, text must be wholly a number or True or False; false for other kinds.
    bool numberValue(double& number) const;

    VARTYPE m_vt = VT_EMPTY;
    Storage m_value;
};

// The original platform's calls over the value class.
void VariantInit(VARIANT* value);
HRESULT VariantClear(VARIANT* value);
HRESULT VariantCopy(VARIANT* target, const VARIANT* source);
HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, USHORT flags, VARTYPE type);
