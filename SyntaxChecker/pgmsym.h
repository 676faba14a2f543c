#pragma once

#include "SyntaxChecker/pgmtask.h"

#include <cstdint>

// The symbol tree of a task: every name of the built-ins, the task's modules and everything declared in them. A
// symbol that opens a block owns a scope table; names are hashed and compared without regard to Latin-1 case.
// Symbols and table nodes come from the common heap's reserve and hold native pointers.

namespace vq7 {

// Symbol kinds.
constexpr int32_t PGM_SYM_ATOMIC = 0;
constexpr int32_t PGM_SYM_RECORD = 1;
constexpr int32_t PGM_SYM_ARRAY = 2;
constexpr int32_t PGM_SYM_OPENARRAY = 3;
constexpr int32_t PGM_SYM_ALIAS = 4;
constexpr int32_t PGM_SYM_CONST = 5;
constexpr int32_t PGM_SYM_VAR = 6;
constexpr int32_t PGM_SYM_ROVAR = 7;
constexpr int32_t PGM_SYM_LOOPVAR = 8;
constexpr int32_t PGM_SYM_PERS = 9;
constexpr int32_t PGM_SYM_ROPERS = 10;
constexpr int32_t PGM_SYM_REQPAR = 11;
constexpr int32_t PGM_SYM_OPTPAR = 12;
constexpr int32_t PGM_SYM_COMP = 13;
constexpr int32_t PGM_SYM_LABEL = 14;
constexpr int32_t PGM_SYM_FOR = 15;
constexpr int32_t PGM_SYM_FUNC = 16;
constexpr int32_t PGM_SYM_PROC = 17;
constexpr int32_t PGM_SYM_TRAP = 18;
constexpr int32_t PGM_SYM_MODULE = 19;
constexpr int32_t PGM_SYM_TASK = 20;
constexpr int32_t PGM_SYM_SYSTEM = 21;
constexpr int32_t PGM_SYM_ALIASENTRY = 22;
constexpr int32_t PGM_SYM_GROUP = 23;
constexpr int32_t PGM_SYM_REFERENCE = 24;
constexpr int32_t PGM_SYM_KINDS = 25;

// Hashed tables (modules, tasks, system scopes) start with this many buckets; other scopes are one chain. A hashed
// table grows by PGM_SYMTAB_GROWTH once it holds more than PGM_SYMTAB_LOAD names a bucket, so a lookup stays short
// in a program of any size; a table that never grows keeps its order of iteration.
constexpr int32_t PGM_SYMTAB_BUCKETS = 241;
constexpr int32_t PGM_SYMTAB_LOAD = 2;
constexpr int32_t PGM_SYMTAB_GROWTH = 4;

// Module and task file names and overlay names hold at most 100 characters.
constexpr int PGM_SYM_FILELEN = 100;

// A module's attribute words; the third one hides its local routines, records and FOR blocks from paths.
constexpr int PGM_MOD_ATTRIBUTES = 6;
constexpr int PGM_MOD_HIDING_ATTRIBUTE = 2;

// Generated block names are counted apart for blocks in a task's modules and blocks straight in a system scope.
constexpr int PGM_BLOCKCOUNT_MODULES = 0;
constexpr int PGM_BLOCKCOUNT_SYSTEM = 1;

// Message when a scope's bucket array cannot be had and the scope becomes one chain.
constexpr int PGM_MSGNUM_SYMTAB_CHAIN = 351;

struct PGM_SYMBOL;

// An entry of a system scope's list of installed archives, newest first.
struct PGM_ARCHNODE {
    PGM_ARCHNODE* next;
    const void* archive;
};

// The implementation of a built-in routine: called with the task and the execution mode.
using PGM_HANDLER = int (*)(PGM_TASK* task, int mode);

// The text id of a built-in name; both -1 for a name that does not come from the text database.
struct PGM_TEXTID {
    int16_t index;
    int16_t resource;
};

struct PGM_SYMNODE {
    PGM_SYMNODE* next;
    PGM_SYMBOL* symbol;
};

struct PGM_SYMTAB {
    int32_t buckets; // 0 for a single chain
    int32_t names;   // nodes in the buckets
    PGM_SYMNODE** bucket;
    PGM_SYMNODE* chain;
    uint32_t initials; // the bits of the first characters of all names ever entered (pgmsym_initial_bit)
};

struct PGM_SYMDATA { // kinds 5 to 10
    void* value;
    void** taskValue; // one slot per task of a shared group, or none
    int32_t valueSize;
    int32_t hasValue;
    int32_t frame; // routine-local data: 1, with its offset in the routine's data area
    int32_t framePosition;
    int32_t perid;
    int32_t typeWord;  // a variable's word that depends on its declared type
    int32_t boundWord; // a persistent's second bound word
};

struct PGM_SYMPARAM { // kinds 11 and 12
    int32_t mode;
    int32_t slot;
    int16_t parnum;
    int16_t altnum;
};

struct PGM_SYMCOMP { // kind 13
    int32_t offset;
    int32_t storedOffset;
    int16_t comnum;
};

struct PGM_SYMROUTINE { // kinds 16 to 18
    int32_t argumentBytes;
    int32_t parametersKnown;
    int32_t breakpoint;
    intptr_t compilerWord;
    PGM_HANDLER handler;
};

struct PGM_SYMATOMIC { // kind 0
    int32_t semivalWord;
};

struct PGM_SYMARRAY { // kinds 2 and 3
    int32_t outermost;
    int16_t ndim;
    int32_t dim;
    int32_t flags;
};

struct PGM_SYMMODULE { // kind 19
    char file[PGM_SYM_FILELEN + 1];
    int64_t fileTime;
    int32_t changed;
    char overlay[PGM_SYM_FILELEN + 1];
    int32_t attribute[PGM_MOD_ATTRIBUTES];
    void* object;
};

struct PGM_SYMTASK { // kind 20
    char file[PGM_SYM_FILELEN + 1];
    int64_t fileTime;
    void* object;
};

struct PGM_SYMSYSTEM { // kind 21
    int32_t shared;
    PGM_SYMTAB* references;
    int32_t changes;
    int32_t sdbid;
    PGM_ARCHNODE* archives;
    void* configList;
    int32_t nameCount[PGM_SYM_KINDS];
    int32_t blockCount[2][3];
};

// A symbol; which of the fields after `node` exist depends on the kind (the record is allocated to its kind's
// size). `type` holds the data type, result type, aliased type, element type, semi-value base or, for an alias
// entry, the symbol it stands for.
struct PGM_SYMBOL {
    int32_t kind;
    char name[PGM_NAME_MAXLEN + 1];
    int32_t refcount;
    PGM_TEXTID textid;
    int32_t local;
    int32_t builtin;
    int32_t linked;
    intptr_t key;
    char cfglnk[PGM_NAME_MAXLEN + 1];
    PGM_SYMBOL* type;
    PGM_SYMTAB* scope;
    PGM_SYMBOL* parent;
    void* node;
    int32_t valtyp;
    int32_t size;
    int32_t storedSize;
    union {
        PGM_SYMDATA data;
        PGM_SYMPARAM param;
        PGM_SYMCOMP comp;
        PGM_SYMROUTINE routine;
        PGM_SYMATOMIC atomic;
        PGM_SYMARRAY array;
        PGM_SYMMODULE module;
        PGM_SYMTASK task;
        PGM_SYMSYSTEM system;
    };
};

// A name and a member number: 0 for what the name finds, n for member n of the group it finds.
struct PGM_SYMREF {
    char name[PGM_NAME_MAXLEN + 2];
    int16_t member;
};

constexpr int32_t PGM_BLOCK_SYS = 1;
constexpr int32_t PGM_BLOCK_SYSREC = 2;
constexpr int32_t PGM_BLOCK_SYSRTN = 4;
constexpr int32_t PGM_BLOCK_TSK = 8;
constexpr int32_t PGM_BLOCK_MOD = 16;
constexpr int32_t PGM_BLOCK_MODREC = 32;
constexpr int32_t PGM_BLOCK_MODRTN = 64;
constexpr int32_t PGM_BLOCK_FOR = 128;

struct PGM_SYMPATH {
    int32_t block;
    PGM_SYMREF recnam;
    PGM_SYMREF modnam;
    PGM_SYMREF rtnnam;
    PGM_SYMREF fornam;
};

struct PGM_SYMITER {
    PGM_SYMTAB* table;
    int32_t bucket;
    PGM_SYMNODE* node;
};

// Bytes a symbol of the kind takes; 0 for a kind outside the table.
uint32_t pgmsym_size(int32_t kind);
// The bucket of a name, without regard to Latin-1 case: a table of at most PGM_SYMTAB_BUCKETS buckets hashes the
// first and last two characters, a grown one the whole name.
uint32_t pgmsym_hash(const char* name, uint32_t buckets);

// A name's bit among a table's initials: the five low bits of its first character. Most lookups search scopes that
// do not hold the name, and a table without the name's bit is passed by without touching its nodes.
uint32_t pgmsym_initial_bit(const char* name);

PGM_SYMBOL* pgmsym_new(PGM_TASK* task, int32_t kind, const char* name);
PGM_SYMTAB* pgmsym_table_new(PGM_TASK* task, int32_t buckets);
PGM_SYMBOL* pgmsym_create(PGM_TASK* task, PGM_SYMBOL* scope, int32_t kind, const char* name, int local);
int pgmsym_enter(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* symbol, int local);
int pgmsym_declare(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* symbol);
int pgmsym_table_insert(PGM_TASK* task, PGM_SYMBOL* symbol, PGM_SYMTAB* table);
// Takes the entry of the symbol (or of an alias entry for it) out of the table without releasing anything;
// 1 when it was there.
int pgmsym_table_take(PGM_TASK* task, PGM_SYMTAB* table, PGM_SYMBOL* symbol, PGM_SYMBOL** entry);
PGM_SYMBOL* pgmsym_remove(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* symbol);
void pgmsym_bump_changes(PGM_TASK* task, PGM_SYMBOL* scope);

PGM_SYMTAB* pgmsym_scope(PGM_TASK* task, PGM_SYMBOL* symbol);
PGM_SYMBOL* pgmsym_parent(PGM_TASK* task, PGM_SYMBOL* symbol);
PGM_SYMBOL* pgmsym_table_lookup(PGM_SYMTAB* table, const char* name);
PGM_SYMBOL* pgmsym_lookup(PGM_TASK* task, PGM_SYMBOL* scope, const char* name);
PGM_SYMBOL* pgmsym_lookup_scope(PGM_TASK* task, PGM_SYMBOL* scope, const char* name);
PGM_SYMBOL* pgmsym_lookup_chain(PGM_TASK* task, PGM_SYMBOL* scope, const char* name, int* fallback);
PGM_SYMBOL* pgmsym_lookup_ref(PGM_TASK* task, PGM_SYMBOL* scope, const PGM_SYMREF* ref);
PGM_SYMBOL* pgmsym_lookup_ref_scope(PGM_TASK* task, PGM_SYMBOL* scope, const PGM_SYMREF* ref);
PGM_SYMBOL* pgmsym_lookup_ref_chain(PGM_TASK* task, PGM_SYMBOL* scope, const PGM_SYMREF* ref, int* fallback);
PGM_SYMBOL* pgmsym_lookup_param(PGM_TASK* task, PGM_SYMBOL* routine, const char* name);
PGM_SYMBOL* pgmsym_member(PGM_TASK* task, PGM_SYMBOL* group, int n);
int pgmsym_is_defined(PGM_TASK* task, PGM_SYMBOL* scope, const char* name, int groupOnly);
int pgmsym_is_generated(PGM_TASK* task, const char* name);

// The other system scope that lookups fall back to: "SYS#" of the task for "SHR#", "SHR#" of the group for a
// "SYS#".
PGM_SYMBOL* pgmsym_other_system(PGM_TASK* task, PGM_SYMBOL* system);
PGM_SYMBOL* pgmsym_shared_scope(PGM_TASK* task);

int pgmsym_ref(PGM_TASK* task, PGM_SYMBOL* symbol);
int pgmsym_unref(PGM_TASK* task, PGM_SYMBOL* symbol);
int pgmsym_refcount(PGM_TASK* task, PGM_SYMBOL* symbol);
void pgmsym_release(PGM_TASK* task, PGM_SYMBOL** slot);
PGM_SYMBOL* pgmsym_reference(PGM_TASK* task, PGM_SYMBOL* system, const char* name);
void pgmsym_delete(PGM_TASK* task, PGM_SYMBOL** slot);
// Array levels belong to the symbol that uses them: the chain is taken out of the scopes it stands in and freed.
void pgmsym_delete_levels(PGM_TASK* task, PGM_SYMBOL* type);

void pgmsym_iter_init(PGM_TASK* task, PGM_SYMTAB* table, PGM_SYMITER* iterator);
PGM_SYMBOL* pgmsym_iter_next(PGM_TASK* task, PGM_SYMITER* iterator);

int pgmsym_text_id(PGM_TASK* task, PGM_SYMBOL* symbol, int16_t* index, int16_t* resource);
int pgmsym_local_flag(PGM_TASK* task, PGM_SYMBOL* symbol, int32_t* local);
void pgmsym_swap_scope(PGM_TASK* task, PGM_SYMBOL* block, PGM_SYMBOL* other);
void pgmsym_print(PGM_TASK* task, FILE* stream);
int pgm_no_operation(...);

// Paths and finds.
void pgmsym_make_ref(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* symbol, PGM_SYMREF* ref);
void pgmsym_path(PGM_TASK* task, PGM_SYMBOL* block, PGM_SYMPATH* path);
int pgmsym_find_path(PGM_TASK* task, const PGM_SYMPATH* path, PGM_SYMBOL** symbol);
int pgmsym_find_rtn(PGM_TASK* task, const PGM_SYMREF* module, const PGM_SYMREF* name, PGM_SYMBOL** symbol);
int pgmsym_find_mod(PGM_TASK* task, const PGM_SYMREF* name, PGM_SYMBOL** symbol);
int pgmsym_find_rec(PGM_TASK* task, const PGM_SYMREF* module, const PGM_SYMREF* name, PGM_SYMBOL** symbol);
int pgmsym_find_type(PGM_TASK* task, const PGM_SYMREF* module, const PGM_SYMREF* name, PGM_SYMBOL** symbol);

PGM_SYMBOL* pgmsym_component(PGM_TASK* task, PGM_SYMBOL* record, int comnum);
PGM_SYMBOL* pgmsym_find_param(PGM_TASK* task, PGM_SYMBOL* routine, int parnum, int altnum);
int pgmsym_component_count(PGM_TASK* task, PGM_SYMBOL* record);
int pgmsym_param_count(PGM_TASK* task, PGM_SYMBOL* routine);

// Generated names.
int pgmsym_gen_name(PGM_TASK* task, int32_t kind, char* text);
int pgmsym_gen_blockname(PGM_TASK* task, PGM_SYMBOL* symbol, int32_t blockKind, char* text);

// Scopes of a task: "SHR#" for a task of its own, "SYS#", and the task symbol in "SYS#".
int pgmsym_task_scopes_init(PGM_TASK* task);
void pgmsym_task_scopes_free(PGM_TASK* task);

} // namespace vq7
