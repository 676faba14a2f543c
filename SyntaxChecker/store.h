#pragma once

#include "SyntaxChecker/vq7export.h"

#include <cstdint>

// Indexed storage areas: variable-sized entries in a caller-supplied block, found by a small index instead of an
// address. Every position inside an area is an offset from its start, so the area works wherever it is mapped.

namespace vq7 {

struct STORE_ENTRY {
    int16_t used;
    int32_t size;
    int32_t offset;
};

struct STORE_AREA {
    int16_t entries; // one more than the indices: the last entry is never an index
    int16_t blocks;  // entries that describe a used or a free block
    int32_t dataSize;
    int32_t dataOffset;
    int32_t inUse;
};

VQ7_EXPORT const char* store_version();
VQ7_EXPORT int32_t store_sizes(int32_t indices, int32_t dataSize);
VQ7_EXPORT int32_t store_inits(STORE_AREA* area, int32_t indices, int32_t dataSize);
VQ7_EXPORT int16_t store_puts(STORE_AREA* area, const void* data, int32_t size);
VQ7_EXPORT void* store_gets(STORE_AREA* area, int16_t index);
VQ7_EXPORT int store_dels(STORE_AREA* area, int16_t index);
VQ7_EXPORT int32_t store_mem_chk(const STORE_AREA* area);
VQ7_EXPORT int32_t store_mem_calc(const STORE_AREA* area, int32_t furtherEntries);

} // namespace vq7
