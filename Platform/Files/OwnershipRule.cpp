/*
 * Checks the owner first, then the write bits, and gives the first objection as text; the folder
 * form makes the stat and hands it to the same checks.
 */
#include "Platform/Files/OwnershipRule.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform {

std::string OwnershipRule::refusalOf(const struct stat& status)
{
    if (status.st_uid != ::geteuid())
        return "it belongs to user " + std::to_string(status.st_uid);
    if ((status.st_mode & S_IWOTH) != 0)
        return "others may write it";
    // Mode 0775 passes the check for others and is refused here.
    if ((status.st_mode & S_IWGRP) != 0)
        return "its group may write it";
    return std::string();
}

std::string OwnershipRule::refusalOfFolder(const std::filesystem::path& folder)
{
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0)
        return std::string("it cannot be looked at: ") + std::strerror(errno);
    if (!S_ISDIR(status.st_mode))
        return "it is no folder";
    return refusalOf(status);
}

} // namespace platform
