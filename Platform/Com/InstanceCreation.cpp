/*
 * Creates an object from a class name and hands out the interface asked for, stopping at the first
 * step that fails.
 */
#include "Platform/Com/InstanceCreation.h"

namespace com {

HRESULT InstanceCreation::create(const char16_t* name, REFIID iid, void** object, DWORD context)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(name, &clsid);
    if (FAILED(hr))
        return hr;
    ComPtr<IUnknown> unknown;
    hr = CoCreateInstance(clsid, nullptr, context, IID_IUnknown, unknown.putVoid());
    if (FAILED(hr))
        return hr;
    // Runs before iid is requested; unknown drops its own reference on return.
    hr = OleRun(unknown.get());
    if (FAILED(hr))
        return hr;
    return unknown->QueryInterface(iid, object);
}

} // namespace com
