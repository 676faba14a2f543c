#pragma once
// One call or release a connection has received and not yet served, counted by what it costs against what all the
// connections of the process may have waiting (ChannelLimits::queuedWorkBytes) until it begins or is dropped. Each
// connection has a share of its own (SharedByteBudget, ChannelLimits::queuedWorkFloor): it is read while its own
// waiting work costs less, whatever the others hold, so that a client is served meanwhile.

#include "Platform/Com/local/SharedByteBudget.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace com {

class QueuedWork {
public:
    // The waiting work of one connection.
    using Peer = SharedByteBudget::Share;
    static std::shared_ptr<Peer> newPeer();

    // Waits until the process's waiting work leaves room, or the peer's own is below its share, or abandoned()
    // holds (looked at now and then, and after wake()); then counts cost, unless abandoned.
    QueuedWork(std::size_t cost, std::shared_ptr<Peer> peer, const std::function<bool()>& abandoned);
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
    std::shared_ptr<Peer> m_peer;
    std::size_t m_cost = 0;
};

} // namespace com
