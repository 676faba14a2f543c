/*
 * Takes a runtime error from the raise to a handler, to a retry or skip of the failing statement,
 * or to a stop. pgmexe_raise stores the error in the innermost level and looks at one frame; if
 * that frame can take it, its handler list is pushed above the failing statement. The handler is
 * left through pgmexe_retry, pgmexe_trynext, a passed-on raise or pgmexe_handler_ended. These
 * share two frame fields: retryPoint, the failing statement's place on the execution stack, and
 * savedState, the state to return to.
 */
#include "SyntaxChecker/pgmexe.h"

#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmstack.h"

#include <cstring>

namespace vq7 {

namespace {

// RETRY runs the failing statement again at most this many times in a row.
constexpr int32_t kRetriesAllowed = 4;

PGM_EXESTATE* error_state_of(PGM_TASK* task)
{
    return task->exeState;
}

// A null message is stored as zeros, so msgnum becomes 0 and report_unhandled later picks its
// message for an unknown error.
void store_error(PGM_EXLEVEL* level, int32_t errnum, const PGM_MSG* message, int32_t recovery)
{
    level->errnum = errnum;
    level->recovery = recovery;
    if (message != nullptr)
        level->message = *message;
    else
        memset(&level->message, 0, sizeof level->message);
    level->msgnum = level->message.number;
}

// A program error waits in the task error queue until it is handled or reported; a non-recoverable one goes to
// the error log at once.
void report_error(PGM_TASK* task, const PGM_EXLEVEL* level)
{
    // Works on a copy: the queued warning carries errnum, while the level keeps the message's own
    // number for report_unhandled.
    PGM_MSG message = level->message;
    if (level->recovery == PGMEXE_RECOVER_PROGRAM) {
        message.number = level->errnum;
        pgm_err_report(task, PGM_ERRCAT_WARNING, &message);
    } else if (level->recovery == PGMEXE_RECOVER_FINAL || level->recovery == PGMEXE_RECOVER_FATAL) {
        pgm_err_report(task, PGM_ERRCAT_ERROR, &message);
    }
}

void report_unhandled(PGM_TASK* task, const PGM_EXLEVEL* level)
{
    PGM_MSG message;
    switch (level->recovery) {
    case PGMEXE_RECOVER_BUILTIN_FAILED:
    case PGMEXE_RECOVER_FINAL:
        pgm_msg_make(task, &message, PGM_MSGNUM_FATAL, 0);
        break;
    case PGMEXE_RECOVER_RAISED:
        pgm_msg_make(task, &message, PGM_MSGNUM_UNHANDLED_RAISE, 1, PGM_PARTYPE_INT, level->errnum);
        break;
    case PGMEXE_RECOVER_BUILTIN:
    case PGMEXE_RECOVER_PROGRAM:
        if (level->msgnum > 0)
            pgm_msg_make(task, &message, PGM_MSGNUM_UNHANDLED, 1, PGM_PARTYPE_INT, level->msgnum);
        else
            pgm_msg_make(task, &message, PGM_MSGNUM_UNHANDLED_UNKNOWN, 0);
        break;
    default:
        pgm_msg_make(task, &message, PGM_MSGNUM_ABORTED, 0);
        break;
    }
    pgm_err_report(task, PGM_ERRCAT_ERROR, &message);
}

// The distance of a list is how far it lies above the call entry of its routine. With the call at
// index 10 and the handler list at 14 the distance is 4, and 14 - 4 must land on a call entry.
bool is_handler_list(PGM_TASK* task, const PGM_EXENTRY* list, int32_t index)
{
    return list->kind == PGMEXE_LIST && list->part == PGMEXE_PART_ERROR && list->distance > 0 &&
           index - list->distance >= 0 && pgmexe_is_call_entry(pgmexe_entry_at(task, index - list->distance));
}

// Leaves the error handler running on the innermost frame; that frame's caller looks at the error next.
PGM_RTNFRAME* leave_handler(PGM_TASK* task)
{
    PGM_EXENTRY entry;
    while (pgmexe_pop(task, &entry)) {
        // The entry is already popped, so the index it had is one above the present top.
        if (is_handler_list(task, &entry, pgmexe_top(task) + 1)) {
            pgmexe_pop_to_mark(task, entry.mark);
            break;
        }
    }
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    if (frame == nullptr)
        return nullptr;
    frame->smtIndex = frame->retryPoint;
    frame->state = frame->savedState;
    return frame->outer;
}

// Either word is enough: a handler whose statement list is null still counts when its flag is set.
bool has_handler(const PGM_RTNFRAME* frame)
{
    const auto* node = static_cast<const PGM_INFNODE*>(frame->routine->node);
    return node != nullptr &&
           (node->word[PGMINF_RTN_ERROR_FLAG].integer != 0 || node->word[PGMINF_RTN_ERROR].list != nullptr);
}

// A frame already in its handler is passed over, so an error inside the handler cannot start that
// handler again. Final and fatal errors are not catchable, whatever the frame has.
bool offered(const PGM_RTNFRAME* frame, int32_t recovery)
{
    const bool catchable = recovery == PGMEXE_RECOVER_BUILTIN || recovery == PGMEXE_RECOVER_PROGRAM ||
                           recovery == PGMEXE_RECOVER_RAISED || recovery == PGMEXE_RECOVER_PASSED;
    return catchable && frame != nullptr && frame->state != PGMEXE_FRAME_INIT &&
           frame->state != PGMEXE_FRAME_HANDLER && has_handler(frame);
}

// The handler runs above the failing statement, which RETRY runs again and TRYNEXT skips.
void start_handler(PGM_TASK* task, PGM_RTNFRAME* frame)
{
    pgmexe_cut_to(task, frame->retryPoint);
    const auto* node = static_cast<const PGM_INFNODE*>(frame->routine->node);
    // The list is about to get index top + 1, so this distance satisfies is_handler_list. It must
    // be computed after the cut, which moves the top.
    pgmexe_push_list(task, node->word[PGMINF_RTN_ERROR].list, PGMEXE_PART_ERROR,
                     pgmexe_top(task) + 1 - frame->callIndex, 0);
    frame->savedState = frame->state;
    frame->state = PGMEXE_FRAME_HANDLER;
}

// The frame of a built-in routine does not handle errors: its caller does.
PGM_RTNFRAME* user_frame(PGM_TASK* task)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    return frame != nullptr && frame->routine->node == nullptr ? frame->outer : frame;
}

// Puts the handler's frame back in the state it ran in before the error.
PGM_RTNFRAME* restore_frame(PGM_TASK* task)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    if (frame != nullptr)
        frame->state = frame->savedState;
    return frame;
}

} // namespace

