/*
 * Keeps named variables, grouped into data bases, inside one block of memory that the caller
 * supplies and that sdp points to. Behind the block's header come a table of storage indices and a
 * storage area, which holds a record for each data base and, once sdb_new has run, its variable
 * table and value area. A call goes from the data base id to the record, holds the data base
 * through its semaphore, finds the slot by hashing the name or from the given number, and then
 * works on the value. The block has to be laid out with sdb_create or taken over with sdb_attach
 * first; a data base then needs sdb_new and sdb_open before it takes variables.
 */
#include "SyntaxChecker/sdb.h"

#include "SyntaxChecker/elog.h"
#include "SyntaxChecker/hash.h"
#include "SyntaxChecker/store.h"
#include "SyntaxChecker/tx.h"

#include <cstring>
#include <string>
#include <vector>

namespace vq7 {

namespace {

constexpr int kNoSlot = -1;

// Each entry plus 1 is the larger of a pair of twin primes, so that the slot count s and s - 2 are both prime and
// the probe sequence of the variable table visits every slot.
constexpr int32_t kSlotCounts[] = {228,  240,  270,  282,  312,  348,  420,  432,  462,  522,  600,  618,  642,
                                   822,  882,  1020, 1092, 1152, 1230, 1278, 1302, 1428, 1488, 1608, 1668, 1698,
                                   1788, 1872, 1932, 2028, 2088, 2112, 2142, 2268, 2310, 2382, 2550, 2592, 2730};

// Storage indices per data base in the block's area: record, variable table, value area.
constexpr int32_t kIndicesPerDatabase = 3;

// A value area with fewer data bytes than this is refused.
constexpr int32_t kSmallestValueArea = 1000;

// Value area bytes per slot beyond the value itself when several data bases share the block.
constexpr int32_t kValueOverheadPerSlot = 10;
// Added once per value area, whatever the number of slots: 229 slots with 4-byte values ask for (4
// + 10) * 229 + 30 = 3236 bytes.
constexpr int32_t kValueAreaOverhead = 30;

// The two numbers matter in themselves, because sdb_occupied compares a slot's state with them: a
// slot of state 1 is occupied for a lookup but free for an insertion.
constexpr int kLookupName = 0;
constexpr int kInsertName = 1;

// Start of the block in use, null until sdb_create or sdb_attach and again after sdb_release. The
// memory belongs to the caller and is not freed here.
SDB_SHARED* sdp = nullptr;

SDB_SHARED* sdb_block()
{
    VQ7_CHECK("sdb", sdp != nullptr, "sdp != ((SDB_SHARED *)NULL)");
    return sdp;
}

// Data base records hold a semaphore handle. Every entry of the block's storage area starts on a boundary of this
// many bytes from the block's start: the area's data part starts on one and every size put into the area is a
// multiple of it (the area itself places entries at 2-byte steps).
constexpr int32_t kEntryAlignment = alignof(SDB_DATABASE);
// sdb_create stores the records with their bare size, without rounding, so that size must itself
// be a multiple of the alignment or the next entry would start off its boundary.
static_assert(sizeof(SDB_DATABASE) % kEntryAlignment == 0 && alignof(STORE_AREA) <= 4);

// Adding one less than the alignment before the division lifts a partial step to the next one:
// with an alignment of 8, 13 becomes 20 / 8 * 8 = 16, while 16 stays 16.
int32_t sdb_aligned_up(int32_t size)
{
    return (size + kEntryAlignment - 1) / kEntryAlignment * kEntryAlignment;
}

int32_t sdb_aligned_down(int32_t size)
{
    return size / kEntryAlignment * kEntryAlignment;
}

// Bytes an area needs for its own bookkeeping, with three indices per data base and no data. It is
// the distance from the area's start to its data part.
int32_t sdb_area_headers(int32_t databases)
{
    return store_sizes(kIndicesPerDatabase * databases, 0);
}

// The storage area starts on a word boundary after the data base table, where its data part is aligned.
int32_t sdb_area_offset(int32_t databases)
{
    // The index table takes 2 bytes per data base. The sum is rounded up with the headers included
    // and the headers are then taken off again, so it is the data part that lands on the boundary:
    // with an alignment of 8, a table end of 22 and headers of 20, the area starts at 48 - 20 = 28
    // and its data at 48.
    const int32_t tableEnd = static_cast<int32_t>(sizeof(SDB_SHARED)) + 2 * databases;
    return sdb_aligned_up(tableEnd + sdb_area_headers(databases)) - sdb_area_headers(databases);
}

// The table starts directly behind the header and gives, for each data base id, the storage index
// of its record.
int16_t* sdb_table()
{
    return reinterpret_cast<int16_t*>(sdp + 1);
}

// The place is worked out from the number of data bases at each call, so that number must be set
// before the area is first used and must not change afterwards.
STORE_AREA* sdb_area()
{
    return reinterpret_cast<STORE_AREA*>(reinterpret_cast<char*>(sdp) + sdb_area_offset(sdp->databases));
}

// Gives null for an id outside 0 to databases - 1. Callers that take an id from outside test this
// before they construct a HeldDatabase, which uses the record at once.
SDB_DATABASE* sdb_record(int sdbid)
{
    if (sdbid < 0 || sdbid >= sdb_block()->databases)
        return nullptr;
    return static_cast<SDB_DATABASE*>(store_gets(sdb_area(), sdb_table()[sdbid]));
}

// Needs a record whose tables exist; callers test tableIndex for a negative value first.
SDB_VARIABLE* sdb_variables(const SDB_DATABASE* record)
{
    return static_cast<SDB_VARIABLE*>(store_gets(sdb_area(), record->tableIndex));
}

// The value area is a storage area of its own, nested in one entry of the block's area. A
// variable's valueIndex counts within this inner area, a record's valueIndex within the outer one.
STORE_AREA* sdb_values(const SDB_DATABASE* record)
{
    return static_cast<STORE_AREA*>(store_gets(sdb_area(), record->valueIndex));
}

// Holds a data base for the life of the object: its semaphore taken and its lock word cleared.
class HeldDatabase {
public:
    // The id must be valid. The semaphore handle is copied, so that the destructor posts the very
    // handle that was waited for.
    explicit HeldDatabase(int sdbid)
        : m_sdbid(sdbid)
        , m_semaphore(sdb_record(sdbid)->semaphore)
    {
        os_sem_wait(m_semaphore, OS_WAIT_FOREVER);
        // Set only once the semaphore is taken. If the process ends while holding, the word stays
        // cleared, and sdb_attach recognises the interrupted work by it.
        sdb_record(m_sdbid)->lock = 0;
    }
    ~HeldDatabase()
    {
        // The word is restored before the semaphore is given back; the other way round, it could
        // overwrite the mark of the next holder.
        sdb_record(m_sdbid)->lock = SDB_UNLOCKED;
        os_sem_post(m_semaphore);
    }
    // A copy would post the semaphore a second time when destroyed.
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;

