/*
 * Completes and tests paths for the shell; an empty path is answered without asking the file
 * system.
 */
#include "Applications/Kelvane/shell/FileFunctions.h"

#include <filesystem>

namespace kelvane {

std::string AppendBackslash(const std::string& folder)
{
    if (folder.empty() || folder.back() == '/' || folder.back() == '\\')
        return folder;
    return folder + '/';
}

bool FileExists(const std::string& path)
{
    // Passing an error code keeps the query from throwing; a failed one counts as false.
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

bool IsDirectory(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

} // namespace kelvane
