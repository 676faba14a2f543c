#pragma once
// The in-process server libraries this process has loaded, held once per process: each is opened once
// (RTLD_LOCAL, so that servers' classes of the same name stay apart) and closed only when it says it
// can be unloaded and no activation is using it.

#include "Platform/Com/HResult.h"

#include <filesystem>

namespace com {

class __attribute__((visibility("default"))) InprocServerLibraries {
public:
    // The library's handle, held for the caller until release(): HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND) for
    // a missing file, HRESULT_FROM_WIN32(ERROR_BAD_EXE_FORMAT) for a file that is no loadable library (also a
    // cut-off one, which is refused before the loader could fault on it).
    static HRESULT open(const std::filesystem::path& library, void** handle);
    // Ends the caller's hold of a handle from open().
    static void release(void* handle);
    // Closes every library that no caller holds and whose DllCanUnloadNow answers S_OK.
    static void freeUnused();
};

} // namespace com
