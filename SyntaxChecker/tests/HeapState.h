#pragma once

#include "SyntaxChecker/pgmheap.h"

#include <cstdint>
#include <ostream>

namespace vq7::testing_support {

// What a program heap has free: a leak shows in the bytes, a block lost between free ones in the holes.
struct HeapState {
    int32_t freeBytes = 0;
    int32_t holes = 0;
    bool operator==(const HeapState&) const = default;
};

inline void PrintTo(const HeapState& state, std::ostream* out)
{
    *out << state.freeBytes << " free bytes in " << state.holes << " holes";
}

inline HeapState heapStateOf(PGM_HEAP* heap)
{
    PGM_TASKHEAD head {};
    head.heap = heap;
    HeapState state;
    pgm_heap_stat(&head, &state.freeBytes, &state.holes);
    return state;
}

} // namespace vq7::testing_support