    // The record, found again: allocation in the block's area may have moved it.
    SDB_DATABASE* record() const { return sdb_record(m_sdbid); }

private:
    int m_sdbid;
    SEM_ID m_semaphore;
};

// The semaphores this process made for the block in use. They are freed when a block is laid out or attached
// anew: handles read from a block may be another process's and are never freed. The list is never destroyed, so
// the block in use keeps working while the process's other statics are destroyed.
std::vector<SEM_ID>& sdb_own_semaphores()
{
    static auto* semaphores = new std::vector<SEM_ID>;
    return *semaphores;
}

// The semaphore's id follows from the data base id, so data base 2 gets OS_SEMID_SDB + 2 in each
// process that creates or attaches a block.
SEM_ID sdb_make_semaphore(int sdbid)
{
    const SEM_ID semaphore = os_semb_create(0, 1, OS_SEMID_SDB + sdbid);
    sdb_own_semaphores().push_back(semaphore);
    return semaphore;
}

void sdb_free_own_semaphores()
{
    for (SEM_ID semaphore : sdb_own_semaphores())
        os_sem_delete(semaphore);
    sdb_own_semaphores().clear();
}

// Puts size zero bytes into the block's storage area, in an entry of a multiple of the entry alignment.
int16_t sdb_put_zeroed(int32_t size)
{
    // A negative size counts as 0, since its conversion to size_t would otherwise ask for a huge
    // vector.
    const std::vector<char> zeros(static_cast<size_t>(sdb_aligned_up(size > 0 ? size : 0)));
    return store_puts(sdb_area(), zeros.data(), static_cast<int32_t>(zeros.size()));
}

bool sdb_valid_name(const char* name)
{
    return name != nullptr && name[0] != '\0' && strlen(name) <= SDB_MAXNAME;
}

// Takes the first table entry above the number asked for: 227 variables give 229 slots, 228 give
// 241. There is thus at least one slot more than asked for, which sdb_add_variable keeps out of
// use. Beyond the table the count is simply the number plus 1.
int32_t sdb_slot_count(int32_t variables)
{
    for (int32_t count : kSlotCounts) {
        if (count > variables)
            return count + 1;
    }
    return variables + 1;
}

void sdb_setup_variable(SDB_VARIABLE* variable, int32_t state)
{
    // This also clears the name. As sdb_search refuses empty names, a slot that has been reset
    // cannot match a name that is looked for.
    memset(variable, 0, sizeof *variable);
    variable->refCount = -1;
    variable->valueIndex = -1;
    variable->state = state;
    variable->unwritten = 1;
    for (SDB_LINK& link : variable->link)
        link = SDB_LINK{-1, -1};
}

// Four characters of the name as the bytes of a word.
int32_t sdb_hash_word(const char* name)
{
    // Takes the first and last characters and two placed evenly about the middle, the first in the
    // lowest byte. For "counter" p is 6, so the characters at 0, 4, 2 and 6 are used: c, t, u, r.
    // The name must not be empty, or p would be -1.
    const auto* bytes = reinterpret_cast<const unsigned char*>(name);
    const int32_t p = static_cast<int32_t>(strlen(name)) - 1;
    const uint32_t word = bytes[0] | bytes[(p >> 1) + (p >> 2)] << 8 | bytes[(p >> 1) - (p >> 2)] << 16 |
                          static_cast<uint32_t>(bytes[p]) << 24;
    return static_cast<int32_t>(word);
}

bool sdb_occupied(const SDB_VARIABLE& variable, int mode)
{
    return variable.state > mode;
}

// The slot of the name (lookup) or a free slot for it (insert); kNoSlot when the probes run out.
int32_t sdb_search(const SDB_DATABASE* record, const char* name, int mode)
{
    if (name == nullptr || name[0] == '\0')
        return kNoSlot;
    SDB_VARIABLE* variables = sdb_variables(record);
    const int32_t n = record->slots;
    const int32_t word = sdb_hash_word(name);
    // Start and step come from the same word but from different moduli, n and n - 2, so names that
    // share a start slot can still part ways. A step of 0 would probe the same slot again and
    // again, hence its replacement by n - 2.
    int32_t step = hash_modulo(word, n - 2);
    if (step == 0)
        step = n - 2;
    int32_t i = hash_modulo(word, n);
    for (int32_t probe = 0; probe <= n; ++probe) {
        // A free slot ends the probe sequence: a lookup has failed, and an insertion has found its
        // place.
        if (!sdb_occupied(variables[i], mode))
            return mode == kInsertName ? i : kNoSlot;
        if (strcmp(variables[i].name, name) == 0)
            return mode == kLookupName ? i : kNoSlot;
        // The step is smaller than n, so one subtraction is enough to wrap: with 229 slots, slot
        // 220 and step 15 lead to 235 - 229 = 6.
        i += step;
        if (i >= n)
            i -= n;
    }
    return kNoSlot;
}

// A variable's number, perid, is its slot in the table. Numbers out of range, slots not in use and
// data bases without tables all give null.
SDB_VARIABLE* sdb_variable_in_use(const SDB_DATABASE* record, int32_t perid)
{
    if (record->tableIndex < 0 || perid < 0 || perid >= record->slots)
        return nullptr;
    SDB_VARIABLE* variable = &sdb_variables(record)[perid];
    return variable->state == SDB_VAR_INUSE ? variable : nullptr;
}

bool sdb_allocate_tables(SDB_DATABASE* record, int sdbid)
{
    // Both are read out before anything is put into the block's area, because the record may move
    // then and the pointer passed in may no longer be right.
    const int32_t slots = record->slots;
    const int32_t valueSize = record->valueSize;
    const int16_t tableIndex = sdb_put_zeroed(slots * static_cast<int32_t>(sizeof(SDB_VARIABLE)));
    if (tableIndex < 0)
        return false;
    // A single data base takes all the room that is left in the block. With several, each gets
    // only what its slots and value size call for, so that the others find room too.
    const int32_t areaBytes = sdp->databases == 1
                                  ? sdb_aligned_down(store_mem_chk(sdb_area()))
                                  : (valueSize + kValueOverheadPerSlot) * slots + kValueAreaOverhead;
    const int16_t valueIndex = sdb_put_zeroed(areaBytes);
    if (valueIndex < 0) {
        store_dels(sdb_area(), tableIndex);
        return false;
    }
    // The inner area's headers, with one index per slot, come out of the same bytes; only the rest
    // can hold values.
    const int32_t dataSize = areaBytes - store_sizes(slots, 0);
    if (dataSize < kSmallestValueArea) {
        elog_writef("sdb", __LINE__, "to small memory allocated %d", dataSize);
        // Both entries are given back, and the record has not been touched yet, so a refusal
        // leaves its indices as they were.
        store_dels(sdb_area(), valueIndex);
        store_dels(sdb_area(), tableIndex);
        return false;
    }
    // The record is found again, as the two entries added above may have moved it.
    record = sdb_record(sdbid);
    record->tableIndex = tableIndex;
    record->valueIndex = valueIndex;
    store_inits(sdb_values(record), slots, dataSize);
    SDB_VARIABLE* variables = sdb_variables(record);
    for (int32_t i = 0; i < slots; ++i)
        sdb_setup_variable(&variables[i], SDB_VAR_EMPTY);
    return true;
}

// Packs the index into bits 0 to 15, the resource into bits 16 to 30 and the flag into bit 31:
// index 5, resource 3 and a set flag give 0x80030005. A negative index means no type and gives -1.
// No packed word can equal that, since bit 15 of an index of 0 or more is clear.
int32_t sdb_type_word(int16_t typeIndex, int16_t typeResource, int declarationFlag)
{
    if (typeIndex < 0)
        return -1;
    const uint32_t word = static_cast<uint16_t>(typeIndex) | (static_cast<uint32_t>(typeResource) & 0x7FFFu) << 16 |
                          (declarationFlag ? 1u : 0u) << 31;
    return static_cast<int32_t>(word);
}

int16_t sdb_type_index(int32_t typeWord)
{
    return static_cast<int16_t>(typeWord & 0xFFFF);
}

int16_t sdb_type_resource(int32_t typeWord)
{
    // The mask drops the declaration flag, which the shift brings down to bit 15: 0x80030005 gives
    // 0x8003 and then 3.
    return static_cast<int16_t>((static_cast<uint32_t>(typeWord) >> 16) & 0x7FFFu);
}

int sdb_declaration_flag(int32_t typeWord)
{
    return static_cast<uint32_t>(typeWord) >> 31;
}

// Type names match when their characters differ at most in the bit of value 32.
bool sdb_type_names_equal(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if ((*a | 0x20) != (*b | 0x20))
            return false;
    }
    // At least one name has ended here. They are equal only if both have, so "INT" does not match
    // "INT4".
    return *a == *b;
}

const char* sdb_stored_type_name(const SDB_DATABASE* record, int32_t typeWord)
{
    // For a hidden type the index is the slot of another variable in the same data base, whose
    // name is the prefix followed by the type name. The result then points into the variable
    // table, so the data base must stay held while it is used.
    if (sdb_type_resource(typeWord) == SDB_HIDDENTYPE_RESOURCE) {
        const SDB_VARIABLE* hidden = sdb_variable_in_use(record, sdb_type_index(typeWord));
        return hidden == nullptr ? "" : hidden->name + strlen(SDB_HIDDENTYPE_PREFIX);
    }
    return tx_get(sdb_type_resource(typeWord), sdb_type_index(typeWord));
}

int sdb_add_variable(SDB_DATABASE* record, const char* name, int32_t typeWord, const void* initialValue,
                     int32_t size, int32_t* perid)
{
    // One slot is kept out of use: 229 slots take at most 228 variables.
    if (record->variables >= record->slots - 1)
        return SDB_TABLE_FULL;
    // The insertion search stops at the first free slot and so cannot tell whether the name stands
    // further along the sequence; the lookup has to come first.
    if (sdb_search(record, name, kLookupName) != kNoSlot)
        return SDB_NAME_EXISTS;
    const int32_t slot = sdb_search(record, name, kInsertName);
    if (slot == kNoSlot)
        return SDB_TABLE_FULL;
    const std::vector<char> zeros(initialValue == nullptr && size > 0 ? static_cast<size_t>(size) : 0);
    // The value is stored before the slot is filled and the count raised, so a full value area
    // leaves the variable table unchanged.
    const int16_t valueIndex = store_puts(sdb_values(record), initialValue == nullptr ? zeros.data() : initialValue, size);
    if (valueIndex < 0)
        return SDB_TABLE_FULL;
    ++record->variables;
    SDB_VARIABLE* variable = &sdb_variables(record)[slot];
    sdb_setup_variable(variable, SDB_VAR_INUSE);
    snprintf(variable->name, sizeof variable->name, "%s", name);
    variable->size = size;
    variable->refCount = 1;
    variable->valueIndex = valueIndex;
    // Starting at 1 lets a caller who begins with a stamp of 0 see a new variable as changed.
    variable->stamp = 1;
    variable->type = typeWord;
    *perid = slot;
    return 0;
}

// Checks shared by the creation of typed and untyped variables before the data base is held: the name and the id.
int sdb_check_creation(int sdbid, const char* name)
{
    if (!sdb_valid_name(name))
        return SDB_BAD_NAME;
    return sdb_record(sdbid) == nullptr ? SDB_NO_DATABASE : 0;
}

bool sdb_takes_variables(const SDB_DATABASE* record)
{
    // The open count is -1 for a vacant data base and 0 after sdb_new, so variables can be created
    // only after an sdb_open.
    return record->openCount > 0 && record->tableIndex >= 0;
}

void sdb_remove_variable(SDB_DATABASE* record, SDB_VARIABLE* variable)
{
    // The value goes first, because resetting the slot wipes the index that leads to it.
    store_dels(sdb_values(record), variable->valueIndex);
    sdb_setup_variable(variable, SDB_VAR_DELETED);
    if (record->variables > 0)
        --record->variables;
}

// Either way the caller ends up with one reference to the hidden type: finding adds one, creating
// starts with one. The data base must not be held yet, as both calls hold it themselves.
int sdb_find_hidden_type(int sdbid, const char* typeName, int32_t* hiddenPerid)
{
    char hiddenName[SDB_MAXNAME + 1];
    // At most 17 characters of the type name go into the hidden name, so a type name of 20
    // characters loses its last three.
    snprintf(hiddenName, sizeof hiddenName, "%s%.17s", SDB_HIDDENTYPE_PREFIX, typeName);
    const int found = sdb_variable_find(sdbid, hiddenName, hiddenPerid);
    if (found != SDB_NO_VARIABLE)
        return found;
    const int16_t untyped = -1;
    return sdb_variable_create(sdbid, hiddenName, &untyped, sizeof untyped, hiddenPerid);
}

int sdb_take_existing(SDB_DATABASE* record, int32_t slot, const char* askedTypeName, int declarationFlag,
                      int32_t* perid)
{
    SDB_VARIABLE* variable = &sdb_variables(record)[slot];
    // An untyped variable cannot be shared through a typed request, even if the names are the
    // same.
    if (variable->type == -1 || askedTypeName == nullptr)
        return SDB_OTHER_TYPE;
    if (!sdb_type_names_equal(sdb_stored_type_name(record, variable->type), askedTypeName))
        return SDB_OTHER_TYPE;
    if (sdb_declaration_flag(variable->type) != (declarationFlag ? 1 : 0))
        return SDB_OTHER_DECLARATION;
    // The reference is counted only once type and declaration flag have both matched, so a refused
    // request leaves the count alone.
    ++variable->refCount;
    *perid = slot;
    return 0;
}

// Runs the work on a variable in use while its data base is held; -6 or -9 when there is none.
template <typename Work>
int sdb_on_variable(int sdbid, int32_t perid, Work work)
{
    if (sdb_record(sdbid) == nullptr)
        return SDB_NO_DATABASE;
    HeldDatabase held(sdbid);
    SDB_VARIABLE* variable = sdb_variable_in_use(held.record(), perid);
    if (variable == nullptr)
        return SDB_NO_VARIABLE;
    // The work runs while the data base is held, so it must not call a function that holds the
    // same data base again.
    return work(held.record(), variable);
}

// A negative offset or size means the whole value; false when the range reaches beyond it. The end is not summed:
// an offset near the integer limit would wrap around and pass.
bool sdb_value_range(const SDB_VARIABLE* variable, int32_t* offset, int32_t* size)
{
    // One negative number is enough: offset 4 with size -1 means the whole value, not the rest
    // from byte 4 on.
    if (*offset < 0 || *size < 0) {
        *offset = 0;
        *size = variable->size;
    }
    return *offset <= variable->size && *size <= variable->size - *offset;
}

} // namespace

