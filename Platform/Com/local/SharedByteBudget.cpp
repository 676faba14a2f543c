#include "Platform/Com/local/SharedByteBudget.h"

#include <algorithm>
#include <malloc.h>
#include <utility>

namespace com {

namespace {

// How often a peer waiting for room looks whether it is abandoned, when nothing wakes it.
constexpr std::chrono::milliseconds abandonCheckInterval{50};

} // namespace

SharedByteBudget::Share::~Share()
{
    giveBack(m_held);
}

bool SharedByteBudget::Share::tryTake(std::size_t bytes)
{
    std::lock_guard lock(m_budget.m_mutex);
    if (!m_budget.allows(*this))
        return false;
    m_budget.add(*this, bytes);
    return true;
}

bool SharedByteBudget::Share::take(std::size_t bytes, std::chrono::steady_clock::time_point deadline,
                                   const std::function<bool()>& abandoned)
{
    std::unique_lock lock(m_budget.m_mutex);
    // A peer that goes while it waits here tells nobody: its waiter looks now and then.
    bool waited = false;
    while (!m_budget.allows(*this)) {
        if (abandoned() || std::chrono::steady_clock::now() >= deadline)
            return false;
        m_budget.m_freed.wait_until(lock,
                                    std::min(deadline, std::chrono::steady_clock::now() + abandonCheckInterval));
        waited = true;
    }
    m_budget.add(*this, bytes);
    // Room given back wakes one waiter at a time: what this one leaves goes on to the next.
    if (waited && m_budget.m_used < m_budget.m_bound())
        m_budget.m_freed.notify_one();
    return true;
}

void SharedByteBudget::Share::giveBack(std::size_t bytes)
{
    if (bytes == 0)
        return;
    bool flooded = false;
    bool sharesGrew = false;
    {
        std::lock_guard lock(m_budget.m_mutex);
        m_held -= bytes;
        m_budget.m_used -= bytes;
        sharesGrew = m_held == 0;
        if (sharesGrew)
            --m_budget.m_holders;
        if (m_budget.m_used == 0) {
            flooded = m_budget.m_height > floodBytes;
            m_budget.m_height = 0;
        }
    }
    // Every waiter looks again only when the shares grew: room given back by a peer that still holds bytes goes to
    // one of them, so that many peers waiting on a full budget do not all wake for each item served.
    if (sharesGrew)
        m_budget.m_freed.notify_all();
    else
        m_budget.m_freed.notify_one();
    if (flooded)
        ::malloc_trim(0);
}

std::size_t SharedByteBudget::Share::held() const
{
    std::lock_guard lock(m_budget.m_mutex);
    return m_held;
}

bool SharedByteBudget::Share::isOverShare() const
{
    std::lock_guard lock(m_budget.m_mutex);
    return m_budget.m_used > m_budget.m_bound() && m_held > m_budget.shareOf(*this);
}

std::size_t SharedByteBudget::inUse() const
{
    std::lock_guard lock(m_mutex);
    return m_used;
}

void SharedByteBudget::wake()
{
    // Under the lock, so that a waiter between its look at abandoned() and its wait does not miss it.
    std::lock_guard lock(m_mutex);
    m_freed.notify_all();
}

bool SharedByteBudget::allows(const Share& peer) const
{
    const std::size_t bound = m_bound();
    if (m_used < bound || peer.m_held == 0)
        return true;
    const std::size_t holders = holdersWith(peer);
    const std::size_t share = m_shareRule(bound, holders);
    return peer.m_held < share && m_used - bound < share * holders;
}

std::size_t SharedByteBudget::shareOf(const Share& peer) const
{
    return m_shareRule(m_bound(), holdersWith(peer));
}

std::size_t SharedByteBudget::holdersWith(const Share& peer) const
{
    return m_holders + (peer.m_held == 0 ? 1 : 0);
}

void SharedByteBudget::add(Share& peer, std::size_t bytes)
{
    if (bytes == 0)
        return;
    if (peer.m_held == 0)
        ++m_holders;
    peer.m_held += bytes;
    m_used += bytes;
    m_height = std::max(m_height, m_used);
}

} // namespace com
