/*
 * Builds the folder that a syntax check runs in, under a path that stays the same for the process.
 * Prepare can therefore run before each check: folders that exist are kept and the message links
 * are made anew.
 */
#include "Applications/Kelvane/document/SyntaxCheckWorkFolder.h"

#include "Platform/Files/ProcessWorkFolder.h"
#include "Platform/Files/StandardLocations.h"

#include <system_error>

namespace kelvane {

namespace {

constexpr const char* folderPrefix = "synchk-";
constexpr const char* messageFiles[] = {"pgmbtn.eng", "rlb.eng"};

void linkMessageFile(const std::filesystem::path& programFolder, const std::filesystem::path& workFolder,
                     const char* name)
{
    const std::filesystem::path link = workFolder / name;
    std::error_code ignored;
    // create_symlink fails on a name that exists, so a link from an earlier check goes first. If
    // the removal fails, the next line throws.
    std::filesystem::remove(link, ignored);
    // A relative target would be looked up from the link's own folder, hence the absolute path.
    std::filesystem::create_symlink(std::filesystem::absolute(programFolder / name), link);
}

} // namespace

std::filesystem::path SyntaxCheckWorkFolder::Path()
{
    return platform::ProcessWorkFolder::pathFor(platform::StandardLocations::runtimeFolder(), folderPrefix);
}

std::filesystem::path SyntaxCheckWorkFolder::Prepare(const std::filesystem::path& programFolder)
{
    const std::filesystem::path folder = Path();
    platform::ProcessWorkFolder::removeThoseOfEndedProcesses(folder.parent_path(), folderPrefix);
    // Asked for before anything is created, so that an exception further down cannot skip it.
    platform::ProcessWorkFolder::removeWhenProcessEnds(folder);
    std::filesystem::create_directories(folder / "Temp");
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    for (const char* name : messageFiles)
        linkMessageFile(programFolder, folder, name);
    return folder;
}

} // namespace kelvane
