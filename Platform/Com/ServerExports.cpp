/*
 * Does the work behind a server's exported functions from one description of that server. Optional
 * parts are null when absent and are skipped; the class table goes on to ServerRegistration, and
 * the paths registered come from Module::binaryPath().
 */
#include "Platform/Com/ServerExports.h"

#include "Platform/Com/RegistryBatch.h"
#include "Platform/Com/TypeLibraryRegistration.h"

namespace com {

namespace {

HRESULT registerTypeLibrary(const TypeLibraryEntry& library)
{
    // This batch is committed apart from the classes, so the library stays registered if writing
    // the classes fails later.
    RegistryBatch batch(HKEY_CLASSES_ROOT);
    TypeLibraryRegistration::add(batch, library.libid, library.version, library.description, Module::binaryPath());
    return batch.commit() == ERROR_SUCCESS ? S_OK : SELFREG_E_TYPELIB;
}

HRESULT registerClasses(const ServerExportsSpec& server)
{
    if (server.appId)
        return ServerRegistration::registerClasses(server.classes, *server.appId, Module::binaryPath());
    return ServerRegistration::registerClasses(server.classes, Module::binaryPath());
}

// Chooses by the same test as registerClasses, so a server that wrote AppID keys also has them
// removed.
HRESULT unregisterClasses(const ServerExportsSpec& server)
{
    if (server.appId)
        return ServerRegistration::unregisterClasses(server.classes, *server.appId);
    return ServerRegistration::unregisterClasses(server.classes);
}

} // namespace

HRESULT ServerExports::getClassObject(const ServerExportsSpec& server, REFCLSID clsid, REFIID iid, void** object)
{
    // Runs before the lookup, and so even for a CLSID the table does not hold.
    if (server.prepare)
        server.prepare();
    return ServerRegistration::getClassObject(server.classes, clsid, iid, object);
}

HRESULT ServerExports::registerServer(const ServerExportsSpec& server)
{
    if (server.typeLibrary) {
        // Returning here leaves the extra entries and the classes as they were.
        const HRESULT hr = registerTypeLibrary(*server.typeLibrary);
        if (FAILED(hr))
            return hr;
    }
    if (server.registerExtras)
        server.registerExtras();
    return registerClasses(server);
}

HRESULT ServerExports::unregisterServer(const ServerExportsSpec& server)
{
    if (server.typeLibrary)
        TypeLibraryRegistration::remove(server.typeLibrary->libid, server.typeLibrary->version);
    if (server.unregisterExtras)
        server.unregisterExtras();
    return unregisterClasses(server);
}

} // namespace com
