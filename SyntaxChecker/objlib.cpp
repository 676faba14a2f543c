/*
 * Finds an exported function by name among the modules already in the process: dl_iterate_phdr
 * fills a list of paths, then the modules are asked with dlsym in that order and the first hit
 * ends the search.
 */
#include "SyntaxChecker/objlib.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vq7 {

namespace {

// The modules of the process that are asked, as the controller's loader lists them.
constexpr size_t kMaxModules = 1024;

int objlib_collect_module(dl_phdr_info* info, size_t, void* modules)
{
    auto* paths = static_cast<std::vector<std::string>*>(modules);
    // Modules beyond the limit are walked but not noted, because a nonzero return would end the
    // walk.
    if (paths->size() < kMaxModules)
        paths->emplace_back(info->dlpi_name == nullptr ? "" : info->dlpi_name);
    return 0;
}

std::string objlib_base_name(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

const char* objlib_version()
{
    return "$Header: objlib.c,v 1.0 kelvane $\n";
}

void objlib_init()
{
}

void objlib_bind()
{
}

int objlib_load_module()
{
    return 0;
}

int objlib_get_symbol_address(const char* functionName, void** address)
{
    *address = nullptr;
    std::vector<std::string> modules;
    dl_iterate_phdr(objlib_collect_module, &modules);
    for (const std::string& path : modules) {
        // The main program is listed with an empty name, for which dlopen wants null. RTLD_NOLOAD
        // keeps the search from loading anything.
        void* handle = dlopen(path.empty() ? nullptr : path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (handle == nullptr)
            continue;
        void* found = dlsym(handle, functionName);
        dlclose(handle);
        if (found == nullptr)
            continue;
        Dl_info where{};
        // dlsym also searches a module's dependencies, so dladdr tells which module really holds
        // the function.
        const std::string module = dladdr(found, &where) != 0 && where.dli_fname != nullptr ? where.dli_fname : path;
        fprintf(stderr, "\nos_get_task_addr: %s FOUND in DLL %s!!!!!!!\n", functionName,
                objlib_base_name(module).c_str());
        *address = found;
        return 0;
    }
    return -1;
}

} // namespace vq7
