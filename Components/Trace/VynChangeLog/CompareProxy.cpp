#include "Components/Trace/VynChangeLog/CompareProxy.h"

#include "Platform/Com/local/ProxyFactories.h"

namespace vynchangelog {

using namespace VYNCHANGELOGLib;

void CompareProxy::registerFactory()
{
    com::ProxyFactories::add(IID_ICompare, &TypedProxy::create<CompareProxy>);
}

HRESULT CompareProxy::Compare(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID,
                              const BSTR& bstrOrgPath, const BSTR& bstrModPath)
{
    return invoke(DISPID_CompareFiles, {VARIANT(bstrUserID), VARIANT(bstrAppID), VARIANT(bstrTargetID),
                                        VARIANT(bstrOrgPath), VARIANT(bstrModPath)});
}

HRESULT CompareProxy::get_IncludeFileName(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    VARIANT value;
    DISPPARAMS none{};
    const HRESULT hr = generic()->Invoke(DISPID_CompareIncludeFileName, IID_NULL, LOCALE_USER_DEFAULT,
                                         DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
    *pVal = value.vt() == VT_I4 ? value.lVal() : 0;
    return hr;
}

HRESULT CompareProxy::put_IncludeFileName(LONG newVal)
{
    VARIANT value(newVal);
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{&value, &named, 1, 1};
    VARIANT ignored;
    return generic()->Invoke(DISPID_CompareIncludeFileName, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT,
                             &parameters, &ignored, nullptr, nullptr);
}

} // namespace vynchangelog
