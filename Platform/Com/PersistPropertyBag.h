#pragma once
// The stock persistence of a control's properties as named values: the control reads and writes them in a
// property bag that its host keeps (in the registry store, see RegistryPropertyBag). The error log of the
// original calls is left out: no host here collects one.

#include "Platform/Com/Dispatch.h"
#include "Platform/Com/Variant.h"

struct IPropertyBag : IUnknown {
    // With value's kind set, the stored value is converted to it; E_INVALIDARG when the bag has no such value.
    virtual HRESULT Read(LPCOLESTR name, VARIANT* value) = 0;
    virtual HRESULT Write(LPCOLESTR name, const VARIANT& value) = 0;

protected:
    ~IPropertyBag() = default;
};
COM_INTERFACE_ID(IPropertyBag, "55272A00-42CB-11CE-8135-00AA004BB851")

struct IPersistPropertyBag : IUnknown {
    virtual HRESULT GetClassID(CLSID* clsid) = 0;
    virtual HRESULT InitNew() = 0;
    virtual HRESULT Load(IPropertyBag* bag) = 0;
    virtual HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAllProperties) = 0;

protected:
    ~IPersistPropertyBag() = default;
};
COM_INTERFACE_ID(IPersistPropertyBag, "37D84F60-42CB-11CE-8135-00AA004BB851")
