#pragma once

#include "SyntaxChecker/os.h"

#include <cstdint>
#include <string>

// The task record of the program server and the fields it shares with the common heap's record.

namespace vq7 {

struct PGM_HEAP;
struct PGM_ERRQUEUE;
struct PGM_OBJLISTS;
struct PGM_SYMBOL;
struct PGM_EVALSTACK;
struct PGM_LINKSTATE;
struct PGM_EXESTATE;
struct PGM_EVTENTRY;
struct PGM_VPBLOCK;
struct PGM_SDABLOCK;
struct PGM_EDITBLOCK;

// A task of its own shares its "SHR#" with at most ten tasks, itself included.
constexpr int PGM_GROUP_TASKS = 10;

// Slots of the predefined types, by their type codes 1..11.
constexpr int PGM_PREDEF_SLOTS = 12;

// The program server holds at most the task semaphore and, inside it, the heap's.
constexpr int PGM_HELDSEM_SLOTS = 2;

// Names of the robot language, task names included, hold at most 16 characters.
constexpr int PGM_NAME_MAXLEN = 16;

// What every heap operation needs of its first argument: the heap, and the list of semaphores its thread holds.
struct PGM_TASKHEAD {
    PGM_HEAP* heap;
    SEM_ID heldSemaphore[PGM_HELDSEM_SLOTS];
    int32_t heldCount;
};

// The task record; sub-blocks of later parts hang off it.
struct PGM_TASK : PGM_TASKHEAD {
    int32_t ownerHandle;
    char name[PGM_NAME_MAXLEN + 1];
    int32_t taskNumber;
    int32_t language;
    int32_t sdbid;
    std::string workFolder;
    PGM_ERRQUEUE* errQueue;
    PGM_OBJLISTS* objLists;
    PGM_TASK* owner; // the task whose "SHR#" this one sees: itself for a task of its own
    PGM_TASK* group[PGM_GROUP_TASKS];
    PGM_SYMBOL* sharedScope; // task of its own only
    PGM_SYMBOL* systemScope;
    PGM_SYMBOL* taskSymbol;
    int32_t textResource;
    PGM_SYMBOL* predefined[PGM_PREDEF_SLOTS];
    PGM_SYMBOL* errnoSymbol;
    PGM_SYMBOL* intnoSymbol;
    PGM_EVALSTACK* evalStack;
    PGM_LINKSTATE* linkState;
    PGM_EXESTATE* exeState;
    PGM_EVTENTRY* eventTable;
    PGM_VPBLOCK* vpBlock;
    PGM_SDABLOCK* sdaBlock;
    PGM_EDITBLOCK* editBlock;
};

} // namespace vq7