// The data base is not held for the caller, and the pointer leads into the block, so it should not
// be kept across calls that allocate there.
const SDB_DATABASE* sdb_database(int sdbid)
{
    return sdb_record(sdbid);
}

// Unlike sdb_variable_in_use, this returns the slot whatever its state, so the caller has to look
// at the state itself.
const SDB_VARIABLE* sdb_variable(int sdbid, int32_t perid)
{
    const SDB_DATABASE* record = sdb_record(sdbid);
    if (record == nullptr || record->tableIndex < 0 || perid < 0 || perid >= record->slots)
        return nullptr;
    return &sdb_variables(record)[perid];
}

void sdb_release()
{
    sdb_free_own_semaphores();
    sdp = nullptr;
}

int sdb_init(int attach, void* block, int32_t blockSize, int32_t databases)
{
    // When attaching, the number of data bases passed in is ignored, as the block carries its own.
    return attach ? sdb_attach(block, blockSize) : sdb_create(block, blockSize, databases);
}

int sdb_create(void* block, int32_t blockSize, int32_t databases)
{
    VQ7_CHECK("sdb", block != nullptr, "sharedp != (SDB_SHARED *)NULL");
    sdb_free_own_semaphores();
    sdp = static_cast<SDB_SHARED*>(block);
    sdp->blockSize = blockSize;
    const int32_t dataSize = sdb_aligned_down(blockSize - sdb_area_offset(databases) - sdb_area_headers(databases));
    // Must be set before the first use of sdb_area, which derives its place from it. For a block
    // that is too small it becomes 0, which makes every id invalid.
    sdp->databases = dataSize < 0 ? 0 : databases;
    if (dataSize < 0)
        return SDB_NO_DATABASE;
    store_inits(sdb_area(), kIndicesPerDatabase * databases, dataSize);
    for (int i = 0; i < databases; ++i) {
        SDB_DATABASE fresh{};
        fresh.lock = SDB_UNLOCKED;
        fresh.owner = -1;
        // Marks the data base as vacant: sdb_open passes over it, and sdb_attach leaves the value
        // alone.
        fresh.openCount = -1;
        fresh.semaphoreId = OS_SEMID_SDB + i;
        fresh.semaphore = sdb_make_semaphore(i);
        fresh.tableIndex = -1;
        fresh.valueIndex = -1;
        sdb_table()[i] = store_puts(sdb_area(), &fresh, sizeof fresh);
        if (sdb_table()[i] < 0)
            return SDB_NO_DATABASE;
    }
    return 0;
}

