#pragma once
// What an in-process server's exported functions do with its class table: hand out class objects, and
// write or remove the classes' registry entries under HKEY_CLASSES_ROOT.

#include "Platform/Com/ClassEntry.h"

#include <filesystem>
#include <span>
#include <string>

namespace com {

class RegistryBatch;

// The AppID an in-process server registers beside its classes: the AppID key with its name, and the key of
// the module's file name that points to it.
struct ModuleAppId {
    std::u16string appId;
    std::u16string name;
    std::u16string moduleFileName;
};

class ServerRegistration {
public:
    // CLASS_E_CLASSNOTAVAILABLE for a CLSID the table does not hold.
    static HRESULT getClassObject(std::span<const ClassEntry> classes, REFCLSID clsid, REFIID iid, void** object);

    // Writes, per class: the versioned ProgID and the ProgID (with CLSID and CurVer), and the CLSID key
    // (replaced as a whole) with ProgID, VersionIndependentProgID, InprocServer32 naming serverPath, and
    // the optional values the entry sets, all in one write (nothing when all is as it was). SELFREG_E_CLASS
    // when the store cannot be written, else S_OK.
    static HRESULT registerClasses(std::span<const ClassEntry> classes, const std::filesystem::path& serverPath);
    // The same changes, added to a batch of the caller's (below HKEY_CLASSES_ROOT).
    static void addClasses(RegistryBatch& batch, std::span<const ClassEntry> classes,
                           const std::filesystem::path& serverPath);
    // Removes what registerClasses wrote, the CLSID key with everything below it; a ProgID that now names
    // another class is left alone. Missing keys are no failure: the result is always S_OK.
    static HRESULT unregisterClasses(std::span<const ClassEntry> classes);

    // The same with the module's AppID written first (SELFREG_E_CLASS when it cannot be) and removed last.
    static HRESULT registerClasses(std::span<const ClassEntry> classes, const ModuleAppId& appId,
                                   const std::filesystem::path& serverPath);
    static HRESULT unregisterClasses(std::span<const ClassEntry> classes, const ModuleAppId& appId);

    static std::u16string versionedProgId(const ClassEntry& entry);
    // The class's key below HKEY_CLASSES_ROOT: "CLSID\{...}".
    static std::u16string clsidKey(REFCLSID clsid);
};

} // namespace com
