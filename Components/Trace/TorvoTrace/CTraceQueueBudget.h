#pragma once
// The memory that the queues of the process's trace windows hold, within one bound for them all: each line once,
// however many queues share its copy, and each place a line takes in a queue. A window whose line finds the bound
// reached loses it and is told so, as when its own queue is full, so that the server does not grow with the
// number of windows that fall behind. One line larger than the bound is still held while nothing else is.

#include "Components/Trace/TorvoTrace/CTraceLine.h"

#include <atomic>
#include <cstddef>
#include <memory>

namespace torvotrace {

class CTraceQueueBudget {
public:
    // Bytes taken from the budget by one holder, given back when the holder goes; empty when they were refused.
    class Charge {
    public:
        Charge() = default;
        ~Charge();
        Charge(Charge&& other) noexcept;
        Charge& operator=(Charge&& other) noexcept;
        Charge(const Charge&) = delete;
        Charge& operator=(const Charge&) = delete;
        explicit operator bool() const { return m_budget != nullptr; }

    private:
        friend class CTraceQueueBudget;
        Charge(CTraceQueueBudget& budget, std::size_t bytes) : m_budget(&budget), m_bytes(bytes) {}

        CTraceQueueBudget* m_budget = nullptr;
        std::size_t m_bytes = 0;
    };

    explicit CTraceQueueBudget(std::size_t bound) : m_bound(bound) {}
    CTraceQueueBudget(const CTraceQueueBudget&) = delete;
    CTraceQueueBudget& operator=(const CTraceQueueBudget&) = delete;

    // The one budget of the process's trace windows.
    static CTraceQueueBudget& forProcess();

    // A copy of the line for the queues to share, charged for as long as any of them holds it; nothing when the
    // budget cannot hold it.
    std::shared_ptr<const CTraceLine> share(const CTraceLine& line);
    // The charge of one place in a queue.
    Charge place();
    std::size_t inUse() const { return m_inUse; }

    static constexpr std::size_t processBound = 64 * 1024 * 1024;
    // What a line's object, its shared count and the allocations of its two texts take beside their characters.
    static constexpr std::size_t lineOverhead = 160;
    // What a place in a queue takes: its entry and its share of the queue's blocks.
    static constexpr std::size_t placeCost = 64;

private:
    Charge take(std::size_t bytes);
    void giveBack(std::size_t bytes) { m_inUse -= bytes; }

    const std::size_t m_bound;
    std::atomic<std::size_t> m_inUse{0};
};

} // namespace torvotrace