int sdb_attach(void* block, int32_t blockSize)
{
    VQ7_CHECK("sdb", block != nullptr, "sharedp != (SDB_SHARED *)NULL");
    // A block of another size is not taken: the data bases stay on the block in use, with their semaphores.
    if (static_cast<const SDB_SHARED*>(block)->blockSize != blockSize)
        return SDB_SIZE_DIFFERS;
    sdb_free_own_semaphores();
    sdp = static_cast<SDB_SHARED*>(block);
    bool heldByTheDead = false;
    for (int i = 0; i < sdp->databases; ++i) {
        SDB_DATABASE* record = sdb_record(i);
        // The handle in the block came from whoever set it up before, so it is replaced with one
        // made by this process.
        record->semaphore = sdb_make_semaphore(i);
        heldByTheDead = heldByTheDead || record->lock != SDB_UNLOCKED;
    }
    if (heldByTheDead) {
        SDB_DATABASE* record = sdb_record(0);
        record->lock = SDB_UNLOCKED;
        record->variables = 0;
        // The old table and value area are removed before new ones are laid out, so that their
        // room can be used again.
        store_dels(sdb_area(), record->tableIndex);
        store_dels(sdb_area(), record->valueIndex);
        // If the allocation below fails, the negative indices show that the data base has no
        // tables, which the calls on variables test for.
        record->tableIndex = record->valueIndex = -1;
        if (record->slots > 0)
            sdb_allocate_tables(record, 0);
        return SDB_ATTACH_REBUILT;
    }
    for (int i = 0; i < sdp->databases; ++i) {
        SDB_DATABASE* record = sdb_record(i);
        // Earlier open counts are dropped: a data base that exists counts as opened once, and a
        // vacant one stays at -1.
        if (record->openCount != -1)
            record->openCount = 1;
    }
    return 0;
}

