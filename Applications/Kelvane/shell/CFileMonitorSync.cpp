/*
 * Keeps a counted list of folders and runs a thread that sleeps in poll until either the list or a
 * file changes. AddDirectory and RemoveDirectory edit the list under the mutex and then write to
 * an eventfd; the thread wakes and sets its inotify watches to match the list. File changes arrive
 * on the second descriptor and are passed on as a queued call to the receiver's thread. Nothing is
 * watched until Start has run, and the destructor stops the thread through the same eventfd.
 */
#include "Applications/Kelvane/shell/CFileMonitorSync.h"

#include "Platform/Files/NameCase.h"
#include "Shared/Trace/TraceMessage.h"

#include <QMetaObject>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace kelvane {

namespace {

constexpr LONG traceWarning = 1;
// A write finished, a file moved in (a safe save's rename) or its time was set.
constexpr std::uint32_t changeEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_ATTRIB;

} // namespace

CFileMonitorSync::CFileMonitorSync(std::function<void()> onFileChanged)
    : m_onFileChanged(std::move(onFileChanged)),
      m_inotify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
      m_wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (m_inotify < 0 || m_wake < 0)
        kvshared::TraceMessage(traceWarning, "CFileMonitorSync: no change notifications: %s", std::strerror(errno));
}

void CFileMonitorSync::Start()
{
    // The joinable test makes a second call harmless: assigning to a std::thread that is still
    // running would end the process.
    if (m_inotify >= 0 && m_wake >= 0 && !m_thread.joinable())
        m_thread = std::thread([this] { run(); });
}

CFileMonitorSync::~CFileMonitorSync()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
    }
    // The flag is set before the wake-up, so the thread finds it when it looks; without the signal
    // it would stay in poll and the join would not return.
    signalListChanged();
    if (m_thread.joinable())
        m_thread.join();
    // The descriptors are closed only after the join, since the thread polls and reads them until
    // it ends.
    for (int descriptor : {m_inotify, m_wake}) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

// The caller must hold m_mutex, and for as long as it uses the iterator.
std::vector<CFileMonitorSync::CWatchDirInfo>::iterator CFileMonitorSync::findDirectory(const std::string& folder)
{
    for (auto entry = m_listDirs.begin(); entry != m_listDirs.end(); ++entry) {
        if (entry->m_nRefCount > 0 && platform::NameCase::equal(entry->m_strDirectory, folder))
            return entry;
    }
    return m_listDirs.end();
}

bool CFileMonitorSync::AddDirectory(const std::string& folder)
{
    if (folder.empty())
        return false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // A folder already listed is only counted, which leaves the watches as they are, so the
        // thread is not woken.
        if (const auto entry = findDirectory(folder); entry != m_listDirs.end()) {
            ++entry->m_nRefCount;
            return true;
        }
        m_listDirs.push_back({folder, 1});
    }
    signalListChanged();
    return true;
}

bool CFileMonitorSync::RemoveDirectory(const std::string& folder)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto entry = findDirectory(folder);
        // With two registrations the first removal leaves a count of 1 and returns false; the
        // second reaches 0 and erases the entry.
        if (entry == m_listDirs.end() || --entry->m_nRefCount > 0)
            return false;
        // Later folders move up one place, so the eleventh can come under the limit when the
        // thread arms again.
        m_listDirs.erase(entry);
    }
    signalListChanged();
    return true;
}

std::vector<std::string> CFileMonitorSync::GetWatchedDirectories() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_watched;
}

void CFileMonitorSync::signalListChanged()
{
    // An eventfd adds up what is written, so several signals before the thread reads become one
    // wake-up; that is enough, as arm takes in the whole list.
    const std::uint64_t one = 1;
    if (m_wake >= 0 && ::write(m_wake, &one, sizeof one) < 0)
        kvshared::TraceMessage(traceWarning, "CFileMonitorSync: cannot wake the monitor: %s", std::strerror(errno));
}

void CFileMonitorSync::run()
{
    arm();
    std::array<pollfd, 2> waits = {{{m_wake, POLLIN, 0}, {m_inotify, POLLIN, 0}}};
    for (;;) {
        if (::poll(waits.data(), waits.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            kvshared::TraceMessage(traceWarning, "CFileMonitorSync: wait failed: %s", std::strerror(errno));
            return;
        }
        if (waits[0].revents & POLLIN) {
            std::uint64_t count = 0;
            // Reading sets the counter back to zero; otherwise poll would return at once every
            // time.
            if (::read(m_wake, &count, sizeof count) < 0 && errno != EAGAIN)
                return;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                if (m_bStop)
                    return;
            }
            // The lock is released before this call because arm takes the same mutex, which is not
            // recursive.
            arm();
        }
        // The queue is drained first, so a burst of events leads to one callback. A call still
        // pending when m_receiver is destroyed is discarded by Qt.
        if ((waits[1].revents & POLLIN) && readChanges())
            QMetaObject::invokeMethod(&m_receiver, [this] { m_onFileChanged(); }, Qt::QueuedConnection);
    }
}

void CFileMonitorSync::arm()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<int> watches;
    std::vector<std::string> watched;
    // The limit counts list entries, so a folder that cannot be watched still takes one of the ten
    // places.
    for (std::size_t index = 0; index < m_listDirs.size() && index < kMaxWatched; ++index) {
        const std::string& folder = m_listDirs[index].m_strDirectory;
        const int watch = ::inotify_add_watch(m_inotify, folder.c_str(), changeEvents | IN_ONLYDIR);
        if (watch < 0) {
            kvshared::TraceMessage(traceWarning, "CFileMonitorSync: cannot watch %s: %s", folder.c_str(),
                                   std::strerror(errno));
            continue;
        }
        watches.push_back(watch);
        watched.push_back(folder);
    }
    // This compares with the previous m_watches, so it has to come before the new list replaces
    // it.
    dropWatchesOtherThan(watches);
    m_watches = std::move(watches);
    m_watched = std::move(watched);
}

// A folder that stays watched keeps its watch (watching it again answers the same one): were it dropped and
// watched anew, a write in between would go unnoticed.
void CFileMonitorSync::dropWatchesOtherThan(const std::vector<int>& kept)
{
    for (int watch : m_watches) {
        if (std::find(kept.begin(), kept.end(), watch) == kept.end())
            ::inotify_rm_watch(m_inotify, watch);
    }
}

// Drains the queue; true when a file in a watched folder changed.
bool CFileMonitorSync::readChanges()
{
    // Aligned because the bytes are read in place as inotify_event. The kernel returns whole
    // records, and the largest, 16 bytes plus a name of 256, fits easily.
    alignas(inotify_event) char buffer[4096];
    bool changed = false;
    for (;;) {
        const ssize_t length = ::read(m_inotify, buffer, sizeof buffer);
        // The descriptor does not block, so an empty queue makes read fail and ends the loop.
        if (length <= 0)
            return changed;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // The test skips records such as IN_IGNORED, which follows the removal of a watch.
            if (event->mask & changeEvents)
                changed = true;
            // The name after the header has a varying length: a record with len 16 takes 32 bytes.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

} // namespace kelvane
