/*
 * Keeps variable-sized entries in one caller-supplied block and hands out small indices for them.
 * The block holds a header, a table of entries and a data part, which store_inits must lay out
 * before the other calls. store_puts takes the first free block that fits, splits it when the rest
 * is worth keeping, and falls back on store_compact, which closes the gaps between used blocks. An
 * entry is either used, a free block (unused, with a size) or a spare (unused, size 0), and inUse
 * has to equal the summed sizes of the used entries. Nothing here locks, so callers sharing an
 * area must serialise their calls.
 */
#include "SyntaxChecker/store.h"

#include "SyntaxChecker/elog.h"
#include "SyntaxChecker/os.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace vq7 {

static_assert(sizeof(STORE_AREA) == 16 && sizeof(STORE_ENTRY) == 12, "an area of n indices takes 12 n + 28 bytes");

namespace {

// A remainder smaller than this stays with the block it was split from.
constexpr int32_t kSmallestRemainder = 16;

// Bytes an entry costs in the data part beyond its own size, for store_mem_calc.
constexpr int32_t kEntryOverhead = 16;

constexpr int16_t kNone = -1;

STORE_ENTRY* store_entries(STORE_AREA* area)
{
    return reinterpret_cast<STORE_ENTRY*>(area + 1);
}

char* store_data_at(STORE_AREA* area, int32_t offset)
{
    return reinterpret_cast<char*>(area) + offset;
}

int16_t store_indices(const STORE_AREA* area)
{
    return static_cast<int16_t>(area->entries - 1);
}

bool store_is_free_block(const STORE_ENTRY& entry)
{
    return entry.used == 0 && entry.size > 0;
}

bool store_is_spare(const STORE_ENTRY& entry)
{
    return entry.used == 0 && entry.size == 0;
}

// The result is the lowest free block or spare; as everything below it is used, store_puts starts
// its later searches there.
int16_t store_first_unused(STORE_AREA* area)
{
    for (int16_t i = 0; i < store_indices(area); ++i) {
        if (store_entries(area)[i].used == 0)
            return i;
    }
    return kNone;
}

// First fit in table order, which says nothing about position in the data part or about the
// closest size.
int16_t store_first_free_block(STORE_AREA* area, int16_t from, int32_t size)
{
    for (int16_t i = from; i < store_indices(area); ++i) {
        const STORE_ENTRY& entry = store_entries(area)[i];
        if (store_is_free_block(entry) && entry.size >= size)
            return i;
    }
    return kNone;
}

int16_t store_first_spare(STORE_AREA* area, int16_t from)
{
    for (int16_t i = from; i < store_indices(area); ++i) {
        if (store_is_spare(store_entries(area)[i]))
            return i;
    }
    return kNone;
}

// Packs the used blocks from the lowest free block on and makes that entry the one free block after them.
int16_t store_compact(STORE_AREA* area)
{
    STORE_ENTRY* entries = store_entries(area);
    int16_t lowestFree = kNone;
    for (int16_t i = 0; i < store_indices(area); ++i) {
        if (store_is_free_block(entries[i]) && (lowestFree == kNone || entries[i].offset < entries[lowestFree].offset))
            lowestFree = i;
    }
    if (lowestFree == kNone) {
        elog_writef("store", __LINE__, "Compress failed");
        return kNone;
    }
    std::vector<int16_t> moving;
    int16_t usedEntries = 0;
    for (int16_t i = 0; i < store_indices(area); ++i) {
        if (entries[i].used == 0)
            continue;
        ++usedEntries;
        if (entries[i].offset > entries[lowestFree].offset)
            moving.push_back(i);
    }
    // Ascending offsets matter: each block moves down into space already vacated, never over one
    // still waiting to move.
    std::sort(moving.begin(), moving.end(),
              [entries](int16_t a, int16_t b) { return entries[a].offset < entries[b].offset; });
    int32_t packedEnd = entries[lowestFree].offset;
    for (int16_t i : moving) {
        // A block may move by less than its own length, so source and target can overlap.
        memmove(store_data_at(area, packedEnd), store_data_at(area, entries[i].offset),
                static_cast<size_t>(entries[i].size));
        // Indices survive the move, but an address obtained earlier from store_gets may now point
        // at other data.
        entries[i].offset = packedEnd;
        packedEnd += entries[i].size;
    }
    // Every free block becomes a spare first; the lowest one then gets the whole free space back
    // as a single block.
    for (int16_t i = 0; i < store_indices(area); ++i) {
        if (store_is_free_block(entries[i]))
            entries[i].size = 0;
    }
    entries[lowestFree].size = area->dataSize - area->inUse;
    entries[lowestFree].offset = packedEnd;
    area->blocks = static_cast<int16_t>(1 + usedEntries);
    return lowestFree;
}

} // namespace

