#pragma once
// The in-process server libraries this process has loaded, held once per process: each is opened once
// (RTLD_LOCAL, so that servers' classes of the same name stay apart) and closed only when it says it
// can be unloaded.

#include "Platform/Com/HResult.h"

#include <filesystem>

namespace com {

class __attribute__((visibility("default"))) InprocServerLibraries {
public:
    // The library's handle: HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND) for a missing file,
    // HRESULT_FROM_WIN32(ERROR_BAD_EXE_FORMAT) for a file that is no loadable library.
    static HRESULT open(const std::filesystem::path& library, void** handle);
    // Closes every library whose DllCanUnloadNow answers S_OK.
    static void freeUnused();
};

} // namespace com
