#include "Platform/Com/runtime/InprocServerLibraries.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace com {

namespace {

std::mutex librariesMutex;
std::map<std::filesystem::path, void*>& loadedLibraries()
{
    static std::map<std::filesystem::path, void*> libraries;
    return libraries;
}

} // namespace

HRESULT InprocServerLibraries::open(const std::filesystem::path& library, void** handle)
{
    *handle = nullptr;
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(library, error);
    if (error || !std::filesystem::is_regular_file(canonical, error))
        return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
    std::lock_guard lock(librariesMutex);
    auto& libraries = loadedLibraries();
    if (const auto found = libraries.find(canonical); found != libraries.end()) {
        *handle = found->second;
        return S_OK;
    }
    void* opened = dlopen(canonical.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!opened)
        return HRESULT_FROM_WIN32(ERROR_BAD_EXE_FORMAT);
    libraries.emplace(canonical, opened);
    *handle = opened;
    return S_OK;
}

void InprocServerLibraries::freeUnused()
{
    std::lock_guard lock(librariesMutex);
    auto& libraries = loadedLibraries();
    for (auto library = libraries.begin(); library != libraries.end();) {
        using CanUnloadNow = HRESULT (*)();
        auto canUnloadNow = reinterpret_cast<CanUnloadNow>(dlsym(library->second, "DllCanUnloadNow"));
        if (canUnloadNow && canUnloadNow() == S_OK) {
            dlclose(library->second);
            library = libraries.erase(library);
        } else {
            ++library;
        }
    }
}

} // namespace com
