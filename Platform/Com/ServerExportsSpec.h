#pragma once
// What an in-process server's exported functions serve and register, written with designated initializers
// inside KELVANE_SERVER_EXPORTS; everything but the class table is optional.

#include "Platform/Com/ClassEntry.h"
#include "Platform/Com/ServerRegistration.h"

#include <span>

namespace com {

// The type library a server registers for its classes to name.
struct TypeLibraryEntry {
    GUID libid;
    // "major.minor", the key below the library's.
    const char16_t* version;
    const char16_t* description;
};

struct ServerExportsSpec {
    std::span<const ClassEntry> classes;
    // Written before the classes and in a write of its own, removed before them.
    const TypeLibraryEntry* typeLibrary = nullptr;
    // Written before the classes, removed after them.
    const ModuleAppId* appId = nullptr;
    // Runs before every class-object request, so it must itself do its work once only: the module's start
    // (its language, ...) that the objects rely on from their first call.
    void (*prepare)() = nullptr;
    // The server's own entries beside the classes (a plug-in's names), written and removed before the
    // classes; they report their failures themselves, the classes' result is the server's.
    void (*registerExtras)() = nullptr;
    void (*unregisterExtras)() = nullptr;
};

} // namespace com
