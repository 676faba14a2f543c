#pragma once
// IDispatch: late-bound calls by member identifier, as scripts, events and the local-server channel make them.

#include "Platform/Com/Bstr.h"
#include "Platform/Com/ComTypes.h"
#include "Platform/Com/Unknown.h"

class VARIANT;
using VARIANTARG = VARIANT;
struct ITypeInfo;

// Arguments of a call, last argument first, as the original platform orders them.
struct DISPPARAMS {
    VARIANTARG* rgvarg = nullptr;
    DISPID* rgdispidNamedArgs = nullptr;
    UINT cArgs = 0;
    UINT cNamedArgs = 0;
};

struct EXCEPINFO {
    WORD wCode = 0;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext = 0;
    SCODE scode = S_OK;
};

struct IDispatch : IUnknown {
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) = 0;
    // The first name is the member's, the others its parameters'; unknown names get DISPID_UNKNOWN.
    virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT nameCount, LCID locale, DISPID* dispids) = 0;
    virtual HRESULT Invoke(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                           VARIANT* result, EXCEPINFO* exception, UINT* argumentError) = 0;

protected:
    ~IDispatch() = default;
};
COM_INTERFACE_ID(IDispatch, "00020400-0000-0000-C000-000000000046")
