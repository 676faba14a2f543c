#pragma once

#include "SyntaxChecker/pgmtask.h"

#include <cstdint>

// The common program heap: size-class free lists over 4-byte words inside one caller-supplied block (8-byte
// aligned), with a reserve that only symbol building may use. Blocks are rounded to 8 bytes and carry no header:
// whoever frees a block gives its size again.

namespace vq7 {

// Bytes at the start of the caller's block taken by the heap record; the area follows them.
constexpr uint32_t PGM_HEAP_HEADER_BYTES = 608;

// Ordinary allocation never leaves this many free bytes or fewer.
constexpr uint32_t PGM_HEAP_RESERVE = 10000;

// Lists 2..100 hold free blocks of exactly that many words; list 101 every larger block.
constexpr int PGM_HEAP_LARGE_LIST = 101;
constexpr int PGM_HEAP_LISTS = PGM_HEAP_LARGE_LIST + 1;

// Whether the heap takes its semaphore for each block. A heap that tasks share keeps others out while it changes
// its lists; a heap that one thread makes, uses and releases has no one to keep out, and taking the semaphore there
// costs a locked atomic each way for every one of the millions of blocks a large program builds.
enum PGM_HEAP_LOCKING : int32_t {
    PGM_HEAP_LOCKED,     // as laid out: shared by tasks
    PGM_HEAP_ONE_THREAD, // reached by no other thread until it is released
};

constexpr int32_t PGM_HEAP_MARKER = -1;
constexpr const char* PGM_HEAP_NAME = "CommonHeap";

struct PGM_HEAP : PGM_TASKHEAD {
    int32_t marker;
    char name[16];
    uint32_t list[PGM_HEAP_LISTS]; // word index of each list's first free block in the area
    uint32_t totalBytes;
    uint32_t freeBytes;
    uint32_t lowestFreeBytes; // the fewest free bytes there have been
    SEM_ID semaphore;
    PGM_HEAP_LOCKING locking;
};

// Clears the block, marks it as the common heap and lays out its area.
int pgm_init(void* block, uint32_t blockSize, SEM_ID semaphore, PGM_HEAP** heap);
// The same for a block that is known to hold zeros (from calloc): a large block's pages stay untouched until used.
int pgm_init_zeroed(void* block, uint32_t blockSize, SEM_ID semaphore, PGM_HEAP** heap);

int pgm_heap_init(PGM_HEAP* heap, uint32_t blockSize, SEM_ID semaphore, uint32_t* usableBytes);
// A heap is laid out locked; PGM_HEAP_ONE_THREAD only for a heap that no other thread can reach until it is released.
void pgm_heap_set_locking(PGM_HEAP* heap, PGM_HEAP_LOCKING locking);
void* pgm_heap_alloc(PGM_TASKHEAD* owner, uint32_t size);
void* pgm_heap_alloc_sys(PGM_TASKHEAD* owner, uint32_t size);
void pgm_heap_free(PGM_TASKHEAD* owner, void* block, uint32_t size);
void pgm_heap_tidy(PGM_TASKHEAD* owner);
int pgm_heap_ok(PGM_TASKHEAD* owner);
void pgm_heap_stat(PGM_TASKHEAD* owner, int32_t* freeBytes, int32_t* holes);
// The most bytes that have been in use at once since the heap was laid out.
uint32_t pgm_heap_peak(PGM_TASKHEAD* owner);

} // namespace vq7
