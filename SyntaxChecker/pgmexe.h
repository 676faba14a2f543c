#pragma once

#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/pgminf.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtask.h"

#include <cstdint>

// The execution state of a task and the interpreter's core: one execution stack of pending work shared by the
// levels (normal program, trap, user call, expression evaluation), the run loop that pops and dispatches its
// entries, the evaluation of expressions onto the evaluation stack, routine calls with their frames, the raising
// and handling of run-time errors, interrupts and program-pointer moves. A syntax check uses it through pgmexe_eval
// alone, to fold constant expressions; the task interface runs whole programs with it.

namespace vq7 {

// Entries of the execution stack; ordinary pushes leave the top two free for the error-stop entry.
constexpr int PGMEXE_STACK_ENTRIES = 128;
constexpr int PGMEXE_PUSH_LIMIT = 125;

constexpr int PGMEXE_LEVELS = 4;
constexpr int32_t PGM_EXLEV_NORMAL = 0;
constexpr int32_t PGM_EXLEV_TRAP = 1;
constexpr int32_t PGM_EXLEV_USER = 2;
constexpr int32_t PGM_EXLEV_EVAL = 3;

constexpr int PGMEXE_INTNUMBERS = 128;
constexpr int PGMEXE_INTSLOTS = 80;
constexpr int PGMEXE_RING_EVENTS = 30;
constexpr int PGMEXE_RING_BYTES = 16;
// Where a PGM_EVENT holds its 16-bit interrupt number.
constexpr int PGMEXE_EVENT_NUMBER_AT = 8;
constexpr int PGMEXE_LEVEL_EVENTS = 10;
constexpr int PGMEXE_EVENT_BYTES = 256;
constexpr int PGMEXE_BUILTIN_AREA = 768;

constexpr int32_t PGM_TASK_OPTION_PREVPC = 1;

constexpr int32_t PGM_MODE_CONT = 0;
constexpr int32_t PGM_MODE_OVER = 1;
constexpr int32_t PGM_MODE_INTO = 2;
constexpr int32_t PGM_MODE_OUTOF = 3;
constexpr int32_t PGM_MODE_BACK = 4;

// Entry kinds.
constexpr int32_t PGMEXE_END = 1;
constexpr int32_t PGMEXE_STOP = 2;
constexpr int32_t PGMEXE_EXPR = 3;
constexpr int32_t PGMEXE_HOLDER = 4;
constexpr int32_t PGMEXE_AGGELEM = 5;
constexpr int32_t PGMEXE_LOCALVALUE = 6;
constexpr int32_t PGMEXE_LOCALDATA = 7;
constexpr int32_t PGMEXE_STATEMENT = 8;
constexpr int32_t PGMEXE_LIST = 9;
constexpr int32_t PGMEXE_PROCCALL = 10;
constexpr int32_t PGMEXE_TRAPCALL = 11;
constexpr int32_t PGMEXE_FUNCCALL = 12;
constexpr int32_t PGMEXE_ARGLIST = 13;
constexpr int32_t PGMEXE_ARGUMENT = 14;

// Part codes of the statement machinery's entries.
constexpr int32_t PGMEXE_PART_FUNCARGS = 0;
constexpr int32_t PGMEXE_PART_LOCAL = 7;
constexpr int32_t PGMEXE_PART_PROCARGS = 31;
constexpr int32_t PGMEXE_PART_ERROR = 16;
constexpr int32_t PGMEXE_PART_EXPR = 12;
constexpr int32_t PGMEXE_PART_STATEMENTS = 14;
constexpr int32_t PGMEXE_PART_ELSE = 16;
constexpr int32_t PGMEXE_PART_TARGET = 22;
constexpr int32_t PGMEXE_PART_THEN = 23;
constexpr int32_t PGMEXE_PART_COMPACT = 24;
constexpr int32_t PGMEXE_PART_ELSEIF = 25;
constexpr int32_t PGMEXE_PART_CASES = 29;
constexpr int32_t PGMEXE_PART_CASEVALUE = 30;

// Access modes of an evaluation entry.
constexpr int32_t PGMEXE_VALUE = 1;
constexpr int32_t PGMEXE_REFERENCE = 2;
// A reference for a parameter that may be given an absent optional parameter.
constexpr int32_t PGMEXE_REFERENCE_OR_ABSENT = 3;

// Recovery kinds of a raised error.
constexpr int32_t PGMEXE_RECOVER_BUILTIN = 1;
constexpr int32_t PGMEXE_RECOVER_BUILTIN_FAILED = 2;
constexpr int32_t PGMEXE_RECOVER_PROGRAM = 4;
constexpr int32_t PGMEXE_RECOVER_FINAL = 5;
constexpr int32_t PGMEXE_RECOVER_FATAL = 6;
constexpr int32_t PGMEXE_RECOVER_RAISED = 7;
constexpr int32_t PGMEXE_RECOVER_PASSED = 8;
constexpr int32_t PGMEXE_RECOVER_HANDLER_END = 9;

// Side values of a handler for the run loop: an error handler acted.
constexpr int PGMEXE_SIDE_RETRY = 1;
constexpr int PGMEXE_SIDE_TRYNEXT = 2;
constexpr int PGMEXE_SIDE_RETURN = 3;
constexpr int PGMEXE_SIDE_RAISE = 4;
constexpr int PGMEXE_SIDE_HANDLER_END = 5;

// States of a routine frame.
constexpr int32_t PGMEXE_FRAME_INIT = 1;
constexpr int32_t PGMEXE_FRAME_FORWARD = 2;
constexpr int32_t PGMEXE_FRAME_BACKWARD = 3;
constexpr int32_t PGMEXE_FRAME_HANDLER = 4;

// Run-time error and message numbers the core raises.
constexpr int ERR_ARGNOTPER = 141;
constexpr int ERR_ARGNOTVAR = 142;
constexpr int ERR_MAXINTVAL = 158;
constexpr int ERR_NOTINTVAL = 159;
constexpr int ERR_REFUNKDAT = 165;
constexpr int ERR_REFUNKFUN = 166;
constexpr int ERR_REFUNKPRC = 168;
constexpr int ERR_ARGDUPCND = 192;
constexpr int ERR_CALLPROC = 193;
constexpr int ERR_DIVZERO = 194;
constexpr int ERR_EXCRTYMAX = 195;
constexpr int ERR_EXECPHR = 196;
constexpr int ERR_FNCNORET = 197;
constexpr int ERR_ILLRAISE = 199;
constexpr int ERR_ILLQUAT = 198;
constexpr int ERR_NEGARG = 201;
constexpr int ERR_NOTPRES = 203;
constexpr int ERR_OUTOFBND = 204;
constexpr int ERR_STRTOOLNG = 205;
constexpr int ERR_CNTNOTVAR = 157;
constexpr int ERR_REFUNKTRP = 170;
constexpr int ERR_ALRDYCNT = 191;
constexpr int ERR_INOMAX = 200;
constexpr int ERR_ILLDIM = 241;
constexpr int ERR_NOTARR = 242;
constexpr int ERR_UNKINO = 243;
constexpr int PGM_MSGNUM_ABORTED = 221;
constexpr int PGM_MSGNUM_EXSTFULL = 222;
constexpr int PGM_MSGNUM_FATAL = 223;
constexpr int PGM_MSGNUM_BADROUTINE = 226;
constexpr int PGM_MSGNUM_EVALSTFULL = 227;
constexpr int PGM_MSGNUM_UNHANDLED = 228;
constexpr int PGM_MSGNUM_UNHANDLED_RAISE = 229;
constexpr int PGM_MSGNUM_UNHANDLED_UNKNOWN = 230;
constexpr int PGM_MSGNUM_BADMODULE = 263;
constexpr int PGM_MSGNUM_UNUSABLE_TYPE = 244;

struct PGM_EXENTRY {
    int32_t kind;
    int32_t state;
    PGM_INFNODE* object;
    int32_t part;
    int32_t distance;
    int32_t access;
    char* buffer;
    void* mark; // the evaluation stack's newest element when the entry was made
    PGM_INFCELL* head;
    PGM_INFCELL* previous;
    PGM_INFCELL* next;
    int32_t counter;
    PGM_SYMBOL* routine;
    int32_t spare;
};

// Where a data object's value lives: absent (an optional parameter not passed), memory, or a persistent.
constexpr int32_t PGMEXE_REF_ABSENT = 0;
constexpr int32_t PGMEXE_REF_MEMORY = 1;
constexpr int32_t PGMEXE_REF_PERSISTENT = 2;

// Bytes of a parameter slot in a routine's parameter area.
constexpr int32_t PGMEXE_PARAM_SLOT_BYTES = 8;

struct PGM_DATAREF {
    int32_t kind;
    char* address;
    int32_t shared;
    int32_t sdbid;
    int32_t perid;
    int32_t offset;
};

// One running routine, kept on the evaluation stack: its parameter table holds one data reference per parameter
// slot, its data area the routine's local data.
struct PGM_RTNFRAME {
    void* element; // the evaluation-stack element the frame lives in
    PGM_RTNFRAME* outer;
    PGM_SYMBOL* routine;
    int32_t callIndex;
    int32_t system;
    char* result;
    int32_t resultSet;
    PGM_DATAREF* params;
    char* data;
    int32_t state;
    int32_t savedState;
    int32_t mode;
    int32_t step;
    int32_t smtIndex;
    int32_t retryPoint;
    int32_t retryCount;
};

// Execution modes handed to a built-in routine, and the reasons it is called.
constexpr int32_t REAL_FORWARD = 1;
constexpr int32_t REAL_SIMULATE = 2;
constexpr int32_t REAL_FORWARD_INSTR = 3;
constexpr int32_t REAL_BACK = 4;
constexpr int32_t REAL_UNDO = 5;
constexpr int32_t REAL_FIRST_CALL = 1;
constexpr int32_t REAL_RECALC_CALL = 2;
constexpr int32_t REAL_RECALL_CALL = 3;

// Answers of a built-in routine.
constexpr int REAL_DONE = 1;
constexpr int REAL_RECALC = 2;
constexpr int REAL_RECALL = 3;
constexpr int REAL_DONE_STOP = 5;
constexpr int REAL_END_PROGRAM = 6;
constexpr int REAL_DONE_BREAK = 7;
constexpr int REAL_REFUSED = 8;
constexpr int REAL_WAIT = 4;
constexpr int REAL_RESTART = 9;
constexpr int REAL_WAIT_STOP = 10;
constexpr int32_t REAL_WAIT_CALL = 4;
constexpr int32_t REAL_MODE_SWITCH = 5;
constexpr int32_t REAL_PC_MOVED = 6;
constexpr int32_t REAL_PC_STEPOUT_REWIND = 7;
constexpr int32_t REAL_PC_STEPOUT_STEP = 8;
constexpr int32_t REAL_RESTART_CALL = 9;

constexpr int PGM_MSGNUM_ILLEGAL_ANSWER = 224;
constexpr int PGM_MSGNUM_NORESTART = 225;

// Results of the interrupt-number operations.
constexpr int REAL_TELL_INOINUSE = -1222;
constexpr int REAL_TELL_INONOTACT = -1223;
constexpr int REAL_TELL_INONOTCON = -1224;
constexpr int REAL_TELL_INONOTUSE = -1225;
constexpr int REAL_TELL_INTLISTFULL = -1226;
constexpr int REAL_TELL_UNKINTNO = -1228;

// The interrupt a number refers to: the trap routine CONNECT gave it and the variable that holds the number.
struct PGM_INTSLOT {
    int32_t allocated;
    int32_t reserved;
    int32_t inUse;
    PGM_SYMBOL* trap;
    PGM_SYMBOL* variable;
    char* address;
    int32_t changed;
    int32_t asleep;
};

struct PGM_EXLEVEL {
    int32_t level;
    PGM_EXLEVEL* outer;
    int32_t mode;
    int32_t top; // index of the level's newest entry, -1 when empty
    void* mark;
    PGM_RTNFRAME* frame; // innermost
    int32_t baseMode;
    void* waiting;
    int16_t awaited;
    char events[PGMEXE_LEVEL_EVENTS][PGMEXE_EVENT_BYTES];
    int32_t eventCount;
    int32_t eventDelayed[PGMEXE_LEVEL_EVENTS]; // the event came while the task was stopped
    int32_t changed;
    char builtinArea[PGMEXE_BUILTIN_AREA];
    int32_t dispatch;
    int32_t deferredFinish;
    int32_t undoAtRestart;
    int16_t currentParam;
    int16_t currentAlt;
    int32_t errnum;
    int32_t recovery;
    int32_t msgnum;
    PGM_MSG message;
};

struct PGM_EXESTATE {
    PGM_EXENTRY stack[PGMEXE_STACK_ENTRIES];
    int32_t intMap[PGMEXE_INTNUMBERS];
    int32_t freeOrder;
    int32_t ringHead;
    int32_t ringCount;
    int32_t options;
    PGM_EXLEVEL levels[PGMEXE_LEVELS];
    PGM_EXLEVEL* innermost;
    int32_t highWater;
    PGM_STRVAL* scratch;
    int32_t breakRequest;
    int32_t stopRequest;
    int32_t backRefused;
    int32_t pcFresh;
    int32_t pcMoved;
    int32_t pcOnMain;
    int32_t callReason;
    int32_t recallCount;
    int32_t newMode;
    int32_t oldMode;
    int32_t errorPending;
    int32_t pendingErrnum;
    int32_t pendingMsgnum;
    PGM_INTSLOT slots[PGMEXE_INTSLOTS];
    char ring[PGMEXE_RING_EVENTS][PGMEXE_RING_BYTES];
    char currentEvent[PGMEXE_RING_BYTES];
    int32_t waitNumber; // the interrupt number a built-in routine answering 4 or 10 awaits
    int32_t eventGiven;
    PGM_EXLEVEL* areaLevel; // the level whose built-in work area the running handler uses
    char waitEvent[PGMEXE_EVENT_BYTES]; // the event a built-in routine is woken with
    int32_t waitEventDelayed;
};

// Life cycle.
int pgmexe_init(PGM_TASK* task);
void pgmexe_free(PGM_TASK* task);
void pgmexe_reset(PGM_TASK* task, int raise);
void pgmexe_clear_stop(PGM_TASK* task);
void pgmexe_clear(PGM_TASK* task);
int pgmexe_restart(PGM_TASK* task);

// Stack and levels.
int pgmexe_stack_room(int32_t top, int n);
int pgmexe_push(PGM_TASK* task, const PGM_EXENTRY* entry);
int pgmexe_push_new(PGM_TASK* task, int32_t kind, int32_t state, PGM_INFNODE* object, int32_t part,
                    int32_t access, char* buffer);
// A statement list from its head, owned by the entry the distance below it.
int pgmexe_push_list(PGM_TASK* task, PGM_INFCELL* head, int32_t part, int32_t distance, int32_t state);
// Pushes an entry back in its next state.
int pgmexe_push_again(PGM_TASK* task, PGM_EXENTRY* entry, int32_t state);
void pgmexe_push_stop(PGM_TASK* task);
int pgmexe_pop(PGM_TASK* task, PGM_EXENTRY* out);
void pgmexe_enter_level(PGM_TASK* task, int32_t level);
void pgmexe_leave_level(PGM_TASK* task);
int pgmexe_level_active(PGM_TASK* task, int32_t level);
void pgmexe_getusage(PGM_TASK* task, int32_t* used, int32_t* highWater);
// The evaluation stack's newest element, the mark an entry or level pops back to.
void* pgmexe_stack_mark(PGM_TASK* task);
void pgmexe_pop_to_mark(PGM_TASK* task, void* mark);

// Run loop and evaluation.
int pgmexe_run(PGM_TASK* task, int* onNormalLevel, int* errorHandled);
int pgmexe_dispatch(PGM_TASK* task, PGM_EXENTRY* entry, int* sideValue);
int pgmexe_eval(PGM_TASK* task, PGM_INFNODE* expression, void* value, PGM_MSG* message);
int pgmexe_eval_expr(PGM_TASK* task, PGM_EXENTRY* entry);
int pgmexe_aggregate_elements(PGM_TASK* task, PGM_EXENTRY* entry);
int pgmexe_smt_list(PGM_TASK* task, PGM_EXENTRY* entry, int* sideValue);
int pgmexe_statement(PGM_TASK* task, PGM_EXENTRY* entry, int* sideValue);
// Stores the value below the evaluation stack's top through the reference on top; both stay.
int pgmexe_store(PGM_TASK* task);

// Routine calls.
int pgmexe_call(PGM_TASK* task, PGM_EXENTRY* entry);
// A procedure called by a name that a string expression gives.
int pgmexe_late_call(PGM_TASK* task, PGM_EXENTRY* entry);
int pgmexe_arguments(PGM_TASK* task, PGM_EXENTRY* entry);
int pgmexe_argument(PGM_TASK* task, PGM_EXENTRY* entry);
int pgmexe_local_data(PGM_TASK* task, PGM_EXENTRY* entry);
// Starts the routine on the normal level as the bottom of its stack.
int pgmexe_call_routine(PGM_TASK* task, PGM_SYMBOL* routine);
void pgmexe_pop_frame(PGM_TASK* task);
// Drops the frames called from at or above the entry, makes the entry the top in its first visit.
void pgmexe_cut_to(PGM_TASK* task, int32_t index);
PGM_RTNFRAME* pgmexe_frame(PGM_TASK* task);
bool pgmexe_is_call_entry(const PGM_EXENTRY* entry);
// Records the statement entry at the index as the innermost frame's statement (and retry point outside its handler).
void pgmexe_mark_smt(PGM_TASK* task, int32_t index);
// The index of the innermost level's newest entry.
int32_t pgmexe_top(PGM_TASK* task);
PGM_EXENTRY* pgmexe_entry_at(PGM_TASK* task, int32_t index);
PGM_DATAREF pgmexe_data_ref(PGM_TASK* task, PGM_SYMBOL* symbol);
// The statement and routine of frame n (1 the innermost); -1089 when there is no such frame.
int pgmexe_frame_pc(PGM_TASK* task, int n, PGM_INFNODE** statement, PGM_SYMBOL** routine);
// Sets the mode at the program pointer; turning direction moves the pointer one statement.
int pgmexe_setmode(PGM_TASK* task, int32_t mode);
// The mode at the program pointer: that of the innermost user frame below any system frames.
int32_t pgmexe_mode_of(PGM_TASK* task);
// Bit 0 keeps the previous program pointer; any other bit is refused with -1.
int pgmexe_setoptions(PGM_TASK* task, int32_t bits);
// The number of execution levels in use.
int pgmexe_level_count(PGM_TASK* task);
// The entry of the statement at the program pointer; -1 when there is none.
int32_t pgmexe_pc_index(PGM_TASK* task);
// Moves the program pointer one statement forwards or backwards in its list.
int pgmexe_set_pc_dest(PGM_TASK* task, int forward);

// Statements of the error handlers and RETURN.
int pgmexe_return(PGM_TASK* task, PGM_EXENTRY* entry, int* sideValue);
int pgmexe_retry(PGM_TASK* task, int* sideValue);
int pgmexe_trynext(PGM_TASK* task, int* sideValue);
// The routine's error handler ran to its end: the first error stops the run.
int pgmexe_handler_ended(PGM_TASK* task, PGM_EXENTRY* list, int* sideValue);

// Why and how a built-in routine is called.
struct PGM_CALLINFO {
    int32_t reason;
    int32_t recallCount;
    int32_t newMode;
    int32_t oldMode;
    int32_t taskMode;
    int32_t spare;
    int32_t anyBackwards;
    int32_t changed;
    // A wake-up's event came while the task was stopped, so the call waited for the task's start.
    int32_t eventDelayed;
};

// Argument and call access of built-in routines; n counts parameter positions from 1.
void pgmexe_callinfo(PGM_TASK* task, PGM_CALLINFO* info);
void* pgmexe_getargadr(PGM_TASK* task, int n);
void* pgmexe_getfuncval(PGM_TASK* task);
int pgmexe_argisvar(PGM_TASK* task, int n);
int pgmexe_argisarray(PGM_TASK* task, int n);
PGM_SYMBOL* pgmexe_argtype(PGM_TASK* task, int n);
// The parameter at argument position n; every alternative of a group is a position.
PGM_SYMBOL* pgmexe_arg_param(PGM_TASK* task, int n);
// The innermost level's current parameter becomes argument n of the built-in called straight from a routine of the
// user's; 0, or a call through other system routines, clears it.
void pgmexe_set_curpar(PGM_TASK* task, int n);
// The constant, variable or persistent named by argument n, followed outwards through parameters of the calling
// routines; none for an expression or an absent argument. `entire` is cleared when a step names only a part.
PGM_SYMBOL* pgmexe_arg_origin(PGM_TASK* task, int n, int* entire);
int pgmexe_argispers(PGM_TASK* task, int n);
void pgmexe_set_error(PGM_TASK* task, int32_t errnum, int32_t msgnum);
int32_t pgmexe_real_mode(int32_t mode, int isFunction);

// Interrupt numbers and events.
int pgmexe_getino(PGM_TASK* task, int32_t* number);
int pgmexe_dropino(PGM_TASK* task, int32_t number);
int pgmexe_useino(PGM_TASK* task, int32_t number);
int pgmexe_isleep(PGM_TASK* task, int32_t number);
int pgmexe_iwatch(PGM_TASK* task, int32_t number);
// Delivers a 256-byte event to the level waiting for its number, or queues it for the trap routine.
int pgmexe_event(PGM_TASK* task, const void* event, int discardWhenStopped);
int pgmexe_can_queue(PGM_TASK* task);
int pgmexe_intr_allowed(PGM_TASK* task);
// Allow or block trap dispatch on the normal level; entering the normal level allows it again.
int pgmexe_intr_on(PGM_TASK* task);
int pgmexe_intr_off(PGM_TASK* task);
// Starts the trap routine of the oldest queued event when the task runs continuously on the normal level; 1 when
// one was started, a negative status when it could not be.
int pgmexe_dispatch_trap(PGM_TASK* task);
int pgmexe_connect(PGM_TASK* task, PGM_EXENTRY* entry);

// Errors.
void pgmexe_raise(PGM_TASK* task, int32_t errnum, const PGM_MSG* message, int32_t recovery);
// Raises message 222 or 227 as fatal; the handler's result.
int pgmexe_raise_full(PGM_TASK* task, int number);
int pgmexe_error_stop(PGM_TASK* task);

// Values.
int pgmexe_check_int(PGM_TASK* task, float value, PGM_MSG* message);
int pgmexe_binary(PGM_TASK* task, PGM_INFNODE* node, PGM_MSG* message);
int pgmexe_unary(PGM_TASK* task, PGM_INFNODE* node);
int pgmexe_equal(PGM_TASK* task, PGM_SYMBOL* type, const char* left, const char* right);
// The storage of a data symbol outside any routine frame; none when it has none.
void* pgmexe_data_address(PGM_TASK* task, PGM_SYMBOL* symbol);
// The task's ERRNO variable takes the number.
void pgmexe_set_errno(PGM_TASK* task, int32_t number);

// The program pointer as the object lists show it. Levels 0..2 keep their previous and current pointer in these
// numbered lists.
constexpr int PGMEXE_PREVIOUS_PC_LIST[] = {1, 2, 3};
constexpr int PGMEXE_CURRENT_PC_LIST[] = {4, 5, 6};
// What a frame runs: its statements (or data initialisation), its BACKWARD part, its ERROR part.
constexpr int32_t PGMEXE_FRAMEKIND_STATEMENTS = 0;
constexpr int32_t PGMEXE_FRAMEKIND_BACKWARD = 1;
constexpr int32_t PGMEXE_FRAMEKIND_HANDLER = 2;
// Frame n (1: the innermost frame of a routine of the user's) as a position path in numbered list `list`.
int pgmexe_frame_list_n(PGM_TASK* task, int n, int list);
int pgmexe_frame_list(PGM_TASK* task, int n);
void pgmexe_show_pc(PGM_TASK* task);
// The current pointer becomes the previous one, then the current one is shown anew.
void pgmexe_show_pc_top(PGM_TASK* task);
int pgmexe_getprevpcid(PGM_TASK* task, int32_t level, int32_t* list);
// The failing statement of the innermost frame, its routine and module, in the task's main list.
void pgmexe_error_path(PGM_TASK* task);
int pgmexe_getsyspc(PGM_TASK* task, int32_t level, int32_t* user, int32_t* waiting, int32_t* system);
int32_t pgmexe_getcurrpar(PGM_TASK* task);
int pgmexe_frame_kind(PGM_TASK* task, int n, int32_t* kind);
// The lexer row of the keyword that closes the compound statement around the program pointer.
int pgmexe_closing_keyword(PGM_TASK* task, int32_t* row);
// The statement at the program pointer as program text: 0, 1102 when it did not fit, -1 for no statement, -1209
// when the pointer is outside any statement of a routine declared in a module.
int pgmexe_smt_text(PGM_TASK* task, int collapse, char* buffer, int32_t capacity);

// Program-pointer moves by destination. A routine the program server starts is a visible procedure without
// parameters; the user level runs one beside the program.
int pgmexe_find_started_routine(PGM_TASK* task, const char* name, PGM_SYMBOL** routine);
// The same by the module that holds the routine and the routine's member number.
int pgmexe_find_started_routine_at(PGM_TASK* task, const PGM_SYMREF* module, const PGM_SYMREF* name,
                                   PGM_SYMBOL** routine);
int pgmexe_call_user_routine(PGM_TASK* task, PGM_SYMBOL* routine);
int pgmexe_push_started_call(PGM_TASK* task, PGM_SYMBOL* routine);
// The routine of the call started on top of the innermost level while it has not been entered; null otherwise.
PGM_SYMBOL* pgmexe_unentered_routine(PGM_TASK* task);
// Enters that routine as the first run would, so that the pointer can be placed inside it: its frame, its statement
// list and, on top, the initialisation of its local data, which the next run does. -1051 for a routine the user
// cannot step into, -1037 or -1144 when a stack lacks room; nothing changes on a refusal. Cutting back to the call
// undoes it.
int pgmexe_enter_started(PGM_TASK* task);
// The initialisation of the innermost frame's local data when it still waits on top of the stack: a pointer move
// inside the frame cuts it away and pushes it on top again (pgmexe_push_init), so that the next run still does it.
bool pgmexe_pending_init(PGM_TASK* task, PGM_EXENTRY* init);
int pgmexe_push_init(PGM_TASK* task, PGM_EXENTRY* init);
// Out of the system routines on top of the innermost user frame: back onto its call, then with `step` one statement
// on in the current direction.
int pgmexe_set_pc_step(PGM_TASK* task, int step);
// Back to the start of the statement under the cursor, which the innermost frame (and no outer one) is running.
int pgmexe_set_pc_current(PGM_TASK* task);
// Moves the pointer onto the statement at the object cursor in frame 1's routine, entering the compound
// statements on the way as if they had chosen the parts that hold it.
int pgmexe_set_pc_object(PGM_TASK* task);
// Leaves the innermost level; with none left execution is cleared and the result is PGM_SUCC_EXIT.
int pgmexe_set_pc_main(PGM_TASK* task);

// What a call entry calls, and its argument list.
PGM_SYMBOL* pgmexe_called_routine(const PGM_EXENTRY* entry);
PGM_INFCELL* pgmexe_call_arguments(const PGM_TASK* task, const PGM_EXENTRY* entry);
// Objects in use. A statement in progress on the innermost level; a statement or call held by any level (past its
// first visit on the innermost, the out flag then set); a routine called or connected to an interrupt; a module
// that declares anything the stack or the interrupts refer to.
int pgmexe_obj_on_level(PGM_TASK* task, const PGM_INFNODE* statement);
int pgmexe_level_uses(PGM_TASK* task, const PGM_INFNODE* object, int* innermost);
int pgmexe_obj_in_use(PGM_TASK* task, const PGM_INFNODE* routine);
int pgmexe_mod_in_use(PGM_TASK* task, const PGM_SYMBOL* module);

// After a program edit: the statement lists of the innermost level are put back on statements still in them (a
// statement that was removed or replaced is followed by the first one left after it) and the pointer is shown anew.
void pgmexe_relocate(PGM_TASK* task);
void pgmexe_refresh_levels(PGM_TASK* task);
// The list of the owner entry's node that the part code names; `known` false for an owner without such a list.
PGM_INFCELL* pgmexe_owner_list(const PGM_EXENTRY* owner, int32_t part, bool* known);
// The cell before `cell` in the list (the last one for none).
PGM_INFCELL* pgmexe_cell_before(PGM_INFCELL* head, const PGM_INFCELL* cell);

// A built-in routine that waits for an interrupt on a level: the number it awaits (answers 4 and 10), the event it
// is woken with, and its undo when the level's program pointer moves or the level is left.
void pgmexe_set_waitino(PGM_TASK* task, int32_t number);
const void* pgmexe_getevent(PGM_TASK* task);
void* pgmexe_workarea(PGM_TASK* task);
int pgmexe_undo_builtin(PGM_TASK* task, PGM_EXLEVEL* level, int32_t reason);
// Whether a routine with a body runs backwards on the level.
bool pgmexe_any_back(const PGM_EXLEVEL* level);
int pgmexe_undo_all(PGM_TASK* task, int32_t reason);
void pgmexe_finish_builtin(PGM_TASK* task);
// Whether the number belongs to an interrupt slot of the task; the slot is then reserved for the wait.
int pgmexe_reserve_wait(PGM_TASK* task, int32_t number);
// Data of a stack frame for the program server's symbol requests; n counts frames as pgmexe_frame_pc does. A
// parameter passed by persistent reference reads as the 12 bytes {data base id, persistent id, offset}.
constexpr int32_t PGMEXE_PERSISTENT_REF_BYTES = 12;
PGM_RTNFRAME* pgmexe_frame_n(PGM_TASK* task, int n);
// The innermost block frame n's statement runs in: the FOR block of a loop body, else the routine.
int pgmexe_frame_block(PGM_TASK* task, int n, PGM_SYMBOL** block);
// -1127 for an absent optional parameter; else whether the datum is passed by persistent reference.
int pgmexe_data_is_set(PGM_TASK* task, int n, PGM_SYMBOL* symbol, int* persistent);
int pgmexe_data_size(PGM_TASK* task, int n, PGM_SYMBOL* symbol, int32_t* size);
int pgmexe_read_data(PGM_TASK* task, int n, PGM_SYMBOL* symbol, int32_t offset, int32_t size, void* out);
int pgmexe_write_data(PGM_TASK* task, int n, PGM_SYMBOL* symbol, int32_t offset, int32_t size, const void* in);

} // namespace vq7
