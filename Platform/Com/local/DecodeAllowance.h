#pragma once
// What the values of one received frame may take in memory once read. A frame's bytes are bounded, but a value
// grows as it is read (three bytes of an empty argument become two VARIANT records, eleven bytes of an object
// reference a proxy), so a frame of millions of tiny values would take a process many times its own size.
// The reader takes each value's cost from the allowance before or as it makes the value, and stops at the
// first that does not fit: the one call fails, the connection and every other peer go on.
//
// What the allowances of a process hold at once is bounded too (ChannelLimits::decodedBytesInFlight): a call
// served while another waits for its own outgoing call keeps the values of both, and so on down the calls
// under way. An allowance holds its share until it ends, which a server's allowance does with its call.

#include <cstddef>

namespace com {

class DecodeAllowance {
public:
    enum class Shortfall { none, frame, process };

    explicit DecodeAllowance(std::size_t bytes);
    ~DecodeAllowance();
    DecodeAllowance(const DecodeAllowance&) = delete;
    DecodeAllowance& operator=(const DecodeAllowance&) = delete;

    // False, now and for every later take, when bytes more pass the frame's allowance or the process's.
    bool take(std::size_t bytes);
    bool exceeded() const { return m_shortfall != Shortfall::none; }
    Shortfall shortfall() const { return m_shortfall; }

private:
    std::size_t m_left;
    std::size_t m_taken = 0;
    Shortfall m_shortfall = Shortfall::none;
};

} // namespace com
