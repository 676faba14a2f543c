// A stand-in for the controller's compiler: CheckSyntax returns the number held in the program folder's file
// "status" and leaves the folder's file "prepared.log", when there is one, as the compile log.

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path programFolder;

} // namespace

#ifndef FAKE_WITHOUT_SET_PROGRAM_PATH
extern "C" __attribute__((visibility("default"))) int SetProgramPath(const char* path)
{
    programFolder = path;
    return static_cast<int>(programFolder.string().size()) + 1;
}
#endif

extern "C" __attribute__((visibility("default"))) int CheckSyntax(const char*)
{
    int status = 0;
    std::ifstream(programFolder / "status") >> status;
    std::error_code ignored;
    std::filesystem::copy_file(programFolder / "prepared.log", programFolder / "Temp" / "pgmcpl1.log",
                               std::filesystem::copy_options::overwrite_existing, ignored);
    return status;
}
