#include "SyntaxChecker/rlbwait.h"

#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/real.h"
#include "SyntaxChecker/rlb.h"
#include "SyntaxChecker/rlbhandler.h"

#include <cstring>

namespace vq7 {

namespace {

// What a waiting routine keeps from its first call to its last: the number it waits for and its wake-ups.
struct WaitData {
    int32_t number;
    int32_t wakeups;
    float kept;
};

// A waiting routine: its label, the wake-ups it waits for beyond the first, its answer after the last, and whether
// it tells its call reason itself at every call (else the wait tells it when it starts and when it ends).
struct Waiter {
    const char* label;
    int32_t moreWakeups;
    int endAnswer;
    bool reasonAtEntry;
};

WaitData* wait_data(PGM_TASK* task)
{
    return static_cast<WaitData*>(real_workarea(task));
}

int32_t event_number(const void* event)
{
    int16_t number = 0;
    memcpy(&number, static_cast<const char*>(event) + PGMEXE_EVENT_NUMBER_AT, sizeof number);
    return number;
}

// First call: a number to wait for; none to be had ends the routine.
int wait_first(PGM_TASK* task, const Waiter& waiter)
{
    WaitData* held = wait_data(task);
    *held = WaitData{};
    if (rlb_print_status(waiter.label, "real_getino", real_getino(task, &held->number)) != OK)
        return REAL_DONE;
    real_waitino(task, held->number);
    if (!waiter.reasonAtEntry)
        rlb_print_reason(task, waiter.label);
    return REAL_WAIT;
}

// A wake-up before the last: the same number is waited for again.
bool wait_again(PGM_TASK* task, const Waiter& waiter)
{
    WaitData* held = wait_data(task);
    if (held->wakeups >= waiter.moreWakeups)
        return false;
    ++held->wakeups;
    real_waitino(task, held->number);
    return true;
}

// Woken: the event should carry the number waited for; the number is given back.
void wait_woken(PGM_TASK* task, const Waiter& waiter)
{
    WaitData* held = wait_data(task);
    if (event_number(real_getevent(task)) != held->number)
        os_printf("%s: message and interrupt number mismatch\n", waiter.label);
    rlb_print_status(waiter.label, "real_dropino", real_dropino(task, held->number));
    if (!waiter.reasonAtEntry)
        rlb_print_reason(task, waiter.label);
}

// Undone while waiting: the number goes back.
int wait_undone(PGM_TASK* task, const char* label)
{
    rlb_print_status(label, "real_dropino", real_dropino(task, wait_data(task)->number));
    return REAL_DONE;
}

int waiting_routine(PGM_TASK* task, int mode, const Waiter& waiter)
{
    if (mode == REAL_UNDO)
        return wait_undone(task, waiter.label);
    if (mode < REAL_FORWARD || mode > REAL_BACK)
        return mode_error(task, waiter.label, mode);
    if (real_getevent(task) == nullptr)
        return wait_first(task, waiter);
    if (wait_again(task, waiter))
        return REAL_WAIT;
    wait_woken(task, waiter);
    return waiter.endAnswer;
}

// The statement, whether a routine runs backwards, and the modes of the built-in's call and of the program pointer
// when they differ; in back mode only a routine that waits backwards too waits.
int waiting_move(PGM_TASK* task, int mode, const char* label, bool waitsBack)
{
    rlb_print_statement(task);
    PGM_CALLINFO info;
    real_getcallinfo(task, &info);
    if (info.anyBackwards)
        os_printf("\n%s called in Backward context\n", label);
    const int userMode = rlb_exec_mode(info.taskMode, 0);
    if (userMode != mode) {
        os_printf("\nUser PC/System PC mode differs:\n");
        os_printf("   System PC exec mode: %s", rlb_mode_name(mode));
        os_printf("     User PC exec mode: %s", rlb_mode_name(userMode));
    }
    if (mode == REAL_BACK && !waitsBack)
        return REAL_DONE;
    return waiting_routine(task, mode, Waiter{label, 0, REAL_DONE, false});
}

// Undone by a restart it answers its argument: 4 keeps the number and waits again, anything else gives it back.
int restart_undone(PGM_TASK* task, const char* label)
{
    PGM_CALLINFO info;
    real_getcallinfo(task, &info);
    if (info.reason != REAL_RESTART_CALL)
        return wait_undone(task, label);
    const auto answer = static_cast<int>(num_arg(task, 1));
    if (answer == REAL_WAIT)
        real_waitino(task, wait_data(task)->number);
    else
        rlb_print_status(label, "real_dropino", real_dropino(task, wait_data(task)->number));
    return answer;
}

} // namespace

int rlb_rlbwait(PGM_TASK* task, int mode)
{
    return waiting_routine(task, mode, Waiter{"rlbwait", 0, REAL_DONE, false});
}

int rlb_rlbwtundo(PGM_TASK* task, int mode)
{
    const Waiter waiter{"rlbwtundo", 0, REAL_DONE, true};
    rlb_print_reason(task, waiter.label);
    if (mode == REAL_UNDO)
        os_printf("RLBWTUNDO called with REAL_UNDO\n");
    return waiting_routine(task, mode, waiter);
}

int rlb_rlb2wait(PGM_TASK* task, int mode)
{
    constexpr int32_t kMoreWakeups = 4;
    return waiting_routine(task, mode, Waiter{"rlb2wait", kMoreWakeups, REAL_DONE, false});
}

int rlb_waitstop(PGM_TASK* task, int mode)
{
    if (mode == REAL_BACK) {
        os_printf("waitstop called with REAL_BACK\n");
        return REAL_DONE;
    }
    if (mode == REAL_UNDO)
        os_printf("waitstop called with REAL_UNDO\n");
    return waiting_routine(task, mode, Waiter{"waitstop", 0, REAL_DONE_STOP, false});
}

// TRUE at once for 3; anything else asks to be called again with the arguments evaluated anew.
int rlb_rcltest(PGM_TASK* task, int mode)
{
    rlb_print_reason(task, "rcltest");
    if (mode == REAL_UNDO) {
        os_printf("rcltest refuses REAL_UNDO\n");
        return REAL_REFUSED;
    }
    if (check_function_mode(task, "rcltest", mode) != OK)
        return ERROR;
    const bool three = num_arg(task, 1) == 3;
    set_bool(task, three);
    return three ? REAL_DONE : REAL_RECALC;
}

// As rcltest, but a value other than 3 first waits for an interrupt, then asks to be called again.
int rlb_rcltestw(PGM_TASK* task, int mode)
{
    const Waiter waiter{"rcltestw", 0, REAL_RECALC, true};
    rlb_print_reason(task, waiter.label);
    if (mode == REAL_UNDO) {
        os_printf("rcltestw refuses REAL_UNDO\n");
        return REAL_REFUSED;
    }
    if (check_function_mode(task, waiter.label, mode) != OK)
        return ERROR;
    const bool three = num_arg(task, 1) == 3;
    set_bool(task, three);
    if (three)
        return REAL_DONE;
    if (real_getevent(task) == nullptr)
        return wait_first(task, waiter);
    wait_woken(task, waiter);
    return waiter.endAnswer;
}

// Ends at once when argument 1 is TRUE; else waits, and after the wake-up asks to stop here (argument 2 TRUE) or
// to be called again.
int rlb_waituntil(PGM_TASK* task, int mode)
{
    const Waiter waiter{"waituntil", 0, REAL_RECALC, false};
    if (mode == REAL_UNDO)
        return REAL_REFUSED;
    if (mode < REAL_FORWARD || mode > REAL_BACK)
        return mode_error(task, waiter.label, mode);
    int32_t flag = 0;
    memcpy(&flag, real_getargadr(task, 1), sizeof flag);
    if (flag != 0)
        return REAL_DONE;
    if (real_getevent(task) == nullptr)
        return wait_first(task, waiter);
    wait_woken(task, waiter);
    memcpy(&flag, real_getargadr(task, 2), sizeof flag);
    return flag != 0 ? REAL_RECALL : waiter.endAnswer;
}

// Keeps its argument while it waits and gives it back increased by one.
int rlb_incwait(PGM_TASK* task, int mode)
{
    const Waiter waiter{"incwait", 0, REAL_DONE, false};
    rlb_print_statement(task);
    if (mode == REAL_BACK) {
        os_printf("incwait called with REAL_BACK\n");
        rlb_logmsg(task, PGM_ERRCAT_WARNING, RLB_MSG_ERROR, 0);
        return raise(task, RLB_MSG_ERROR);
    }
    if (mode == REAL_UNDO) {
        os_printf("incwait called with REAL_UNDO\n");
        return wait_undone(task, waiter.label);
    }
    if (check_function_mode(task, waiter.label, mode) != OK)
        return ERROR;
    if (real_getevent(task) == nullptr) {
        const float kept = num_arg(task, 1);
        const int answer = wait_first(task, waiter);
        wait_data(task)->kept = kept;
        return answer;
    }
    wait_woken(task, waiter);
    set_num(task, wait_data(task)->kept + 1);
    return waiter.endAnswer;
}

int rlb_waitmove(PGM_TASK* task, int mode)
{
    return waiting_move(task, mode, "waitmove", false);
}

int rlb_waitmoveback(PGM_TASK* task, int mode)
{
    return waiting_move(task, mode, "waitmoveback", true);
}

int rlb_waitmove2(PGM_TASK* task, int mode)
{
    if (mode == REAL_UNDO) {
        os_printf("waitmove2 refuses REAL_UNDO\n");
        return REAL_REFUSED;
    }
    return waiting_routine(task, mode, Waiter{"waitmove2", 0, REAL_DONE_STOP, false});
}

int rlb_testrestart(PGM_TASK* task, int mode)
{
    const Waiter waiter{"testrestart", 0, REAL_DONE, true};
    rlb_print_reason(task, waiter.label);
    if (mode == REAL_BACK)
        return REAL_REFUSED;
    if (mode == REAL_UNDO)
        return restart_undone(task, waiter.label);
    if (!run_mode(mode))
        return mode_error(task, waiter.label, mode);
    if (real_getevent(task) == nullptr)
        return wait_first(task, waiter);
    wait_woken(task, waiter);
    return waiter.endAnswer;
}

// Woken twice more before it ends; each of those wake-ups makes argument 3 plus their count the current parameter.
int rlb_pinfoc(PGM_TASK* task, int mode)
{
    const int answer = waiting_routine(task, mode, Waiter{"rlb pinfoc", 2, REAL_DONE, false});
    if (answer == REAL_WAIT && wait_data(task)->wakeups > 0)
        real_setcurpar(task, static_cast<int>(num_arg(task, 3)) + wait_data(task)->wakeups);
    return answer;
}

} // namespace vq7
