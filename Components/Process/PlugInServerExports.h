#pragma once
// The class entries and the four exported functions of a process plug-in server whose registration is its
// class table and its plug-in names:
//
//     KELVANE_PLUGIN_SERVER_EXPORTS(classes, dataTypes, instructions, prepare)
//
// prepare runs before every class-object request (a language library looked for once, or nothing).

#include "Components/Process/PlugInRegistration.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace processplugin {

// A class without threading model: it lives in the client's main apartment.
template <typename Class>
constexpr com::ClassEntry classEntry(const CLSID& clsid, const char16_t* progId, const char16_t* description,
                                     const char16_t* typeLibrary, const char16_t* threadingModel = nullptr)
{
    return {.clsid = clsid,
            .progId = progId,
            .description = description,
            .getClassObject = &com::ClassFactoryImpl<Class>::getClassObject,
            .threadingModel = threadingModel,
            .typeLibrary = typeLibrary};
}

} // namespace processplugin

#define KELVANE_PLUGIN_SERVER_EXPORTS(classTable, dataTypeTable, instructionTable, prepare)                         \
    KELVANE_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)                            \
    {                                                                                                               \
        prepare;                                                                                                    \
        return com::ServerRegistration::getClassObject(classTable, clsid, iid, object);                            \
    }                                                                                                               \
    KELVANE_EXPORT HRESULT DllCanUnloadNow() { return com::Module::instance().canUnloadNow(); }                     \
    KELVANE_EXPORT HRESULT DllRegisterServer()                                                                      \
    {                                                                                                               \
        return processplugin::PlugInRegistration::registerServer(classTable, dataTypeTable, instructionTable);     \
    }                                                                                                               \
    KELVANE_EXPORT HRESULT DllUnregisterServer()                                                                    \
    {                                                                                                               \
        return processplugin::PlugInRegistration::unregisterServer(classTable, dataTypeTable, instructionTable);   \
    }
