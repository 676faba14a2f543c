#pragma once
// Folder listings in the order Windows gave them: by name, case-insensitively.

#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {

class DirectoryListing {
public:
    enum class Kind { files, folders, all };

    // The entries of folder whose names match pattern (wildcards * and ?, case-insensitive;
    // "*.*" matches every name, also one without a dot). A missing folder lists nothing.
    static std::vector<std::filesystem::path> list(const std::filesystem::path& folder, std::string_view pattern,
                                                   Kind kind = Kind::files);
    static bool matches(std::string_view name, std::string_view pattern);
    // Case-insensitive order of names (ASCII and Latin-1 letters), the order of list().
    static bool lessCaseInsensitive(std::string_view left, std::string_view right);
};

} // namespace platform
