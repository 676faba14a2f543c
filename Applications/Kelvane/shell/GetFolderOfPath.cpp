/*
 * Cuts a path behind its last backslash: "C:\jobs\a.mod" gives "C:\jobs\"; forward slashes do not
 * count.
 */
#include "Applications/Kelvane/shell/GetFolderOfPath.h"

namespace kelvane {

std::string GetFolderOfPath(const std::string& path)
{
    const auto lastBackslash = path.rfind('\\');
    if (lastBackslash == std::string::npos)
        return path;
    return path.substr(0, lastBackslash + 1);
}

} // namespace kelvane
