#pragma once
// A typed proxy of a dual interface: its own members call Invoke by dispid (see TypedProxy), its IDispatch
// members go straight to the generic proxy.

#include "Platform/Com/local/TypedProxy.h"

namespace com {

template <typename Interface>
class DispatchTypedProxy : public TypedProxy<Interface> {
public:
    using TypedProxy<Interface>::TypedProxy;

    HRESULT GetTypeInfoCount(UINT* count) override { return this->generic()->GetTypeInfoCount(count); }
    HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) override
    {
        return this->generic()->GetTypeInfo(index, locale, typeInfo);
    }
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT nameCount, LCID locale, DISPID* dispids) override
    {
        return this->generic()->GetIDsOfNames(iid, names, nameCount, locale, dispids);
    }
    HRESULT Invoke(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override
    {
        return this->generic()->Invoke(dispid, iid, locale, flags, parameters, result, exception, argumentError);
    }
};

} // namespace com
