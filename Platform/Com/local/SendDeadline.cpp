/*
 * Moves a progress-following deadline on as bytes are taken; a fixed one stays where it was set.
 */
#include "Platform/Com/local/SendDeadline.h"

#include "Platform/Com/local/ChannelLimits.h"

namespace com {

void SendDeadline::took(std::size_t bytes)
{
    if (!m_stall)
        return;
    m_takenInStall += bytes;
    if (m_takenInStall < ChannelLimits::sendProgress)
        return;
    // Bytes beyond sendProgress are not carried over to the next stretch.
    m_takenInStall = 0;
    m_deadline = Clock::now() + *m_stall;
}

} // namespace com
