#pragma once
// The bytes the process's heap has handed out and not taken back: every malloc arena and every block malloc mapped
// on its own (a large table or buffer). Unlike resident memory, it does not count pages the allocator keeps after a
// free, so what one step holds is the difference of two readings around it.

#include <cstddef>
#include <malloc.h>

namespace kelvane_bench {

inline std::size_t HeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

} // namespace kelvane_bench
