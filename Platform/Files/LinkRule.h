#pragma once
// Whether a link at a name in a folder may be followed. Whoever may write a folder may put a link at any name in
// it, leading to a file of the user's that they cannot reach themselves: a save through it would overwrite that
// file, and a backup made as a second name of it would show it to them. So in a folder that someone other than
// the user may write (its group or others may write it, or it is not the user's, as OwnershipRule judges folders)
// a link is followed only when it is the user's own, the rule the kernel applies to links in sticky folders; in
// the user's own folders every link is followed. Each link is judged in the folder opened for it, when the step
// that follows it runs.

#include "Platform/Files/OpenedFolder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class LinkRule {
public:
    // The entry a path leads to, in the folder opened for it: no link (it may be missing).
    struct Reached {
        OpenedFolder folder;
        std::string name;
        // As messages name it: the path, or where the links followed lead.
        std::filesystem::path shown;
        bool throughLink = false;
    };

    // Why the entry name of folder, a link, may not be followed, naming it as shown; empty when it may, and for
    // any entry that is no link.
    static std::string refusalOf(const OpenedFolder& folder, std::string_view name, const std::filesystem::path& shown);
    // The entry path names, its links followed as the rule allows, each judged in its own folder; nothing, with
    // the reason, when a link is refused, a folder on the way cannot be opened or the links loop.
    static std::optional<Reached> reach(const std::filesystem::path& path, std::string& reason);
    // Why reach() does not reach path; empty when it does.
    static std::string refusalOf(const std::filesystem::path& path);
};

} // namespace platform
