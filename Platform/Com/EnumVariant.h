#pragma once
// IEnumVARIANT: the enumerator a collection's _NewEnum hands out.

#include "Platform/Com/Variant.h"

struct IEnumVARIANT : IUnknown {
    // Copies up to count values into values; S_FALSE when fewer were left.
    virtual HRESULT Next(ULONG count, VARIANT* values, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumVARIANT** clone) = 0;

protected:
    ~IEnumVARIANT() = default;
};
COM_INTERFACE_ID(IEnumVARIANT, "00020404-0000-0000-C000-000000000046")
