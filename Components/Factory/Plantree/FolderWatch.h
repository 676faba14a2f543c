#pragma once
// Hears of changes in folders through the kernel (inotify): a change of a folder's entries, or of a file in it,
// is reported at the next call, so that what was read from a watched folder need not be checked on disk at every
// use. A folder on a network filesystem is never taken as watched: other machines change it unheard.
// Watches are a resource the user's programs share (a per-user limit of the system), so a few hundred at most
// are taken; folders beyond them are looked at on disk at each use, as unwatched ones are.

#include <cstddef>
#include <map>
#include <set>
#include <string>

namespace torvoplantree {

class FolderWatch {
public:
    // Watches held at most, and at most this share of the system's per-user limit.
    static constexpr std::size_t maxWatches = 512;
    static constexpr std::size_t shareOfSystemLimit = 16;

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
    bool mayWatchAnother(const std::string& folder) const;
    void traceRefusal(const std::string& folder, int error);

    int m_descriptor = -1;
    std::size_t m_budget;
    std::map<int, std::set<std::string>> m_folders;
    std::map<std::string, int> m_watchOf;
    bool m_refusalTraced = false;
};

} // namespace torvoplantree
