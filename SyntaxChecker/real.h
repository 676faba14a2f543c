#pragma once

#include "SyntaxChecker/pgmexe.h"

#include <cstdint>

// What a built-in routine handler may ask of the call that invoked it: its arguments by position (from 1), its
// function value, why it was called, the error to raise when it answers -1, and the task's interrupt numbers. Each
// operation forwards to the calling task's execution state, whose innermost frame is the built-in routine's own.

namespace vq7 {

void* real_getargadr(PGM_TASK* task, int n);
void* real_getfuncval(PGM_TASK* task);
int real_argisvar(PGM_TASK* task, int n);
int real_argispers(PGM_TASK* task, int n);
int real_argisarray(PGM_TASK* task, int n);
void real_getcallinfo(PGM_TASK* task, PGM_CALLINFO* info);
void real_set_error(PGM_TASK* task, int32_t errnum, int32_t msgnum);
const char* real_taskname(PGM_TASK* task);
int32_t real_getdbid(PGM_TASK* task);
const char* real_routine_name(PGM_TASK* task);
int real_getino(PGM_TASK* task, int32_t* number);
int real_dropino(PGM_TASK* task, int32_t number);
int real_useino(PGM_TASK* task, int32_t number);
int real_isleep(PGM_TASK* task, int32_t number);
int real_iwatch(PGM_TASK* task, int32_t number);
// Marks argument n as the one being worked on (0: none), for the error position.
void real_setcurpar(PGM_TASK* task, int n);
int real_intr_on(PGM_TASK* task);
int real_intr_off(PGM_TASK* task);
// The statement at the program pointer as program text, aggregates collapsed when `collapse` is set.
int real_smt_text(PGM_TASK* task, int collapse, char* buffer, int32_t capacity);
// A handler that answers 4 or 10 names the interrupt number it waits for; woken, it finds the event; its work
// area lasts from its first call to its last.
void real_waitino(PGM_TASK* task, int32_t number);
const void* real_getevent(PGM_TASK* task);
void* real_workarea(PGM_TASK* task);

} // namespace vq7

// Services of the built-in routine library: value routines, data by name, overlay modules, values as program text,
// semi-value access and user error reports with their recovery numbers. Every operation answers a status; none
// raises a run-time error by itself.