int sdb_new(const char* name, int32_t owner, int32_t variables, int32_t valueSize)
{
    sdb_block();
    if (!sdb_valid_name(name))
        return SDB_BAD_NAME;
    if (owner < 0)
        return SDB_OWNER_TAKEN;
    // The first pass goes through all data bases for a clash of name or owner before the second
    // changes anything. Each is held only for its own turn.
    for (int i = 0; i < sdp->databases; ++i) {
        HeldDatabase held(i);
        if (strcmp(held.record()->name, name) == 0)
            return SDB_BAD_NAME;
        if (held.record()->name[0] != '\0' && held.record()->owner == owner)
            return SDB_OWNER_TAKEN;
    }
    for (int i = 0; i < sdp->databases; ++i) {
        // An empty name marks a vacant data base.
        if (sdb_record(i)->name[0] != '\0')
            continue;
        HeldDatabase held(i);
        held.record()->slots = sdb_slot_count(variables);
        held.record()->valueSize = valueSize;
        // If the tables do not fit, the name has not been written yet, so this data base stays
        // vacant and the next vacant one is tried.
        if (!sdb_allocate_tables(held.record(), i))
            continue;
        SDB_DATABASE* record = held.record();
        snprintf(record->name, sizeof record->name, "%s", name);
        record->owner = owner;
        record->openCount = 0;
        return i;
    }
    return SDB_NO_VACANCY;
}

