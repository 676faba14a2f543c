#pragma once
// The four functions an in-process server exports, by name, for the component layer and kvregsvr.
// A server whose registration is its class table alone defines them with one line:
//
//     KELVANE_SERVER_EXPORTS(classes)
//
// A server that writes more (plug-in maps, ...) defines them itself around com::ServerRegistration.

#include "Platform/Com/Module.h"
#include "Platform/Com/ServerRegistration.h"

#define KELVANE_EXPORT extern "C" __attribute__((visibility("default")))

using DllGetClassObjectFunction = HRESULT (*)(REFCLSID clsid, REFIID iid, void** object);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();

#define KELVANE_SERVER_EXPORTS(classTable)                                                                          \
    KELVANE_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)                            \
    {                                                                                                               \
        return com::ServerRegistration::getClassObject(classTable, clsid, iid, object);                            \
    }                                                                                                               \
    KELVANE_EXPORT HRESULT DllCanUnloadNow() { return com::Module::instance().canUnloadNow(); }                     \
    KELVANE_EXPORT HRESULT DllRegisterServer()                                                                      \
    {                                                                                                               \
        return com::ServerRegistration::registerClasses(classTable, com::Module::binaryPath());                    \
    }                                                                                                               \
    KELVANE_EXPORT HRESULT DllUnregisterServer() { return com::ServerRegistration::unregisterClasses(classTable); }
