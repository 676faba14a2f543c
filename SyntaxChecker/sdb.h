#pragma once

#include "SyntaxChecker/os.h"

#include <cstdint>

// The shared data base of persistent data: named data bases of named variables inside one caller-supplied block,
// each data base under its own semaphore. A data base is addressed by its number (sdbid), a variable by its slot
// (perid).

namespace vq7 {

// Data base and variable names hold at most 20 characters.
constexpr int SDB_MAXNAME = 20;

// The lock word of a data base that no user holds; a user that died while holding one leaves it at 0.
constexpr int32_t SDB_UNLOCKED = 12345;

// Types that the text database does not name are named by a hidden variable "_HT<type name>" of this resource.
constexpr int32_t SDB_HIDDENTYPE_RESOURCE = 16384;
constexpr const char* SDB_HIDDENTYPE_PREFIX = "_HT";

// Status results; 0 is success.
constexpr int SDB_ATTACH_REBUILT = -1;    // attach: a data base was found held and data base 0 was emptied
constexpr int SDB_NONE_OPENED = -1;       // open: no created data base of that name or owner
constexpr int SDB_OWNER_TAKEN = -2;       // the owner already owns a data base, or is negative
constexpr int SDB_BAD_NAME = -3;          // empty, too long, or (new data base) already there
constexpr int SDB_SIZE_DIFFERS = -4;      // attach: the block has another size
constexpr int SDB_NO_VACANCY = -5;        // no vacant data base could be set up
constexpr int SDB_NO_DATABASE = -6;       // no such data base, or (variable creation) not open
constexpr int SDB_TABLE_FULL = -7;        // the variable table or the value area is full
constexpr int SDB_NAME_EXISTS = -8;       // an untyped variable of that name exists
constexpr int SDB_NO_VARIABLE = -9;       // no variable table, or no such variable in use
constexpr int SDB_BEYOND_VALUE = -10;     // offset and size reach beyond the value
constexpr int SDB_OTHER_TYPE = -12;       // a variable of that name has another type, or none
constexpr int SDB_OTHER_DECLARATION = -13; // a variable of that name has another declaration flag

// Variable states.
constexpr int32_t SDB_VAR_EMPTY = 0;
constexpr int32_t SDB_VAR_DELETED = 1;
constexpr int32_t SDB_VAR_INUSE = 2;

struct SDB_LINK {
    int16_t index;
    int32_t word;
};

struct SDB_VARIABLE {
    char name[SDB_MAXNAME + 1];
    int32_t size;
    int32_t refCount;
    int16_t valueIndex;
    int32_t state;
    int32_t type;
    int32_t unwritten;
    int32_t stamp;
    SDB_LINK link[5];
};

struct SDB_DATABASE {
    int32_t lock;
    char name[SDB_MAXNAME + 1];
    int32_t owner;
    int32_t openCount;
    SEM_ID semaphore;
    int32_t semaphoreId;
    int32_t variables;
    int16_t tableIndex;
    int32_t valueSize;
    int32_t slots;
    int16_t valueIndex;
};

struct SDB_SHARED {
    int32_t blockSize;
    int32_t databases;
    // then one 16-bit storage index per data base, and the storage area
};

using SDB_APPLY_ROUTINE = void (*)(void* context, void* value, int32_t size);

int sdb_init(int attach, void* block, int32_t blockSize, int32_t databases);
int sdb_create(void* block, int32_t blockSize, int32_t databases);
int sdb_attach(void* block, int32_t blockSize);
int sdb_new(const char* name, int32_t owner, int32_t variables, int32_t valueSize);
int sdb_open(const char* name, int32_t owner);
int sdb_variable_new(int sdbid, const char* name, const char* typeName, int16_t typeIndex,
                                int16_t typeResource, int declarationFlag, const void* initialValue, int32_t size,
                                int32_t* perid);
int sdb_variable_create(int sdbid, const char* name, const void* initialValue, int32_t size,
                                   int32_t* perid);
int sdb_variable_find(int sdbid, const char* name, int32_t* perid);
int sdb_variable_unref(int sdbid, int32_t perid);
int sdb_variable_delete(int sdbid, int32_t perid);
int sdb_variable_changed(int sdbid, int32_t perid, int32_t* stamp);
int sdb_variable_write(int sdbid, int32_t perid, const void* data);
int sdb_variable_offset_write(int sdbid, int32_t perid, const void* data, int32_t offset, int32_t size);
int sdb_variable_read(int sdbid, int32_t perid, void* buffer);
int sdb_variable_offset_read(int sdbid, int32_t perid, void* buffer, int32_t offset, int32_t size);
int sdb_variable_apply(int sdbid, int32_t perid, void* context, SDB_APPLY_ROUTINE routine);

// The data base record and a variable entry, for diagnostics and tests; null when there is none.
const SDB_DATABASE* sdb_database(int sdbid);
const SDB_VARIABLE* sdb_variable(int sdbid, int32_t perid);

} // namespace vq7
