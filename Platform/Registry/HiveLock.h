#pragma once
// The advisory lock that writers of one hive take on a lock file beside it, so that processes apply their
// changes one after another to the newest file. The wait is bounded: a writer that is stuck (stopped, or on
// a hung file system) makes the other writes fail after the limit instead of hanging them.

#include <chrono>
#include <filesystem>

namespace platform::registry {

class HiveLock {
public:
    static constexpr std::chrono::milliseconds defaultWaitLimit{5000};
    // The wait of every lock taken from now on in this process (tests shorten it).
    static std::chrono::milliseconds waitLimit();
    static void setWaitLimit(std::chrono::milliseconds limit);

    explicit HiveLock(const std::filesystem::path& lockFile);
    ~HiveLock();
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;

    bool held() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

} // namespace platform::registry
