/*
 * Reporting helpers shared by the routine library: they build error log records from a variable
 * parameter list and turn status codes, execution modes and call reasons into printed text. The
 * status printer hands back the status it was given, so a caller can print and test it in one
 * expression, as the waiting routines do around real_getino. The statement printer falls back on
 * it when the text can't be fetched, and the reason printer takes its mode names from the same
 * function the waiting moves use. Nothing here keeps state between calls; the tables are constant.
 */
#include "SyntaxChecker/rlb.h"

#include "SyntaxChecker/elog.h"
#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/real.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace vq7 {

namespace {

struct StatusName {
    int status;
    const char* name;
};

// Searched from the top by rlb_status_name, so the order has no meaning as long as no number
// appears twice. A status missing here is still printed by rlb_print_status, as a number.
constexpr StatusName kStatusNames[] = {
    {0, "OK"},
    {-1, "ERROR"},
    {1101, "REAL_SUCC_EXPBUFFULL"},
    {1102, "REAL_SUCC_SMTBUFFULL"},
    {-1504, "REAL_TELL_IKTILLINDEX"},
    {-1505, "REAL_TELL_IKTILLSIZE"},
    {-1506, "REAL_TELL_IKTILLSTRLEN"},
    {-1507, "REAL_TELL_IKTILLSTROFF"},
    {-1508, "REAL_TELL_IKTILLSTRPART"},
    {-1509, "REAL_TELL_IKTILLVALOFF"},
    {-1510, "REAL_TELL_IKTILLVALPART"},
    {-1511, "REAL_TELL_IKTINDOUTARR"},
    {-1512, "REAL_TELL_IKTMAXINTVAL"},
    {-1513, "REAL_TELL_IKTNOTARR"},
    {-1514, "REAL_TELL_IKTNOTINTVAL"},
    {-1515, "REAL_TELL_IKTNOTSTR"},
    {-1201, "REAL_TELL_IKTERROR"},
    {-1202, "REAL_TELL_IKTSYNTAX"},
    {-1203, "REAL_TELL_FILNOTFND"},
    {-1204, "REAL_TELL_FILNOTOPEN"},
    {-1205, "REAL_TELL_ILLVALTYP"},
    {-1206, "REAL_TELL_IOERROR"},
    {-1207, "REAL_TELL_MEMFULL"},
    {-1208, "REAL_TELL_PASTFULL"},
    {-1209, "REAL_TELL_SYSRTNFRM"},
    {-1222, "REAL_TELL_INOINUSE"},
    {-1223, "REAL_TELL_INONOTACT"},
    {-1224, "REAL_TELL_INONOTCON"},
    {-1225, "REAL_TELL_INONOTUSE"},
    {-1226, "REAL_TELL_INTLISTFULL"},
    {-1227, "REAL_TELL_NOACTTRAP"},
    {-1228, "REAL_TELL_UNKINTNO"},
    {-1301, "REAL_TELL_NOTPERNAM"},
    {-1302, "REAL_TELL_UNKPERNAM"},
    {-1303, "REAL_TELL_NOTVARNAM"},
    {-1304, "REAL_TELL_UNKVARNAM"},
};

// Statuses beyond this distance from zero, on either side, are printed with it taken off: an
// unlisted -1600 becomes TELLBACK 600 and an unlisted 1200 becomes SUCCESS 200.
constexpr int kTellbackBase = 1000;

} // namespace

// After count come pairs of a type code and a value, count being the number of pairs. The type
// decides how the value is read from the list, so each code must match the argument after it. A
// count of 0 logs the bare message number.
int rlb_logmsg(PGM_TASK* task, int category, int number, int count, ...)
{
    PGM_MSG message{};
    message.number = number;
    va_list args;
    va_start(args, count);
    for (int n = 0; n < count; ++n) {
        const int type = va_arg(args, int);
        // The message keeps its first PGM_MSG_MAXPARAMS parameters; one more is reported and ends
        // the reading, but the message is still logged with those it has.
        if (message.count == PGM_MSG_MAXPARAMS) {
            elog_writef("rlb", __LINE__, "Task %s: Internal error in %s, too many parameters", task->name,
                        "RLB-logmsg");
            break;
        }
        PGM_MSGPARAM& slot = message.param[message.count];
        slot.type = type;
        if (type == RLB_PAR_REAL) {
            // A float passed through an ellipsis arrives as a double, so it must be read as one
            // and narrowed afterwards.
            slot.real = static_cast<float>(va_arg(args, double));
        } else if (type == RLB_PAR_INT) {
            slot.integer = va_arg(args, int);
        } else if (type == RLB_PAR_STRING) {
            // Longer text is cut to PGM_MSG_MAXTEXT characters plus the terminator.
            snprintf(slot.text, PGM_MSG_MAXTEXT + 1, "%s", va_arg(args, const char*));
        } else {
            elog_writef("rlb", __LINE__, "Task %s: Internal error in %s, illegal parameter type", task->name,
                        "RLB-logmsg");
            continue;
        }
        // Counted only once the slot is filled, so a parameter of illegal type leaves no gap: its
        // slot is used again by the next one.
        ++message.count;
    }
    va_end(args);
    PGM_ERROR record;
    pgm_err_fill(task, category, &message, &record);
    return elog_write_x(&record);
}

