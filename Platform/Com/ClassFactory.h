#pragma once
// IClassFactory: the class object that creates instances of one class.

#include "Platform/Com/Unknown.h"

struct IClassFactory : IUnknown {
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
    // Keeps the server loaded (TRUE) or lets it go (FALSE) without a live object.
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};
COM_INTERFACE_ID(IClassFactory, "00000001-0000-0000-C000-000000000046")
