#pragma once
// Whether a file or folder may be trusted with what the suite starts or keeps (the registry store names the
// programs that the component layer runs): the rule ssh applies to its own files. It must belong to the user the
// process runs as, the superuser included, and neither its group nor others may write it, or they could change
// what it names. A folder given as a link is judged by the folder the link names; the folders above it are not
// looked at.

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace platform {

class OwnershipRule {
public:
    // Why the file of status may not be trusted ("it belongs to user 65534", "others may write it"); empty
    // when it may.
    static std::string refusalOf(const struct stat& status);
    // The same for a folder, with the reason when it is no folder or cannot be looked at.
    static std::string refusalOfFolder(const std::filesystem::path& folder);
};

} // namespace platform
