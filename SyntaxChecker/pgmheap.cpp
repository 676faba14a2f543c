/*
 * Hands out memory from one block supplied by the caller, with the heap record at its front and
 * the area behind it. Free blocks are chained by word index, in one list per exact size below
 * PGM_HEAP_LARGE_LIST and one shared list for the rest. A block in use carries no size, so the
 * caller states it again when freeing. Freed neighbours are merged only by a tidy, which an
 * allocation runs when its search fails. An init function must come first.
 */
#include "SyntaxChecker/pgmheap.h"

#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtsb.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vq7 {

static_assert(sizeof(PGM_HEAP) <= PGM_HEAP_HEADER_BYTES, "the heap record must fit before the area");

namespace {

constexpr uint32_t kNoBlock = 0xFFFFFFFFu;

// Blocks are whole pairs of words, so every block starts 8-byte aligned and the pointers and language values that
// records of the program server hold are aligned; a pair also holds the two words of a free block.
constexpr uint32_t kBlockWords = 2;

// Blocks are found by index in the area, so the lists survive a copy of the block.
uint32_t* pgm_heap_area(PGM_HEAP* heap)
{
    return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(heap) + PGM_HEAP_HEADER_BYTES);
}

// The first word of a free block links to the next block on its list and the second holds its size
// in words. Once the block is handed out both words belong to the caller, so neither may be read
// for a block in use.
uint32_t& pgm_heap_next(PGM_HEAP* heap, uint32_t block)
{
    return pgm_heap_area(heap)[block];
}

uint32_t& pgm_heap_size(PGM_HEAP* heap, uint32_t block)
{
    return pgm_heap_area(heap)[block + 1];
}

PGM_HEAP* pgm_heap_of(PGM_TASKHEAD* owner)
{
    VQ7_CHECK("pgmheap", owner != nullptr && owner->heap != nullptr, "task->heap != NULL");
    return owner->heap;
}

uint32_t pgm_heap_words(uint32_t bytes)
{
    // Rounded in 64 bits: a request within 3 bytes of 4 GiB must not wrap to an empty block, which would be handed
    // out while it stays on its list.
    const uint64_t words = bytes <= 4 ? 1 : (uint64_t{bytes} + 3) / 4;
    // A request of 9 bytes makes 3 words and is rounded to 4; 0 bytes still take 2.
    return static_cast<uint32_t>((words + kBlockWords - 1) / kBlockWords * kBlockWords);
}

int pgm_heap_list_of(uint32_t words)
{
    return static_cast<int>(std::min<uint32_t>(words, PGM_HEAP_LARGE_LIST));
}

void pgm_heap_insert(PGM_HEAP* heap, uint32_t block, uint32_t words)
{
    const int list = pgm_heap_list_of(words);
    pgm_heap_next(heap, block) = heap->list[list];
    pgm_heap_size(heap, block) = words;
    heap->list[list] = block;
}

uint32_t pgm_heap_take_head(PGM_HEAP* heap, int list)
{
    const uint32_t block = heap->list[list];
    heap->list[list] = pgm_heap_next(heap, block);
    return block;
}

// First fit. The link points at whatever leads to the current block, the list head or the previous
// block's next word, so a single assignment unlinks it from any position.
uint32_t pgm_heap_take_large(PGM_HEAP* heap, uint32_t words)
{
    uint32_t* link = &heap->list[PGM_HEAP_LARGE_LIST];
    while (*link != kNoBlock) {
        const uint32_t block = *link;
        const uint32_t size = pgm_heap_size(heap, block);
        if (size == words || size >= words + kBlockWords) {
            *link = pgm_heap_next(heap, block);
            return block;
        }
        link = &pgm_heap_next(heap, block);
    }
    return kNoBlock;
}

uint32_t pgm_heap_take_split_class(PGM_HEAP* heap, uint32_t words)
{
    // Going down from the largest class leaves the biggest remainder. The lower limit is at least
    // 4, so the unsigned counter cannot pass below 0.
    for (uint32_t list = PGM_HEAP_LARGE_LIST - 1; list >= words + kBlockWords; --list) {
        if (heap->list[list] != kNoBlock)
            return pgm_heap_take_head(heap, static_cast<int>(list));
    }
    return kNoBlock;
}

// A block of exactly w words, or a larger one whose tail goes back to the lists.
uint32_t pgm_heap_search(PGM_HEAP* heap, uint32_t words)
{
    if (words < PGM_HEAP_LARGE_LIST && heap->list[words] != kNoBlock)
        return pgm_heap_take_head(heap, static_cast<int>(words));
    uint32_t block = pgm_heap_take_large(heap, words);
    if (block == kNoBlock)
        block = pgm_heap_take_split_class(heap, words);
    if (block == kNoBlock)
        return kNoBlock;
    const uint32_t size = pgm_heap_size(heap, block);
    // The front is handed out and the tail becomes a block of its own: 4 words taken from a block
    // of 10 at index 100 leave a free block of 6 at 104.
    if (size > words)
        pgm_heap_insert(heap, block + words, size - words);
    return block;
}

