#pragma once
// Bytes that peers hold at once within one bound, with a share for each, so that a peer that falls behind fills
// its own share and never another's. A peer may take bytes while all the peers together hold less than the bound,
// while it holds nothing, or while it holds less than its share and all together hold less than the bound and the
// shares of all the holders; a take may pass any of these by the one item it counts. The share is the budget's rule
// of division: the bound divided among the peers that hold bytes (a peer that keeps up holds little and finds room
// beside peers that have stopped), or a fixed part that each peer has. So the peers together hold at most the bound
// and a share and an item each, whatever the order they join and leave in: shares shrink as peers join, and what
// earlier peers took by their larger shares leaves the newcomers only what is left of the shares of all. A peer
// over its share while the bound is passed is asked to let go of what it can (isOverShare), which makes room for
// the others again.
//
// Once everything of a flood has been given back, the memory it took goes back to the system: the heap would keep
// it for the process's life.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

namespace com {

class SharedByteBudget {
public:
    // The share of each peer, given the bound and the number of peers holding bytes (the asking one among them).
    using ShareRule = std::size_t (*)(std::size_t bound, std::size_t holders);
    static std::size_t dividedAmongHolders(std::size_t bound, std::size_t holders) { return bound / holders; }

    // The bytes one peer holds; what it still holds goes back with it.
    class Share {
    public:
        explicit Share(SharedByteBudget& budget) : m_budget(budget) {}
        ~Share();
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

        // Takes the bytes when the rule allows them now; false, taking nothing, when not.
        bool tryTake(std::size_t bytes);
        // Waits until the rule allows the bytes, then takes them; false, taking nothing, when the deadline passed
        // or abandoned() held first (looked at now and then, and after wake()).
        bool take(std::size_t bytes, std::chrono::steady_clock::time_point deadline,
                  const std::function<bool()>& abandoned);
        void giveBack(std::size_t bytes);
        std::size_t held() const;
        // Whether the peer holds more than its share while all together hold more than the bound.
        bool isOverShare() const;

    private:
        friend class SharedByteBudget;
        SharedByteBudget& m_budget;
        // Guarded by the budget's lock.
        std::size_t m_held = 0;
    };

    SharedByteBudget(std::function<std::size_t()> bound, ShareRule shareRule)
        : m_bound(std::move(bound)), m_shareRule(shareRule)
    {
    }
    SharedByteBudget(const SharedByteBudget&) = delete;
    SharedByteBudget& operator=(const SharedByteBudget&) = delete;

    std::size_t inUse() const;
    // Wakes the peers waiting for room, to look whether they are abandoned.
    void wake();

    // Held at once beyond this, bytes are a flood worth giving the memory back after.
    static constexpr std::size_t floodBytes = 8 * 1024 * 1024;

private:
    // The fair rule; called with the lock held.
    bool allows(const Share& peer) const;
    std::size_t shareOf(const Share& peer) const;
    // The peers holding bytes once the peer holds some.
    std::size_t holdersWith(const Share& peer) const;
    void add(Share& peer, std::size_t bytes);

    const std::function<std::size_t()> m_bound;
    const ShareRule m_shareRule;
    mutable std::mutex m_mutex;
    std::condition_variable m_freed;
    std::size_t m_used = 0;
    std::size_t m_holders = 0;
    // The most held at once since the budget was last empty.
    std::size_t m_height = 0;
};

} // namespace com
