/*
 * Charges decoded values against two limits, one per allowance and one shared by the process
 * through an atomic total. A take charges both or neither, and the destructor returns what was
 * taken.
 */
#include "Platform/Com/local/DecodeAllowance.h"

#include "Platform/Com/local/ChannelLimits.h"

#include <atomic>

namespace com {

namespace {

std::atomic<std::size_t>& heldByProcess()
{
    static std::atomic<std::size_t> held{0};
    return held;
}

// False when bytes more would pass what the process's allowances may hold together.
bool takeFromProcess(std::size_t bytes)
{
    std::atomic<std::size_t>& held = heldByProcess();
    std::size_t current = held.load();
    do {
        // Subtracting avoids overflow, since the total never passes the limit: with 90 of 100
        // held, 10 fits and 11 fails. A lost exchange reloads current and tests again.
        if (bytes > ChannelLimits::decodedBytesInFlight - current)
            return false;
    } while (!held.compare_exchange_weak(current, current + bytes));
    return true;
}

} // namespace

DecodeAllowance::DecodeAllowance(std::size_t bytes) : m_left(bytes) {}

DecodeAllowance::~DecodeAllowance()
{
    heldByProcess() -= m_taken;
}

bool DecodeAllowance::take(std::size_t bytes)
{
    if (exceeded())
        return false;
    if (bytes > m_left)
        m_shortfall = Shortfall::frame;
    else if (!takeFromProcess(bytes))
        m_shortfall = Shortfall::process;
    if (exceeded())
        return false;
    m_left -= bytes;
    m_taken += bytes;
    return true;
}

} // namespace com
