#include "Components/Trace/TorvoTrace/CTraceWindowShares.h"

#include <algorithm>
#include <map>

namespace torvotrace {

namespace {

using Clock = std::chrono::steady_clock;

// The window whose place goes to a newcomer of process when every place is taken: one that has stopped taking
// lines, of a process that holds more than the newcomer's; the one that has not taken its line for longest, else
// one of the process holding most.
std::optional<std::size_t> placeToTake(std::span<const CTraceWindowShares::Window> windows, pid_t process,
                                       pid_t ownProcess, const std::map<pid_t, std::size_t>& held)
{
    const std::size_t ofNewcomer = held.contains(process) ? held.at(process) : 0;
    const auto goesBefore = [&](const CTraceWindowShares::Window& left, const CTraceWindowShares::Window& right) {
        const auto leftSince = left.takingSince.value_or(Clock::time_point::max());
        const auto rightSince = right.takingSince.value_or(Clock::time_point::max());
        if (leftSince != rightSince)
            return leftSince < rightSince;
        return held.at(left.process) > held.at(right.process);
    };
    const CTraceWindowShares::Window* chosen = nullptr;
    for (const CTraceWindowShares::Window& window : windows) {
        if (!window.place || !window.stoppedTaking || window.process == ownProcess ||
            held.at(window.process) <= ofNewcomer)
            continue;
        if (!chosen || goesBefore(window, *chosen))
            chosen = &window;
    }
    return chosen ? chosen->place : std::nullopt;
}

} // namespace

CTraceWindowShares::Room CTraceWindowShares::roomFor(std::span<const Window> windows, const void* connection,
                                                     pid_t process, pid_t ownProcess)
{
    std::size_t onConnection = 0;
    std::size_t served = 0;
    std::map<pid_t, std::size_t> held;
    for (const Window& window : windows) {
        onConnection += connection && window.connection == connection ? 1 : 0;
        served += window.place ? 1 : 0;
        ++held[window.process];
    }
    // The server's own sinks are no peer's: they count in all but take no process's share.
    const bool withinShare = process == ownProcess || held[process] < windowsPerProcess;
    if (onConnection >= windowsPerConnection || !withinShare || windows.size() >= maximumSenders)
        return {};
    if (served < maximumWindows)
        return {true, std::nullopt};
    const std::optional<std::size_t> taken = placeToTake(windows, process, ownProcess, held);
    return {taken.has_value(), taken};
}

} // namespace torvotrace
