#pragma once
// The advisory lock that writers of one hive take on a lock file beside it, so that processes apply their
// changes one after another to the newest file.

#include <filesystem>

namespace platform::registry {

class HiveLock {
public:
    explicit HiveLock(const std::filesystem::path& lockFile);
    ~HiveLock();
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;

    bool held() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

} // namespace platform::registry