namespace vq7 {

struct PGM_STRVAL;
struct PGM_ARRVAL;
struct PGM_ERROR;

constexpr int REAL_SUCC_EXPBUFFULL = 1101;
constexpr int REAL_SUCC_SMTBUFFULL = 1102;
constexpr int REAL_TELL_IKTERROR = -1201;
constexpr int REAL_TELL_IKTSYNTAX = -1202;
constexpr int REAL_TELL_FILNOTFND = -1203;
constexpr int REAL_TELL_FILNOTOPEN = -1204;
constexpr int REAL_TELL_ILLVALTYP = -1205;
constexpr int REAL_TELL_IOERROR = -1206;
constexpr int REAL_TELL_MEMFULL = -1207;
constexpr int REAL_TELL_PASTFULL = -1208;
constexpr int REAL_TELL_SYSRTNFRM = -1209;
constexpr int REAL_TELL_ACTMOD = -1210;
constexpr int REAL_TELL_OVLLOADED = -1211;
constexpr int REAL_TELL_NOTPERNAM = -1301;
constexpr int REAL_TELL_UNKPERNAM = -1302;
constexpr int REAL_TELL_NOTVARNAM = -1303;
constexpr int REAL_TELL_UNKVARNAM = -1304;
constexpr int REAL_TELL_SEMIVALREFUSED = -1305;
constexpr int REAL_TELL_NOOVLMOD = -1306;

// A user error report: its lines, each cut to its length, all of them (each with its end) to the total.
constexpr int REAL_ERR_LINES = 5;
constexpr int REAL_ERR_LINE_MAX = 40;
constexpr int REAL_ERR_TEXT_MAX = 150;
// Lines that stand for the task's name, the program position and the recovery constant's name.
constexpr const char* REAL_ERR_STR_TASK = "__task";
constexpr const char* REAL_ERR_STR_CONTEXT = "__context";
constexpr const char* REAL_ERR_STR_RECOVERY = "__recovery";
// The first recovery number handed out, and the persistent that holds the highest one.
constexpr int32_t REAL_ERR_FIRST_RECOVERY = 1000;
constexpr const char* REAL_ERR_RECOVERY_NAME = "_REAL_ERROR";
// Room for "/module/routine/builtin".
constexpr int REAL_CONTEXT_SIZE = 3 * (PGM_NAME_MAXLEN + 1) + 1;

// Values are converted to text with at most this many dimensions.
constexpr int REAL_MAX_DIMS = 3;

// Semi-value access: a type's access routine is found by the word its descriptor carries.
constexpr int REAL_SEMIVAL_SET = 1;
constexpr int REAL_SEMIVAL_GET = 2;
constexpr int REAL_SEMIVAL_WORDS = 16;

// The semi-value object operated on, with what the access routine may tell of the data object it belongs to.
struct REAL_SEMIVAL_DATA {
    void* object;
    void* value;
    const char* name;
    int32_t isVolatile;
    int32_t local;
    int32_t readonly;
};

using REAL_SEMIVAL_ROUTINE = int (*)(PGM_TASK* task, int operation, const REAL_SEMIVAL_DATA* data);

// A persistent's place: data base, variable and offset.
struct REAL_PERDES {
    int32_t sdbid;
    int32_t perid;
    int32_t offset;
};

// What a built-in learns of the type of its argument; an array's sizes are those of the array passed.
struct REAL_TYPEINFO {
    int16_t parnum;
    int16_t altnum;
    char typeName[PGM_NAME_MAXLEN + 1];
    int32_t size;
    int32_t elementSize;
    int16_t ndim;
    int32_t dim[REAL_MAX_DIMS];
    int32_t valtyp;
    PGM_SYMBOL* type; // the element type of an array, else the type itself
};

int real_get_typeinfo(PGM_TASK* task, int n, REAL_TYPEINFO* info);
// The array header of argument n, read from memory or, for a persistent, from the shared data base.
int real_getarrheader(PGM_TASK* task, int n, PGM_ARRVAL* header);

struct REAL_DATAINFO {
    char name[PGM_NAME_MAXLEN + 1];
    int32_t taskNumber;
    int32_t kind; // REAL_DATA_CONST, _VAR or _PERS
    int32_t size;
    int32_t aux;      // a variable's word of its declared type; 0 for constants and persistents
    int32_t readOnly; // constants, loop variables, read-only variables and persistents
    int32_t entire;   // every step named a whole data object, not a component or element
    int32_t isVolatile; // declared in a routine: it lives only while the routine runs
    int32_t local;      // declared LOCAL, or in a routine
};
constexpr int32_t REAL_DATA_CONST = 1;
constexpr int32_t REAL_DATA_VAR = 2;
constexpr int32_t REAL_DATA_PERS = 3;
// The data object behind argument n: 1 when found, 0 for an expression or an absent argument.
int real_getdatainfo(PGM_TASK* task, int n, REAL_DATAINFO* info);

int real_iktchkint(float num);
int real_iktsetstrlen(PGM_STRVAL* str, int32_t length);
int real_iktsetstrval(PGM_STRVAL* str, int32_t count, int32_t offset, const char* source);
int real_iktgetstrlen(const PGM_STRVAL* str, int32_t* length);
int real_iktgetstrval(const PGM_STRVAL* str, int32_t count, int32_t offset, char* target);
int real_iktgetarrndim(const PGM_ARRVAL* arr, int32_t* ndim);
int real_iktgetarrdim(const PGM_ARRVAL* arr, int32_t* ndim, int32_t* sizes);
int real_iktsetarrval(PGM_ARRVAL* arr, const int32_t* indexes, int32_t count, int32_t offset, const void* source);

int real_getvaradr(PGM_TASK* task, const char* name, void** address);
int real_getperdes(PGM_TASK* task, const char* name, REAL_PERDES* descriptor);

// Loads the file's modules as an overlay of the running task (after unloading `unloadFirst` when given).
int real_overlay_load(PGM_TASK* task, const char* file, const char* unloadFirst, PGM_SYMBOL** module);
int real_overlay_unload(PGM_TASK* task, const char* file);
int real_overlay_erase(PGM_TASK* task, const char* file);
// Saves the module, or the one loaded from the file; the encoded and no-view forms only when allowed.
int real_mod_save(PGM_TASK* task, const char* file, int encodeAllowed, int noViewAllowed, PGM_SYMBOL* module);
int real_task_save(PGM_TASK* task, const char* file);

// The type to convert with (an array type made over it for ndim 1 to 3, freed by real_value_type_free); none when
// the type or the count is not usable.
PGM_SYMBOL* real_value_type(PGM_TASK* task, PGM_SYMBOL* type, int32_t ndim, const int32_t* sizes);
void real_value_type_free(PGM_TASK* task, PGM_SYMBOL* made, int32_t ndim);
int real_valtostr(PGM_TASK* task, const void* value, PGM_SYMBOL* type, int32_t ndim, const int32_t* sizes,
                  char* buffer, int32_t size);
// The text compiled as an expression of the type and evaluated into the value; -1201 fills the error record
// (when given) with the message.
int real_strtoval(PGM_TASK* task, const char* text, PGM_SYMBOL* type, int32_t ndim, const int32_t* sizes,
                  void* value, PGM_ERROR* error);
int real_semival_install(int32_t word, REAL_SEMIVAL_ROUTINE routine);
int real_setsemival(PGM_TASK* task, PGM_SYMBOL* type, int32_t ndim, const int32_t* sizes,
                    const REAL_SEMIVAL_DATA* data);

// Reports up to five lines as message `number`; with a recovery constant's name the report is queued as a warning
// and the built-in's answer -1 raises the constant's number, without one it is written as an error at once.
int real_report_user_error(PGM_TASK* task, int number, int kind, const char* recovery,
                           const char* const lines[REAL_ERR_LINES]);
void real_err_pop(PGM_TASK* task);
void real_context_text(PGM_TASK* task, char* buffer, int32_t size);
// The recovery constant's number, handed out from the task's shared data base on first use; -1 when the data base
// refuses.
int32_t real_errno_of(PGM_TASK* task, const char* name);
int32_t real_errno_max(PGM_TASK* task);

} // namespace vq7
