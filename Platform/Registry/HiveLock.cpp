#include "Platform/Registry/HiveLock.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace platform::registry {

namespace {

constexpr std::chrono::milliseconds pollInterval{5};

std::atomic<long long> waitMilliseconds{HiveLock::defaultWaitLimit.count()};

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
    const int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            m_descriptor = descriptor;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(pollInterval);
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