std::vector<uint32_t> pgm_heap_collect_free(PGM_HEAP* heap)
{
    std::vector<uint32_t> blocks;
    for (int list = 1; list < PGM_HEAP_LISTS; ++list) {
        for (uint32_t block = heap->list[list]; block != kNoBlock; block = pgm_heap_next(heap, block))
            blocks.push_back(block);
    }
    return blocks;
}

// The area as one free block, as the heap was laid out.
void pgm_heap_lay_out_whole(PGM_HEAP* heap)
{
    std::fill(std::begin(heap->list), std::end(heap->list), kNoBlock);
    pgm_heap_insert(heap, 0, heap->totalBytes / 4);
}

void pgm_heap_tidy_locked(PGM_HEAP* heap)
{
    // Every block back (the last task of a check freed): the merge would walk and sort each of the millions of
    // blocks a large program left, only to find the whole area again.
    if (heap->freeBytes == heap->totalBytes) {
        pgm_heap_lay_out_whole(heap);
        return;
    }
    std::vector<uint32_t> blocks = pgm_heap_collect_free(heap);
    if (blocks.empty())
        return;
    // Neighbours can be recognised only in address order. Free blocks at 0 with 4 words, 4 with 2
    // and 10 with 2 become one of 6 words at 0 and one of 2 at 10, since 0 + 6 is not 10.
    std::sort(blocks.begin(), blocks.end());
    // The lists can be emptied here because the indices are held in the vector and the sizes are
    // still in the blocks themselves.
    std::fill(std::begin(heap->list), std::end(heap->list), kNoBlock);
    size_t i = 0;
    while (i < blocks.size()) {
        const uint32_t block = blocks[i];
        uint32_t words = pgm_heap_size(heap, block);
        for (++i; i < blocks.size() && blocks[i] == block + words; ++i)
            words += pgm_heap_size(heap, blocks[i]);
        pgm_heap_insert(heap, block, words);
    }
}

// The heap's semaphore held for one operation, where the heap is locked.
class HeapAccess {
public:
    // Whether to take the semaphore is decided once and remembered, so the destructor posts only
    // what was really taken, even if the heap's locking changes meanwhile. The wait uses the
    // members set before it, so their declaration order matters.
    HeapAccess(PGM_TASKHEAD* owner, PGM_HEAP* heap)
        : m_owner(owner)
        , m_semaphore(heap->semaphore)
        , m_takesSemaphore(heap->locking == PGM_HEAP_LOCKED)
        , m_granted(!m_takesSemaphore || pgm_sem_wait(owner, m_semaphore, OS_WAIT_FOREVER) >= 0)
    {
    }
    ~HeapAccess()
    {
        if (m_takesSemaphore && m_granted)
            pgm_sem_post(m_owner, m_semaphore);
    }
    HeapAccess(const HeapAccess&) = delete;
    HeapAccess& operator=(const HeapAccess&) = delete;

    bool granted() const { return m_granted; }

private:
    PGM_TASKHEAD* m_owner;
    SEM_ID m_semaphore;
    bool m_takesSemaphore;
    bool m_granted;
};

void* pgm_heap_get(PGM_TASKHEAD* owner, uint32_t size, bool mayUseReserve)
{
    PGM_HEAP* heap = pgm_heap_of(owner);
    const uint32_t words = pgm_heap_words(size);
    const HeapAccess access(owner, heap);
    if (!access.granted())
        return nullptr;
    uint32_t block = kNoBlock;
    // An ordinary request succeeds only if more than the reserve stays free afterwards; a system
    // request may use the reserve too.
    if (mayUseReserve || heap->freeBytes - 4 * words > PGM_HEAP_RESERVE) {
        block = pgm_heap_search(heap, words);
        if (block == kNoBlock) {
            // Enough bytes may be free but split among neighbouring blocks, so the search gets a
            // second try after merging. The semaphore is already held, hence the locked variant.
            pgm_heap_tidy_locked(heap);
            block = pgm_heap_search(heap, words);
        }
    }
    if (block != kNoBlock) {
        // The rounded size is charged, and pgm_heap_free credits the same rounding; the tidy's
        // shortcut for a wholly free area depends on the two matching.
        heap->freeBytes -= 4 * words;
        heap->lowestFreeBytes = std::min(heap->lowestFreeBytes, heap->freeBytes);
    }
    return block == kNoBlock ? nullptr : pgm_heap_area(heap) + block;
}

} // namespace

int pgm_init(void* block, uint32_t blockSize, SEM_ID semaphore, PGM_HEAP** heap)
{
    if (block == nullptr || blockSize < PGM_HEAP_HEADER_BYTES)
        return PGM_TELL_MEMFULL;
    memset(block, 0, blockSize);
    return pgm_init_zeroed(block, blockSize, semaphore, heap);
}

