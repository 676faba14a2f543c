#include "Platform/Com/Module.h"

#include <dlfcn.h>

namespace com {

Module& Module::instance()
{
    static Module module;
    return module;
}

std::filesystem::path Module::binaryPath()
{
    Dl_info info{};
    // This code is linked into every binary that serves objects, so its own address names the binary.
    std::error_code ignored;
    if (dladdr(reinterpret_cast<void*>(&Module::binaryPath), &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return std::filesystem::read_symlink("/proc/self/exe", ignored);
    const std::filesystem::path path = std::filesystem::canonical(info.dli_fname, ignored);
    return path.empty() ? std::filesystem::path(info.dli_fname) : path;
}

} // namespace com
