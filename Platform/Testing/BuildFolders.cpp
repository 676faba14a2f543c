/*
 * Derives paths from the location of the running executable, so neither the working directory nor
 * the way the program was started matters. Each base folder is worked out at first use and then
 * kept.
 */
#include "Platform/Testing/BuildFolders.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testing_support {

namespace {

// Written by the build beside its programs.
constexpr const char* sourceFolderFile = "KelvaneSourceFolder";

std::string readSourceFolder()
{
    const std::string file = BuildFolders::programFolder() + "/" + sourceFolderFile;
    std::ifstream stream(file);
    std::string folder;
    // A missing file and an empty first line both throw. The static in inSources then stays
    // uninitialized, so the next call tries again.
    if (!std::getline(stream, folder) || folder.empty())
        throw std::runtime_error("no source folder in " + file);
    return folder;
}

} // namespace

const std::string& BuildFolders::programFolder()
{
    static const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    return folder;
}

std::string BuildFolders::inSources(std::string_view relative)
{
    static const std::string top = readSourceFolder();
    return top + "/" + std::string(relative);
}

std::string BuildFolders::inBuild(std::string_view relative)
{
    static const std::string top = std::filesystem::path(programFolder()).parent_path().string();
    return top + "/" + std::string(relative);
}

} // namespace testing_support
