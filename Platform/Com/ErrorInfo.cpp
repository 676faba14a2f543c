/*
 * Checks the arguments of the two error information calls, then stores into or takes from the
 * slot.
 */
#include "Platform/Com/ErrorInfo.h"

#include "Platform/Com/runtime/ThreadErrorSlot.h"

HRESULT SetErrorInfo(DWORD reserved, IErrorInfo* errorInfo)
{
    if (reserved != 0)
        return E_INVALIDARG;
    com::ThreadErrorSlot::store(errorInfo);
    return S_OK;
}

HRESULT GetErrorInfo(DWORD reserved, IErrorInfo** errorInfo)
{
    if (!errorInfo)
        return E_POINTER;
    *errorInfo = nullptr;
    // The result is already null here, so E_INVALIDARG leaves no stale pointer.
    if (reserved != 0)
        return E_INVALIDARG;
    *errorInfo = com::ThreadErrorSlot::take();
    return *errorInfo ? S_OK : S_FALSE;
}
