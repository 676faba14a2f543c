/*
 * Holds the process-wide time and byte limits, each in an atomic that the getters and setters
 * reach through a small function. The atomic is a function-local static, so it takes its starting
 * value on first use, whichever thread or call comes first. Three of the time limits can start
 * from an environment variable; the other limits start from their built-in defaults. Durations are
 * stored as plain millisecond counts and rebuilt on reading.
 */
#include "Platform/Com/local/ChannelLimits.h"

#include <atomic>
#include <cstdlib>

namespace com {

namespace {

std::chrono::milliseconds fromEnvironment(const char* name, std::chrono::milliseconds fallback)
{
    const char* text = std::getenv(name);
    if (!text)
        return fallback;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    // The whole text must be a positive decimal number: "250" gives 250 ms, while "250ms", "0",
    // "-5" and an empty text give the fallback.
    return end != text && *end == '\0' && value > 0 ? std::chrono::milliseconds(value) : fallback;
}

std::atomic<long long>& callLimit()
{
    // The environment is read once, at first use; changing the variable afterwards has no effect.
    static std::atomic<long long> limit{
        fromEnvironment("KELVANE_CALL_TIMEOUT_MS", ChannelLimits::defaultCallTimeout).count()};
    return limit;
}

std::atomic<long long>& activationLimit()
{
    static std::atomic<long long> limit{
        fromEnvironment("KELVANE_ACTIVATION_TIMEOUT_MS", ChannelLimits::defaultActivationTimeout).count()};
    return limit;
}

std::atomic<long long>& eventLimit()
{
    static std::atomic<long long> limit{
        fromEnvironment("KELVANE_EVENT_TIMEOUT_MS", ChannelLimits::defaultEventTimeout).count()};
    return limit;
}

std::atomic<long long>& firstActivationLimit()
{
    static std::atomic<long long> limit{ChannelLimits::defaultFirstActivation.count()};
    return limit;
}

std::atomic<std::size_t>& frameBudgetBytes()
{
    static std::atomic<std::size_t> bytes{ChannelLimits::defaultFrameBytesInFlight};
    return bytes;
}

std::atomic<std::size_t>& queuedWorkLimit()
{
    static std::atomic<std::size_t> bytes{ChannelLimits::defaultQueuedWorkBytes};
    return bytes;
}

std::atomic<std::size_t>& unreadLimit()
{
    static std::atomic<std::size_t> bytes{ChannelLimits::defaultUnreadBytes};
    return bytes;
}

} // namespace

std::size_t ChannelLimits::unreadBytes()
{
    return unreadLimit().load();
}

void ChannelLimits::setUnreadBytes(std::size_t bytes)
{
    // Readers on other threads see the new limit at their next load, without a lock; a value they
    // have already read stays as it was.
    unreadLimit() = bytes;
}

std::size_t ChannelLimits::queuedWorkBytes()
{
    return queuedWorkLimit().load();
}

void ChannelLimits::setQueuedWorkBytes(std::size_t bytes)
{
    queuedWorkLimit() = bytes;
}

std::size_t ChannelLimits::frameBytesInFlight()
{
    return frameBudgetBytes().load();
}

void ChannelLimits::setFrameBytesInFlight(std::size_t bytes)
{
    frameBudgetBytes() = bytes;
}

std::chrono::milliseconds ChannelLimits::callTimeout()
{
    return std::chrono::milliseconds(callLimit().load());
}

void ChannelLimits::setCallTimeout(std::chrono::milliseconds limit)
{
    // A setter that comes before any getter still runs the initialiser first, so the value set
    // here replaces the one from the environment.
    callLimit() = limit.count();
}

std::chrono::milliseconds ChannelLimits::activationTimeout()
{
    return std::chrono::milliseconds(activationLimit().load());
}

void ChannelLimits::setActivationTimeout(std::chrono::milliseconds limit)
{
    activationLimit() = limit.count();
}

std::chrono::milliseconds ChannelLimits::eventTimeout()
{
    return std::chrono::milliseconds(eventLimit().load());
}

void ChannelLimits::setEventTimeout(std::chrono::milliseconds limit)
{
    eventLimit() = limit.count();
}

std::chrono::milliseconds ChannelLimits::firstActivation()
{
    return std::chrono::milliseconds(firstActivationLimit().load());
}

void ChannelLimits::setFirstActivation(std::chrono::milliseconds limit)
{
    firstActivationLimit() = limit.count();
}

} // namespace com