// Returns nullptr for a status without a name; rlb_print_status uses that to fall through to its
// numeric forms.
const char* rlb_status_name(int status)
{
    for (const StatusName& entry : kStatusNames) {
        if (entry.status == status)
            return entry.name;
    }
    return nullptr;
}

// OK prints nothing. The tests run from the specific to the general: names must be tried before
// the ranges, or -1207 would print as TELLBACK 207 instead of REAL_TELL_MEMFULL.
int rlb_print_status(const char* label, const char* operation, int status)
{
    if (status == OK)
        return status;
    if (status == ERROR)
        os_printf("*** %s: %s returned ERROR\n", label, operation);
    else if (const char* name = rlb_status_name(status))
        os_printf("%s: %s returned %s\n", label, operation, name);
    else if (status < -kTellbackBase)
        os_printf("%s: %s returned TELLBACK %i\n", label, operation, -status - kTellbackBase);
    else if (status < 0)
        os_printf("%s: %s returned error status %i\n", label, operation, status);
    else if (status > kTellbackBase)
        os_printf("%s: %s returned SUCCESS %i\n", label, operation, status - kTellbackBase);
    else
        os_printf("%s: %s returned success status %i\n", label, operation, status);
    return status;
}

void rlb_print_statement(PGM_TASK* task)
{
    constexpr int32_t kStatementChars = 100;
    char text[kStatementChars + 1] = {};
    const int status = real_smt_text(task, 1, text, sizeof text);
    // A full buffer counts as success here, so a long statement is printed as far as it was
    // delivered.
    if (status == OK || status == PGM_SUCC_SMTBUFFULL)
        os_printf("\nCurrent statement: %s", text);
    else
        rlb_print_status("print statement", "real_smt_text", status);
}

const char* rlb_mode_name(int mode)
{
    // Each name carries its own newline, and so does the text for an undefined mode; callers print
    // them without adding one.
    static const char* const names[] = {"REAL_FORWARD\n", "REAL_SIMULATE\n", "REAL_FORWARD_INSTR\n", "REAL_BACK\n",
                                        "REAL_UNDO\n"};
    return mode >= 1 && mode <= 5 ? names[mode - 1] : "Undefined ReaL execution mode\n";
}

// Maps 0 to forward, 1 to 3 to forward by instruction, and 4 to back, or to forward by instruction
// when backwardsAsForwards is set. Anything else is reported and gives 0, which rlb_mode_name in
// turn shows as undefined.
int rlb_exec_mode(int systemMode, int backwardsAsForwards)
{
    constexpr int kForward = 1;
    constexpr int kForwardInstr = 3;
    constexpr int kBack = 4;
    if (systemMode == 0)
        return kForward;
    if (systemMode >= 1 && systemMode <= 3)
        return kForwardInstr;
    if (systemMode == kBack)
        return backwardsAsForwards ? kForwardInstr : kBack;
    os_printf("Undefined Ikt execution mode\n");
    return 0;
}

void rlb_print_reason(PGM_TASK* task, const char* label)
{
    PGM_CALLINFO info;
    real_getcallinfo(task, &info);
    os_printf("\nReaL %s called because: ", label);
    switch (info.reason) {
    case REAL_FIRST_CALL:
        os_printf("REAL_FIRST_CALL\n");
        break;
    case REAL_RECALC_CALL:
        os_printf("REAL_RECALC_CALL, recall count %i\n", info.recallCount);
        break;
    case REAL_RECALL_CALL:
        os_printf("REAL_RECALL_CALL, recall count %i\n", info.recallCount);
        break;
    case REAL_WAIT_CALL:
        os_printf("REAL_WAIT_CALL, event was %s", info.eventDelayed ? "delayed\n" : "not delayed\n");
        break;
    case REAL_MODE_SWITCH:
        // The format has no newline between the two modes because the first name brings it.
        os_printf("REAL_MODE_SWITCH:\nold mode is : %snew mode is : %s", rlb_mode_name(info.oldMode),
                  rlb_mode_name(info.newMode));
        break;
    case REAL_PC_MOVED:
        os_printf("REAL_PC_MOVED\n");
        break;
    case REAL_PC_STEPOUT_REWIND:
        os_printf("REAL_PC_STEPOUT_REWIND\n");
        break;
    case REAL_PC_STEPOUT_STEP:
        os_printf("REAL_PC_STEPOUT_STEP\n");
        break;
    case REAL_RESTART_CALL:
        os_printf("REAL_RESTART_CALL\n");
        break;
    default:
        break;
    }
}

} // namespace vq7
