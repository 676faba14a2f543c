#pragma once
// The bytes the process's heap has handed out and not taken back: every malloc arena and every block malloc mapped
// on its own (a large table or buffer). Unlike resident memory, it does not count pages the allocator keeps after a
// free, so what one step holds is the difference of two readings around it.

#include <cstddef>
#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace kelvane_bench {

inline std::size_t HeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// The process's resident memory, pages the allocator keeps after a free included: what the system cannot give
// to others.
inline double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long sizePages = 0;
    long residentPages = 0;
    statm >> sizePages >> residentPages;
    return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace kelvane_bench
