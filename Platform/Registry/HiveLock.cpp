#include "Platform/Registry/HiveLock.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace platform::registry {

namespace {

std::atomic<long long> waitMilliseconds{HiveLock::defaultWaitLimit.count()};

// What a waiting writer and the thread that blocks in the lock for it share. The thread owns the descriptor
// until the writer takes it; a writer that gave up leaves it to the thread, which lets the lock go as soon as
// it gets it.
struct BlockingWait {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    bool abandoned = false;
    int error = 0;
};

void blockInLock(const std::shared_ptr<BlockingWait>& wait, int descriptor)
{
    int result = 0;
    do
        result = ::flock(descriptor, LOCK_EX);
    while (result != 0 && errno == EINTR);
    const int error = result == 0 ? 0 : errno;
    std::lock_guard guard(wait->mutex);
    if (wait->abandoned || error != 0)
        ::close(descriptor);
    wait->error = error;
    wait->done = true;
    wait->answered.notify_one();
}

// A blocked flock is woken by the kernel when the lock is let go, where polling writers sleep through the
// moment and one busy writer can starve the others. The bound stays: the blocked thread is left behind.
int lockedWithin(int descriptor, std::chrono::milliseconds limit)
{
    auto wait = std::make_shared<BlockingWait>();
    std::thread(blockInLock, wait, descriptor).detach();
    std::unique_lock guard(wait->mutex);
    if (!wait->answered.wait_for(guard, limit, [&] { return wait->done; })) {
        wait->abandoned = true;
        errno = EWOULDBLOCK;
        return -1;
    }
    errno = wait->error;
    return wait->error == 0 ? descriptor : -1;
}

} // namespace

std::chrono::milliseconds HiveLock::waitLimit()
{
    return std::chrono::milliseconds(waitMilliseconds.load());
}

void HiveLock::setWaitLimit(std::chrono::milliseconds limit)
{
    waitMilliseconds = limit.count();
}

HiveLock::HiveLock(const std::filesystem::path& lockFile)
{
    const std::chrono::milliseconds limit = waitLimit();
    // The lock file is taken before the store's folder is judged: a link planted in a folder that others may
    // write must not make this process create or open a file elsewhere.
    const int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        m_descriptor = descriptor;
        return;
    }
    if (errno == EWOULDBLOCK || errno == EINTR) {
        m_descriptor = lockedWithin(descriptor, limit);
        return;
    }
    const int error = errno;
    ::close(descriptor);
    errno = error;
}

HiveLock::~HiveLock()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

} // namespace platform::registry
