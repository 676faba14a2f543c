/*
 * Opens the built shared library at run time and looks names up in it, which checks the export
 * list that a normally linked test would not see. Names from both sides of the boundary are tried,
 * and one function is called through its looked-up address.
 */
#include <gtest/gtest.h>
#include "Platform/Testing/BuildFolders.h"

#include <dlfcn.h>

#include <string>

namespace vq7 {
namespace {

// The library as the main program loads it: the controller's system layer by its C names, nothing else.
TEST(LibraryExports, SystemLayerIsFoundByNameAndInternalsAreNot)
{
    const std::string path = ::testing_support::BuildFolders::programFolder() + "/libVq7SynChk.so";
    // RTLD_NOW resolves all functions at once, so an unresolved one fails here and not at a later
    // call.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : {"os_printf", "os_semb_create", "ramdisk_str_strip", "vq7AssertMsg", "tsksup_version",
                             "tx_load", "tx_get", "hash_store_id", "store_puts", "objlib_get_symbol_address",
                             "SetProgramPath", "CheckSyntax"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    for (const char* name : {"pgm_status_name", "elog_writef", "sdb_new", "pgm_heap_alloc", "iktval_strinit",
                             "pgm_config", "pgm_task_load", "tx_release", "sdb_release"})
        EXPECT_EQ(dlsym(library, name), nullptr) << name;
    using VersionFunction = const char* (*)();
    auto version = reinterpret_cast<VersionFunction>(dlsym(library, "tx_version"));
    ASSERT_NE(version, nullptr);
    // The text lies in the library, so it must be read before dlclose.
    EXPECT_STREQ(version(), "tx Revision: 1.11 $ Author: kelvane $\n");
    dlclose(library);
}

} // namespace
} // namespace vq7