const char* store_version()
{
    static const std::string line = os_version_line("store", "1.15");
    return line.c_str();
}

// For 10 indices and 100 data bytes: 120 + 28 + 100 = 248, with the data part starting at offset
// 148.
int32_t store_sizes(int32_t indices, int32_t dataSize)
{
    return 12 * indices + 28 + dataSize;
}

int32_t store_inits(STORE_AREA* area, int32_t indices, int32_t dataSize)
{
    area->entries = static_cast<int16_t>(indices + 1);
    area->blocks = 1;
    area->dataSize = dataSize;
    area->dataOffset = store_sizes(indices, 0);
    area->inUse = 0;
    STORE_ENTRY* entries = store_entries(area);
    for (int32_t i = 0; i <= indices; ++i)
        entries[i] = STORE_ENTRY{0, 0, 0};
    // The whole data part starts as one free block in entry 0; the other entries are spares.
    entries[0] = STORE_ENTRY{0, dataSize, area->dataOffset};
    return store_sizes(indices, dataSize);
}

int16_t store_puts(STORE_AREA* area, const void* data, int32_t size)
{
    if (size <= 0)
        return kNone;
    // Sizes are rounded up to even, so 5 bytes take 6.
    int32_t taken = (size + 1) / 2 * 2;
    const int16_t firstUnused = store_first_unused(area);
    if (firstUnused == kNone) {
        elog_writef("store", __LINE__, "No more index in storage area");
        return kNone;
    }
    // This counts free space however scattered it is; if it suffices, compaction can join it into
    // one block that fits.
    if (store_mem_chk(area) < taken)
        return kNone;
    STORE_ENTRY* entries = store_entries(area);
    int16_t index = store_first_free_block(area, firstUnused, taken);
    // Splitting needs a spare entry. With none left, compaction is tried first, because merging
    // several free blocks turns all but one of them into spares.
    const bool noSpareLeft = area->blocks == store_indices(area);
    if (index == kNone || (noSpareLeft && entries[index].size > taken + kSmallestRemainder))
        index = store_compact(area);
    if (index == kNone)
        return kNone;
    STORE_ENTRY& entry = entries[index];
    entry.used = 1;
    int32_t remainder = 0;
    // With taken = 10, a block of 24 is handed out whole, while one of 26 is split and leaves 16.
    if (entry.size < taken + kSmallestRemainder)
        taken = entry.size;
    else
        remainder = entry.size - taken;
    entry.size = taken;
    memcpy(store_data_at(area, entry.offset), data, static_cast<size_t>(size));
    area->inUse += taken;
    if (remainder > 0) {
        const int16_t spare = store_first_spare(area, firstUnused);
        if (spare != kNone) {
            entries[spare] = STORE_ENTRY{0, remainder, entry.offset + taken};
            ++area->blocks;
        } else {
            // Without a spare to describe the rest, the entry keeps it, and inUse must grow by the
            // same amount.
            entry.size += remainder;
            area->inUse += remainder;
        }
    }
    return index;
}

void* store_gets(STORE_AREA* area, int16_t index)
{
    if (index < 0 || index >= store_indices(area) || store_entries(area)[index].used == 0)
        return nullptr;
    return store_data_at(area, store_entries(area)[index].offset);
}

// The entry keeps its size and offset and so becomes a free block; neighbouring free blocks are
// joined only by store_compact.
int store_dels(STORE_AREA* area, int16_t index)
{
    if (index < 0 || index >= store_indices(area) || store_entries(area)[index].used == 0)
        return -1;
    STORE_ENTRY& entry = store_entries(area)[index];
    entry.used = 0;
    area->inUse -= entry.size;
    return 0;
}

int32_t store_mem_chk(const STORE_AREA* area)
{
    return area->dataSize - area->inUse;
}

int32_t store_mem_calc(const STORE_AREA* area, int32_t furtherEntries)
{
    return store_mem_chk(area) - kEntryOverhead * furtherEntries;
}

} // namespace vq7
