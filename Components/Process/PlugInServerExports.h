#pragma once
// The class entries and the four exported functions of a process plug-in server whose registration is its
// class table and its plug-in names, the names written before the classes:
//
//     KELVANE_PLUGIN_SERVER_EXPORTS(classes, dataTypes, instructions, prepare)
//
// prepare runs before every class-object request (a language library looked for once), or is nullptr.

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

#define KELVANE_PLUGIN_SERVER_EXPORTS(classTable, dataTypeTable, instructionTable, prepareFunction)                 \
    KELVANE_SERVER_EXPORTS(                                                                                         \
        .classes = classTable, .prepare = prepareFunction,                                                          \
        .registerExtras = [] { processplugin::PlugInRegistration::registerNames(dataTypeTable, instructionTable); }, \
        .unregisterExtras = [] {                                                                                    \
            processplugin::PlugInRegistration::unregisterNames(dataTypeTable, instructionTable);                    \
        })
