#pragma once
// The memory that the queues of the process's trace windows hold, within one bound with a share for each window
// (com::SharedByteBudget): the bound divided among the windows whose queues hold lines. A line is charged to every
// window whose queue holds it, although they all share its one copy, so that what a window keeps alive counts
// against its own share alone. A window that falls behind fills its share and then loses its own lines, and is
// told how many; a window that keeps up holds little and hears every line, whatever the others do. One line
// larger than a share is still held by a window that holds nothing else.

#include "Components/Trace/TorvoTrace/CTraceLine.h"
#include "Platform/Com/local/SharedByteBudget.h"

#include <cstddef>

namespace torvotrace {

class CTraceQueueBudget {
public:
    explicit CTraceQueueBudget(std::size_t bound);
    CTraceQueueBudget(const CTraceQueueBudget&) = delete;
    CTraceQueueBudget& operator=(const CTraceQueueBudget&) = delete;

    // The one budget of the process's trace windows.
    static CTraceQueueBudget& forProcess();

    // What the line costs each window whose queue holds it.
    static std::size_t costOf(const CTraceLine& line) { return line.bytes() + lineOverhead + placeCost; }
    // The budget of which each window has a share.
    com::SharedByteBudget& windows() { return m_windows; }
    std::size_t inUse() const { return m_windows.inUse(); }

    static constexpr std::size_t processBound = 64 * 1024 * 1024;
    // What a line's object, its shared count and the allocations of its two texts take beside their characters.
    static constexpr std::size_t lineOverhead = 160;
    // What a place in a queue takes: its entry and its share of the queue's blocks.
    static constexpr std::size_t placeCost = 64;

private:
    com::SharedByteBudget m_windows;
};

} // namespace torvotrace
