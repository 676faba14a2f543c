#include "Shared/ControllerAccess/SecretServiceLibrary.h"

#include <dlfcn.h>

namespace kvshared {

namespace {

template <typename Call>
bool find(void* library, const char* name, Call* call)
{
    *call = reinterpret_cast<Call>(dlsym(library, name));
    return *call != nullptr;
}

} // namespace

const SecretServiceLibrary* SecretServiceLibrary::loaded()
{
    static const SecretServiceLibrary* const library = [] {
        static SecretServiceLibrary calls;
        return calls.load() ? &calls : nullptr;
    }();
    return library;
}

// The library stays loaded to the end of the process, as a linked one would: glib's types cannot be unloaded.
bool SecretServiceLibrary::load()
{
    void* library = dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return false;
    // The glib and gio calls are found through the library's own dependencies.
    return find(library, "secret_password_lookup_sync", &passwordLookupSync) &&
           find(library, "secret_password_store_sync", &passwordStoreSync) &&
           find(library, "secret_password_free", &passwordFree) &&
           find(library, "g_cancellable_new", &cancellableNew) &&
           find(library, "g_cancellable_cancel", &cancellableCancel) &&
           find(library, "g_object_unref", &objectUnref) && find(library, "g_error_free", &errorFree);
}

} // namespace kvshared
