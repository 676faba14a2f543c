/*
 * Checks a heap that serves blocks out of one memory area: rounding, the reserve, splitting,
 * joining of neighbours and locking. Ordinary requests stop before the reserve of 10000 bytes is
 * touched, system requests may use it up. A block is freed with the size it was requested with,
 * and the free byte count must then return to its earlier value. Each HeapBlock owns its area and
 * semaphore, so tests do not influence one another.
 */
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace vq7 {
namespace {

// A common heap on a block of the given size.
class HeapBlock {
public:
    explicit HeapBlock(uint32_t blockSize)
        : m_block(blockSize)
    {
        // Created free, so that the first user of the heap can take it without a post.
        m_semaphore = os_semb_create(0, 1, OS_SEMID_HEAP);
        // The heap's own head lies inside the block, so m_block must not be resized afterwards.
        // Check status() before using heap(), since a block that is too small is refused.
        m_status = pgm_init(m_block.data(), blockSize, m_semaphore, &m_heap);
    }
    ~HeapBlock() { os_sem_delete(m_semaphore); }

    int status() const { return m_status; }
    PGM_HEAP* heap() { return m_heap; }
    uint32_t freeBytes() const { return m_heap->freeBytes; }
    SEM_ID semaphore() const { return m_semaphore; }

private:
    std::vector<char> m_block;
    SEM_ID m_semaphore = nullptr;
    PGM_HEAP* m_heap = nullptr;
    int m_status = 0;
};

TEST(ProgramHeap, RequestsTakeWholePairsOfWordsSoBlocksStayAligned)
{
    HeapBlock block(100000);
    // A pair of words is 8 bytes and the smallest amount taken, even for a request of 0; 401 is
    // rounded up to 408.
    const struct {
        uint32_t request;
        uint32_t taken;
    } cases[] = {{0, 8}, {1, 8}, {4, 8}, {5, 8}, {8, 8}, {9, 16}, {12, 16}, {16, 16}, {17, 24}, {401, 408}};
    for (const auto& c : cases) {
        const uint32_t before = block.freeBytes();
        void* p = pgm_heap_alloc(block.heap(), c.request);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u) << c.request;
        EXPECT_EQ(before - block.freeBytes(), c.taken) << c.request;
        pgm_heap_free(block.heap(), p, c.request);
        EXPECT_EQ(block.freeBytes(), before);
    }
}

TEST(ProgramHeap, InitialisationRefusesBlocksThatHoldNoMoreThanTheReserve)
{
    // The head takes 608 bytes and the reserve 10000. A block of 10612 leaves 10004, cut to 10000,
    // which is still only the reserve; 10620 leaves 10012, cut to 10008, and is accepted.
    HeapBlock tooSmall(10608);
    EXPECT_EQ(tooSmall.status(), PGM_TELL_MEMFULL);
    HeapBlock oneWordMore(10612);
    EXPECT_EQ(oneWordMore.status(), PGM_TELL_MEMFULL);
    HeapBlock smallest(10620);
    ASSERT_EQ(smallest.status(), OK);
    EXPECT_EQ(smallest.heap()->totalBytes, 10008u);
    EXPECT_EQ(smallest.heap()->marker, -1);
    EXPECT_STREQ(smallest.heap()->name, "CommonHeap");
    EXPECT_EQ(smallest.heap()->heap, smallest.heap());
}

TEST(ProgramHeap, StatisticsAfterInitShowOneHole)
{
    HeapBlock block(50000);
    int32_t freeBytes = 0;
    int32_t holes = 0;
    pgm_heap_stat(block.heap(), &freeBytes, &holes);
    // The statistics report the free bytes without the reserve, here 49392 - 10000 = 39392.
    EXPECT_EQ(freeBytes, static_cast<int32_t>((50000 - 608) / 8 * 8 - 10000));
    EXPECT_EQ(holes, 1);
    EXPECT_EQ(pgm_heap_ok(block.heap()), 1);
}

TEST(ProgramHeap, OrdinaryRequestsStopAtTheReserveWhileSystemRequestsGoOn)
{
    HeapBlock block(608 + 10016);
    ASSERT_EQ(block.freeBytes(), 10016u);
    // More than 10000 bytes must remain afterwards: 16 would leave exactly 10000 and is refused,
    // while 8 leaves 10008. The next byte would again take 8 and is refused too.
    EXPECT_EQ(pgm_heap_alloc(block.heap(), 16), nullptr);
    EXPECT_NE(pgm_heap_alloc(block.heap(), 8), nullptr);
    EXPECT_EQ(block.freeBytes(), 10008u);
    EXPECT_EQ(pgm_heap_alloc(block.heap(), 1), nullptr);
    EXPECT_NE(pgm_heap_alloc_sys(block.heap(), 1), nullptr);
    // The system request has brought the free bytes down to exactly the reserve, which already
    // counts as not ok.
    EXPECT_EQ(pgm_heap_ok(block.heap()), 0);
    EXPECT_EQ(pgm_heap_alloc_sys(block.heap(), 20000), nullptr);
}

TEST(ProgramHeap, AdjacentFreedBlocksServeALargerRequestAfterTheTidy)
{
    HeapBlock block(608 + 20000);
    PGM_HEAP* heap = block.heap();
    void* first = pgm_heap_alloc_sys(heap, 200);
    void* second = pgm_heap_alloc_sys(heap, 200);
    // Takes everything left, so that the 400 bytes below can only come from joining the two freed
    // blocks.
    void* rest = pgm_heap_alloc_sys(heap, block.freeBytes());
    ASSERT_NE(rest, nullptr);
    ASSERT_EQ(static_cast<char*>(second), static_cast<char*>(first) + 200);
    pgm_heap_free(heap, first, 200);
    pgm_heap_free(heap, second, 200);
    EXPECT_EQ(pgm_heap_alloc_sys(heap, 400), first);
    EXPECT_EQ(block.freeBytes(), 0u);
}

TEST(ProgramHeap, ALargeBlockOnePairTooLargeIsSplitAndItsRestServesAgain)
{
    HeapBlock block(100000);
    PGM_HEAP* heap = block.heap();
    void* onePairTooLarge = pgm_heap_alloc(heap, 104 * 4);
    // Keeps the freed block from being joined with the unused area behind it.
    void* separator = pgm_heap_alloc(heap, 8);
    ASSERT_NE(separator, nullptr);
    pgm_heap_free(heap, onePairTooLarge, 104 * 4);
    // 101 words are rounded up to 102, so 2 of the 104 words are left over. They serve the next
    // request at an offset of 408 bytes.
    EXPECT_EQ(pgm_heap_alloc(heap, 101 * 4), onePairTooLarge);
    EXPECT_EQ(pgm_heap_alloc(heap, 8), static_cast<char*>(onePairTooLarge) + 102 * 4);
}

TEST(ProgramHeap, SplitPrefersTheLargeListThenTheLargestSmallClass)
{
    HeapBlock block(608 + 20000);
    PGM_HEAP* heap = block.heap();
    void* small = pgm_heap_alloc_sys(heap, 40 * 4);
    void* gap = pgm_heap_alloc_sys(heap, 8);
    void* medium = pgm_heap_alloc_sys(heap, 90 * 4);
    void* rest = pgm_heap_alloc_sys(heap, block.freeBytes());
    ASSERT_NE(rest, nullptr);
    ASSERT_NE(gap, nullptr);
    pgm_heap_free(heap, small, 40 * 4);
    pgm_heap_free(heap, medium, 90 * 4);
    // No freed block has exactly 10 words, so one is split: the 90-word block, not the 40-word
    // one, which leaves holes of 40 and 80 words.
    EXPECT_EQ(pgm_heap_alloc_sys(heap, 10 * 4), medium);
    int32_t freeBytes = 0;
    int32_t holes = 0;
    pgm_heap_stat(heap, &freeBytes, &holes);
    EXPECT_EQ(holes, 2);
    // 480 bytes are free but the reserve is still deducted, so the figure is negative: -9520.
    EXPECT_EQ(freeBytes, (40 + 80) * 4 - 10000);
}

// Requests within 3 bytes of 4 GiB: rounded up to words they once wrapped to an empty block, handed out while it
// stayed on its list, so that the next request got the same block.
TEST(ProgramHeap, RequestsLargerThanTheHeapAreRefused)
{
    HeapBlock block(100000);
    const uint32_t freeAtStart = block.freeBytes();
    // The last size equals the whole block, of which the head leaves only 99392 bytes to hand out.
    for (uint32_t size : {0xFFFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFDu, 0xFFFFFFFCu, 100000u}) {
        EXPECT_EQ(pgm_heap_alloc(block.heap(), size), nullptr) << size;
        EXPECT_EQ(pgm_heap_alloc_sys(block.heap(), size), nullptr) << size;
    }
    EXPECT_EQ(block.freeBytes(), freeAtStart);
}

// A few requests take microseconds; a loaded machine may hold the thread up for a while.
constexpr std::chrono::seconds kServeBound{20};

// Where the blocks of one run of requests and frees went, as offsets in the area, with the free bytes and holes
// after it.
std::vector<intptr_t> placements(PGM_HEAP* heap)
{
    const uint32_t sizes[] = {8, 40, 404, 12, 800, 4, 160};
    std::vector<void*> blocks;
    std::vector<intptr_t> offsets;
    for (uint32_t size : sizes) {
        blocks.push_back(pgm_heap_alloc(heap, size));
        // Offsets from the heap's head, not addresses, so that runs on two different areas can be
        // compared.
        offsets.push_back(static_cast<char*>(blocks.back()) - reinterpret_cast<char*>(heap));
    }
    // Leaves holes of 40, 408 and 800 bytes. Of the requests that follow, 40 matches one of them,
    // 200 needs a split and 1200 is larger than any.
    pgm_heap_free(heap, blocks[1], sizes[1]);
    pgm_heap_free(heap, blocks[2], sizes[2]);
    pgm_heap_free(heap, blocks[4], sizes[4]);
    for (uint32_t size : {40u, 200u, 1200u})
        offsets.push_back(static_cast<char*>(pgm_heap_alloc(heap, size)) - reinterpret_cast<char*>(heap));
    pgm_heap_tidy(heap);
    int32_t freeBytes = 0;
    int32_t holes = 0;
    pgm_heap_stat(heap, &freeBytes, &holes);
    offsets.push_back(freeBytes);
    offsets.push_back(holes);
    return offsets;
}

TEST(ProgramHeap, AHeapOfOneThreadPlacesBlocksAsALockedOneWithoutTakingItsSemaphore)
{
    HeapBlock locked(100000);
    HeapBlock oneThread(100000);
    pgm_heap_set_locking(oneThread.heap(), PGM_HEAP_ONE_THREAD);
    // Held here while the heap serves: a heap that took it would wait until it is given back.
    ASSERT_EQ(os_sem_wait(oneThread.semaphore(), 0), 0);
    // Runs on another thread so that this one can stop waiting after a time limit if the heap
    // blocks on the semaphore.
    auto served = std::async(std::launch::async, [&oneThread] { return placements(oneThread.heap()); });
    const bool servedWhileHeld = served.wait_for(kServeBound) == std::future_status::ready;
    // Given back before the results are checked: a heap that was waiting for it can then finish,
    // and served.get() below cannot hang.
    os_sem_post(oneThread.semaphore());
    EXPECT_TRUE(servedWhileHeld);
    EXPECT_EQ(served.get(), placements(locked.heap()));
    EXPECT_EQ(oneThread.heap()->heldCount, 0);
}

// Tasks on threads of their own get and free blocks of one locked heap, each stamping its blocks and finding the
// stamp intact when it frees them: no block is handed to two at once, and every byte goes back to the lists.
TEST(ProgramHeap, ThreadsSharingALockedHeapNeverShareABlockAndGiveEveryByteBack)
{
    // Large enough that a refusal would be an error: 4 threads keep at most 16 blocks of 480 bytes
    // each, about 30 KB altogether.
    HeapBlock block(1 << 20);
    const uint32_t freeAtStart = block.freeBytes();
    constexpr int kThreads = 4;
    constexpr uint32_t kRounds = 20000;
    constexpr size_t kKeptBlocks = 16;
    std::atomic<int> refused{0};
    std::atomic<int> overwritten{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            PGM_TASKHEAD task{};
            // Here the task is passed to the heap calls, which reach the shared heap through this
            // field.
            task.heap = block.heap();
            struct Kept {
                uint32_t* words = nullptr;
                uint32_t count = 0;
                uint32_t stamp = 0;
            };
            std::vector<Kept> kept(kKeptBlocks);
            // A word that no longer holds the stamp was overwritten by another owner. The size is
            // worked out from count again, so count must not change while the block is held.
            const auto give_back = [&](Kept& each) {
                for (uint32_t i = 0; i < each.count; ++i)
                    overwritten += each.words[i] != each.stamp ? 1 : 0;
                pgm_heap_free(&task, each.words, 4 * each.count);
            };
            for (uint32_t round = 0; round < kRounds; ++round) {
                // A slot comes round again after 16 rounds, so a block stays in use while many
                // others are requested and freed.
                Kept& slot = kept[round % kKeptBlocks];
                if (slot.words != nullptr)
                    give_back(slot);
                // Between 1 and 120 words, in steps of 7 shifted by the thread number, so that
                // blocks of many sizes mix.
                slot.count = 1 + (round * 7 + static_cast<uint32_t>(t)) % 120;
                // The thread number sits above bit 24 and the round below it; 20000 rounds fit
                // there, so no two blocks get the same stamp.
                slot.stamp = static_cast<uint32_t>(t) << 24 | round;
                slot.words = static_cast<uint32_t*>(pgm_heap_alloc(&task, 4 * slot.count));
                // The slot keeps its null pointer, which the checks before give_back then skip.
                if (slot.words == nullptr) {
                    ++refused;
                    continue;
                }
                std::fill(slot.words, slot.words + slot.count, slot.stamp);
            }
            // Up to 16 blocks are still held after the last round; without freeing them the free
            // bytes could not match the start.
            for (Kept& each : kept) {
                if (each.words != nullptr)
                    give_back(each);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(overwritten, 0);
    EXPECT_EQ(block.freeBytes(), freeAtStart);
    int32_t freeBytes = 0;
    int32_t holes = 0;
    pgm_heap_stat(block.heap(), &freeBytes, &holes);
    // holes is not compared, as the number depends on how the threads interleaved.
    EXPECT_EQ(freeBytes, static_cast<int32_t>(freeAtStart - PGM_HEAP_RESERVE));
}

} // namespace
} // namespace vq7
