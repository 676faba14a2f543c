#pragma once
// Hears of changes in folders through the kernel (inotify): a change of a folder's entries, or of a file in it,
// is reported at the next call, so that what was read from a watched folder need not be checked on disk at every
// use. A folder on a network filesystem is never taken as watched: other machines change it unheard.

#include <map>
#include <set>
#include <string>

namespace torvoplantree {

class FolderWatch {
public:
    FolderWatch();
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Starts watching folder; false when it cannot be watched soundly, and its changes must be looked for.
    bool watch(const std::string& folder);
    // The folders in which something changed since the last call; everything when events were lost.
    struct Changes {
        bool everything = false;
        std::set<std::string> folders;
    };
    Changes takeChanges();

private:
    int m_descriptor = -1;
    std::map<int, std::set<std::string>> m_folders;
};

} // namespace torvoplantree
