#pragma once
// The class objects a server program offers to other processes, as COM's class table held them: the server
// registers them when it starts and revokes them when it ends; activation requests arriving over its
// connections create instances through them.

#include "Platform/Com/ClassFactory.h"

enum REGCLS : DWORD {
    REGCLS_SINGLEUSE = 0,
    REGCLS_MULTIPLEUSE = 1,
};

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* classObject, DWORD context, DWORD flags, DWORD* cookie);
HRESULT CoRevokeClassObject(DWORD cookie);

namespace com {

class ClassObjectTable {
public:
    // CLASS_E_CLASSNOTAVAILABLE for a class this process does not offer.
    static HRESULT createInstance(REFCLSID clsid, IUnknown** object);
};

} // namespace com
