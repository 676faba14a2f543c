/*
 * Describes the language's predefined types, system variables, error constants and built-in
 * routines as static descriptor tables, and installs them into a task's system scope. The routines
 * share one calling pattern: they test the execution mode, read arguments by position counted from
 * 1, write a function's result into the task's result slot, and return 1, an error or a stop
 * request. Installation walks the archive in order: version entry, then the well-known symbols
 * that the task record keeps pointers to, then the rest up to the end entry. The task-id variable
 * comes last because it needs the taskid type already recorded.
 */
#include "SyntaxChecker/pgmbtn.h"

#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/real.h"

#include <cstdio>
#include <cstring>

namespace vq7 {

namespace {

// Text numbers of the built-in names in resource 20.
enum : int16_t {
    TXT_NUM = 1,
    TXT_BOOL = 2,
    TXT_STRING = 3,
    TXT_SWITCH = 4,
    TXT_X = 5,
    TXT_Y = 6,
    TXT_Z = 7,
    TXT_POS = 8,
    TXT_Q1 = 9,
    TXT_Q2 = 10,
    TXT_Q3 = 11,
    TXT_Q4 = 12,
    TXT_ORIENT = 13,
    TXT_TRANS = 14,
    TXT_ROT = 15,
    TXT_POSE = 16,
    TXT_ERRNUM = 17,
    TXT_INTNUM = 18,
    TXT_PRESENT_DATOBJ = 19,
    TXT_PRESENT = 20,
    TXT_DIM_DATOBJ = 21,
    TXT_DIM_DIMNO = 22,
    TXT_DIM = 23,
    TXT_BREAK = 24,
    TXT_ANYTYPE = 25,
    TXT_ISLEEP_INTERRUPT = 26,
    TXT_ISLEEP = 27,
    TXT_IWATCH_INTERRUPT = 28,
    TXT_IWATCH = 29,
    TXT_ISVAR_DATOBJ = 30,
    TXT_ISVAR = 31,
    TXT_ISPERS_DATOBJ = 32,
    TXT_ISPERS = 33,
    TXT_TASKID = 34,
};

// The task-id variable is named after the task, cut so that "Id" fits in a name.
constexpr int kTaskIdNameStem = PGM_NAME_MAXLEN - 2;

// Archive entries 2..14 are the predefined types and the two system variables, in this order and of these kinds.
constexpr int32_t kWellKnownKinds[] = {PGM_SYMDEF_PRV, PGM_SYMDEF_PRV, PGM_SYMDEF_PRV, PGM_SYMDEF_PRV,
                                       PGM_SYMDEF_PRV, PGM_SYMDEF_REC, PGM_SYMDEF_REC, PGM_SYMDEF_REC,
                                       PGM_SYMDEF_ALI, PGM_SYMDEF_ALI, PGM_SYMDEF_VAR, PGM_SYMDEF_VAR,
                                       PGM_SYMDEF_PRV};
constexpr int kWellKnownCount = sizeof kWellKnownKinds / sizeof kWellKnownKinds[0];
// Runs parallel to kWellKnownKinds: each entry is the slot in task->predefined for the symbol at
// the same position. The two zeros stand at positions 10 and 11, ERRNO and INTNO, which go to
// fields of their own, so these zeros are never used as a slot.
constexpr int32_t kWellKnownCodes[] = {PGM_SYMIKTTYP_ANY,    PGM_SYMIKTTYP_NUM,    PGM_SYMIKTTYP_BOOL,
                                       PGM_SYMIKTTYP_STRING, PGM_SYMIKTTYP_SWITCH, PGM_SYMIKTTYP_POS,
                                       PGM_SYMIKTTYP_ORIENT, PGM_SYMIKTTYP_POSE,   PGM_SYMIKTTYP_ERRNUM,
                                       PGM_SYMIKTTYP_INTNUM, 0,                    0,
                                       PGM_SYMIKTTYP_TASKID};
// Positions count from 0 after the version entry. Inserting a type ahead of the variables shifts
// both indexes, and they must be changed together with the two tables above.
constexpr int kErrnoEntry = 10;
constexpr int kIntnoEntry = 11;

// The recorded line is the one in this helper, whoever calls it, so the routine name is what tells
// the reports apart.
int mode_error(PGM_TASK* task, const char* routine, int mode)
{
    char text[64];
    snprintf(text, sizeof text, "illegal execution mode %i", mode);
    return pgm_internal_error(task, "pgmbtn", __LINE__, routine, text);
}

// Accepts modes 1 to 3. Mode 4 falls outside, so procedures have to handle it before they call
// this, while functions report it as an internal error.
bool run_mode(int mode)
{
    return mode >= PGM_BTN_FIRST_MODE && mode <= PGM_BTN_LAST_RUN_MODE;
}

// Error messages of the built-ins: category 2 with the task's name, raised as the pending error.
int raise_error(PGM_TASK* task, int number, PGM_MSG* message)
{
    // The message and the number travel separately, so callers must build the message with the
    // same number they pass here. The returned ERROR is handed straight on as the routine's
    // result.
    pgm_err_report(task, PGM_ERRCAT_WARNING, message);
    real_set_error(task, number, number);
    return ERROR;
}

void set_bool(PGM_TASK* task, bool value)
{
    // A bool of the language takes 4 bytes (see boolDef), so the flag is widened first; copying a
    // C++ bool would leave part of the result slot unwritten.
    const int32_t flag = value ? 1 : 0;
    memcpy(real_getfuncval(task), &flag, sizeof flag);
}

// Common frame of the yes/no functions. The mode is checked before the test runs, so a wrong mode
// neither looks at an argument nor writes a result.
int bool_function(PGM_TASK* task, const char* routine, int mode, bool (*test)(PGM_TASK*))
{
    if (!run_mode(mode))
        return mode_error(task, routine, mode);
    set_bool(task, test(task));
    return 1;
}

// Decides by the argument's address alone: a null address means the argument was left out. The
// value itself is never read.
int pgmbtn_present(PGM_TASK* task, int mode)
{
    return bool_function(task, "Present", mode, [](PGM_TASK* t) { return real_getargadr(t, 1) != nullptr; });
}

int pgmbtn_isvar(PGM_TASK* task, int mode)
{
    return bool_function(task, "IsVar", mode, [](PGM_TASK* t) { return real_argisvar(t, 1) != 0; });
}

int pgmbtn_ispers(PGM_TASK* task, int mode)
{
    return bool_function(task, "IsPers", mode, [](PGM_TASK* t) { return real_argispers(t, 1) != 0; });
}

// Serves Dim alone, hence the fixed routine name; the operation text shows which step failed.
int status_error(PGM_TASK* task, const char* operation, int status)
{
    char text[96];
    snprintf(text, sizeof text, "%s returned error status %i", operation, status);
    return pgm_internal_error(task, "pgmbtn", __LINE__, "Dim", text);
}

// Checks in a fixed order: the argument is an array, its header can be read, its dimensions are
// known, and only then is dimno judged against them. The first two user errors, a non-array and a
// bad dimension, are raised as pending errors; failures of the reading steps are internal errors.
int pgmbtn_dim(PGM_TASK* task, int mode)
{
    if (!run_mode(mode))
        return mode_error(task, "Dim", mode);
    PGM_MSG message;
    if (!real_argisarray(task, 1)) {
        pgm_msg_make(task, &message, ERR_NOTARR, 0);
        return raise_error(task, ERR_NOTARR, &message);
    }
    PGM_ARRVAL stored{};
    if (const int status = real_getarrheader(task, 1, &stored); status != OK)
        return status_error(task, "sdb_variable_offset_read", status);
    const PGM_ARRVAL* header = &stored;
    int32_t ndim = 0;
    int32_t sizes[IKTVAL_ARR_MAXNDIM] = {};
    if (const int status = real_iktgetarrndim(header, &ndim); status != OK)
        return status_error(task, "real_iktgetarrndim", status);
    if (const int status = real_iktgetarrdim(header, &ndim, sizes); status != OK)
        return status_error(task, "real_iktgetarrdim", status);
    float dimno = 0;
    memcpy(&dimno, real_getargadr(task, 2), sizeof dimno);
    // Must come before the cast and subscript below, as it keeps the index inside the filled part
    // of sizes. With ndim 2, dimno 1 and 2 pass, while 0 and 3 raise ERR_ILLDIM.
    if (real_iktchkint(dimno) != OK || dimno < 1 || dimno > static_cast<float>(ndim)) {
        // The 2 counts the type and value pairs that follow, so each value must agree with the
        // type code ahead of it; the real is passed as a double.
        pgm_msg_make(task, &message, ERR_ILLDIM, 2, PGM_PARTYPE_REAL, static_cast<double>(dimno), PGM_PARTYPE_INT,
                     ndim);
        return raise_error(task, ERR_ILLDIM, &message);
    }
    // Dimensions count from 1 and the array from 0: dimno 2 reads sizes[1]. The size is returned
    // as a float because Dim is declared to return num.
    const float size = static_cast<float>(sizes[static_cast<int>(dimno) - 1]);
    memcpy(real_getfuncval(task), &size, sizeof size);
    return 1;
}

// ISleep and IWatch: an interrupt number of this task, known, connected and allocated.
int interrupt_procedure(PGM_TASK* task, const char* routine, int mode, int (*apply)(PGM_TASK*, int32_t))
{
    // Mode 4 has to be let through here, before run_mode would turn it into an internal error. No
    // argument is read in this mode.
    if (mode == PGM_BTN_PROC_MODE)
        return 1;
    if (!run_mode(mode))
        return mode_error(task, routine, mode);
    float number = 0;
    memcpy(&number, real_getargadr(task, 1), sizeof number);
    // The number is converted to an integer only after real_iktchkint has accepted it. A refused
    // number and a refusal by apply both end in the same ERR_UNKINO.
    if (real_iktchkint(number) == OK && apply(task, static_cast<int32_t>(number)) == OK)
        return 1;
    PGM_MSG message;
    pgm_msg_make(task, &message, ERR_UNKINO, 0);
    return raise_error(task, ERR_UNKINO, &message);
}

int pgmbtn_break(PGM_TASK* task, int mode)
{
    if (mode == PGM_BTN_PROC_MODE)
        return 1;
    if (!run_mode(mode))
        return mode_error(task, "Break", mode);
    // In modes 1 to 3 the stop request takes the place of the usual 1; in mode 4 the routine has
    // already returned 1 and requests no stop.
    return PGM_BTN_STOP_REQUEST;
}

int pgmbtn_isleep(PGM_TASK* task, int mode)
{
    return interrupt_procedure(task, "ISleep", mode, real_isleep);
}

int pgmbtn_iwatch(PGM_TASK* task, int mode)
{
    return interrupt_procedure(task, "IWatch", mode, real_iwatch);
}

// Gives each constant its own function with the value built in, so a plain function pointer in the
// descriptor is enough. The value is written as a float because errnum is an alias of num:
// errnum_value<194> stores 194.0.
template <int Value>
void errnum_value(PGM_TASK*, void* value)
{
    const float number = Value;
    memcpy(value, &number, sizeof number);
}

// Has size 0 and no value type; it serves as the declared type of the by-reference datobj
// parameters below.
const PGM_SYMDEF_ATOMIC anytypeDef{TXT_ANYTYPE, 0, PGM_SYMVALTYP_NONE, -1, 0, 0, "anytype#"};
const PGM_SYMDEF_ATOMIC numDef{TXT_NUM, 4, PGM_SYMVALTYP_VAL, -1, 0, 0, "num"};
const PGM_SYMDEF_ATOMIC boolDef{TXT_BOOL, 4, PGM_SYMVALTYP_VAL, -1, 0, 0, "bool"};
const PGM_SYMDEF_ATOMIC stringDef{TXT_STRING, 88, PGM_SYMVALTYP_VAL, -1, 0, 0, "string"};
const PGM_SYMDEF_ATOMIC switchDef{TXT_SWITCH, 0, PGM_SYMVALTYP_NONE, -1, 0, 0, "switch"};
// The 4 bytes match the int32_t task number that install_task_id copies into a variable of this
// type.
const PGM_SYMDEF_ATOMIC taskidDef{TXT_TASKID, 4, PGM_SYMVALTYP_NONVAL, -1, 0, 0, "taskid"};

// Components name their type by text number, not by pointer.
const PGM_SYMDEF_COMPONENT posComponents[] = {{TXT_NUM, TXT_X, "x"}, {TXT_NUM, TXT_Y, "y"}, {TXT_NUM, TXT_Z, "z"}};
const PGM_SYMDEF_COMPONENT orientComponents[] = {
    {TXT_NUM, TXT_Q1, "q1"}, {TXT_NUM, TXT_Q2, "q2"}, {TXT_NUM, TXT_Q3, "q3"}, {TXT_NUM, TXT_Q4, "q4"}};
const PGM_SYMDEF_COMPONENT poseComponents[] = {{TXT_POS, TXT_TRANS, "trans"}, {TXT_ORIENT, TXT_ROT, "rot"}};
// The component count is written by hand here and in the next two records, and must follow the
// length of its array.
const PGM_SYMDEF_RECORD posDef{TXT_POS, posComponents, 3, 0, "pos"};
const PGM_SYMDEF_RECORD orientDef{TXT_ORIENT, orientComponents, 4, 0, "orient"};
const PGM_SYMDEF_RECORD poseDef{TXT_POSE, poseComponents, 2, 0, "pose"};

// Both aliases stand for num, which is why interrupt numbers and error constants are handled as
// floats.
const PGM_SYMDEF_ALIAS errnumDef{TXT_NUM, TXT_ERRNUM, 0, "errnum"};
const PGM_SYMDEF_ALIAS intnumDef{TXT_NUM, TXT_INTNUM, 0, "intnum"};

// Neither variable has an initialising function, unlike the error constants below.
const PGM_SYMDEF_DATA errnoDef{TXT_ERRNUM, 0, {0, 0, 0}, "ERRNO", nullptr, 0, 0};
const PGM_SYMDEF_DATA intnoDef{TXT_INTNUM, 0, {0, 0, 0}, "INTNO", nullptr, 0, 0};

// PGMBTN_ERRNUM(ERR_DIVZERO, 194) defines ERR_DIVZERODef, named "ERR_DIVZERO" and filled by
// errnum_value<194>. A new constant also needs its own entry in pgmbtn_archive, or it is never
// installed.
#define PGMBTN_ERRNUM(name, value) \
    const PGM_SYMDEF_DATA name##Def { TXT_ERRNUM, 0, {0, 0, 0}, #name, errnum_value<value>, 0, 0 }
PGMBTN_ERRNUM(ERR_ARGNOTPER, 141);
PGMBTN_ERRNUM(ERR_ARGNOTVAR, 142);
PGMBTN_ERRNUM(ERR_CNTNOTVAR, 157);
PGMBTN_ERRNUM(ERR_MAXINTVAL, 158);
PGMBTN_ERRNUM(ERR_NOTINTVAL, 159);
PGMBTN_ERRNUM(ERR_REFUNKDAT, 165);
PGMBTN_ERRNUM(ERR_REFUNKFUN, 166);
PGMBTN_ERRNUM(ERR_REFUNKPRC, 168);
PGMBTN_ERRNUM(ERR_REFUNKTRP, 170);
PGMBTN_ERRNUM(ERR_ALRDYCNT, 191);
PGMBTN_ERRNUM(ERR_ARGDUPCND, 192);
PGMBTN_ERRNUM(ERR_CALLPROC, 193);
PGMBTN_ERRNUM(ERR_DIVZERO, 194);
PGMBTN_ERRNUM(ERR_EXCRTYMAX, 195);
PGMBTN_ERRNUM(ERR_EXECPHR, 196);
PGMBTN_ERRNUM(ERR_FNCNORET, 197);
PGMBTN_ERRNUM(ERR_ILLQUAT, 198);
PGMBTN_ERRNUM(ERR_ILLRAISE, 199);
PGMBTN_ERRNUM(ERR_INOMAX, 200);
PGMBTN_ERRNUM(ERR_NEGARG, 201);
PGMBTN_ERRNUM(ERR_NOTEQDIM, 202);
PGMBTN_ERRNUM(ERR_NOTPRES, 203);
PGMBTN_ERRNUM(ERR_OUTOFBND, 204);
PGMBTN_ERRNUM(ERR_STRTOOLNG, 205);
// This and the next two are raised by Dim, ISleep and IWatch, so the numbers here have to agree
// with the constants of the same names passed to raise_error.
PGMBTN_ERRNUM(ERR_ILLDIM, 241);
PGMBTN_ERRNUM(ERR_NOTARR, 242);
PGMBTN_ERRNUM(ERR_UNKINO, 243);
#undef PGMBTN_ERRNUM

// The order of the entries fixes the positions that the routines read: datobj is argument 1 and
// dimno argument 2.
const PGM_SYMDEF_PARAM dimParams[] = {{1, PGM_ACCESS_REF, TXT_ANYTYPE, 0, TXT_DIM_DATOBJ, 0, "datobj"},
                                      {1, PGM_ACCESS_IN, TXT_NUM, 0, TXT_DIM_DIMNO, 0, "dimno"}};
const PGM_SYMDEF_PARAM isVarParams[] = {{1, PGM_ACCESS_REF, TXT_ANYTYPE, 0, TXT_ISVAR_DATOBJ, 0, "datobj"}};
const PGM_SYMDEF_PARAM isPersParams[] = {{1, PGM_ACCESS_REF, TXT_ANYTYPE, 0, TXT_ISPERS_DATOBJ, 0, "datobj"}};
const PGM_SYMDEF_PARAM presentParams[] = {{1, PGM_ACCESS_REF, TXT_ANYTYPE, 0, TXT_PRESENT_DATOBJ, 0, "datobj"}};
const PGM_SYMDEF_PARAM isleepParams[] = {{1, PGM_ACCESS_IN, TXT_INTNUM, 0, TXT_ISLEEP_INTERRUPT, 0, "interrupt"}};
const PGM_SYMDEF_PARAM iwatchParams[] = {{1, PGM_ACCESS_IN, TXT_INTNUM, 0, TXT_IWATCH_INTERRUPT, 0, "interrupt"}};

// A first field of 0 means no return type, which goes with the procedure kind in the archive;
// functions name their type there. The number after the parameter array must equal its length.
const PGM_SYMDEF_ROUTINE breakDef{0, TXT_BREAK, pgmbtn_break, nullptr, 0, 0, "Break"};
const PGM_SYMDEF_ROUTINE dimDef{TXT_NUM, TXT_DIM, pgmbtn_dim, dimParams, 2, 0, "Dim"};
const PGM_SYMDEF_ROUTINE isVarDef{TXT_BOOL, TXT_ISVAR, pgmbtn_isvar, isVarParams, 1, 0, "IsVar"};
const PGM_SYMDEF_ROUTINE isPersDef{TXT_BOOL, TXT_ISPERS, pgmbtn_ispers, isPersParams, 1, 0, "IsPers"};
const PGM_SYMDEF_ROUTINE presentDef{TXT_BOOL, TXT_PRESENT, pgmbtn_present, presentParams, 1, 0, "Present"};
const PGM_SYMDEF_ROUTINE isleepDef{0, TXT_ISLEEP, pgmbtn_isleep, isleepParams, 1, 0, "ISleep"};
const PGM_SYMDEF_ROUTINE iwatchDef{0, TXT_IWATCH, pgmbtn_iwatch, iwatchParams, 1, 0, "IWatch"};

int install_well_known(PGM_TASK* task, const PGM_SYMDEF_ENTRY* entry, int index)
{
    // Checked before anything is installed, because the position alone decides where the symbol is
    // kept; a shifted archive would otherwise file a symbol under the wrong type code.
    if (entry->kind != kWellKnownKinds[index])
        return pgm_internal_error(task, "pgm", __LINE__, "pgm_config", "Error in builtin archive");
    PGM_SYMBOL* symbol = pgmsym_install_desc(task, task->systemScope, task->textResource, entry->kind,
                                             entry->descriptor, task->sdbid, 1);
    if (symbol == nullptr)
        return PGM_TELL_SYMDEFERR;
    // Position 10 becomes errnoSymbol and 11 intnoSymbol; others go by code, so position 1 (num)
    // lands in predefined[PGM_SYMIKTTYP_NUM].
    if (index == kErrnoEntry)
        task->errnoSymbol = symbol;
    else if (index == kIntnoEntry)
        task->intnoSymbol = symbol;
    else
        task->predefined[kWellKnownCodes[index]] = symbol;
    return OK;
}

// "<task>Id" of type taskid in the group's "SHR#", holding the task's number in its group. It is made here rather
// than from a descriptor: the installer refuses a type of "SYS#" for a symbol of "SHR#".
PGM_SYMBOL* make_task_id(PGM_TASK* task, PGM_SYMBOL* shared, const char* name)
{
    // Filled by install_well_known, so the well-known entries must be installed before this runs.
    PGM_SYMBOL* taskid = task->predefined[PGM_SYMIKTTYP_TASKID];
    PGM_SYMBOL* variable = pgmsym_new(task, PGM_SYM_VAR, name);
    if (variable == nullptr)
        return nullptr;
    variable->data.valueSize = taskid->size;
    variable->data.value = pgm_heap_alloc(task, static_cast<uint32_t>(taskid->size));
    if (variable->data.value == nullptr) {
        pgmsym_delete(task, &variable);
        return nullptr;
    }
    memset(variable->data.value, 0, static_cast<size_t>(taskid->size));
    variable->data.hasValue = 1;
    variable->type = taskid;
    // The variable now points to the type, so it takes a reference, which the failure path below
    // gives back before deleting the variable.
    pgmsym_ref(task, taskid);
    variable->linked = 1;
    variable->builtin = 1;
    variable->local = 1;
    if (pgmsym_declare(task, shared, variable) != OK) {
        pgmsym_release(task, &variable->type);
        pgmsym_delete(task, &variable);
    }
    return variable;
}

// Looks the variable up before making it, so one already in the shared scope is kept and only gets
// its number written again.
int install_task_id(PGM_TASK* task)
{
    PGM_SYMBOL* shared = pgmsym_shared_scope(task);
    char name[PGM_NAME_MAXLEN + 1];
    // TASK1 gives "TASK1Id". The longest stem plus "Id" and the terminator fills the buffer
    // exactly.
    snprintf(name, sizeof name, "%.*sId", kTaskIdNameStem, task->name);
    PGM_SYMBOL* variable = pgmsym_lookup(task, shared, name);
    if (variable == nullptr)
        variable = make_task_id(task, shared, name);
    // Covers both a failed creation and a symbol found under this name that is not a variable or
    // has no value to write into.
    if (variable == nullptr || variable->kind != PGM_SYM_VAR || variable->data.value == nullptr)
        return PGM_TELL_SYMDEFERR;
    const int32_t number = task->taskNumber;
    memcpy(variable->data.value, &number, sizeof number);
    return OK;
}

} // namespace

// The version entry must be first and the next 13 must match kWellKnownKinds position by position.
// The end entry is what stops the second loop of pgm_config_archive, so it must stay last.
const PGM_SYMDEF_ENTRY pgmbtn_archive[] = {
    {PGM_SYMDEF_VERSION, PGM_BTN_VERSION},
    {PGM_SYMDEF_PRV, &anytypeDef},
    {PGM_SYMDEF_PRV, &numDef},
    {PGM_SYMDEF_PRV, &boolDef},
    {PGM_SYMDEF_PRV, &stringDef},
    {PGM_SYMDEF_PRV, &switchDef},
    {PGM_SYMDEF_REC, &posDef},
    {PGM_SYMDEF_REC, &orientDef},
    {PGM_SYMDEF_REC, &poseDef},
    {PGM_SYMDEF_ALI, &errnumDef},
    {PGM_SYMDEF_ALI, &intnumDef},
    {PGM_SYMDEF_VAR, &errnoDef},
    {PGM_SYMDEF_VAR, &intnoDef},
    {PGM_SYMDEF_PRV, &taskidDef},
    {PGM_SYMDEF_CON, &ERR_ARGNOTPERDef},
    {PGM_SYMDEF_CON, &ERR_ARGNOTVARDef},
    {PGM_SYMDEF_CON, &ERR_CNTNOTVARDef},
    {PGM_SYMDEF_CON, &ERR_MAXINTVALDef},
    {PGM_SYMDEF_CON, &ERR_NOTINTVALDef},
    {PGM_SYMDEF_CON, &ERR_REFUNKDATDef},
    {PGM_SYMDEF_CON, &ERR_REFUNKFUNDef},
    {PGM_SYMDEF_CON, &ERR_REFUNKPRCDef},
    {PGM_SYMDEF_CON, &ERR_REFUNKTRPDef},
    {PGM_SYMDEF_CON, &ERR_ALRDYCNTDef},
    {PGM_SYMDEF_CON, &ERR_ARGDUPCNDDef},
    {PGM_SYMDEF_CON, &ERR_CALLPROCDef},
    {PGM_SYMDEF_CON, &ERR_DIVZERODef},
    {PGM_SYMDEF_CON, &ERR_EXCRTYMAXDef},
    {PGM_SYMDEF_CON, &ERR_EXECPHRDef},
    {PGM_SYMDEF_CON, &ERR_FNCNORETDef},
    {PGM_SYMDEF_CON, &ERR_ILLQUATDef},
    {PGM_SYMDEF_CON, &ERR_ILLRAISEDef},
    {PGM_SYMDEF_CON, &ERR_INOMAXDef},
    {PGM_SYMDEF_CON, &ERR_NEGARGDef},
    {PGM_SYMDEF_CON, &ERR_NOTEQDIMDef},
    {PGM_SYMDEF_CON, &ERR_NOTPRESDef},
    {PGM_SYMDEF_CON, &ERR_OUTOFBNDDef},
    {PGM_SYMDEF_CON, &ERR_STRTOOLNGDef},
    {PGM_SYMDEF_CON, &ERR_ILLDIMDef},
    {PGM_SYMDEF_CON, &ERR_NOTARRDef},
    {PGM_SYMDEF_CON, &ERR_UNKINODef},
    {PGM_SYMDEF_PRC, &breakDef},
    {PGM_SYMDEF_FUN, &dimDef},
    {PGM_SYMDEF_FUN, &isVarDef},
    {PGM_SYMDEF_FUN, &isPersDef},
    {PGM_SYMDEF_FUN, &presentDef},
    {PGM_SYMDEF_PRC, &isleepDef},
    {PGM_SYMDEF_PRC, &iwatchDef},
    {PGM_SYMDEF_END, nullptr},
};

int pgm_config_archive(PGM_TASK* task)
{
    const PGM_SYMDEF_ENTRY* entry = pgmbtn_archive;
    // The kind is tested first because only a version entry's descriptor is text that strcmp can
    // read.
    if (entry->kind != PGM_SYMDEF_VERSION || strcmp(static_cast<const char*>(entry->descriptor), PGM_BTN_VERSION) != 0)
        return PGM_TELL_NOTREALVERS;
    ++entry;
    // The first failure ends the whole installation, since later steps build on these symbols.
    for (int index = 0; index < kWellKnownCount; ++index, ++entry) {
        const int status = install_well_known(task, entry, index);
        if (status != OK)
            return status;
    }
    int result = OK;
    // Here a failure is only remembered, and the remaining entries are still installed.
    for (; entry->kind != PGM_SYMDEF_END; ++entry) {
        if (pgmsym_install_desc(task, task->systemScope, task->textResource, entry->kind, entry->descriptor,
                                task->sdbid, 1) == nullptr)
            result = PGM_TELL_SYMDEFERR;
    }
    // Runs even when an entry above failed; the archive's failure then takes precedence over this
    // status.
    const int taskId = install_task_id(task);
    return result != OK ? result : taskId;
}

} // namespace vq7
