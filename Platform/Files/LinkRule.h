#pragma once
// Whether a link at a name in a folder may be followed, and the one walk that applies it to every path the suite
// reads, writes, watches or hands on. Whoever may write a folder may put a link at any name in it, leading to a
// file of the user's that they cannot reach themselves: a save through it would overwrite that file, a backup
// made as a second name of it would show it to them, and an open would show it under the shared name. That holds
// for a folder on the way as much as for the file's own name: a shared folder above the program swapped for a
// link leads every later name into the folder the link names. So in a folder that someone other than the user
// may write (its group or others may write it, or it is not the user's, as OwnershipRule judges folders) a link
// is followed only when it is the user's own, the rule the kernel applies to links in sticky folders; in the
// user's own folders, and in those the superuser alone may write (the system's: /bin, /lib64), every link is
// followed.
// The walk goes from the root (or the working folder, for a relative path) one name at a time, each opened
// without following a link; a link met is judged in the folder opened for it and read through the handle opened
// on it, so that nothing swapped in between the look and the step changes where the walk goes. The links of
// /proc that lead to what a process holds open are followed by the system, as they lead there whatever its name.

#include "Platform/Files/OpenedFolder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace platform {

class LinkRule {
public:
    // A folder the walk entered: as messages name it, and which folder it was.
    struct FolderOnTheWay {
        std::filesystem::path shown;
        OpenedFolder::Identity identity;
    };
    using Way = std::vector<FolderOnTheWay>;

    // The entry a path leads to, in the folder opened for it: no link (it may be missing).
    struct Reached {
        OpenedFolder folder;
        std::string name;
        // As messages name it: the path, or where the links followed lead.
        std::filesystem::path shown;
        // Whether the entry's own name was a link that was followed.
        bool throughLink = false;
        // The folders entered on the way, from the first to the entry's own.
        Way way;
    };

    // Why the entry name of folder, a link, may not be followed, naming it as shown; empty when it may, and for
    // any entry that is no link.
    static std::string refusalOf(const OpenedFolder& folder, std::string_view name, const std::filesystem::path& shown);
    // Why the link of status, in folder, may not be followed, naming it as shown; empty when it may.
    static std::string refusalOfLink(const struct stat& link, const OpenedFolder& folder,
                                     const std::filesystem::path& shown);
    // The entry path names, every link on the way followed as the rule allows, each judged in its own folder;
    // nothing, with the reason, when a link is refused, a folder on the way cannot be opened or is none, the
    // links loop, or the path names no entry (it ends in "..", or is the root).
    static std::optional<Reached> reach(const std::filesystem::path& path, std::string& reason);
    // The folder path names, reached by the same walk, with the folders on its way (the folder itself last).
    static std::optional<OpenedFolder> reachFolder(const std::filesystem::path& path, std::string& reason,
                                                   Way* way = nullptr);
    // Why reach() does not reach path; empty when it does.
    static std::string refusalOf(const std::filesystem::path& path);
    // Which folder of what the walk passed before is not the one passed now, as a refusal naming it as it was
    // named then; empty when every folder is the one it was.
    static std::string changeOf(const Way& before, const Way& now);
};

} // namespace platform
