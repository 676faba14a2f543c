#pragma once
// What the values of one received frame may take in memory once read. A frame's bytes are bounded, but a value
// grows as it is read (three bytes of an empty argument become two VARIANT records, eleven bytes of an object
// reference a proxy), so a frame of millions of tiny values would take a process many times its own size.
// The reader takes each value's cost from the allowance before or as it makes the value, and stops at the
// first that does not fit: the one call fails, the connection and every other peer go on.

#include <cstddef>

namespace com {

class DecodeAllowance {
public:
    explicit DecodeAllowance(std::size_t bytes);

    // False, now and for every later take, when bytes more pass the allowance.
    bool take(std::size_t bytes);
    bool exceeded() const { return m_exceeded; }

private:
    std::size_t m_left;
    bool m_exceeded = false;
};

} // namespace com
