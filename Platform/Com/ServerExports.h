#pragma once
// The four functions an in-process server exports, by name, for the component layer and kvregsvr. A server
// defines them with one line, its class table alone or the fields of a ServerExportsSpec:
//
//     KELVANE_SERVER_EXPORTS(classes)
//     KELVANE_SERVER_EXPORTS(.classes = classes, .appId = &moduleAppId, .prepare = startModule)

#include "Platform/Com/Module.h"
#include "Platform/Com/ServerExportsSpec.h"

#define KELVANE_EXPORT extern "C" __attribute__((visibility("default")))

using DllGetClassObjectFunction = HRESULT (*)(REFCLSID clsid, REFIID iid, void** object);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();

namespace com {

class ServerExports {
public:
    // The prepare step first, then the class object from the table (CLASS_E_CLASSNOTAVAILABLE for a CLSID
    // it does not hold).
    static HRESULT getClassObject(const ServerExportsSpec& server, REFCLSID clsid, REFIID iid, void** object);
    // The type library (SELFREG_E_TYPELIB when it cannot be written, and nothing else is), the extra entries,
    // then the AppID and the classes (SELFREG_E_CLASS when they cannot be written).
    static HRESULT registerServer(const ServerExportsSpec& server);
    // The type library, the extra entries, then the classes and the AppID; missing keys are no failure.
    static HRESULT unregisterServer(const ServerExportsSpec& server);
};

} // namespace com

// constinit: the exports may be called while other libraries are still being initialized.
#define KELVANE_SERVER_EXPORTS(...)                                                                                 \
    namespace {                                                                                                     \
    constinit const com::ServerExportsSpec serverExports{__VA_ARGS__};                                              \
    }                                                                                                               \
    KELVANE_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)                            \
    {                                                                                                               \
        return com::ServerExports::getClassObject(serverExports, clsid, iid, object);                              \
    }                                                                                                               \
    KELVANE_EXPORT HRESULT DllCanUnloadNow() { return com::Module::instance().canUnloadNow(); }                     \
    KELVANE_EXPORT HRESULT DllRegisterServer() { return com::ServerExports::registerServer(serverExports); }        \
    KELVANE_EXPORT HRESULT DllUnregisterServer() { return com::ServerExports::unregisterServer(serverExports); }
