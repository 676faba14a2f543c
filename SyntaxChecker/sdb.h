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
