#pragma once
// Watches the folders of the open documents for files written by other programs. The documents register their
// folders (counted, so that two documents of one folder keep it watched until both are closed); a thread waits
// on the system's change notifications of the first ten folders and tells the user-interface thread, through
// the callback posted to it, that a file in one of them was written.

#include <QObject>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kelvane {

class CFileMonitorSync {
public:
    static constexpr std::size_t kMaxWatched = 10;

    // The callback runs on the thread that made the monitor, which must run an event loop.
    explicit CFileMonitorSync(std::function<void()> onFileChanged);
    ~CFileMonitorSync();
    CFileMonitorSync(const CFileMonitorSync&) = delete;
    CFileMonitorSync& operator=(const CFileMonitorSync&) = delete;

    // The watching thread, once; folders registered before it starts are watched from then on.
    void Start();
    // Folders are compared without case. True when the list changed or a registration was counted.
    bool AddDirectory(const std::string& folder);
    // True when the last registration of the folder went; false while it is still in use or when unknown.
    bool RemoveDirectory(const std::string& folder);
    // The folders the thread watches now, in order of registration.
    std::vector<std::string> GetWatchedDirectories() const;

private:
    struct CWatchDirInfo {
        std::string m_strDirectory;
        int m_nRefCount = 0;
    };

    std::vector<CWatchDirInfo>::iterator findDirectory(const std::string& folder);
    void signalListChanged();
    void run();
    // Watches the first folders of the list; one that cannot be watched is skipped with a trace line.
    void arm();
    void dropWatchesOtherThan(const std::vector<int>& kept);
    bool readChanges();

    QObject m_receiver;
    std::function<void()> m_onFileChanged;
    // One lock over the list and the state: the user-interface thread changes them, the thread reads them.
    mutable std::mutex m_mutex;
    std::vector<CWatchDirInfo> m_listDirs;
    bool m_bStop = false;
    std::vector<std::string> m_watched;
    std::vector<int> m_watches;
    int m_inotify = -1;
    int m_wake = -1;
    std::thread m_thread;
};

} // namespace kelvane