// Skips the clearing that pgm_init does, so the caller must supply memory that is already zero.
// The heap pointer is stored only on success.
int pgm_init_zeroed(void* block, uint32_t blockSize, SEM_ID semaphore, PGM_HEAP** heap)
{
    if (block == nullptr || blockSize < PGM_HEAP_HEADER_BYTES)
        return PGM_TELL_MEMFULL;
    PGM_HEAP* record = static_cast<PGM_HEAP*>(block);
    record->marker = PGM_HEAP_MARKER;
    strncpy(record->name, PGM_HEAP_NAME, sizeof record->name);
    record->heap = record;
    uint32_t usable = 0;
    const int status = pgm_heap_init(record, blockSize, semaphore, &usable);
    if (status == OK)
        *heap = record;
    return status;
}

int pgm_heap_init(PGM_HEAP* heap, uint32_t blockSize, SEM_ID semaphore, uint32_t* usableBytes)
{
    VQ7_CHECK("pgmheap", reinterpret_cast<uintptr_t>(heap) % 8 == 0, "heap block 8-byte aligned");
    // Signed 64-bit arithmetic lets a block smaller than the header come out negative and fail the
    // next test instead of wrapping to a huge area.
    const int64_t areaBytes = static_cast<int64_t>(blockSize) - PGM_HEAP_HEADER_BYTES;
    if (areaBytes / 8 * 8 <= static_cast<int64_t>(PGM_HEAP_RESERVE))
        return PGM_TELL_MEMFULL;
    // Cut down to whole pairs of words: an area of 1030 bytes holds 257 words, of which 256 are
    // used.
    const uint32_t areaWords = static_cast<uint32_t>(areaBytes / 4) / kBlockWords * kBlockWords;
    heap->totalBytes = heap->freeBytes = heap->lowestFreeBytes = areaWords * 4;
    pgm_heap_lay_out_whole(heap);
    heap->semaphore = semaphore;
    heap->locking = PGM_HEAP_LOCKED;
    *usableBytes = heap->freeBytes - PGM_HEAP_RESERVE;
    return OK;
}

// Applies to operations that start later; one already running keeps the choice it made on entry.
void pgm_heap_set_locking(PGM_HEAP* heap, PGM_HEAP_LOCKING locking)
{
    heap->locking = locking;
}

void* pgm_heap_alloc(PGM_TASKHEAD* owner, uint32_t size)
{
    return pgm_heap_get(owner, size, false);
}

void* pgm_heap_alloc_sys(PGM_TASKHEAD* owner, uint32_t size)
{
    return pgm_heap_get(owner, size, true);
}

// The block must come from this heap, and the size must round to the same number of words as when
// it was allocated: 9 and 16 bytes both mean 4 words, 8 would return only 2.
void pgm_heap_free(PGM_TASKHEAD* owner, void* block, uint32_t size)
{
    PGM_HEAP* heap = pgm_heap_of(owner);
    const uint32_t words = pgm_heap_words(size);
    const HeapAccess access(owner, heap);
    if (!access.granted())
        return;
    pgm_heap_insert(heap, static_cast<uint32_t>(static_cast<uint32_t*>(block) - pgm_heap_area(heap)), words);
    heap->freeBytes += 4 * words;
}

void pgm_heap_tidy(PGM_TASKHEAD* owner)
{
    PGM_HEAP* heap = pgm_heap_of(owner);
    const HeapAccess access(owner, heap);
    if (access.granted())
        pgm_heap_tidy_locked(heap);
}

// The most bytes ever in use at once, counted in rounded block sizes; freeing does not lower it.
uint32_t pgm_heap_peak(PGM_TASKHEAD* owner)
{
    const PGM_HEAP* heap = pgm_heap_of(owner);
    return heap->totalBytes - heap->lowestFreeBytes;
}

int pgm_heap_ok(PGM_TASKHEAD* owner)
{
    return pgm_heap_of(owner)->freeBytes > PGM_HEAP_RESERVE ? 1 : 0;
}

// Adds up the lists rather than using the running counter. The reserve is subtracted, so the
// result is negative once system requests have used part of it. Unmerged neighbours count as
// separate holes, and both outputs stay untouched if the semaphore is not granted.
void pgm_heap_stat(PGM_TASKHEAD* owner, int32_t* freeBytes, int32_t* holes)
{
    PGM_HEAP* heap = pgm_heap_of(owner);
    const HeapAccess access(owner, heap);
    if (!access.granted())
        return;
    int64_t bytes = 0;
    int32_t count = 0;
    for (uint32_t block : pgm_heap_collect_free(heap)) {
        bytes += 4 * static_cast<int64_t>(pgm_heap_size(heap, block));
        ++count;
    }
    *freeBytes = static_cast<int32_t>(bytes - PGM_HEAP_RESERVE);
    *holes = count;
}

} // namespace vq7
