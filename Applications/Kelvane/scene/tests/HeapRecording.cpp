/*
 * Replaces the program's malloc, calloc, realloc and free with versions that note blocks in a
 * fixed table and pass the work on to the C library. A HeapRecording notes what its own thread
 * allocates, Watch marks the blocks held at that moment, and HeldAmongFreed stops the recording
 * and reports which marked blocks outlived an older one. Table, phase and counter are shared by
 * the whole program, so only one recording can run at a time.
 */
#include "Applications/Kelvane/scene/tests/HeapRecording.h"

// The sanitizer brings an allocator of its own, which these definitions would bypass.
#if !defined(__SANITIZE_ADDRESS__)

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <limits>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}

namespace {

// While watching, frees are still noted but new blocks are not.
enum class RecordingPhase { kOff, kRecording, kWatching };

// The address stays after a free, which keeps probe chains unbroken. A block made there again
// overwrites the entry with a new order.
struct RecordedBlock {
    const void* address = nullptr;
    std::size_t size = 0;
    std::uint32_t order = 0;
    bool held = false;
    bool watched = false;
};

// Room for the blocks of a small scene's build: the table lives in the program's zeroed data, as nothing may be
// allocated on the way through malloc.
constexpr std::size_t kRecordedSlots = std::size_t{1} << 18;
RecordedBlock recordedBlocks[kRecordedSlots];
std::atomic<RecordingPhase> recordingPhase{RecordingPhase::kOff};
std::atomic_flag recordingTableBusy = ATOMIC_FLAG_INIT;
pthread_t recordingThread;
std::uint32_t nextRecordedOrder = 0;
bool recordingOverflowed = false;

// Spins without allocating. It is not recursive, so nothing under it may reach malloc or free.
class RecordingTableLock {
public:
    RecordingTableLock()
    {
        while (recordingTableBusy.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~RecordingTableLock() { recordingTableBusy.clear(std::memory_order_release); }
};

// The slot of that address, or the empty slot where it would go; null when the table is full.
RecordedBlock* RecordedSlotOf(const void* address)
{
    const auto key = reinterpret_cast<std::uintptr_t>(address);
    // Drops the low four bits, zero in 16-byte aligned blocks, then scatters neighbours: 0x10
    // starts at slot 162837, 0x20 at 63530.
    std::size_t index = (key >> 4) * 0x9E3779B97F4A7C15ull % kRecordedSlots;
    for (std::size_t probe = 0; probe < kRecordedSlots; ++probe, index = (index + 1) % kRecordedSlots)
        if (recordedBlocks[index].address == address || recordedBlocks[index].address == nullptr)
            return &recordedBlocks[index];
    return nullptr;
}

void RecordMade(const void* address, std::size_t size)
{
    if (address == nullptr || recordingPhase.load(std::memory_order_relaxed) != RecordingPhase::kRecording ||
        !pthread_equal(pthread_self(), recordingThread))
        return;
    const RecordingTableLock lock;
    RecordedBlock* block = RecordedSlotOf(address);
    if (block == nullptr) {
        recordingOverflowed = true;
        return;
    }
    *block = {address, size, nextRecordedOrder++, true, false};
}

void RecordFreed(const void* address)
{
    // Has no thread test, as another thread may free a recorded block.
    if (address == nullptr || recordingPhase.load(std::memory_order_relaxed) == RecordingPhase::kOff)
        return;
    const RecordingTableLock lock;
    RecordedBlock* block = RecordedSlotOf(address);
    if (block != nullptr && block->address == address)
        block->held = false;
}

} // namespace

extern "C" void* malloc(std::size_t size)
{
    void* block = __libc_malloc(size);
    RecordMade(block, size);
    return block;
}

extern "C" void* calloc(std::size_t count, std::size_t size)
{
    void* block = __libc_calloc(count, size);
    // The product cannot have overflowed for a block that exists: calloc returns null then, and
    // RecordMade ignores null.
    RecordMade(block, count * size);
    return block;
}

extern "C" void* realloc(void* block, std::size_t size)
{
    // Noted first, because a block resized in place keeps its address and RecordMade must have the
    // last word.
    RecordFreed(block);
    void* moved = __libc_realloc(block, size);
    RecordMade(moved, size);
    return moved;
}

extern "C" void free(void* block)
{
    // Noted before the release, after which the address may be handed out again.
    RecordFreed(block);
    __libc_free(block);
}

namespace scene_test {

HeapRecording::HeapRecording()
{
    const RecordingTableLock lock;
    for (RecordedBlock& block : recordedBlocks)
        block = {};
    nextRecordedOrder = 0;
    recordingOverflowed = false;
    recordingThread = pthread_self();
    recordingPhase = RecordingPhase::kRecording;
}

HeapRecording::~HeapRecording()
{
    recordingPhase = RecordingPhase::kOff;
}

void HeapRecording::Watch()
{
    const RecordingTableLock lock;
    for (RecordedBlock& block : recordedBlocks)
        block.watched = block.held;
    recordingPhase = RecordingPhase::kWatching;
}

// With blocks 0 to 4 watched and 1 and 3 freed, gives the sizes of 2 and 4; block 0 is older than
// the first freed. Empty when none was freed.
std::vector<std::size_t> HeapRecording::HeldAmongFreed()
{
    // Switched off first, as the vector below allocates and frees too.
    recordingPhase = RecordingPhase::kOff;
    std::uint32_t firstFreed = std::numeric_limits<std::uint32_t>::max();
    for (const RecordedBlock& block : recordedBlocks)
        if (block.watched && !block.held && block.order < firstFreed)
            firstFreed = block.order;
    std::vector<std::size_t> sizes;
    for (const RecordedBlock& block : recordedBlocks)
        if (block.watched && block.held && block.order > firstFreed)
            sizes.push_back(block.size);
    return sizes;
}

bool HeapRecording::Overflowed() const
{
    return recordingOverflowed;
}

} // namespace scene_test

#endif
