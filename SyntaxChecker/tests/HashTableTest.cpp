/*
 * Checks a hash table of integer ids that lives in one block of memory supplied by the caller. The
 * tests store and look up ids in a table of seven slots, small enough to force collisions and to
 * fill it, and check the distinct negative status of each refusal.
 */
#include "SyntaxChecker/hash.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq7 {
namespace {

class SmallTable {
public:
    // Backed by 32-bit words to keep the block aligned; seven slots need 7 * 12 + 16 = 100 bytes,
    // or 25 words.
    explicit SmallTable(int32_t slots)
        : m_memory(static_cast<size_t>(hash_table_size(slots)) / 4)
    {
        hash_init(table(), hash_table_size(slots), slots);
    }
    HASH_TABLE* table() { return reinterpret_cast<HASH_TABLE*>(m_memory.data()); }

private:
    std::vector<int32_t> m_memory;
};

TEST(HashTable, SizeIsTwelveBytesASlotAndSixteenMore)
{
    EXPECT_EQ(hash_table_size(5003), 60052);
    EXPECT_EQ(hash_table_size(7), 100);
}

TEST(HashTable, CollidingIdGoesOneStepOn)
{
    SmallTable small(7);
    HASH_TABLE* table = small.table();
    EXPECT_EQ(hash_store_id(table, 2, 20), 0);
    // 2 and 16 leave the same remainder by 7, so both want slot 1; the second moves on by 3 to
    // slot 4.
    EXPECT_EQ(hash_store_id(table, 16, 160), 0);
    int32_t probes = -1;
    EXPECT_EQ(hash_get_coll(table, &probes), 1);
    EXPECT_EQ(probes, 1);
    // The slots follow directly after the table header in the same block.
    const HASH_SLOT* slots = reinterpret_cast<const HASH_SLOT*>(table + 1);
    EXPECT_EQ(slots[1].id, 2);
    EXPECT_EQ(slots[4].id, 16);
    int32_t value = 0;
    EXPECT_EQ(hash_restore_id(table, 16, &value), 0);
    EXPECT_EQ(value, 160);
}

TEST(HashTable, SecondStoreKeepsTheFirstValue)
{
    SmallTable small(7);
    EXPECT_EQ(hash_store_id(small.table(), 9, 1), 0);
    // A repeated id is refused with -2 and the stored value stays.
    EXPECT_EQ(hash_store_id(small.table(), 9, 2), -2);
    int32_t value = 0;
    hash_restore_id(small.table(), 9, &value);
    EXPECT_EQ(value, 1);
}

TEST(HashTable, FullTableRefusesTheNextIdAndStillFindsTheOthers)
{
    SmallTable small(7);
    // The ids 0 to 60 in tens have seven different remainders by 7, and together they use every
    // slot.
    for (int32_t id = 0; id < 7; ++id)
        ASSERT_EQ(hash_store_id(small.table(), id * 10, id), 0) << id;
    EXPECT_EQ(hash_store_id(small.table(), 1000, 1), -1);
    for (int32_t id = 0; id < 7; ++id) {
        int32_t value = -1;
        EXPECT_EQ(hash_restore_id(small.table(), id * 10, &value), 0);
        EXPECT_EQ(value, id);
    }
}

TEST(HashTable, MissingIdLeavesTheValueUntouched)
{
    SmallTable small(7);
    int32_t value = 77;
    EXPECT_EQ(hash_restore_id(small.table(), 5, &value), -3);
    EXPECT_EQ(value, 77);
}

TEST(HashTable, NegativeIdsStayInsideTheTable)
{
    SmallTable small(7);
    // A remainder in C++ takes the sign of the id (-16 % 7 is -2), so it cannot serve as a slot
    // number unchanged. The last id is the smallest int32_t, whose negation would overflow.
    for (int32_t id : {-1, -2, -16, -2147483647 - 1})
        EXPECT_EQ(hash_store_id(small.table(), id, id), 0) << id;
    int32_t value = 0;
    EXPECT_EQ(hash_restore_id(small.table(), -16, &value), 0);
    EXPECT_EQ(value, -16);
}

} // namespace
} // namespace vq7
