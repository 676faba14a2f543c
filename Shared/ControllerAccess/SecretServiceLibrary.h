#pragma once
// The desktop secret store's client library, loaded the first time a password is looked up or stored rather than
// when the program starts: most sessions never touch a controller's password, and the library brings a dozen
// others with it. Its declarations come from its own header; only the calls are found at run time.

#include <libsecret/secret.h>

namespace kvshared {

class SecretServiceLibrary {
public:
    using LookupSync = gchar* (*)(const SecretSchema*, GCancellable*, GError**, ...);
    using StoreSync = gboolean (*)(const SecretSchema*, const gchar*, const gchar*, const gchar*, GCancellable*,
                                   GError**, ...);

    // The loaded library with all its calls, or null when it is not installed or lacks one of them.
    static const SecretServiceLibrary* loaded();

    LookupSync passwordLookupSync = nullptr;
    StoreSync passwordStoreSync = nullptr;
    void (*passwordFree)(gchar*) = nullptr;
    GCancellable* (*cancellableNew)() = nullptr;
    void (*cancellableCancel)(GCancellable*) = nullptr;
    void (*objectUnref)(gpointer) = nullptr;
    void (*errorFree)(GError*) = nullptr;

private:
    bool load();
};

} // namespace kvshared
