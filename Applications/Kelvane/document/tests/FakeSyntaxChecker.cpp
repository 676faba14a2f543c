// A stand-in for the controller's compiler: CheckSyntax returns the number held in the file "status" beside the
// library and leaves the file "prepared.log" beside it, when there is one, as the compile log of the program
// path it was given.

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path programPath;

std::filesystem::path libraryFolder()
{
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&libraryFolder), &info);
    return std::filesystem::path(info.dli_fname).parent_path();
}

} // namespace

#ifndef FAKE_WITHOUT_SET_PROGRAM_PATH
extern "C" __attribute__((visibility("default"))) int SetProgramPath(const char* path)
{
    programPath = path;
    return static_cast<int>(programPath.string().size()) + 1;
}
#endif

extern "C" __attribute__((visibility("default"))) int CheckSyntax(const char*)
{
    int status = 0;
    std::ifstream(libraryFolder() / "status") >> status;
    std::error_code ignored;
    std::filesystem::copy_file(libraryFolder() / "prepared.log", programPath / "Temp" / "pgmcpl1.log",
                               std::filesystem::copy_options::overwrite_existing, ignored);
    return status;
}
