#include "Platform/Com/local/DecodeAllowance.h"

namespace com {

DecodeAllowance::DecodeAllowance(std::size_t bytes) : m_left(bytes) {}

bool DecodeAllowance::take(std::size_t bytes)
{
    if (m_exceeded || bytes > m_left) {
        m_exceeded = true;
        return false;
    }
    m_left -= bytes;
    return true;
}

} // namespace com