int sdb_open(const char* name, int32_t owner)
{
    for (int i = 0; i < sdb_block()->databases; ++i) {
        HeldDatabase held(i);
        SDB_DATABASE* record = held.record();
        if (record->openCount < 0)
            continue;
        // A given name decides alone; the owner is compared only when the name is null.
        if (name != nullptr ? strcmp(record->name, name) == 0 : record->owner == owner) {
            ++record->openCount;
            return i;
        }
    }
    return SDB_NONE_OPENED;
}

int sdb_variable_new(int sdbid, const char* name, const char* typeName, int16_t typeIndex, int16_t typeResource,
                     int declarationFlag, const void* initialValue, int32_t size, int32_t* perid)
{
    sdb_block();
    // A type known only by its name is kept as a hidden variable, and that variable's slot serves
    // as the type index. This comes before the data base is held, because the search for the
    // hidden type holds it itself.
    if (typeIndex == -1 && typeName != nullptr) {
        int32_t hiddenPerid = -1;
        const int hidden = sdb_find_hidden_type(sdbid, typeName, &hiddenPerid);
        if (hidden != 0)
            return hidden;
        typeResource = static_cast<int16_t>(SDB_HIDDENTYPE_RESOURCE);
        typeIndex = static_cast<int16_t>(hiddenPerid);
    }
    const int checked = sdb_check_creation(sdbid, name);
    if (checked != 0)
        return checked;
    HeldDatabase held(sdbid);
    SDB_DATABASE* record = held.record();
    if (!sdb_takes_variables(record))
        return SDB_NO_DATABASE;
    const int32_t slot = sdb_search(record, name, kLookupName);
    if (slot != kNoSlot) {
        const char* askedTypeName = typeResource == SDB_HIDDENTYPE_RESOURCE ? typeName : tx_get(typeResource, typeIndex);
        // For an existing variable the initial value and size passed in are not used; the caller
        // shares the value already there.
        return sdb_take_existing(record, slot, askedTypeName, declarationFlag, perid);
    }
    return sdb_add_variable(record, name, sdb_type_word(typeIndex, typeResource, declarationFlag), initialValue, size,
                            perid);
}

