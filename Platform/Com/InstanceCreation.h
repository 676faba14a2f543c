#pragma once
// How clients create a class by name: CLSIDFromProgID (a ProgID or "{CLSID}"), CoCreateInstance asking for
// IUnknown, OleRun, then QueryInterface for the interface needed.

#include "Platform/Com/Activation.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/ComPtr.h"

namespace com {

class InstanceCreation {
public:
    static HRESULT create(const char16_t* name, REFIID iid, void** object, DWORD context = CLSCTX_ALL);

    template <typename T>
    static HRESULT create(const char16_t* name, ComPtr<T>& object, DWORD context = CLSCTX_ALL)
    {
        return create(name, interfaceId<T>(), object.putVoid(), context);
    }

    // As create, throwing ComError for a failure, as the original's interface wrappers do.
    template <typename T>
    static ComPtr<T> createOrThrow(const char16_t* name, DWORD context = CLSCTX_ALL)
    {
        ComPtr<T> object;
        ComError::check(create(name, object, context));
        return object;
    }
};

} // namespace com
