#pragma once
// The registration of a server's type library under HKEY_CLASSES_ROOT\TypeLib. Here the member tables
// compiled into the server stand in for the type library, so its file is the server itself.

#include "Platform/Com/Guid.h"

#include <filesystem>
#include <string>

namespace com {

class RegistryBatch;

class TypeLibraryRegistration {
public:
    // "TypeLib\{libid}\<version>" = description, with FLAGS "0", HELPDIR (the server's folder) and
    // "0\linux" naming the server; added to a batch of the caller's below HKEY_CLASSES_ROOT.
    static void add(RegistryBatch& batch, REFGUID libid, const std::u16string& version,
                    const std::u16string& description, const std::filesystem::path& serverPath);
    // Removes that version, and the library's key when no other version is left. Missing keys are no failure.
    static void remove(REFGUID libid, const std::u16string& version);

    static std::u16string libraryKey(REFGUID libid);
};

} // namespace com
