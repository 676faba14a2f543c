/*
 * Turns typed calls on ILog and ILogMedia into dispatch calls by number, packing the arguments
 * into VARIANTs and unpacking the result. Methods go through invoke, while the media properties go
 * through generic()->Invoke with the property-get or property-put flag. Methods with an output
 * pointer check it before sending anything and answer a null one with E_POINTER.
 */
#include "Shared/AuditLog/LogProxy.h"

#include "Platform/Com/local/ProxyFactories.h"

namespace kvshared {

using namespace VYNLOGLib;

namespace {

// The text a call gave back, or an empty one when it gave something else.
BSTR textOf(const VARIANT& value)
{
    return value.vt() == VT_BSTR ? value.bstrVal() : BSTR(u"");
}

} // namespace

void LogProxy::registerFactories()
{
    com::ProxyFactories::add(IID_ILog, &TypedProxy::create<LogProxy>);
    com::ProxyFactories::add(IID_ILogMedia, &com::TypedProxy<ILogMedia>::create<LogMediaProxy>);
}

HRESULT LogProxy::Log(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID,
                      const BSTR& bstrAction, const BSTR& bstrMsg)
{
    return invoke(DISPID_Log, {VARIANT(bstrUserID), VARIANT(bstrAppID), VARIANT(bstrTargetID), VARIANT(bstrAction),
                               VARIANT(bstrMsg)});
}

HRESULT LogProxy::Read(LONG nElements, BSTR* bstrElements, LONG* nRetrieved)
{
    if (!bstrElements || !nRetrieved)
        return E_POINTER;
    VARIANT retrieved;
    // The text comes back through the by-reference argument, the count through the call's result.
    // The count is written even when the call fails, and a result that is no VT_I4 counts as 0.
    const HRESULT hr = invoke(DISPID_Read, {VARIANT(nElements), VARIANT::byRef(bstrElements)}, &retrieved);
    *nRetrieved = retrieved.vt() == VT_I4 ? retrieved.lVal() : 0;
    return hr;
}

HRESULT LogProxy::DeleteLogs()
{
    return invoke(DISPID_LogDeleteLogs, {});
}

HRESULT LogProxy::LogMedia(ILogMedia** ppLogMedia)
{
    if (!ppLogMedia)
        return E_POINTER;
    *ppLogMedia = nullptr;
    // The output was cleared first, so a failed call or a result without an object leaves the
    // caller with null.
    VARIANT media;
    const HRESULT hr = invoke(DISPID_LogMedia, {}, &media);
    if (FAILED(hr))
        return hr;
    // Both interface kinds are read through punkVal. A call that succeeded but brought no object
    // becomes E_FAIL, so success is not reported with a null pointer.
    const bool isObject = media.vt() == VT_UNKNOWN || media.vt() == VT_DISPATCH;
    if (!isObject || !media.punkVal())
        return E_FAIL;
    // By the COM rules QueryInterface hands out a reference of its own, which the caller must
    // release.
    return media.punkVal()->QueryInterface(IID_ILogMedia, reinterpret_cast<void**>(ppLogMedia));
}

HRESULT LogMediaProxy::get(DISPID dispid, VARIANT& result)
{
    DISPPARAMS none{};
    return generic()->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, nullptr,
                             nullptr);
}

HRESULT LogMediaProxy::getText(DISPID dispid, BSTR* text)
{
    if (!text)
        return E_POINTER;
    VARIANT value;
    const HRESULT hr = get(dispid, value);
    // Written only on success, so a failed read leaves the caller's text as it was. A result of
    // another type becomes an empty text.
    if (SUCCEEDED(hr))
        *text = textOf(value);
    return hr;
}

HRESULT LogMediaProxy::put(DISPID dispid, VARIANT value)
{
    // Automation expects the new value of a property as a named argument with this id. The counts
    // 1, 1 below say that there is one argument and that it is named.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{&value, &named, 1, 1};
    VARIANT ignored;
    return generic()->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &parameters, &ignored,
                             nullptr, nullptr);
}

HRESULT LogMediaProxy::get_Delimiter(BSTR* pVal)
{
    return getText(DISPID_Delimiter, pVal);
}

HRESULT LogMediaProxy::put_Delimiter(const BSTR& newVal)
{
    return put(DISPID_Delimiter, VARIANT(newVal));
}

HRESULT LogMediaProxy::get_Location(BSTR* pVal)
{
    return getText(DISPID_Location, pVal);
}

HRESULT LogMediaProxy::put_Location(const BSTR& newVal)
{
    return put(DISPID_Location, VARIANT(newVal));
}

HRESULT LogMediaProxy::get_MaxDays(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    VARIANT value;
    const HRESULT hr = get(DISPID_MaxDays, value);
    // As in getText, a failure leaves the output alone; a successful result that is no VT_I4 reads
    // as 0.
    if (SUCCEEDED(hr))
        *pVal = value.vt() == VT_I4 ? value.lVal() : 0;
    return hr;
}

HRESULT LogMediaProxy::put_MaxDays(LONG newVal)
{
    return put(DISPID_MaxDays, VARIANT(newVal));
}

HRESULT LogMediaProxy::DeleteLogs(LONG nDaysOld)
{
    return invoke(DISPID_MediaDeleteLogs, {VARIANT(nDaysOld)});
}

HRESULT LogMediaProxy::AddToLog(const BSTR& bstrUserID, const BSTR& bstrAppID, const BSTR& bstrTargetID,
                                const BSTR& bstrAction, const BSTR& bstrMsg)
{
    return invoke(DISPID_AddToLog, {VARIANT(bstrUserID), VARIANT(bstrAppID), VARIANT(bstrTargetID),
                                    VARIANT(bstrAction), VARIANT(bstrMsg)});
}

HRESULT LogMediaProxy::GetLastLogEntry(BSTR* bstrEntry)
{
    if (!bstrEntry)
        return E_POINTER;
    VARIANT entry;
    const HRESULT hr = invoke(DISPID_GetLastLogEntry, {}, &entry);
    // Unlike the count in Read, the entry is stored only on success.
    if (SUCCEEDED(hr))
        *bstrEntry = textOf(entry);
    return hr;
}

} // namespace kvshared
