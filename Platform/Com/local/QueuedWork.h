#pragma once
// One call or release a connection has received and not yet served, counted by what it costs against what all the
// connections of the process may have waiting (ChannelLimits::queuedWorkBytes) until it begins or is dropped.
// Once all the work of a flood has gone, the memory it took goes back to the system: the heap would keep it.

#include <cstddef>
#include <functional>

namespace com {

class QueuedWork {
public:
    // Waits until the process's waiting work leaves room, or the peer's own (peerQueued) is below
    // ChannelLimits::queuedWorkFloor, or abandoned() holds (looked at now and then, and after wake()); then
    // counts cost.
    QueuedWork(std::size_t cost, std::size_t peerQueued, const std::function<bool()>& abandoned);
    ~QueuedWork() { begun(); }
    QueuedWork(QueuedWork&& other) noexcept;
    QueuedWork& operator=(QueuedWork&&) = delete;
    QueuedWork(const QueuedWork&) = delete;
    QueuedWork& operator=(const QueuedWork&) = delete;

    // The work runs or is dropped: its cost is no longer counted.
    void begun();

    // Wakes the connections waiting for room, to look whether they are abandoned.
    static void wake();
    static std::size_t inUse();

private:
    std::size_t m_cost;
};

} // namespace com