void pgmexe_raise(PGM_TASK* task, int32_t errnum, const PGM_MSG* message, int32_t recovery)
{
    PGM_EXLEVEL* level = error_state_of(task)->innermost;
    // In an evaluation level the error is stored and the level stopped, with no report and no
    // handler.
    if (level->level == PGM_EXLEV_EVAL) {
        store_error(level, errnum, message, recovery);
        pgmexe_push_stop(task);
        return;
    }
    PGM_RTNFRAME* look = nullptr;
    // The error passed on, or left over at the handler's end, is the one already stored. The level
    // is therefore not overwritten and nothing is reported a second time.
    if (recovery == PGMEXE_RECOVER_PASSED || recovery == PGMEXE_RECOVER_HANDLER_END) {
        look = leave_handler(task);
    } else {
        look = user_frame(task);
        store_error(level, errnum, message, recovery);
        pgmexe_set_errno(task, errnum);
        report_error(task, level);
    }
    // One frame is asked per raise. If its handler passes the error on, the next raise asks that
    // frame's caller.
    if (offered(look, recovery)) {
        start_handler(task, look);
        return;
    }
    report_unhandled(task, level);
    pgmexe_error_path(task);
    pgmexe_push_stop(task);
}

int pgmexe_raise_full(PGM_TASK* task, int number)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, number, 0);
    pgmexe_raise(task, number, &message, PGMEXE_RECOVER_FATAL);
    return PGM_TELL_IKTFATAL;
}

// The failing statement of the innermost user frame becomes current again, so the run can go on from it.
int pgmexe_error_stop(PGM_TASK* task)
{
    PGM_EXLEVEL* level = error_state_of(task)->innermost;
    if (level == nullptr || level->level == PGM_EXLEV_EVAL)
        return PGM_TELL_IKTERROR;
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    while (frame != nullptr && frame->system)
        frame = frame->outer;
    // With no user frame left, the level's entries are dropped down to the top of the level around
    // it, or to -1 for an empty stack.
    if (frame != nullptr)
        pgmexe_cut_to(task, frame->smtIndex);
    else
        level->top = level->outer != nullptr ? level->outer->top : -1;
    return PGM_TELL_IKTERROR;
}

int pgmexe_retry(PGM_TASK* task, int* sideValue)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    if (frame == nullptr)
        return ERROR;
    pgmexe_cut_to(task, frame->retryPoint);
    frame->smtIndex = frame->retryPoint;
    // Retries one to four go back to the statement; the fifth raises ERR_EXCRTYMAX instead.
    if (++frame->retryCount <= kRetriesAllowed) {
        *sideValue = PGMEXE_SIDE_RETRY;
        restore_frame(task);
        return PGM_SUCC_POLL;
    }
    PGM_MSG message;
    pgm_msg_make(task, &message, ERR_EXCRTYMAX, 1, PGM_PARTYPE_INT, kRetriesAllowed);
    // The frame is still in handler state during this raise, so its own handler is not offered the
    // error. Restoring the state first would let that handler start again.
    pgmexe_raise(task, ERR_EXCRTYMAX, &message, PGMEXE_RECOVER_PROGRAM);
    restore_frame(task);
    return OK;
}

int pgmexe_trynext(PGM_TASK* task, int* sideValue)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    if (frame == nullptr)
        return ERROR;
    pgmexe_cut_to(task, frame->retryPoint);
    PGM_EXENTRY failed;
    // After the cut the failing statement is the top entry, so this one pop is what skips it.
    pgmexe_pop(task, &failed);
    *sideValue = PGMEXE_SIDE_TRYNEXT;
    restore_frame(task);
    return OK;
}

int pgmexe_handler_ended(PGM_TASK* task, PGM_EXENTRY* list, int* sideValue)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    if (frame == nullptr || frame->state != PGMEXE_FRAME_HANDLER || !is_handler_list(task, list, pgmexe_top(task) + 1))
        return OK;
    // leave_handler searches the execution stack for the handler list, so the popped list has to
    // go back before the raise. Without it the search would run on past this frame.
    if (!pgmexe_push(task, list))
        return pgmexe_raise_full(task, PGM_MSGNUM_EXSTFULL);
    pgmexe_raise(task, -1, nullptr, PGMEXE_RECOVER_HANDLER_END);
    *sideValue = PGMEXE_SIDE_HANDLER_END;
    return OK;
}

} // namespace vq7
