#pragma once
// Rich error information: a server that fails a call may leave a description for the calling thread
// (SetErrorInfo); the caller takes it (GetErrorInfo) when the interface says it supports error info.

#include "Platform/Com/Bstr.h"
#include "Platform/Com/Unknown.h"

struct IErrorInfo : IUnknown {
    virtual HRESULT GetGUID(GUID* iid) = 0;
    virtual HRESULT GetSource(BSTR* source) = 0;
    virtual HRESULT GetDescription(BSTR* description) = 0;
    virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
    virtual HRESULT GetHelpContext(DWORD* helpContext) = 0;

protected:
    ~IErrorInfo() = default;
};
COM_INTERFACE_ID(IErrorInfo, "1CF2B120-547D-101B-8E65-08002B2BD119")

struct ISupportErrorInfo : IUnknown {
    // S_OK when failures of the interface leave error information, else S_FALSE.
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID iid) = 0;

protected:
    ~ISupportErrorInfo() = default;
};
COM_INTERFACE_ID(ISupportErrorInfo, "DF0B3D60-548F-101B-8E65-08002BF9B5B7")

// Sets (or with null, clears) the calling thread's error information; reserved must be 0.
HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* errorInfo);
// Hands over and clears the calling thread's error information: S_FALSE and null when there is none.
HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** errorInfo);
