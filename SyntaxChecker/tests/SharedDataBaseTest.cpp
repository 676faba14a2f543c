/*
 * Lays out a block of memory with sdb_init, creates named data bases in it with sdb_new, opens
 * them with sdb_open, and then creates, writes and reads variables by data base number and
 * variable number. The calls after sdb_init take no block, so the module keeps the current one as
 * process-wide state, and a test lays out its own block first. Refusals come back as status codes,
 * and several tests also check what a refused call leaves in place.
 */
#include "Platform/Testing/BuildFolders.h"
#include "SyntaxChecker/sdb.h"
#include "SyntaxChecker/tests/TestTask.h"
#include "SyntaxChecker/tx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vq7 {
namespace {

using testing_support::captured_stdout;

constexpr int32_t kCheckOwner = 4711;

// A block for the data bases, laid out as the syntax check lays it out unless told otherwise.
class SharedBlock {
public:
    explicit SharedBlock(int32_t databases = 1, int32_t blockSize = 300000)
        : m_memory(static_cast<size_t>(blockSize) / 4)
        , m_size(blockSize)
    {
        EXPECT_EQ(sdb_init(0, m_memory.data(), blockSize, databases), 0);
    }
    void* block() { return m_memory.data(); }
    int32_t size() const { return m_size; }

private:
    // Sized once and not resized, because the module works inside this memory and its records are
    // addresses into it. The object must outlive the sdb calls of its test.
    std::vector<int32_t> m_memory;
    int32_t m_size;
};

// The data base that a syntax check opens.
int open_check_database()
{
    // These arguments give a variable table of 229 slots, a number on which the tests for high
    // characters and for a full table depend.
    const int created = sdb_new("PGMTT", kCheckOwner, 100, 20);
    EXPECT_EQ(created, 0);
    EXPECT_EQ(sdb_open(nullptr, kCheckOwner), created);
    return created;
}

TEST(SharedDataBase, CheckDataBaseIsCreatedAndOpenedByOwner)
{
    SharedBlock shared;
    EXPECT_EQ(sdb_open("PGMTT", kCheckOwner), SDB_NONE_OPENED);
    EXPECT_EQ(open_check_database(), 0);
    EXPECT_EQ(sdb_database(0)->slots, 229);
    EXPECT_EQ(sdb_database(0)->openCount, 1);
    EXPECT_STREQ(sdb_database(0)->name, "PGMTT");
    EXPECT_EQ(sdb_database(0)->semaphoreId, 3401);
    // A given name decides over the owner: the data base belongs to another number than -5, yet
    // the open succeeds and raises the count from 1 to 2.
    EXPECT_EQ(sdb_open("PGMTT", -5), 0);
    EXPECT_EQ(sdb_database(0)->openCount, 2);
}

// The one place in the block is taken, so the statuses also show the order of the checks: a bad
// name or a taken owner is reported ahead of SDB_NO_VACANCY. PGMTT counts as bad because it exists
// already, and the letters A to U make 21 characters, one more than a name may have.
TEST(SharedDataBase, CreationRefusals)
{
    SharedBlock shared;
    open_check_database();
    const struct {
        const char* name;
        int32_t owner;
        int status;
    } cases[] = {{"PGMTT", 99, SDB_BAD_NAME},
                 {"OTHER", kCheckOwner, SDB_OWNER_TAKEN},
                 {"OTHER", 99, SDB_NO_VACANCY},
                 {"", 99, SDB_BAD_NAME},
                 {"ABCDEFGHIJKLMNOPQRSTU", 99, SDB_BAD_NAME},
                 {"OTHER", -1, SDB_OWNER_TAKEN}};
    for (const auto& c : cases)
        EXPECT_EQ(sdb_new(c.name, c.owner, 10, 4), c.status) << c.name << " " << c.owner;
}

TEST(SharedDataBase, BlockTooSmallForItsDataBasesIsRefused)
{
    std::vector<int32_t> memory(8);
    EXPECT_EQ(sdb_init(0, memory.data(), 32, 2), SDB_NO_DATABASE);
    EXPECT_EQ(sdb_new("PGMTT", kCheckOwner, 100, 20), SDB_NO_VACANCY);
    EXPECT_EQ(sdb_open(nullptr, kCheckOwner), SDB_NONE_OPENED);
}

TEST(SharedDataBase, NameOfTwentyCharactersIsStoredWhole)
{
    SharedBlock shared(2);
    const char* twenty = "ABCDEFGHIJKLMNOPQRST";
    int refused = 0;
    // With 4 as its last argument the creation is refused and a message goes to standard output,
    // hence the capture. The same name then succeeds with 20 and gets number 0, so the refusal
    // used up neither name nor place.
    const std::string out = captured_stdout([&] { refused = sdb_new(twenty, 1, 10, 4); });
    EXPECT_EQ(refused, SDB_NO_VACANCY);
    EXPECT_NE(out.find(" to small memory allocated 460\n"), std::string::npos) << out;
    const int created = sdb_new(twenty, 1, 10, 20);
    ASSERT_EQ(created, 0);
    EXPECT_STREQ(sdb_database(created)->name, twenty);
    EXPECT_EQ(sdb_open(twenty, 0), created);
    int32_t perid = -1;
    const int32_t value = 5;
    EXPECT_EQ(sdb_variable_create(created, twenty, &value, 4, &perid), 0);
    EXPECT_EQ(sdb_variable_create(created, "ABCDEFGHIJKLMNOPQRSTU", &value, 4, &perid), SDB_BAD_NAME);
    EXPECT_EQ(sdb_variable_create(1, "counter", &value, 4, &perid), SDB_NO_DATABASE);
}

// The alignment follows from the record type deduced from the pointer. Null would count as
// aligned, so the caller first asserts that the data base exists.
template <typename Record>
bool aligned(const Record* record)
{
    return reinterpret_cast<uintptr_t>(record) % alignof(Record) == 0;
}

// A data base record holds a semaphore handle and a variable table 32-bit words, whatever sizes came before them.
TEST(SharedDataBase, RecordsAndVariableTablesAreAligned)
{
    for (int32_t databases : {1, 2, 3}) {
        SharedBlock shared(databases, 300002);
        for (int i = 0; i < databases; ++i) {
            SCOPED_TRACE("data base " + std::to_string(i) + " of " + std::to_string(databases));
            const std::string name = "DB" + std::to_string(i);
            ASSERT_EQ(sdb_new(name.c_str(), i, 5 + i, 21 + i), i);
            EXPECT_TRUE(aligned(sdb_database(i)));
            EXPECT_TRUE(aligned(sdb_variable(i, 0)));
        }
    }
}

TEST(SharedDataBase, VariablesAreWrittenAndReadByOffset)
{
    SharedBlock shared;
    const int sdbid = open_check_database();
    const char initial[10] = "abcdefghi";
    int32_t perid = -1;
    ASSERT_EQ(sdb_variable_create(sdbid, "reg1", initial, 10, &perid), 0);
    EXPECT_EQ(sdb_variable_create(sdbid, "reg1", initial, 10, &perid), SDB_NAME_EXISTS);
    // The value has 10 bytes, nine letters and the terminating zero. Offset 8 plus 4 ends at 12
    // and is refused; offset 8 plus 2 ends exactly at 10 and is accepted.
    EXPECT_EQ(sdb_variable_offset_write(sdbid, perid, "WXYZ", 8, 4), SDB_BEYOND_VALUE);
    EXPECT_EQ(sdb_variable_offset_write(sdbid, perid, "WX", 8, 2), 0);
    char buffer[100] = {};
    // From offset 0 a length beyond the value is accepted, whereas 7 bytes from offset 4, ending
    // at 11, are refused below.
    EXPECT_EQ(sdb_variable_offset_read(sdbid, perid, buffer, 0, 100), 0);
    EXPECT_EQ(std::string(buffer, 10), std::string("abcdefghWX", 10));
    EXPECT_EQ(sdb_variable_offset_read(sdbid, perid, buffer, 4, 7), SDB_BEYOND_VALUE);
    // An end past the integer limit must not wrap around into a range that passes.
    EXPECT_EQ(sdb_variable_offset_write(sdbid, perid, "WX", INT32_MAX - 1, 2), SDB_BEYOND_VALUE);
    EXPECT_EQ(sdb_variable_offset_read(sdbid, perid, buffer, INT32_MAX - 1, 2), SDB_BEYOND_VALUE);
    char whole[10] = {};
    EXPECT_EQ(sdb_variable_read(sdbid, perid, whole), 0);
    EXPECT_EQ(std::string(whole, 10), std::string("abcdefghWX", 10));
    EXPECT_EQ(sdb_variable_read(sdbid, perid + 1, whole), SDB_NO_VARIABLE);
    EXPECT_EQ(sdb_variable_read(5, perid, whole), SDB_NO_DATABASE);
}

TEST(SharedDataBase, WriteStampTellsChangesOnce)
{
    SharedBlock shared;
    const int sdbid = open_check_database();
    const int32_t value = 1;
    int32_t perid = -1;
    ASSERT_EQ(sdb_variable_create(sdbid, "counter", &value, 4, &perid), 0);
    // The caller keeps the stamp and sdb_variable_changed brings it up to date, so a write is
    // reported once per stamp. A stamp of 0 is older than the creation, which makes the first
    // answer 1.
    int32_t stamp = 0;
    EXPECT_EQ(sdb_variable_changed(sdbid, perid, &stamp), 1);
    EXPECT_EQ(sdb_variable_changed(sdbid, perid, &stamp), 0);
    const int32_t next = 2;
    EXPECT_EQ(sdb_variable_write(sdbid, perid, &next), 0);
    EXPECT_EQ(sdb_variable_changed(sdbid, perid, &stamp), 1);
    EXPECT_EQ(sdb_variable_changed(sdbid, perid, &stamp), 0);
    EXPECT_EQ(sdb_variable(sdbid, perid)->unwritten, 0);
    // Without a stamp to compare, and likewise for a data base that does not exist, the answer is
    // 1, so 1 does not prove that the variable can be read.
    EXPECT_EQ(sdb_variable_changed(sdbid, perid, nullptr), 1);
    EXPECT_EQ(sdb_variable_changed(3, perid, &stamp), 1);
}

TEST(SharedDataBase, DeclaringAgainChecksTypeAndDeclarationFlag)
{
    SharedBlock shared;
    const int sdbid = open_check_database();
    const float value = 0;
    int32_t first = -1;
    int32_t second = -1;
    ASSERT_EQ(sdb_variable_new(sdbid, "speed", "speeddata", -1, 0, 1, &value, 4, &first), 0);
    EXPECT_EQ(sdb_variable_new(sdbid, "speed", "SPEEDDATA", -1, 0, 1, &value, 4, &second), 0);
    EXPECT_EQ(second, first);
    EXPECT_EQ(sdb_variable(sdbid, first)->refCount, 2);
    EXPECT_EQ(sdb_variable_new(sdbid, "speed", "zonedata", -1, 0, 1, &value, 4, &second), SDB_OTHER_TYPE);
    EXPECT_EQ(sdb_variable_new(sdbid, "speed", "speeddata", -1, 0, 0, &value, 4, &second),
              SDB_OTHER_DECLARATION);
    int32_t hidden = -1;
    // A named type is entered as a variable of its own, under the type name with _HT in front.
    EXPECT_EQ(sdb_variable_find(sdbid, "_HTspeeddata", &hidden), 0);
    int32_t untyped = -1;
    ASSERT_EQ(sdb_variable_create(sdbid, "plain", &value, 4, &untyped), 0);
    EXPECT_EQ(sdb_variable_new(sdbid, "plain", "speeddata", -1, 0, 1, &value, 4, &second), SDB_OTHER_TYPE);
}

TEST(SharedDataBase, TypeNamedByTheTextDatabaseMatchesTheHiddenTypeOfTheSameName)
{
    std::vector<int32_t> texts(200000 / 4);
    tx_init(0, texts.data(), 200000, 2, 5003);
    // The texts are loaded before the first declaration because that one passes no type name, just
    // the numbers 1 and 20, which the text data base resolves to a name.
    ASSERT_EQ(tx_load((::testing_support::BuildFolders::programFolder() + "/pgmbtn.eng").c_str(), 0), 0);
    SharedBlock shared;
    const int sdbid = open_check_database();
    const float value = 0;
    int32_t first = -1;
    int32_t second = -1;
    ASSERT_EQ(sdb_variable_new(sdbid, "counter", nullptr, 1, 20, 0, &value, 4, &first), 0);
    EXPECT_EQ(sdb_variable_new(sdbid, "counter", "NUM", -1, 0, 0, &value, 4, &second), 0);
    EXPECT_EQ(second, first);
    EXPECT_EQ(sdb_variable_new(sdbid, "counter", nullptr, 2, 20, 0, &value, 4, &second), SDB_OTHER_TYPE);
}

TEST(SharedDataBase, LastReferenceDroppedFreesTheName)
{
    SharedBlock shared;
    const int sdbid = open_check_database();
    const int32_t value = 7;
    int32_t perid = -1;
    ASSERT_EQ(sdb_variable_new(sdbid, "once", "mytype", -1, 0, 0, &value, 4, &perid), 0);
    const int32_t before = sdb_database(sdbid)->variables;
    EXPECT_EQ(sdb_variable_unref(sdbid, perid), 0);
    // No other variable uses the type, so its hidden entry goes together with the variable and the
    // count falls by 2.
    EXPECT_EQ(sdb_database(sdbid)->variables, before - 2);
    int32_t again = -1;
    EXPECT_EQ(sdb_variable_find(sdbid, "once", &again), SDB_NO_VARIABLE);
    EXPECT_EQ(sdb_variable_find(sdbid, "_HTmytype", &again), SDB_NO_VARIABLE);
    EXPECT_EQ(sdb_variable_create(sdbid, "once", &value, 4, &again), 0);
    // The new variable may have landed in the slot just freed. Then perid is in use again and -1
    // is passed instead, so that the call names no variable in either case.
    EXPECT_EQ(sdb_variable_unref(sdbid, perid == again ? -1 : perid), SDB_NO_VARIABLE);
}

// Where char is signed, the byte 0xE4 is -28, and a slot computed from it directly could be
// negative. The slot must lie from 0 to 228, and the lookup must arrive at the same one.
TEST(SharedDataBase, NamesWithHighCharactersStayInsideTheTable)
{
    SharedBlock shared;
    const int sdbid = open_check_database();
    const int32_t value = 3;
    for (const char* name : {"v\xe4", "\xff\xff\xff\xff", "x\xc5\xd6\xe9"}) {
        int32_t perid = -1;
        ASSERT_EQ(sdb_variable_create(sdbid, name, &value, 4, &perid), 0) << name;
        EXPECT_GE(perid, 0);
        EXPECT_LT(perid, 229);
        int32_t found = -1;
        EXPECT_EQ(sdb_variable_find(sdbid, name, &found), 0);
        EXPECT_EQ(found, perid);
    }
}

TEST(SharedDataBase, TableIsFullOneSlotBeforeItsEnd)
{
    SharedBlock shared;
    const int sdbid = open_check_database();
    const int32_t value = 0;
    int32_t perid = -1;
    // Of the 229 slots 228 can be filled; the next name is refused although one slot is still
    // empty.
    for (int i = 0; i < 228; ++i)
        ASSERT_EQ(sdb_variable_create(sdbid, ("v" + std::to_string(i)).c_str(), &value, 4, &perid), 0) << i;
    EXPECT_EQ(sdb_variable_create(sdbid, "onemore", &value, 4, &perid), SDB_TABLE_FULL);
}

TEST(SharedDataBase, AttachAfterAUserDiedHoldingADataBaseEmptiesDataBaseZero)
{
    SharedBlock shared;
    const int sdbid = open_check_database();
    const int32_t value = 1;
    int32_t perid = -1;
    ASSERT_EQ(sdb_variable_create(sdbid, "kept", &value, 4, &perid), 0);

    std::vector<int32_t> clean(static_cast<size_t>(shared.size()) / 4);
    memcpy(clean.data(), shared.block(), clean.size() * 4);
    // A size that differs from the one the block was laid out with is refused, and the module goes
    // on using the block it had.
    EXPECT_EQ(sdb_attach(clean.data(), shared.size() + 4), SDB_SIZE_DIFFERS);
    const auto* record = reinterpret_cast<const char*>(sdb_database(0));
    const auto* block = static_cast<const char*>(shared.block());
    EXPECT_TRUE(record > block && record < block + shared.size()) << "a refused block is not taken";
    EXPECT_EQ(sdb_attach(clean.data(), shared.size()), 0);
    int32_t found = -1;
    EXPECT_EQ(sdb_variable_find(sdbid, "kept", &found), 0);

    struct Snapshot {
        const void* block;
        std::vector<int32_t> copy;
    } snapshot{clean.data(), std::vector<int32_t>(clean.size())};
    // The callback runs while sdb_variable_apply holds the data base, so a copy made here looks
    // like a block whose user died in the middle of a call. It reaches source and destination
    // through the context, and the destination is already sized.
    auto takeSnapshot = [](void* context, void*, int32_t) {
        auto* held = static_cast<Snapshot*>(context);
        memcpy(held->copy.data(), held->block, held->copy.size() * 4);
    };
    ASSERT_EQ(sdb_variable_apply(sdbid, found, &snapshot, takeSnapshot), 0);
    // Nobody is left to release the lock in this copy, so attaching empties data base 0 and
    // reports that with a status of its own.
    EXPECT_EQ(sdb_attach(snapshot.copy.data(), shared.size()), SDB_ATTACH_REBUILT);
    EXPECT_EQ(sdb_database(0)->lock, SDB_UNLOCKED);
    EXPECT_EQ(sdb_database(0)->variables, 0);
    EXPECT_EQ(sdb_variable_find(sdbid, "kept", &found), SDB_NO_VARIABLE);
}

} // namespace
} // namespace vq7
