// A module loaded at run time with a thread-local variable, as every component is: each thread that touches it
// gets a block of its own from glibc's allocator.

#include <cstdint>

namespace {

thread_local std::uint32_t touches[3];

} // namespace

extern "C" __attribute__((visibility("default"))) const void* threadLocalBlock()
{
    ++touches[0];
    return touches;
}
