#include "Platform/Files/StandardLocations.h"

#include "Platform/Files/OwnershipRule.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const char* const applicationFolder = "kelvane";

std::filesystem::path homeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
}

// The XDG rules: a variable that is unset, empty or relative is ignored in favour of the default below HOME.
std::filesystem::path xdgFolder(const char* variable, const std::filesystem::path& defaultBelowHome)
{
    const char* value = std::getenv(variable);
    if (value && *value == '/')
        return std::filesystem::path(value);
    return homeFolder() / defaultBelowHome;
}

// Missing folders are made private; a folder that exists keeps its permissions. Failures show up when the
// caller uses the folder, with the file it wanted. The registry store asks for its folder on every call, so
// a folder that is already there costs one system call, not one per component.
std::filesystem::path created(const std::filesystem::path& folder)
{
    if (::mkdir(folder.c_str(), 0700) == 0 || errno != ENOENT)
        return folder;
    std::filesystem::path partial;
    for (const std::filesystem::path& component : folder) {
        partial /= component;
        ::mkdir(partial.c_str(), 0700);
    }
    return folder;
}

// A folder in the shared temporary directory (or in a runtime folder) that someone else made, or a link
// placed there, could let them read or replace the suite's sockets and work files, so it is refused.
std::filesystem::path privateFolderInSharedPlace(const std::filesystem::path& folder)
{
    ::mkdir(folder.c_str(), 0700);
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        throw std::runtime_error("the private folder " + folder.string() + " belongs to another user or is no folder");
    if ((status.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        throw std::runtime_error("the private folder " + folder.string() + " cannot be made private");
    return folder;
}

// The registry store holds the controllers' logins: a folder of ours that others may read (made before the
// suite made its folders private, or by hand) is made private again. One that others may write, or another
// user's, is left as it is for the store to refuse: what they may have put in it is not the user's.
std::filesystem::path repairedPrivate(const std::filesystem::path& folder)
{
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && OwnershipRule::refusalOf(status).empty()
        && (status.st_mode & 077) != 0)
        ::chmod(folder.c_str(), status.st_mode & 07700);
    return folder;
}

} // namespace

std::filesystem::path StandardLocations::programFolder()
{
    // The running executable stays where it was started from: its folder is looked up once per process.
    static const std::optional<std::filesystem::path> executableFolder = []() -> std::optional<std::filesystem::path> {
        std::error_code error;
        const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error)
            return std::nullopt;
        return executable.parent_path();
    }();
    return executableFolder ? *executableFolder : std::filesystem::current_path();
}

std::filesystem::path StandardLocations::settingsFolder()
{
    return created(xdgFolder("XDG_CONFIG_HOME", ".config") / applicationFolder);
}

std::filesystem::path StandardLocations::stateFolder()
{
    return created(xdgFolder("XDG_STATE_HOME", ".local/state") / applicationFolder);
}

std::filesystem::path StandardLocations::dataFolder()
{
    return created(xdgFolder("XDG_DATA_HOME", ".local/share") / applicationFolder);
}

std::filesystem::path StandardLocations::runtimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/')
        return privateFolderInSharedPlace(created(std::filesystem::path(runtime) / applicationFolder));
    const std::string name = std::string(applicationFolder) + "-" + std::to_string(::geteuid());
    return privateFolderInSharedPlace(std::filesystem::temp_directory_path() / name);
}

std::filesystem::path StandardLocations::registryFolder()
{
    const char* store = std::getenv("KELVANE_REGISTRY");
    if (store && *store)
        return repairedPrivate(created(std::filesystem::path(store)));
    return repairedPrivate(created(dataFolder() / "registry"));
}

} // namespace platform
