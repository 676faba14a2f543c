/*
 * Charges work that has been received but not begun to one budget for the whole process, in which
 * each Peer is one connection's share. The constructor takes the cost, and begun gives it back, at
 * the latest from the destructor.
 */
#include "Platform/Com/local/QueuedWork.h"

#include "Platform/Com/local/ChannelLimits.h"

#include <chrono>
#include <utility>

namespace com {

namespace {

SharedByteBudget& waitingWork()
{
    // Never destroyed: receiving threads may outlive the statics of the process.
    static SharedByteBudget* budget = new SharedByteBudget(
        [] { return ChannelLimits::queuedWorkBytes(); },
        [](std::size_t, std::size_t) { return ChannelLimits::queuedWorkFloor; });
    return *budget;
}

} // namespace

std::shared_ptr<QueuedWork::Peer> QueuedWork::newPeer()
{
    return std::make_shared<Peer>(waitingWork());
}

QueuedWork::QueuedWork(std::size_t cost, std::shared_ptr<Peer> peer, const std::function<bool()>& abandoned)
    : m_peer(std::move(peer))
{
    // Without a deadline the wait ends only with room or abandonment; in the second case m_cost
    // stays 0 and nothing is given back later.
    if (m_peer->take(cost, std::chrono::steady_clock::time_point::max(), abandoned))
        m_cost = cost;
}

// The source is left with cost 0, so its destructor does not touch the peer pointer that was moved
// away.
QueuedWork::QueuedWork(QueuedWork&& other) noexcept
    : m_peer(std::move(other.m_peer)), m_cost(std::exchange(other.m_cost, 0))
{
}

void QueuedWork::begun()
{
    // Zeroing the cost as it is returned makes a second call, such as the destructor's, do
    // nothing.
    if (m_cost > 0)
        m_peer->giveBack(std::exchange(m_cost, 0));
}

void QueuedWork::wake()
{
    waitingWork().wake();
}

std::size_t QueuedWork::inUse()
{
    return waitingWork().inUse();
}

} // namespace com