int sdb_variable_create(int sdbid, const char* name, const void* initialValue, int32_t size, int32_t* perid)
{
    sdb_block();
    const int checked = sdb_check_creation(sdbid, name);
    if (checked != 0)
        return checked;
    HeldDatabase held(sdbid);
    SDB_DATABASE* record = held.record();
    if (!sdb_takes_variables(record))
        return SDB_NO_DATABASE;
    // The type word -1 marks the variable as untyped. A name that exists is an error here, while
    // sdb_variable_new can share the variable.
    return sdb_add_variable(record, name, -1, initialValue, size, perid);
}

int sdb_variable_find(int sdbid, const char* name, int32_t* perid)
{
    if (sdb_record(sdbid) == nullptr)
        return SDB_NO_DATABASE;
    HeldDatabase held(sdbid);
    SDB_DATABASE* record = held.record();
    if (record->tableIndex < 0)
        return SDB_NO_VARIABLE;
    const int32_t slot = sdb_search(record, name, kLookupName);
    if (slot == kNoSlot)
        return SDB_NO_VARIABLE;
    // A successful find counts as a reference, which the caller gives back with
    // sdb_variable_unref.
    ++sdb_variables(record)[slot].refCount;
    *perid = slot;
    return 0;
}

int sdb_variable_unref(int sdbid, int32_t perid)
{
    bool unreferenced = false;
    const int status = sdb_on_variable(sdbid, perid, [&](SDB_DATABASE*, SDB_VARIABLE* variable) {
        unreferenced = --variable->refCount <= 0;
        return 0;
    });
    if (status != 0 || !unreferenced)
        return status;
    // Called only after the hold above has ended, since sdb_variable_delete takes the data base
    // again.
    return sdb_variable_delete(sdbid, perid);
}

