/*
 * Maps integer ids to integer values in one block supplied by the caller, with a header in front
 * of the slots. Storing and restoring both go through hash_search, which probes with double
 * hashing and leaves its probe count in the table. hash_init must run before the other calls that
 * take a table.
 */
#include "SyntaxChecker/hash.h"

#include "SyntaxChecker/os.h"

#include <string>

namespace vq7 {

namespace {

constexpr int kLookup = 0;
constexpr int kInsert = 1;
constexpr int32_t kNotFound = -1;

HASH_SLOT* hash_slots(HASH_TABLE* table)
{
    return reinterpret_cast<HASH_SLOT*>(reinterpret_cast<char*>(table) + table->firstSlotOffset);
}

// The mode doubles as a threshold: a slot in state 1 is occupied to a lookup, which probes past
// it, but free to an insert.
bool hash_occupied(const HASH_SLOT& slot, int mode)
{
    return slot.state > mode;
}

// The slot that holds the id (lookup) or a free slot for it (insert); kNotFound when the probes run out.
int32_t hash_search(HASH_TABLE* table, int32_t id, int mode)
{
    HASH_SLOT* slots = hash_slots(table);
    const int32_t n = table->slots;
    const int32_t word = id >> 1;
    table->probes = 0;
    int32_t i = hash_modulo(word, n);
    if (!hash_occupied(slots[i], mode))
        return mode == kInsert ? i : kNotFound;
    if (slots[i].id == id)
        return mode == kLookup ? i : kNotFound;
    // The step lies between 1 and n - 2 for n above 2, so one subtraction wraps the index. With n
    // = 7 and id 6, the word is 3 and the slots tried are 3, 6, 2 and so on.
    const int32_t stepBase = n > 2 ? n - 2 : 1;
    int32_t step = hash_modulo(word, stepBase);
    if (step == 0)
        step = stepBase;
    for (int32_t probe = 0; probe < n; ++probe) {
        ++table->probes;
        i += step;
        if (i >= n)
            i -= n;
        if (!hash_occupied(slots[i], mode))
            return mode == kInsert ? i : kNotFound;
        if (slots[i].id == id)
            return mode == kLookup ? i : kNotFound;
    }
    return kNotFound;
}

} // namespace

int32_t hash_modulo(int32_t value, int32_t divisor)
{
    // The remainder takes the sign of the value: -3 by 7 gives -3, corrected to 4.
    const int32_t remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

const char* hash_version()
{
    static const std::string line = os_version_line("hash", "1.6");
    return line.c_str();
}

int32_t hash_table_size(int32_t slots)
{
    return 12 * slots + 16;
}

int hash_init(HASH_TABLE* table, int32_t sizeBytes, int32_t slots)
{
    table->slots = slots;
    table->probes = 0;
    table->sizeBytes = sizeBytes;
    table->firstSlotOffset = sizeof(HASH_TABLE);
    HASH_SLOT* slot = hash_slots(table);
    for (int32_t i = 0; i < slots; ++i)
        slot[i] = HASH_SLOT{0, -1, HASH_STATE_EMPTY};
    return 0;
}

int hash_store_id(HASH_TABLE* table, int32_t id, int32_t value)
{
    // Looked up first, because the insert search stops at the first free slot and could miss the
    // id further on.
    if (hash_search(table, id, kLookup) != kNotFound)
        return -2;
    const int32_t i = hash_search(table, id, kInsert);
    if (i == kNotFound)
        return -1;
    hash_slots(table)[i] = HASH_SLOT{id, value, HASH_STATE_USED};
    return 0;
}

int hash_restore_id(HASH_TABLE* table, int32_t id, int32_t* value)
{
    const int32_t i = hash_search(table, id, kLookup);
    if (i == kNotFound)
        return -3;
    *value = hash_slots(table)[i].value;
    return 0;
}

int hash_get_coll(const HASH_TABLE* table, int32_t* probes)
{
    *probes = table->probes;
    return table->probes;
}

} // namespace vq7
