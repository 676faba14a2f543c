#pragma once
// One class of an in-process server: how its class object is made and what registration writes for it.
// A server lists its classes in one table, written with designated initializers:
//
//     const com::ClassEntry classes[] = {
//         {.clsid = CLSID_Program, .progId = u"TorvoLomar.Program", .description = u"Program Class",
//          .getClassObject = &com::ClassFactoryImpl<CProgram>::getClassObject,
//          .typeLibrary = u"{28701A1C-9A29-4103-9103-1BE4D38372B1}"},
//     };

#include "Platform/Com/Guid.h"

namespace com {

// The keys that mark an ActiveX control.
struct ControlRegistration {
    // OLEMISC flags in decimal, written under "MiscStatus\1".
    const char16_t* miscStatus = u"0";
    // The bitmap resource number of the toolbox picture, written after the server's path.
    int toolboxBitmap = 0;
    const char16_t* version = u"1.0";
    bool insertable = false;
};

struct ClassEntry {
    CLSID clsid;
    // The version-independent ProgID ("Server.Class"); the versioned one adds ".<version>".
    const char16_t* progId;
    const char16_t* description;
    HRESULT (*getClassObject)(REFIID iid, void** object);
    int version = 1;
    // Written only when set: no value means the client's main apartment.
    const char16_t* threadingModel = nullptr;
    const char16_t* typeLibrary = nullptr;
    const char16_t* appId = nullptr;
    bool programmable = true;
    const ControlRegistration* control = nullptr;
};

} // namespace com
