#pragma once

#include "SyntaxChecker/pgmcpl.h"
#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstack.h"
#include "SyntaxChecker/pgmtask.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The program server's public task interface: configuring and freeing a task on the common heap, and the task
// operations under the guard of the task's semaphore and states.

namespace vq7 {

struct PGM_SYMDEF_ENTRY;
struct PGM_ERROR;
struct PGM_VPSETREQ;
struct PGM_VPGETREQ;
struct PGM_SYMSETREQ;
struct PGM_SYMGETREQ;

// Bits of the execution states and program states that an operation accepts.
constexpr int32_t PGM_EXEC_ANY = PGM_STATE_READY | PGM_STATE_EXEC | PGM_STATE_STOPPED;
constexpr int32_t PGM_TASK_ANY = PGM_TASK_EMPTY | PGM_TASK_LOADED | PGM_TASK_LINKED | PGM_TASK_INITED;

// What the task keeps of a module's files, with whole names: the file it was last saved to, the file of its own it
// was loaded from (empty for a module of a program file), and whether it came from an encoded file.
struct PGM_MODFILE {
    std::string file;
    std::string ownFile;
    int32_t encoded = 0;
};

// A task as pgm_config makes it: the shared record and what the interface keeps of its own.
struct PGM_TASKREC : PGM_TASK {
    SEM_ID semaphore; // the owner's semaphore guards the task
    int32_t users;
    int32_t ownTask;
    PGMCPL_CONTEXT* compile;
    PGM_INFNODE* taskNode; // the task's module list
    std::string fileName;  // the whole name of the program file last loaded
    int64_t fileTime;
    std::map<const PGM_SYMBOL*, PGM_MODFILE> moduleFiles;
};

// The record of a task that pgm_config made.
PGM_TASKREC* pgm_task_record(PGM_TASK* task);

struct PGM_CONFIG {
    int32_t number;
    const char* name;
    PGM_HEAP* heap;
    SEM_ID semaphore;
    int32_t stackSize;
    int32_t sdbid;
    int32_t language;
    const PGM_SYMDEF_ENTRY* archive;
    int16_t textResource;
    const char* workFolder;
    PGM_STATEHOOK stateHook;
    PGM_ALLOCATE allocate;
    PGM_RELEASE release;
    PGM_TASK* sharedTask;
};

int pgm_config(const PGM_CONFIG* config, PGM_TASK** task);
int pgm_free(PGM_TASK* task, int withStopEvent);
// pgm_free for a task whose heap block is released next, unread: what the task holds outside the heap goes as with
// pgm_free, but its program, most of the heap's blocks after a large load, stays for the release to take at once
// instead of going back block by block; the heap's statistics are of no use afterwards.
int pgm_free_before_heap_release(PGM_TASK* task, int withStopEvent);

int pgm_task_load(PGM_TASK* task, const char* file, int skipComments);
// Loads a program file as pgm_task_load does, for a check whose task is freed after it: without the quiet relink,
// which reports nothing and only readies the task for linking and running, and with only the declarations of each
// module kept once it is parsed.
int pgm_task_check(PGM_TASK* task, const char* file);
// The viewport requests of the task's current viewport, under the task's semaphore.
int pgm_vp_set(PGM_TASK* task, const PGM_VPSETREQ* request);
int pgm_vp_get(PGM_TASK* task, PGM_VPGETREQ* request);
// The type-information filters of module files, under the task's semaphore.
int pgm_add_type_info_to_module(PGM_TASK* task, char* inputPath, char* outputPath);
int pgm_migrate_module(PGM_TASK* task, char* inputPath, char* outputPath);
// The symbol requests: cursors, values and value texts, under the task's semaphore.
int pgm_sym_set(PGM_TASK* task, PGM_SYMSETREQ* request);
int pgm_sym_get(PGM_TASK* task, PGM_SYMGETREQ* request);
// Links a loaded task; an overlay link does not insist that every name be known. The error record may be null.
int pgm_task_link(PGM_TASK* task, int overlay, PGM_ERROR* error);
// Gives every variable of a linked task its initial value; the task may then run. The error record may be null.
int pgm_task_init(PGM_TASK* task, PGM_ERROR* error);

// Requests of pgm_task_set and pgm_task_get.
constexpr int32_t PGM_TASKSET_BREAKPOINT = 1;
constexpr int32_t PGM_TASKSET_SIMULATE = 2;
constexpr int32_t PGM_TASKSET_PC = 3;
constexpr int32_t PGM_TASKSET_MODE = 4;
constexpr int32_t PGM_TASKSET_OPTIONS = 5;
constexpr int32_t PGM_PCDEST_MAINRTN = 1;
constexpr int32_t PGM_PCDEST_USERRTN = 2;
constexpr int32_t PGM_PCDEST_PREVSMT = 3;
constexpr int32_t PGM_PCDEST_NEXTSMT = 4;
constexpr int32_t PGM_PCDEST_STEPOUT = 5;
constexpr int32_t PGM_PCDEST_OBJECT = 6;
constexpr int32_t PGM_PCDEST_REWIND = 7;
constexpr int32_t PGM_PCDEST_PREVEXLEV = 8;
constexpr int32_t PGM_TASKGET_STATES = 1;
constexpr int32_t PGM_TASKGET_FRAME = 2;
constexpr int32_t PGM_TASKGET_PREVPC = 3;
constexpr int32_t PGM_TASKGET_ERROR = 4;
constexpr int32_t PGM_TASKGET_KEYWORD = 5;
constexpr int32_t PGM_TASKGET_CLOSING = 6;
constexpr int32_t PGM_TASKGET_HEAP = 7;
constexpr int32_t PGM_TASKGET_MODE = 8;
constexpr int32_t PGM_TASKGET_SYSPC = 9;
constexpr int32_t PGM_TASKGET_TASK = 10;
constexpr int32_t PGM_TASKGET_PARAM = 11;
constexpr int32_t PGM_TASKGET_USAGE = 12;
constexpr int32_t PGM_TASKGET_OPTIONS = 13;

struct PGM_TASKSETREQ {
    int32_t code;
    int32_t sub;     // breakpoint on/off, destination, mode or option bits
    const char* routine; // the routine a program-pointer or breakpoint request names
    // The module that holds the routine (an empty name: the routine is found by its name over the task), and for a
    // routine the program pointer is put on, its member number.
    PGM_SYMREF module = {};
    int16_t routineMember = 0;
    // Stepping out of system routines: 1 leaves the pointer on their call instead of one statement on.
    int32_t stayOnCall = 0;
};

struct PGM_TASKGETREQ {
    int32_t code;
    int32_t in;      // the lexer code of a keyword request, a frame number, an execution level
    int32_t out[3];  // states, mode, usage and high-water, task number, options, frame kind, list number, keyword
                     // row, free heap bytes and holes, current parameter; user, waiting and system of a level
    const char* text; // keyword text, task name, a frame's routine
    const void* object; // a frame's statement
    // A frame, the previous program pointer, the error: the position's path, outermost level first; empty for a
    // position the object cursor cannot stand on (a frame of a system routine, a module without view).
    std::vector<PGM_POSLEVEL> path = {};
    int32_t level = 0; // a frame's execution level
    // Usage: the bytes the routine frames and the values take on the evaluation stack, and its high-water mark.
    int32_t routineBytes = 0;
    int32_t routineHighWater = 0;
};

// Execution: the program pointer is put on a routine with pgm_task_set, pgm_task_start lets the task run and each
// pgm_task_execute runs it to its next statement boundary or end, returning the interpreter's result.
int pgm_task_start(PGM_TASK* task);
int pgm_task_execute(PGM_TASK* task);
int pgm_task_stop(PGM_TASK* task);
// Delivers a 256-byte event whose 16-bit interrupt number stands at byte 8.
int pgm_task_event(PGM_TASK* task, const void* event, int discardWhenStopped);
int pgm_task_ready(PGM_TASK* task, int withStopEvent);
int pgm_task_set(PGM_TASK* task, const PGM_TASKSETREQ* request);
int pgm_task_get(PGM_TASK* task, PGM_TASKGETREQ* request);
// Restarts execution after a power failure; a task of its own takes the semaphore given.
int pgm_restart(PGM_TASK* task, SEM_ID semaphore);

// Switches the language of the task and of the tasks sharing its scopes; their programs are bound anew and stay
// loaded. With the language below nothing changes: only the states are checked.
constexpr int32_t PGM_RECONFIG_KEEP_LANGUAGE = -1;
int pgm_reconfig(PGM_TASK* task, int32_t language);

// Modules: saving one module or the whole task to program files, loading a module file of its own, erasing one
// module or all of them. The module is chosen by name (member 0).
int pgm_task_save(PGM_TASK* task, const char* file, int collapse, int saveSystem);
int pgm_mod_save(PGM_TASK* task, const char* file, int collapse, int encode, int noView, const PGM_SYMREF* module);
int pgm_mod_load(PGM_TASK* task, const char* file, PGM_SYMREF* module);
// An empty module with a generated name, named in the record given.
int pgm_mod_create(PGM_TASK* task, PGM_SYMREF* module);
int pgm_mod_erase(PGM_TASK* task, const PGM_SYMREF* module);
int pgm_task_erase(PGM_TASK* task, int eraseSystem);

struct PGM_OBJSETREQ;
struct PGM_OBJGETREQ;
// The object requests: positions, marks, edits and cut buffers, and what is at the position.
int pgm_obj_set(PGM_TASK* task, PGM_OBJSETREQ* request);
int pgm_obj_get(PGM_TASK* task, PGM_OBJGETREQ* request);

struct PGM_SYMINSTREQ;
// Installs built-in symbols into the task's system scope or, for a task of its own, the shared scope; removes them.
int pgm_sym_install(PGM_TASK* task, const PGM_SYMINSTREQ* request);

} // namespace vq7