int sdb_variable_delete(int sdbid, int32_t perid)
{
    return sdb_on_variable(sdbid, perid, [](SDB_DATABASE* record, SDB_VARIABLE* variable) {
        // The type word is read before the variable is removed, as removal resets it. If the type
        // is a hidden one, its reference is dropped too, and the last one takes the hidden
        // variable with it. The variable's own reference count is not looked at.
        if (variable->type != -1 && sdb_type_resource(variable->type) == SDB_HIDDENTYPE_RESOURCE) {
            SDB_VARIABLE* hidden = sdb_variable_in_use(record, sdb_type_index(variable->type));
            if (hidden != nullptr && --hidden->refCount <= 0)
                sdb_remove_variable(record, hidden);
        }
        sdb_remove_variable(record, variable);
        return 0;
    });
}

int sdb_variable_changed(int sdbid, int32_t perid, int32_t* stamp)
{
    if (sdbid < 0 || sdbid >= sdb_block()->databases || stamp == nullptr)
        return 1;
    if (sdb_record(sdbid) == nullptr)
        return SDB_NO_DATABASE;
    HeldDatabase held(sdbid);
    if (held.record()->tableIndex < 0)
        return SDB_NO_VARIABLE;
    const SDB_VARIABLE* variable = sdb_variable_in_use(held.record(), perid);
    // A variable that is gone also counts as changed, but leaves the caller's stamp alone. If the
    // variable's stamp is 3 and the caller's is 1, the result is 1 and the caller's becomes 3; the
    // next call gives 0 unless there was a write in between.
    if (variable == nullptr || variable->stamp != *stamp) {
        if (variable != nullptr)
            *stamp = variable->stamp;
        return 1;
    }
    return 0;
}

int sdb_variable_write(int sdbid, int32_t perid, const void* data)
{
    return sdb_variable_offset_write(sdbid, perid, data, -1, -1);
}

int sdb_variable_offset_write(int sdbid, int32_t perid, const void* data, int32_t offset, int32_t size)
{
    return sdb_on_variable(sdbid, perid, [&](SDB_DATABASE* record, SDB_VARIABLE* variable) {
        if (!sdb_value_range(variable, &offset, &size))
            return SDB_BEYOND_VALUE;
        char* value = static_cast<char*>(store_gets(sdb_values(record), variable->valueIndex));
        memcpy(value + offset, data, static_cast<size_t>(size));
        // Goes up with every write that passes the range check, even if the bytes are the same as
        // before, and that is what sdb_variable_changed reports.
        ++variable->stamp;
        variable->unwritten = 0;
        return 0;
    });
}

int sdb_variable_read(int sdbid, int32_t perid, void* buffer)
{
    return sdb_variable_offset_read(sdbid, perid, buffer, -1, -1);
}

int sdb_variable_offset_read(int sdbid, int32_t perid, void* buffer, int32_t offset, int32_t size)
{
    return sdb_on_variable(sdbid, perid, [&](SDB_DATABASE* record, SDB_VARIABLE* variable) {
        // Only a read from the start is cut to the value's length: asking for 10 bytes of a 4-byte
        // value gives 4 at offset 0, but SDB_BEYOND_VALUE at offset 1.
        if (offset == 0 && size > variable->size)
            size = variable->size;
        if (!sdb_value_range(variable, &offset, &size))
            return SDB_BEYOND_VALUE;
        const char* value = static_cast<const char*>(store_gets(sdb_values(record), variable->valueIndex));
        memcpy(buffer, value + offset, static_cast<size_t>(size));
        return 0;
    });
}

int sdb_variable_apply(int sdbid, int32_t perid, void* context, SDB_APPLY_ROUTINE routine)
{
    return sdb_on_variable(sdbid, perid, [&](SDB_DATABASE* record, SDB_VARIABLE* variable) {
        // The routine gets the stored value itself, not a copy, and runs while the data base is
        // held. The stamp is not raised, so sdb_variable_changed does not report what the routine
        // alters.
        routine(context, store_gets(sdb_values(record), variable->valueIndex), variable->size);
        return 0;
    });
}

} // namespace vq7
