/*
 * Supplies a library of routines, types and data to the programs of a task. A handler here takes
 * the task and an execution mode, settles the mode first, then reads its arguments by number, sets
 * its result if it has one and returns a status. Constant descriptors tie handlers to text numbers
 * and parameter lists, and archives gather the descriptors by the resource that holds their texts.
 * The two install functions at the end put the archives into the system scope, one for the shared
 * part and one for the part of each task; the first also registers the access routine that the
 * semi-value type needs.
 */
#include "SyntaxChecker/rlb.h"

#include "SyntaxChecker/elog.h"
#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmsyminst.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/real.h"
#include "SyntaxChecker/rlbhandler.h"
#include "SyntaxChecker/rlbtext.h"
#include "SyntaxChecker/rlbwait.h"
#include "SyntaxChecker/sdb.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace vq7 {

namespace {

// Text numbers of resource 3: the library's types, routines and parameters (the language's types are in rlbtext.h).
enum : int16_t {
    // Descriptors refer to names by these numbers, so a value must agree with the resource and
    // does not follow from its place in this list.
    TXT_SEMINUM = 40,
    TXT_ALISEMINUM = 41,
    TXT_TESTFUNC = 85,
    TXT_RLBWAIT = 95,
    TXT_RLBWTUNDO = 130,
    TXT_IDEF = 96,
    TXT_ITEST = 97,
    TXT_IALLOC = 98,
    TXT_IDEALLOC = 99,
    TXT_RCLTEST = 100,
    TXT_RCLTESTW = 101,
    TXT_INCR = 102,
    TXT_STOP = 121,
    TXT_SINE = 124,
    TXT_INTR_ON = 127,
    TXT_INTR_OFF = 128,
    TXT_SQRT = 126,
    TXT_GETVARADR = 134,
    TXT_GETPERDES = 136,
    TXT_RLB2WAIT = 142,
    TXT_INCPERS = 137,
    TXT_ERROR = 140,
    TXT_WAITSTOP = 173,
    TXT_INCWAIT = 182,
    TXT_WAITUNTIL = 220,
    TXT_CANTBACK = 174,
    TXT_REPORT_ERROR = 250,
    TXT_SKIPWARN = 251,
    TXT_FIRST = 300,
    TXT_SECOND = 301,
    TXT_NAME = 302,
    TXT_VALUE = 303,
    TXT_RADIANS = 304,
    TXT_CHOICE = 305,
    TXT_INTERRUPT = 306,
    TXT_NUMBER = 307,
    TXT_COUNTER = 308,
    TXT_DATA = 309,
    TXT_READFROMSTR = 231,
    TXT_WRITETOSTR = 232,
    TXT_GETARGNAME = 227,
    TXT_WAITMOVE = 176,
    TXT_WAITMOVE2 = 178,
    TXT_WAITMOVEBACK = 219,
    TXT_TESTRESTART = 224,
    TXT_PINFOC = 245,
};

// Texts of resource 20.
enum : int16_t {
    // The same number can stand for different texts in the two resources: 245 is TXT_PINFOC above
    // and TXT_OVL_MODULE here. These values therefore belong only in descriptors listed in
    // overlayArchive, which is installed with RLB_OVERLAY_RESOURCE. That is also why the string
    // type has a number of its own here.
    TXT_LOADOVERLAY = 229,
    TXT_ERASEOVERLAY = 230,
    TXT_SAVEMODULE = 242,
    TXT_SAVETASK = 243,
    TXT_OVL_STRING = 3,
    TXT_OVL_TASKID = 34,
    TXT_OVL_TASK = 244,
    TXT_OVL_MODULE = 245,
    TXT_OVL_FILE = 246,
};

// Local buffers of text arguments: names, file names.
constexpr int32_t kNameChars = PGM_NAME_MAXLEN;
// Longest text accepted, without the terminating zero; the buffers are declared one character
// larger.
constexpr int32_t kFileChars = 100;
constexpr int32_t kValueChars = 1000;

constexpr int kTestIntNumbers = 30;
constexpr int kFirstDropped = 5;

// Pi divided by 180, in the float precision of a num.
constexpr float kRadiansPerDegree = 0.017453292520882225F;

// The semi-value num type's access routine and the bounds of the values it takes.
constexpr int32_t kSeminumWord = 1;
// The bounds themselves are allowed: seminum_access refuses only what lies beyond them.
constexpr float kSeminumLimit = 1000;

// The object behind a variable of type seminum. seminumDef passes its sizeof on as the size of the
// type, and seminum_access casts the object's address to it, so the layout may change only
// together with the access routine.
struct Seminum {
    float value;
    int32_t sets;
    int32_t gets;
};

// Gives the mean of two numbers and prints both and the result: 2 and 5 give 3.5.
int rlb_testfunc(PGM_TASK* task, int mode)
{
    if (check_function_mode(task, "rlb testfunc", mode) != OK)
        return ERROR;
    os_printf("now in testfunc\n");
    const float first = num_arg(task, 1);
    const float second = num_arg(task, 2);
    const float mean = (first + second) / 2;
    set_num(task, mean);
    os_printf("Parameter 1 = %g\n", static_cast<double>(first));
    os_printf("Parameter 2 = %g\n", static_cast<double>(second));
    os_printf("Return value = %g\n", static_cast<double>(mean));
    return REAL_DONE;
}

// The status of real_useino goes to rlb_print_status and no further, so the program goes on even
// when the call fails. Running backwards is accepted but does not take the call back.
int rlb_idef(PGM_TASK* task, int mode)
{
    if (mode == REAL_BACK)
        return REAL_DONE;
    if (!run_mode(mode))
        return mode_error(task, "idef", mode);
    rlb_print_status("idef", "real_useino", real_useino(task, static_cast<int32_t>(num_arg(task, 1))));
    return REAL_DONE;
}

// Takes 30 numbers and drops them from the sixth on, then the first five.
int rlb_itest(PGM_TASK* task, int mode)
{
    if (check_function_mode(task, "itest", mode) != OK)
        return ERROR;
    int32_t numbers[kTestIntNumbers] = {};
    // The result is 0 from the start, so that both early returns below leave a 0 behind. It
    // becomes 1 only when all 30 numbers have been taken and dropped.
    set_num(task, 0);
    os_printf("\ngetino: ");
    for (int32_t& number : numbers) {
        if (rlb_print_status("itest", "real_getino", real_getino(task, &number)) != OK)
            return REAL_DONE;
        os_printf("%d ", number / 256);
    }
    os_printf("\ndropino: ");
    for (int k = 0; k < kTestIntNumbers; ++k) {
        // The index wraps round: k 0 gives 5, k 24 gives 29 and k 25 gives 0, so each number is
        // dropped exactly once.
        const int32_t number = numbers[(kFirstDropped + k) % kTestIntNumbers];
        if (rlb_print_status("itest", "real_dropino", real_dropino(task, number)) != OK)
            return REAL_DONE;
        os_printf("%d ", number / 256);
    }
    set_num(task, 1);
    return REAL_DONE;
}

// A program sees a failure as the result 0 and not as an error, because the routine itself
// completes in both cases.
int rlb_ialloc(PGM_TASK* task, int mode)
{
    if (check_function_mode(task, "ialloc", mode) != OK)
        return ERROR;
    int32_t number = 0;
    if (rlb_print_status("ialloc", "real_getino", real_getino(task, &number)) != OK)
        number = 0;
    else
        os_printf("IAlc:%d ", number);
    set_num(task, static_cast<float>(number));
    return REAL_DONE;
}

// The argument loses its fraction on the way to real_dropino, so 7.9 drops 7. The program learns
// from the Boolean result whether the drop succeeded; a failure raises nothing.
int rlb_idealloc(PGM_TASK* task, int mode)
{
    if (check_function_mode(task, "idealloc", mode) != OK)
        return ERROR;
    const float number = num_arg(task, 1);
    const bool dropped =
        rlb_print_status("idealloc", "real_dropino", real_dropino(task, static_cast<int32_t>(number))) == OK;
    if (dropped)
        os_printf("IDlc:%.0f ", static_cast<double>(number));
    set_bool(task, dropped);
    return REAL_DONE;
}

// Lets a program choose how the routine fails: 1 logs a warning and raises an error number, 2 logs
// an error and returns ERROR, and other values do nothing. The mode test lets through the whole
// range from REAL_FORWARD to REAL_BACK, so the same thing happens when the routine is run
// backwards.
int rlb_error(PGM_TASK* task, int mode)
{
    if (mode < REAL_FORWARD || mode > REAL_BACK)
        return mode_error(task, "rlb error", mode);
    const float choice = num_arg(task, 1);
    if (choice == 1) {
        rlb_logmsg(task, PGM_ERRCAT_WARNING, RLB_MSG_ERROR, 0);
        return raise(task, RLB_MSG_ERROR);
    }
    if (choice == 2) {
        rlb_logmsg(task, PGM_ERRCAT_ERROR, RLB_MSG_ERROR, 0);
        return ERROR;
    }
    return REAL_DONE;
}

int rlb_incr(PGM_TASK* task, int mode)
{
    if (mode == REAL_BACK)
        return REAL_DONE;
    if (!run_mode(mode))
        return mode_error(task, "rlb incr", mode);
    // The parameter is declared with PGM_ACCESS_VAR, so the copy below goes to the address of the
    // argument itself and changes the caller's variable. Running backwards returns before this and
    // leaves the increased value as it is.
    const float value = num_arg(task, 1) + 1;
    memcpy(real_getargadr(task, 1), &value, sizeof value);
    return REAL_DONE;
}

// Does no work of its own; what sets it apart is the status REAL_DONE_STOP in place of REAL_DONE.
int rlb_stop(PGM_TASK* task, int mode)
{
    if (mode == REAL_BACK)
        return REAL_DONE;
    return run_mode(mode) ? REAL_DONE_STOP : mode_error(task, "rlb stop", mode);
}

// Common frame for procedures that do nothing but call one service. The label is used only for a
// mode error. The service's own status is dropped, so the procedure counts as done even when the
// service reports a failure.
int switch_dispatch(PGM_TASK* task, int mode, const char* label, int (*service)(PGM_TASK*))
{
    if (mode == REAL_BACK)
        return REAL_DONE;
    if (!run_mode(mode))
        return mode_error(task, label, mode);
    service(task);
    return REAL_DONE;
}

int rlb_intr_on(PGM_TASK* task, int mode)
{
    return switch_dispatch(task, mode, "rlb intr on", real_intr_on);
}

int rlb_intr_off(PGM_TASK* task, int mode)
{
    return switch_dispatch(task, mode, "rlb intr off", real_intr_off);
}

int rlb_sine(PGM_TASK* task, int mode)
{
    if (check_function_mode(task, "rlb sine", mode) != OK)
        return ERROR;
    // The switch carries no value; that it was given shows in an argument address that is not
    // null. Without it the angle is in degrees: 90 becomes about 1.5708, and the sine is 1.
    const bool radians = real_getargadr(task, 2) != nullptr;
    const float angle = num_arg(task, 1) * (radians ? 1.0F : kRadiansPerDegree);
    set_num(task, std::sin(angle));
    return REAL_DONE;
}

int rlb_sqrt(PGM_TASK* task, int mode)
{
    if (check_function_mode(task, "rlb sqrt", mode) != OK)
        return ERROR;
    const float value = num_arg(task, 1);
    // Tested before std::sqrt, which gives NaN for a negative number. The number raised here is
    // also the value of the constant ERR_SQRTNEG, so a program can recognise the error by that
    // name.
    if (value < 0) {
        rlb_logmsg(task, PGM_ERRCAT_WARNING, RLB_MSG_SQRTNEG, 0);
        return raise(task, RLB_MSG_SQRTNEG);
    }
    set_num(task, std::sqrt(value));
    return REAL_DONE;
}

// A name argument of at most 16 characters; a longer one is refused with the routine's line and an error.
int name_arg(PGM_TASK* task, const char* label, char* name)
{
    // Status 1 stands for a text longer than the limit and gets a message of its own. Other
    // failures go to status_error under the name of the service behind them. The caller's buffer
    // must hold kNameChars + 1 characters.
    const int status = text_arg(task, 1, name, kNameChars);
    if (status == 1) {
        os_printf("%s: name string too long\n", label);
        rlb_logmsg(task, PGM_ERRCAT_ERROR, RLB_MSG_ERROR, 0);
        return ERROR;
    }
    return status == OK ? OK : status_error(task, label, "real_iktgetstrval", status);
}

// Callers ask this before they take the bytes behind a name as a float, since data of another type
// would be misread. The name is looked up from the task's symbol outwards, and a name that isn't
// found counts as not being a num.
bool is_num(PGM_TASK* task, const char* name)
{
    PGM_SYMBOL* symbol = pgmsym_lookup_chain(task, task->taskSymbol, name, nullptr);
    return symbol != nullptr && pgmtyp_value_base(task, symbol->type) == pgmtyp_predefined(task, PGM_SYMIKTTYP_NUM);
}

// Also serves names that are unknown and data that can't be read, so a program gets the same error
// for all of these.
int not_num(PGM_TASK* task)
{
    rlb_logmsg(task, PGM_ERRCAT_WARNING, RLB_MSG_ERROR, 0);
    return raise(task, RLB_MSG_ERROR);
}

int rlb_getvaradr(PGM_TASK* task, int mode)
{
    if (check_function_mode(task, "getvaradr", mode) != OK)
        return ERROR;
    char name[kNameChars + 1];
    if (name_arg(task, "getvaradr", name) != OK)
        return ERROR;
    void* address = nullptr;
    // The order counts: the address is set and tested first, and the type is known to be num
    // before the copy below takes sizeof(float) bytes from it.
    if (real_getvaradr(task, name, &address) != OK || address == nullptr || !is_num(task, name))
        return not_num(task);
    float value = 0;
    memcpy(&value, address, sizeof value);
    set_num(task, value);
    return REAL_DONE;
}

// The counterpart of rlb_getvaradr for persistents. Their value lies in the shared data base, so
// the name leads to a descriptor and not to an address in memory.
int rlb_getperdes(PGM_TASK* task, int mode)
{
    if (check_function_mode(task, "getperdes", mode) != OK)
        return ERROR;
    char name[kNameChars + 1];
    if (name_arg(task, "getperdes", name) != OK)
        return ERROR;
    REAL_PERDES persistent{};
    float value = 0;
    // Evaluated from left to right: the data base is read only with a descriptor that has been
    // filled in and a name that is a num. If one of the three fails, value is not used.
    if (real_getperdes(task, name, &persistent) != OK || !is_num(task, name) ||
        sdb_variable_offset_read(persistent.sdbid, persistent.perid, &value, persistent.offset, sizeof value) != 0)
        return not_num(task);
    set_num(task, value);
    return REAL_DONE;
}

int rlb_incpers(PGM_TASK* task, int mode)
{
    if (mode == REAL_BACK)
        return REAL_DONE;
    if (!run_mode(mode))
        return mode_error(task, "rlb incpers", mode);
    // For a PGM_ACCESS_PERS parameter the argument address leads to a REAL_PERDES and not to the
    // number. The descriptor is copied out, and the number is then read and written through it.
    REAL_PERDES place{};
    memcpy(&place, real_getargadr(task, 1), sizeof place);
    float value = 0;
    int status = sdb_variable_offset_read(place.sdbid, place.perid, &value, place.offset, sizeof value);
    value += 1;
    // A failed read keeps its status and skips the write, so the data base never receives a number
    // that was not first read from it.
    if (status == 0)
        status = sdb_variable_offset_write(place.sdbid, place.perid, &value, place.offset, sizeof value);
    return status == 0 ? REAL_DONE : status_error(task, "rlb incpers", "sdb_variable_offset_write", status);
}

// An empty step when run forwards. Backwards it answers REAL_REFUSED, where rlb_stop or rlb_incr
// would answer REAL_DONE.
int rlb_cantback(PGM_TASK* task, int mode)
{
    if (mode == REAL_BACK) {
        os_printf("cantback - will not allow backwards execution");
        return REAL_REFUSED;
    }
    return run_mode(mode) ? REAL_DONE : mode_error(task, "cantback", mode);
}

// The error is popped only in the two forward modes. No mode is refused: the others do nothing and
// still count as done.
int rlb_skipwarn(PGM_TASK* task, int mode)
{
    if (mode == REAL_FORWARD || mode == REAL_FORWARD_INSTR)
        real_err_pop(task);
    return REAL_DONE;
}

// Texts of the report cases: one of 40 characters, one of 43.
constexpr const char* kFortyChars = "1234567890123456789012345678901234567890";
constexpr const char* kFortyThreeChars = "1234567890123456789012345678901234567890abc";

// Sends a user error report in the form that the number chooses. Cases 1 to 5 name no recovery
// constant, and the routine is done once the report has gone through. Cases 101 to 105 name one,
// and there a successful report still gives ERROR, while a failed one gives its own status. A
// number without a case is written to the log and the routine counts as done.
int rlb_report_error(PGM_TASK* task, int mode)
{
    if (mode == REAL_BACK)
        return REAL_DONE;
    if (!run_mode(mode))
        return mode_error(task, "report_error", mode);
    constexpr int kAccessError = 506;
    constexpr int kParIdError = 590;
    // The fraction is cut off, so 1.9 selects case 1.
    const int choice = static_cast<int>(num_arg(task, 1));
    // Each of the three lists has REAL_ERR_LINES places, with nullptr in those not used.
    const char* contextLines[REAL_ERR_LINES] = {REAL_ERR_STR_TASK, REAL_ERR_STR_CONTEXT, "report_error", nullptr,
                                                nullptr};
    const char* longLines[REAL_ERR_LINES] = {kFortyChars, kFortyThreeChars, REAL_ERR_STR_TASK, REAL_ERR_STR_CONTEXT,
                                             nullptr};
    const char* recoveryLines[REAL_ERR_LINES] = {REAL_ERR_STR_RECOVERY, REAL_ERR_STR_CONTEXT, nullptr, nullptr,
                                                 nullptr};
    int status = OK;
    switch (choice) {
    case 1:
    case 2:
        status = real_report_user_error(task, kAccessError, PGM_ERRKIND_MSG, nullptr, contextLines);
        break;
    case 3:
    case 4:
    case 5:
        status = real_report_user_error(task, kParIdError, PGM_ERRKIND_MSG, nullptr, longLines);
        break;
    case 103:
    case 104:
    case 105:
        status = real_report_user_error(task, kParIdError, PGM_ERRKIND_MSG, "ERR_STRTOOLNG", longLines);
        return status == OK ? ERROR : status;
    case 101:
        status = real_report_user_error(task, kAccessError, PGM_ERRKIND_MSG, "ERR_DIVZERO", recoveryLines);
        return status == OK ? ERROR : status;
    case 102:
        status = real_report_user_error(task, kAccessError, PGM_ERRKIND_MSG, "ERR_STRTOOLNG", recoveryLines);
        return status == OK ? ERROR : status;
    default:
        elog_writef("rlb", __LINE__, "report_error: No such case");
        return REAL_DONE;
    }
    return status == OK ? REAL_DONE : ERROR;
}

// Does for file names what name_arg does for object names, but takes the argument's number,
// because the file is argument 1, 2 or 3 depending on the routine. A text of more than 100
// characters is logged as too long and ends in ERROR. The buffer must hold kFileChars + 1
// characters.
int file_arg(PGM_TASK* task, const char* label, char* file, int n = 1)
{
    const int status = text_arg(task, n, file, kFileChars);
    if (status == 1) {
        rlb_logmsg(task, PGM_ERRCAT_ERROR, RLB_MSG_STRTOOLNG, 0);
        return ERROR;
    }
    return status == OK ? OK : status_error(task, label, "real_iktgetstrval", status);
}

// A failed save prints why, writes message 250 as a warning and raises 250.
int save_failed(PGM_TASK* task, int status)
{
    if (status == REAL_TELL_IOERROR)
        os_printf("\nsavemodule: ioerror");
    else if (status == REAL_TELL_FILNOTOPEN)
        os_printf("\nsavemodule: file won't open");
    else if (status == PGM_TELL_UNKMODNAM)
        os_printf("\nsavemodule: unknown module");
    else
        os_printf("\nsavemodule: unhandeled error");
    rlb_logmsg(task, PGM_ERRCAT_WARNING, RLB_MSG_ERROR, 0);
    return raise(task, RLB_MSG_ERROR);
}

// Saves the module named by argument 2 to the file named by argument 3; a task has only itself to name.
int rlb_savemodule(PGM_TASK* task, int mode)
{
    if (mode == REAL_BACK)
        return REAL_DONE;
    if (!run_mode(mode))
        return mode_error(task, "savemodule", mode);
    char name[kNameChars + 1];
    char file[kFileChars + 1];
    // This status is judged only after the file name has been fetched, so a bad file argument is
    // reported first. A module name that is too long or can't be read then gives no symbol, and
    // ends as an unknown module rather than as an argument error.
    const int named = text_arg(task, 2, name, kNameChars);
    if (file_arg(task, "savemodule", file, 3) != OK)
        return ERROR;
    PGM_SYMBOL* module = named == OK ? pgmsym_lookup(task, task->taskSymbol, name) : nullptr;
    // The lookup goes by name alone, so the kind must be tested as well before the symbol is saved
    // as a module.
    if (module == nullptr || module->kind != PGM_SYM_MODULE)
        return save_failed(task, PGM_TELL_UNKMODNAM);
    const int status = real_mod_save(task, file, 0, 0, module);
    return status == OK ? REAL_DONE : save_failed(task, status);
}

int rlb_savetask(PGM_TASK* task, int mode)
{
    if (mode == REAL_BACK)
        return REAL_DONE;
    if (!run_mode(mode))
        return mode_error(task, "savetask", mode);
    char file[kFileChars + 1];
    if (file_arg(task, "savetask", file, 2) != OK)
        return ERROR;
    const int status = real_task_save(task, file);
    // No module was named in this call, so an unknown-module status is turned into ERROR.
    // save_failed then prints its general line instead of one about a module.
    return status == OK ? REAL_DONE : save_failed(task, status == PGM_TELL_UNKMODNAM ? ERROR : status);
}

// Logs the message with the file name as its one parameter and raises the same number, so that the
// log and the program's error handling agree.
int overlay_failed(PGM_TASK* task, int number, const char* file)
{
    rlb_logmsg(task, PGM_ERRCAT_WARNING, number, 1, RLB_PAR_STRING, file);
    return raise(task, number);
}

// Only a file that isn't found has an error number of its own, 247. Any other failure of
// real_overlay_load becomes 248, and the status behind it is not passed on.
int rlb_loadoverlay(PGM_TASK* task, int mode)
{
    constexpr int kNotFound = 247;
    constexpr int kOverlayError = 248;
    if (mode == REAL_BACK)
        return REAL_DONE;
    if (!run_mode(mode))
        return mode_error(task, "loadoverlay", mode);
    char file[kFileChars + 1];
    if (file_arg(task, "loadoverlay", file) != OK)
        return ERROR;
    const int status = real_overlay_load(task, file, nullptr, nullptr);
    if (status == REAL_TELL_FILNOTFND)
        return overlay_failed(task, kNotFound, file);
    return status == OK ? REAL_DONE : overlay_failed(task, kOverlayError, file);
}

// Any failure of real_overlay_erase gives 248, whatever the cause, since its status is only
// compared with OK.
int rlb_eraseoverlay(PGM_TASK* task, int mode)
{
    constexpr int kOverlayError = 248;
    if (mode == REAL_BACK)
        return REAL_DONE;
    if (!run_mode(mode))
        return mode_error(task, "eraseoverlay", mode);
    char file[kFileChars + 1];
    if (file_arg(task, "eraseoverlay", file) != OK)
        return ERROR;
    return real_overlay_erase(task, file) == OK ? REAL_DONE : overlay_failed(task, kOverlayError, file);
}

// The argument's value as program text, when it fits a string.
int rlb_writetostr(PGM_TASK* task, int mode)
{
    if (check_function_mode(task, "writetostr", mode) != OK)
        return ERROR;
    // The parameter is declared as ANYTYPE, so the type and the dimensions have to be asked for at
    // run time. real_valtostr needs them to make sense of the bytes at the argument's address.
    REAL_TYPEINFO info{};
    if (const int status = real_get_typeinfo(task, 1, &info); status != OK)
        return status_error(task, "writetostr", "real_get_typeinfo", status);
    char text[kValueChars + 1];
    const int status =
        real_valtostr(task, real_getargadr(task, 1), info.type, info.ndim, info.dim, text, sizeof text);
    // A full buffer is let through here, because it is treated further down as a string that is
    // too long, together with a text that fits the buffer but not a string value.
    if (status != OK && status != REAL_SUCC_EXPBUFFULL)
        return status_error(task, "writetostr", "real_valtostr", status);
    const auto length = static_cast<int32_t>(strlen(text));
    auto* result = static_cast<PGM_STRVAL*>(real_getfuncval(task));
    if (status == REAL_SUCC_EXPBUFFULL || length > IKTVAL_STR_CAPACITY) {
        rlb_logmsg(task, PGM_ERRCAT_ERROR, RLB_MSG_STRTOOLNG, 0);
        return ERROR;
    }
    // The length is set before the characters. An empty text has no characters to store, so the
    // second call is left out.
    real_iktsetstrlen(result, length);
    if (length > 0)
        real_iktsetstrval(result, length, 0, text);
    return REAL_DONE;
}

// Where argument 2 refers: through the semi-value access routine, into the shared data base, or into memory.
bool store_read_value(PGM_TASK* task, const REAL_TYPEINFO& info, bool semivalue, void* value, int32_t size)
{
    // Tested first, since the address of a semi-value leads to an object whose layout only its
    // access routine knows. That routine may refuse the value, as seminum_access does with 1001,
    // and the program then gets FALSE.
    if (semivalue) {
        const REAL_SEMIVAL_DATA data{real_getargadr(task, 2), value, real_routine_name(task), 0, 0, 0};
        return real_setsemival(task, info.type, 0, nullptr, &data) == OK;
    }
    // As in rlb_incpers, the address of a persistent argument leads to its descriptor.
    if (real_argispers(task, 2)) {
        REAL_PERDES place{};
        memcpy(&place, real_getargadr(task, 2), sizeof place);
        return sdb_variable_offset_write(place.sdbid, place.perid, value, place.offset, size) == 0;
    }
    memcpy(real_getargadr(task, 2), value, static_cast<size_t>(size));
    return true;
}

// Reads text argument 1 as a value of argument 2's type and stores it; FALSE for a text that is no such value.
int rlb_readfromstr(PGM_TASK* task, int mode)
{
    constexpr int kNotValueType = 515;
    if (check_function_mode(task, "readfromstr", mode) != OK)
        return ERROR;
    char text[kValueChars + 1];
    const int read = text_arg(task, 1, text, kValueChars);
    if (read == 1) {
        rlb_logmsg(task, PGM_ERRCAT_ERROR, RLB_MSG_STRTOOLNG, 0);
        return ERROR;
    }
    if (read != OK)
        return status_error(task, "readfromstr", "real_iktgetstrval", read);
    REAL_TYPEINFO info{};
    if (const int status = real_get_typeinfo(task, 2, &info); status != OK)
        return status_error(task, "readfromstr", "real_get_typeinfo", status);
    const bool semivalue = info.valtyp == PGM_SYMVALTYP_SEMIVAL;
    // A semi-value is stored by its access routine and a persistent by a write to the data base.
    // store_read_value takes one path or the other, so the combination is turned away before
    // anything is parsed.
    if (semivalue && real_argispers(task, 2))
        return pgm_internal_error(task, "rlb", __LINE__, "readfromstr", "persistent must be of value type");
    // A semi-value is read as the value type beneath it, which for a seminum is num, and is later
    // handed to the access routine. A single value has the size of its type, while an array needs
    // the size of the whole object, info.size.
    PGM_SYMBOL* valueType = semivalue ? pgmtyp_semival_base(task, pgmtyp_resolve(task, info.type)) : info.type;
    const int32_t size = semivalue || info.ndim == 0 ? valueType->size : info.size;
    if ((info.valtyp != PGM_SYMVALTYP_VAL && !semivalue) || size > kValueChars) {
        rlb_logmsg(task, PGM_ERRCAT_ERROR, kNotValueType, 1, RLB_PAR_STRING, pgmexe_arg_param(task, 2)->name);
        return ERROR;
    }
    // The text is parsed into this local buffer first, so a text that turns out wrong leaves
    // argument 2 as it was. The size test above keeps the value within the 1000 bytes; raising one
    // limit means raising the other.
    alignas(8) char value[kValueChars] = {};
    const int status = real_strtoval(task, text, valueType, semivalue ? 0 : info.ndim, info.dim, value, nullptr);
    // A text that is no value of the type is an ordinary outcome and leads to FALSE below. Only
    // other failures are treated as errors of the routine.
    if (status != OK && status != REAL_TELL_IKTSYNTAX && status != REAL_TELL_IKTERROR)
        return status_error(task, "readfromstr", "real_strtoval", status);
    // The && keeps the store from running after a failed parse.
    set_bool(task, status == OK && store_read_value(task, info, semivalue, value, size));
    return REAL_DONE;
}

// The name of the data object passed, followed out through the callers' parameters; a part of one or an
// expression is refused.
int rlb_getargname(PGM_TASK* task, int mode)
{
    if (check_function_mode(task, "getargname", mode) != OK)
        return ERROR;
    REAL_DATAINFO info{};
    const char* refusal = nullptr;
    // A 0 means that there is no name to give, and info is then not looked at. Otherwise the name
    // is accepted only for an entire object, so an array element is refused even though its array
    // has a name.
    if (real_getdatainfo(task, 1, &info) == 0)
        refusal = "\ngetargname: no argument name";
    else if (!info.entire)
        refusal = "\ngetargname: not entire object";
    if (refusal != nullptr) {
        os_printf("%s", refusal);
        rlb_logmsg(task, PGM_ERRCAT_WARNING, RLB_MSG_ERROR, 0);
        return raise(task, RLB_MSG_ERROR);
    }
    auto* result = static_cast<PGM_STRVAL*>(real_getfuncval(task));
    const auto length = static_cast<int32_t>(strlen(info.name));
    real_iktsetstrlen(result, length);
    real_iktsetstrval(result, length, 0, info.name);
    return REAL_DONE;
}

const char* truth(int32_t flag)
{
    return flag ? "TRUE" : "FALSE";
}

// Set takes a value from -1000 to 1000 and counts it; get gives it and counts that.
int seminum_access(PGM_TASK* task, int operation, const REAL_SEMIVAL_DATA* data)
{
    const char* op = operation == REAL_SEMIVAL_SET ? "SET" : operation == REAL_SEMIVAL_GET ? "GET" : "???";
    os_printf("seminumfun: op = %s  name = %s  volat = %s  local = %s  ro = %s\n", op,
              data->name != nullptr ? data->name : "", truth(data->isVolatile), truth(data->local),
              truth(data->readonly));
    auto* object = static_cast<Seminum*>(data->object);
    auto* value = static_cast<float*>(data->value);
    if (operation == REAL_SEMIVAL_SET) {
        // 1000 and -1000 are taken and 1000.5 is refused. A refused value changes neither the
        // object nor its count of sets.
        if (*value < -kSeminumLimit || *value > kSeminumLimit) {
            rlb_logmsg(task, PGM_ERRCAT_WARNING, RLB_MSG_ERROR, 0);
            return ERROR;
        }
        object->value = *value;
        ++object->sets;
        return OK;
    }
    if (operation == REAL_SEMIVAL_GET) {
        *value = object->value;
        ++object->gets;
        return OK;
    }
    rlb_logmsg(task, PGM_ERRCAT_ERROR, RLB_MSG_ERROR, 0);
    return ERROR;
}

// Initial-value routine for data descriptors, generated once per number. The number is a template
// argument in whole tenths, so num_tenths<68> stores 6.8 and num_tenths<13850> stores 1385. The
// signature must stay as it is, because descriptors hold a plain pointer to the function.
template <int Tenths>
void num_tenths(PGM_TASK*, void* value)
{
    const float number = static_cast<float>(Tenths) / 10;
    memcpy(value, &number, sizeof number);
}

// The same as num_tenths with a finer step: 1385 gives 13.85 and 385 gives 3.85.
template <int Hundredths>
void num_hundredths(PGM_TASK*, void* value)
{
    const float number = static_cast<float>(Hundredths) / 100;
    memcpy(value, &number, sizeof number);
}

// Joins the type to its C++ side: sizeof(Seminum) is the storage of one object, RLB_TXT_NUM the
// type of the value that programs get and set, and kSeminumWord the number under which
// rlb_install_shared registers seminum_access.
const PGM_SYMDEF_ATOMIC seminumDef{TXT_SEMINUM, sizeof(Seminum), PGM_SYMVALTYP_SEMIVAL, RLB_TXT_NUM, kSeminumWord, 0,
                                   "seminum"};
// Refers to seminum by its text number, and stands after it in the archive.
const PGM_SYMDEF_ALIAS aliseminumDef{TXT_SEMINUM, TXT_ALISEMINUM, 0, "aliseminum"};

// Multiplied by ten because num_tenths divides by ten, which leaves the constant equal to the
// message number that rlb_sqrt raises.
const PGM_SYMDEF_DATA sqrtnegDef{RLB_TXT_NUM, 0, {0, 0, 0}, "ERR_SQRTNEG", num_tenths<RLB_MSG_SQRTNEG * 10>, 0, 0};
const PGM_SYMDEF_DATA scrwvarDef{RLB_TXT_NUM, 0, {0, 0, 0}, "SCRWVAR", num_tenths<13850>, 0, 0};
const PGM_SYMDEF_DATA scrovarDef{RLB_TXT_NUM, 0, {0, 0, 0}, "SCROVAR", num_hundredths<1385>, 1, 0};
// This one and the next pass nullptr in place of an initial-value routine, so no starting value is
// supplied from here.
const PGM_SYMDEF_DATA strwvarDef{RLB_TXT_NUM, 0, {0, 0, 0}, "STRWVAR", nullptr, 0, 0};
const PGM_SYMDEF_DATA strovarDef{RLB_TXT_NUM, 0, {0, 0, 0}, "STROVAR", nullptr, 1, 0};
const PGM_SYMDEF_DATA rwperDef{RLB_TXT_NUM, 0, {0, 0, 0}, "RWPER", num_tenths<680>, 0, 0};
const PGM_SYMDEF_DATA roperDef{RLB_TXT_NUM, 0, {0, 0, 0}, "ROPER", num_tenths<68>, 1, 0};
const PGM_SYMDEF_DATA rwvarDef{RLB_TXT_NUM, 0, {0, 0, 0}, "RWVAR", num_tenths<3850>, 0, 0};
const PGM_SYMDEF_DATA rovarDef{RLB_TXT_NUM, 0, {0, 0, 0}, "ROVAR", num_hundredths<385>, 1, 0};

// An entry's place in such a list is the number by which the handler fetches the argument, counted
// from 1. Changing the order here therefore needs the same change in the handler.
const PGM_SYMDEF_PARAM twoNums[] = {{1, PGM_ACCESS_IN, RLB_TXT_NUM, 0, TXT_FIRST, 0, nullptr},
                                    {1, PGM_ACCESS_IN, RLB_TXT_NUM, 0, TXT_SECOND, 0, nullptr}};
const PGM_SYMDEF_PARAM oneNum[] = {{1, PGM_ACCESS_IN, RLB_TXT_NUM, 0, TXT_VALUE, 0, nullptr}};
const PGM_SYMDEF_PARAM interrupt[] = {{1, PGM_ACCESS_IN, RLB_TXT_NUM, 0, TXT_INTERRUPT, 0, nullptr}};
const PGM_SYMDEF_PARAM caseNumber[] = {{1, PGM_ACCESS_IN, RLB_TXT_NUM, 0, TXT_CHOICE, 0, nullptr}};
const PGM_SYMDEF_PARAM varNum[] = {{1, PGM_ACCESS_VAR, RLB_TXT_NUM, 0, TXT_NUMBER, 0, nullptr}};
const PGM_SYMDEF_PARAM persNum[] = {{1, PGM_ACCESS_PERS, RLB_TXT_NUM, 0, TXT_COUNTER, 0, nullptr}};
// The switch is argument 2, the one whose address rlb_sine compares with null.
const PGM_SYMDEF_PARAM angle[] = {{1, PGM_ACCESS_IN, RLB_TXT_NUM, 0, TXT_VALUE, 0, nullptr},
                                  {0, PGM_ACCESS_IN, RLB_TXT_SWITCH, 0, TXT_RADIANS, 0, nullptr}};
const PGM_SYMDEF_PARAM nameText[] = {{1, PGM_ACCESS_IN, RLB_TXT_STRING, 0, TXT_NAME, 0, nullptr}};

const PGM_SYMDEF_PARAM anyValue[] = {{1, PGM_ACCESS_IN, RLB_TXT_ANYTYPE, 0, TXT_DATA, 0, nullptr}};
// In a routine descriptor the first field is the text number of the result type, 0 for a
// procedure, and has to fit the kind given in the archive. The count after the parameter list must
// equal the list's length, since the pointer does not carry it.
const PGM_SYMDEF_ROUTINE writetostrDef{RLB_TXT_STRING, TXT_WRITETOSTR, rlb_writetostr, anyValue, 1, 0, "writetostr"};
// The second parameter is PGM_ACCESS_INOUT because rlb_readfromstr stores the value it has read
// there.
const PGM_SYMDEF_PARAM textAndData[] = {{1, PGM_ACCESS_IN, RLB_TXT_STRING, 0, TXT_NAME, 0, nullptr},
                                        {1, PGM_ACCESS_INOUT, RLB_TXT_ANYTYPE, 0, TXT_DATA, 0, nullptr}};
const PGM_SYMDEF_ROUTINE getargnameDef{RLB_TXT_STRING, TXT_GETARGNAME, rlb_getargname, anyValue, 1, 0, "getargname"};
const PGM_SYMDEF_ROUTINE readfromstrDef{RLB_TXT_BOOL, TXT_READFROMSTR, rlb_readfromstr, textAndData, 2, 0, "readfromstr"};
const PGM_SYMDEF_PARAM overlayFile[] = {{1, PGM_ACCESS_IN, TXT_OVL_STRING, 0, TXT_OVL_FILE, 0, nullptr}};
// The task reference takes the first place, which is why rlb_savemodule reads the module name from
// argument 2 and the file name from argument 3.
const PGM_SYMDEF_PARAM saveModule[] = {{0, PGM_ACCESS_REF, TXT_OVL_TASKID, 0, TXT_OVL_TASK, 0, nullptr},
                                       {1, PGM_ACCESS_IN, TXT_OVL_STRING, 0, TXT_OVL_MODULE, 0, nullptr},
                                       {1, PGM_ACCESS_IN, TXT_OVL_STRING, 0, TXT_OVL_FILE, 0, nullptr}};
const PGM_SYMDEF_PARAM saveTask[] = {{0, PGM_ACCESS_REF, TXT_OVL_TASKID, 0, TXT_OVL_TASK, 0, nullptr},
                                     {1, PGM_ACCESS_IN, TXT_OVL_STRING, 0, TXT_OVL_FILE, 0, nullptr}};
const PGM_SYMDEF_ROUTINE savemoduleDef{0, TXT_SAVEMODULE, rlb_savemodule, saveModule, 3, 0, "savemodule"};
const PGM_SYMDEF_ROUTINE savetaskDef{0, TXT_SAVETASK, rlb_savetask, saveTask, 2, 0, "savetask"};
const PGM_SYMDEF_PARAM twoBools[] = {{1, PGM_ACCESS_IN, RLB_TXT_BOOL, 0, TXT_FIRST, 0, nullptr},
                                     {1, PGM_ACCESS_IN, RLB_TXT_BOOL, 0, TXT_SECOND, 0, nullptr}};
const PGM_SYMDEF_ROUTINE rcltestwDef{RLB_TXT_BOOL, TXT_RCLTESTW, rlb_rcltestw, oneNum, 1, 0, "rcltestw"};
const PGM_SYMDEF_ROUTINE waituntilDef{0, TXT_WAITUNTIL, rlb_waituntil, twoBools, 2, 0, "waituntil"};
const PGM_SYMDEF_ROUTINE incwaitDef{RLB_TXT_NUM, TXT_INCWAIT, rlb_incwait, oneNum, 1, 0, "incwait"};
const PGM_SYMDEF_ROUTINE rlbwaitDef{0, TXT_RLBWAIT, rlb_rlbwait, nullptr, 0, 0, "rlbwait"};
const PGM_SYMDEF_ROUTINE rlbwtundoDef{0, TXT_RLBWTUNDO, rlb_rlbwtundo, nullptr, 0, 0, "rlbwtundo"};
const PGM_SYMDEF_ROUTINE rlb2waitDef{0, TXT_RLB2WAIT, rlb_rlb2wait, nullptr, 0, 0, "rlb2wait"};
const PGM_SYMDEF_ROUTINE waitstopDef{0, TXT_WAITSTOP, rlb_waitstop, nullptr, 0, 0, "waitstop"};
const PGM_SYMDEF_ROUTINE rcltestDef{RLB_TXT_BOOL, TXT_RCLTEST, rlb_rcltest, oneNum, 1, 0, "rcltest"};
const PGM_SYMDEF_ROUTINE testfuncDef{RLB_TXT_NUM, TXT_TESTFUNC, rlb_testfunc, twoNums, 2, 0, "rlb testfunc"};
const PGM_SYMDEF_ROUTINE idefDef{0, TXT_IDEF, rlb_idef, interrupt, 1, 0, "idef"};
const PGM_SYMDEF_ROUTINE itestDef{RLB_TXT_NUM, TXT_ITEST, rlb_itest, nullptr, 0, 0, "itest"};
const PGM_SYMDEF_ROUTINE iallocDef{RLB_TXT_NUM, TXT_IALLOC, rlb_ialloc, nullptr, 0, 0, "ialloc"};
const PGM_SYMDEF_ROUTINE ideallocDef{RLB_TXT_BOOL, TXT_IDEALLOC, rlb_idealloc, interrupt, 1, 0, "idealloc"};
const PGM_SYMDEF_ROUTINE errorDef{0, TXT_ERROR, rlb_error, oneNum, 1, 0, "Added by rlb"};
const PGM_SYMDEF_ROUTINE incrDef{0, TXT_INCR, rlb_incr, varNum, 1, 0, "Added by rlb"};
const PGM_SYMDEF_ROUTINE stopDef{0, TXT_STOP, rlb_stop, nullptr, 0, 0, "Added by rlb"};
const PGM_SYMDEF_ROUTINE sineDef{RLB_TXT_NUM, TXT_SINE, rlb_sine, angle, 2, 0, "Added by rlb"};
const PGM_SYMDEF_ROUTINE intrOnDef{0, TXT_INTR_ON, rlb_intr_on, nullptr, 0, 0, "Added by rlb"};
const PGM_SYMDEF_ROUTINE intrOffDef{0, TXT_INTR_OFF, rlb_intr_off, nullptr, 0, 0, "Added by rlb"};
const PGM_SYMDEF_ROUTINE sqrtDef{RLB_TXT_NUM, TXT_SQRT, rlb_sqrt, oneNum, 1, 0, "Added by rlb"};
const PGM_SYMDEF_ROUTINE incpersDef{0, TXT_INCPERS, rlb_incpers, persNum, 1, 0, "Added by rlb"};
const PGM_SYMDEF_ROUTINE getvaradrDef{RLB_TXT_NUM, TXT_GETVARADR, rlb_getvaradr, nameText, 1, 0, "getvaradr"};
const PGM_SYMDEF_ROUTINE getperdesDef{RLB_TXT_NUM, TXT_GETPERDES, rlb_getperdes, nameText, 1, 0, "getperdes"};
const PGM_SYMDEF_ROUTINE cantbackDef{0, TXT_CANTBACK, rlb_cantback, nullptr, 0, 0, "cantback"};
const PGM_SYMDEF_ROUTINE reportErrorDef{0, TXT_REPORT_ERROR, rlb_report_error, caseNumber, 1, 0, "report_error"};
const PGM_SYMDEF_ROUTINE skipwarnDef{0, TXT_SKIPWARN, rlb_skipwarn, nullptr, 0, 0, "skipwarn"};
const PGM_SYMDEF_ROUTINE loadoverlayDef{0, TXT_LOADOVERLAY, rlb_loadoverlay, overlayFile, 1, 0, "loadoverlay"};
const PGM_SYMDEF_ROUTINE eraseoverlayDef{0, TXT_ERASEOVERLAY, rlb_eraseoverlay, overlayFile, 1, 0, "eraseoverlay"};
const PGM_SYMDEF_ROUTINE waitmoveDef{0, TXT_WAITMOVE, rlb_waitmove, oneNum, 1, 0, "waitmove"};
const PGM_SYMDEF_ROUTINE waitmove2Def{0, TXT_WAITMOVE2, rlb_waitmove2, oneNum, 1, 0, "waitmove2"};
const PGM_SYMDEF_ROUTINE waitmovebackDef{0, TXT_WAITMOVEBACK, rlb_waitmoveback, oneNum, 1, 0, "waitmoveback"};
const PGM_SYMDEF_ROUTINE testrestartDef{0, TXT_TESTRESTART, rlb_testrestart, caseNumber, 1, 0, "testrestart"};
const PGM_SYMDEF_PARAM fourNums[] = {{1, PGM_ACCESS_IN, RLB_TXT_NUM, 0, TXT_FIRST, 0, nullptr},
                                     {1, PGM_ACCESS_IN, RLB_TXT_NUM, 0, TXT_SECOND, 0, nullptr},
                                     {1, PGM_ACCESS_IN, RLB_TXT_NUM, 0, TXT_NUMBER, 0, nullptr},
                                     {1, PGM_ACCESS_IN, RLB_TXT_NUM, 0, TXT_VALUE, 0, nullptr}};
const PGM_SYMDEF_ROUTINE pinfocDef{0, TXT_PINFOC, rlb_pinfoc, fourNums, 4, 0, "rlb pinfoc"};

// The shared part: entries named from resource 3.
const PGM_SYMDEF_ENTRY sharedArchive[] = {
    {PGM_SYMDEF_VERSION, "6"},
    {PGM_SYMDEF_PRV, &seminumDef},
    {PGM_SYMDEF_ALI, &aliseminumDef},
    {PGM_SYMDEF_CON, &sqrtnegDef},
    {PGM_SYMDEF_VAR, &scrwvarDef},
    {PGM_SYMDEF_VAR, &scrovarDef},
    {PGM_SYMDEF_VAR, &strwvarDef},
    {PGM_SYMDEF_VAR, &strovarDef},
    {PGM_SYMDEF_PER, &rwperDef},
    {PGM_SYMDEF_PER, &roperDef},
    {PGM_SYMDEF_FUN, &testfuncDef},
    {PGM_SYMDEF_PRC, &idefDef},
    {PGM_SYMDEF_FUN, &itestDef},
    {PGM_SYMDEF_FUN, &iallocDef},
    {PGM_SYMDEF_FUN, &ideallocDef},
    {PGM_SYMDEF_PRC, &errorDef},
    {PGM_SYMDEF_PRC, &incrDef},
    {PGM_SYMDEF_PRC, &stopDef},
    {PGM_SYMDEF_FUN, &sineDef},
    {PGM_SYMDEF_FUN, &sqrtDef},
    {PGM_SYMDEF_PRC, &intrOnDef},
    {PGM_SYMDEF_PRC, &intrOffDef},
    {PGM_SYMDEF_PRC, &incpersDef},
    {PGM_SYMDEF_FUN, &getvaradrDef},
    {PGM_SYMDEF_FUN, &getperdesDef},
    {PGM_SYMDEF_PRC, &cantbackDef},
    {PGM_SYMDEF_PRC, &reportErrorDef},
    {PGM_SYMDEF_PRC, &skipwarnDef},
    {PGM_SYMDEF_FUN, &writetostrDef},
    {PGM_SYMDEF_FUN, &readfromstrDef},
    {PGM_SYMDEF_FUN, &getargnameDef},
    {PGM_SYMDEF_PRC, &rlbwaitDef},
    {PGM_SYMDEF_PRC, &rlb2waitDef},
    {PGM_SYMDEF_PRC, &rlbwtundoDef},
    {PGM_SYMDEF_PRC, &waitstopDef},
    {PGM_SYMDEF_FUN, &rcltestDef},
    {PGM_SYMDEF_FUN, &rcltestwDef},
    {PGM_SYMDEF_PRC, &waituntilDef},
    {PGM_SYMDEF_FUN, &incwaitDef},
    {PGM_SYMDEF_PRC, &waitmoveDef},
    {PGM_SYMDEF_PRC, &waitmove2Def},
    {PGM_SYMDEF_PRC, &waitmovebackDef},
    {PGM_SYMDEF_PRC, &testrestartDef},
    {PGM_SYMDEF_PRC, &pinfocDef},
    {PGM_SYMDEF_END, nullptr},
};

// The overlay routines of the shared part, named from resource 20.
const PGM_SYMDEF_ENTRY overlayArchive[] = {
    {PGM_SYMDEF_VERSION, "6"},
    {PGM_SYMDEF_PRC, &loadoverlayDef},
    {PGM_SYMDEF_PRC, &eraseoverlayDef},
    {PGM_SYMDEF_PRC, &savemoduleDef},
    {PGM_SYMDEF_PRC, &savetaskDef},
    {PGM_SYMDEF_END, nullptr},
};

// The only entries that rlb_install_pertask installs; the remaining variables, the persistents and
// the constant are in the shared archive.
const PGM_SYMDEF_ENTRY perTaskArchive[] = {
    {PGM_SYMDEF_VERSION, "6"},
    {PGM_SYMDEF_VAR, &rwvarDef},
    {PGM_SYMDEF_VAR, &rovarDef},
    {PGM_SYMDEF_END, nullptr},
};

// Adds the archive to the system scope and then installs its entries one by one. If it can't be
// added, none of its entries are installed. The loop starts behind the first entry, which holds
// the version, and stops only at PGM_SYMDEF_END, so each archive must begin and end with those
// two.
int install(PGM_TASK* task, const PGM_SYMDEF_ENTRY* archive, int16_t resource)
{
    PGM_SYMBOL* system = task->systemScope;
    int result = pgmsym_archive_add(task, system, archive);
    if (result != OK)
        return result;
    for (const PGM_SYMDEF_ENTRY* entry = archive + 1; entry->kind != PGM_SYMDEF_END; ++entry) {
        // A descriptor that can't be installed does not stop the loop: the later ones are still
        // tried, and the caller gets PGM_TELL_SYMDEFERR at the end.
        if (pgmsym_install_desc(task, system, resource, entry->kind, entry->descriptor, task->sdbid, 1) == nullptr &&
            result == OK)
            result = PGM_TELL_SYMDEFERR;
    }
    return result;
}

} // namespace

int rlb_install_shared(PGM_TASK* task)
{
    // Registered before the archive that defines seminum, so the access routine is in place by the
    // time the type can be used.
    real_semival_install(kSeminumWord, seminum_access);
    int status = install(task, sharedArchive, RLB_RESOURCE);
    // Each further archive is tried only when the one before went in without an error. What was
    // installed before a failure stays installed, and the caller gets the first failing status.
    // The closing message appears only when all four have succeeded.
    if (status == OK)
        status = install(task, rlb_type_archive(), RLB_RESOURCE);
    if (status == OK)
        status = install(task, rlb_print_archive(), RLB_RESOURCE);
    if (status == OK)
        status = install(task, overlayArchive, RLB_OVERLAY_RESOURCE);
    if (status == OK)
        os_printf("\nShared part of RLB installed in task %i\n", task->taskNumber);
    return status;
}

int rlb_install_pertask(PGM_TASK* task)
{
    // Uses the same scope and resource as the main shared archive, so the names of these two
    // variables must differ from the shared ones.
    const int status = install(task, perTaskArchive, RLB_RESOURCE);
    if (status == OK)
        os_printf("\nPer task part of RLB installed in task %i\n", task->taskNumber);
    return status;
}

} // namespace vq7
