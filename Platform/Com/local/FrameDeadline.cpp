/*
 * Moves a frame's deadline on as bytes go; a fixed deadline has no m_stall and never moves.
 */
#include "Platform/Com/local/FrameDeadline.h"

#include "Platform/Com/local/ChannelLimits.h"

namespace com {

void FrameDeadline::took(std::size_t bytes)
{
    if (!m_stall)
        return;
    m_takenInStall += bytes;
    if (m_takenInStall < ChannelLimits::frameProgress)
        return;
    m_takenInStall = 0;
    m_deadline = Clock::now() + *m_stall;
}

} // namespace com
