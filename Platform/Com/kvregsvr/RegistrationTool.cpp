/*
 * Loads the named libraries and calls the registration or unregistration entry point of each. The
 * work runs in two passes over one list: load fills a ServerLibrary per name, and only when all
 * have succeeded does run call into them. Messages about failures go to one stream and successes
 * to the other, and the exit status sums up the outcome.
 */
#include "Platform/Com/kvregsvr/RegistrationTool.h"

#include "Platform/Com/ServerExports.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

namespace kvregsvr {

namespace {

struct ServerLibrary {
    std::string path;
    void* handle = nullptr;
    DllRegisterServerFunction registerServer = nullptr;
    DllUnregisterServerFunction unregisterServer = nullptr;
};

std::string hexadecimal(HRESULT hr)
{
    char text[16];
    // The cast to unsigned prints a failure, which is a negative number, as eight digits such as
    // 0x80004005.
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}

// The library, loaded from its absolute path (the server writes the path it was loaded from).
bool load(const std::string& name, ServerLibrary& library, std::ostream& err)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::canonical(name, error);
    if (error || !std::filesystem::is_regular_file(path, error)) {
        err << name << ": no such file\n";
        return false;
    }
    library.path = path.string();
    // RTLD_NOW resolves the library's symbols here, so a missing function fails the load and not a
    // registration under way.
    library.handle = dlopen(library.path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library.handle) {
        library.registerServer = reinterpret_cast<DllRegisterServerFunction>(dlsym(library.handle, "DllRegisterServer"));
        library.unregisterServer =
            reinterpret_cast<DllUnregisterServerFunction>(dlsym(library.handle, "DllUnregisterServer"));
    }
    // A failed dlopen leaves both pointers null and so ends here too, with the same message.
    if (!library.registerServer || !library.unregisterServer) {
        err << name << ": not a component library (it exports no DllRegisterServer and DllUnregisterServer)\n";
        return false;
    }
    return true;
}

} // namespace

int RegistrationTool::run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    bool unregister = false;
    std::vector<std::string> names;
    for (const std::string& argument : arguments) {
        if (argument == "-u")
            unregister = true;
        else
            names.push_back(argument);
    }
    if (names.empty()) {
        err << "usage: kvregsvr [-u] LIBRARY...\n";
        return 2;
    }
    std::vector<ServerLibrary> libraries(names.size());
    bool allLoaded = true;
    // load stands before && so that it still runs after an earlier failure and each bad name gets
    // its message.
    for (std::size_t i = 0; i < names.size(); ++i)
        allLoaded = load(names[i], libraries[i], err) && allLoaded;
    if (!allLoaded) {
        err << "nothing was " << (unregister ? "unregistered" : "registered") << "\n";
        return 1;
    }
    int status = 0;
    for (const ServerLibrary& library : libraries) {
        const HRESULT hr = unregister ? library.unregisterServer() : library.registerServer();
        if (FAILED(hr)) {
            err << library.path << ": " << (unregister ? "DllUnregisterServer" : "DllRegisterServer")
                << " failed with " << hexadecimal(hr) << "\n";
            // A failure does not stop the loop: later libraries are still called, and earlier ones
            // keep their result.
            status = 1;
        } else {
            out << library.path << ": " << (unregister ? "unregistered" : "registered") << "\n";
        }
    }
    return status;
}

} // namespace kvregsvr
