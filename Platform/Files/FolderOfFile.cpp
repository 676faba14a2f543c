/*
 * Cuts a path down to its folder as text.
 */
#include "Platform/Files/FolderOfFile.h"

namespace platform {

std::string GetFolderOfFile(std::string_view path)
{
    const std::size_t lastSeparator = path.rfind('/');
    // The dot may stand in a folder name: "a.b/c" gives "a.b/".
    if (path.find('.') == std::string_view::npos || lastSeparator == std::string_view::npos)
        return std::string(path);
    return std::string(path.substr(0, lastSeparator + 1));
}

} // namespace platform
