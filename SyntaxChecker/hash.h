#pragma once

#include "SyntaxChecker/vq7export.h"

#include <cstdint>

// A fixed table from 32-bit ids to 32-bit values in caller-supplied memory: open addressing with double hashing,
// no pointers, so that the table can sit in a shared block and be copied.

namespace vq7 {

struct HASH_SLOT {
    int32_t id;
    int32_t value;
    int32_t state;
};

// The slots follow the header; their place is kept as an offset so the table works wherever it is mapped.
struct HASH_TABLE {
    int32_t slots;
    int32_t probes;
    int32_t sizeBytes;
    uint32_t firstSlotOffset;
};

constexpr int32_t HASH_STATE_EMPTY = 0;
constexpr int32_t HASH_STATE_USED = 2;

// A remainder that is never negative, so that any id or word, negative ones included (a name whose last character
// lies above 127 gives a negative word), lands inside a table of divisor slots.
int32_t hash_modulo(int32_t value, int32_t divisor);

VQ7_EXPORT const char* hash_version();
VQ7_EXPORT int32_t hash_table_size(int32_t slots);
VQ7_EXPORT int hash_init(HASH_TABLE* table, int32_t sizeBytes, int32_t slots);
VQ7_EXPORT int hash_store_id(HASH_TABLE* table, int32_t id, int32_t value);
VQ7_EXPORT int hash_restore_id(HASH_TABLE* table, int32_t id, int32_t* value);
VQ7_EXPORT int hash_get_coll(const HASH_TABLE* table, int32_t* probes);

} // namespace vq7
