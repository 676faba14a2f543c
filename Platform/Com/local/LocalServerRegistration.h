#pragma once
// What a server program's -RegServer and -UnregServer write and remove under HKEY_CLASSES_ROOT: its classes'
// ProgIDs and CLSID keys, as for a library but with LocalServer32 naming the program in double quotes, and
// its AppID keys (the AppID key itself and the CLSID key are never removed).

#include "Platform/Com/ClassEntry.h"

#include <filesystem>
#include <span>

namespace com {

struct LocalServerApplication {
    const char16_t* appId;
    // The program's name, the AppID's default value, as "TorvoTrace".
    const char16_t* name;
    // Written under LocalServer32; null writes none.
    const char16_t* threadingModel = nullptr;
};

class LocalServerRegistration {
public:
    // The AppID entries, then the classes' entries; the first failure ends it (SELFREG_E_CLASS).
    static HRESULT registerServer(const LocalServerApplication& application, std::span<const ClassEntry> classes,
                                  const std::filesystem::path& program);
    // The classes' entries, then the AppID entries.
    static HRESULT unregisterServer(const LocalServerApplication& application, std::span<const ClassEntry> classes);
};

} // namespace com
