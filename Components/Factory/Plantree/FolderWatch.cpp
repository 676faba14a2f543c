/*
 * Wraps one non-blocking inotify descriptor and turns the kernel's watch numbers back into folder
 * names. watch() enters a folder in two maps, number to names and name to number; takeChanges()
 * drains the descriptor and removes from both what the kernel has stopped watching. Nothing here
 * locks, so calls on one object must not overlap.
 */
#include "Components/Factory/Plantree/FolderWatch.h"

#include "Shared/Trace/TraceMessage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace torvoplantree {

namespace {

// Filesystems whose changes may come from another machine, which inotify does not hear.
bool isNetworkFilesystem(const std::string& folder)
{
    struct statfs status {};
    // A folder whose filesystem cannot be told counts as a network one and so stays unwatched.
    if (::statfs(folder.c_str(), &status) != 0)
        return true;
    constexpr std::array<unsigned long, 10> network = {
        0x6969,     // NFS
        0x517B,     // SMB
        0xFF534D42, // CIFS
        0xFE534D42, // SMB2
        0x65735546, // FUSE (sshfs and the like)
        0x00C36400, // Ceph
        0x5346414F, // AFS
        0x01021997, // 9P
        0x564C,     // NCP
        0x73757245, // Coda
    };
    // f_type may be a signed type; keeping the low 32 bits lets a magic with its top bit set, such
    // as 0xFF534D42, compare equal even after sign extension.
    const auto type = static_cast<unsigned long>(status.f_type) & 0xFFFFFFFFul;
    for (const unsigned long magic : network)
        if (type == magic)
            return true;
    return false;
}

constexpr std::uint32_t changeEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB |
                                       IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

std::size_t watchBudget()
{
    // Stays 0 when the limit cannot be read, and then maxWatches applies. A limit of 4096 gives
    // 256 watches, one of 65536 gives 4096 and is cut to 512.
    std::size_t systemLimit = 0;
    std::ifstream("/proc/sys/fs/inotify/max_user_watches") >> systemLimit;
    return systemLimit ? std::min(FolderWatch::maxWatches, systemLimit / FolderWatch::shareOfSystemLimit)
                       : FolderWatch::maxWatches;
}

} // namespace

FolderWatch::FolderWatch() : m_descriptor(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_budget(watchBudget()) {}

FolderWatch::~FolderWatch()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool FolderWatch::watch(const std::string& folder)
{
    if (m_descriptor < 0 || !mayWatchAnother(folder) || isNetworkFilesystem(folder))
        return false;
    // The kernel gives the same number for the same directory, even when it is reached by another
    // path, so one number can stand for several names. IN_ONLYDIR refuses a path that is not a
    // directory.
    const int watched = ::inotify_add_watch(m_descriptor, folder.c_str(), changeEvents | IN_ONLYDIR);
    if (watched < 0) {
        traceRefusal(folder, errno);
        return false;
    }
    m_folders[watched].insert(folder);
    m_watchOf[folder] = watched;
    return true;
}

bool FolderWatch::mayWatchAnother(const std::string& folder) const
{
    // A folder already entered may be watched again with the budget used up, since that normally
    // renews its existing watch.
    return m_folders.size() < m_budget || m_watchOf.count(folder) != 0;
}

// A folder that vanished is no refusal; a system that has no watch left is, and it says so once.
void FolderWatch::traceRefusal(const std::string& folder, int error)
{
    if (error == ENOENT || error == ENOTDIR || m_refusalTraced)
        return;
    m_refusalTraced = true;
    kvshared::TraceMessage(2, "FolderWatch::watch(%s): the system refuses a watch (%s); this and further folders are "
                              "looked at on disk at each use",
                           folder.c_str(), std::strerror(error));
}

FolderWatch::Changes FolderWatch::takeChanges()
{
    Changes changes;
    if (m_descriptor < 0)
        return changes;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t length = ::read(m_descriptor, buffer, sizeof buffer);
        // Once the queue is drained the non-blocking read fails and the loop ends; only an
        // interrupted read is tried again.
        if (length <= 0) {
            if (length < 0 && errno == EINTR)
                continue;
            return changes;
        }
        for (ssize_t at = 0; at < length;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            // Steps over the header and the name that follows it before any continue below, so a
            // skipped event cannot be met twice.
            at += static_cast<ssize_t>(sizeof event + event.len);
            // Tested before the lookup because an overflow event carries no valid watch number.
            if (event.mask & IN_Q_OVERFLOW) {
                changes.everything = true;
                continue;
            }
            const auto folders = m_folders.find(event.wd);
            if (folders == m_folders.end())
                continue;
            changes.folders.insert(folders->second.begin(), folders->second.end());
            // The kernel sends this last for a watch, for instance after the folder was deleted.
            // The names were reported just above; dropping them frees their place in the budget.
            if (event.mask & IN_IGNORED) {
                for (const std::string& folder : folders->second)
                    m_watchOf.erase(folder);
                m_folders.erase(folders);
            }
        }
    }
}

} // namespace torvoplantree
