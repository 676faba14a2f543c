/*
 * Gives built-in routine handlers their access to the running task by handing nearly every
 * request, arguments unchanged, to the pgmexe function that does the work and returning its answer
 * as it came. Nothing is checked or remembered here, so ranges, failures and results are those
 * pgmexe defines. The task's name, its data base number and the routine name are instead picked
 * out of the task's own structures.
 */
#include "SyntaxChecker/real.h"

namespace vq7 {

void* real_getargadr(PGM_TASK* task, int n)
{
    return pgmexe_getargadr(task, n);
}

void* real_getfuncval(PGM_TASK* task)
{
    return pgmexe_getfuncval(task);
}

int real_argisvar(PGM_TASK* task, int n)
{
    return pgmexe_argisvar(task, n);
}

int real_argispers(PGM_TASK* task, int n)
{
    return pgmexe_argispers(task, n);
}

int real_argisarray(PGM_TASK* task, int n)
{
    return pgmexe_argisarray(task, n);
}

void real_getcallinfo(PGM_TASK* task, PGM_CALLINFO* info)
{
    pgmexe_callinfo(task, info);
}

void real_set_error(PGM_TASK* task, int32_t errnum, int32_t msgnum)
{
    pgmexe_set_error(task, errnum, msgnum);
}

const char* real_taskname(PGM_TASK* task)
{
    // Hands out the task's own characters rather than a copy, so the pointer is good only as long
    // as that name is.
    return task->name;
}

int32_t real_getdbid(PGM_TASK* task)
{
    // Both the task and its system scope must already be set up, since each is followed without a
    // test.
    return task->systemScope->system.sdbid;
}

const char* real_routine_name(PGM_TASK* task)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    // With no frame there is no routine to name, so callers must be ready for a null result.
    return frame != nullptr ? frame->routine->name : nullptr;
}

int real_getino(PGM_TASK* task, int32_t* number)
{
    return pgmexe_getino(task, number);
}

int real_dropino(PGM_TASK* task, int32_t number)
{
    return pgmexe_dropino(task, number);
}

int real_useino(PGM_TASK* task, int32_t number)
{
    return pgmexe_useino(task, number);
}

int real_isleep(PGM_TASK* task, int32_t number)
{
    return pgmexe_isleep(task, number);
}

int real_iwatch(PGM_TASK* task, int32_t number)
{
    return pgmexe_iwatch(task, number);
}

void real_setcurpar(PGM_TASK* task, int n)
{
    pgmexe_set_curpar(task, n);
}

int real_intr_on(PGM_TASK* task)
{
    return pgmexe_intr_on(task);
}

int real_intr_off(PGM_TASK* task)
{
    return pgmexe_intr_off(task);
}

int real_smt_text(PGM_TASK* task, int collapse, char* buffer, int32_t capacity)
{
    return pgmexe_smt_text(task, collapse, buffer, capacity);
}

void real_waitino(PGM_TASK* task, int32_t number)
{
    pgmexe_set_waitino(task, number);
}

const void* real_getevent(PGM_TASK* task)
{
    return pgmexe_getevent(task);
}

void* real_workarea(PGM_TASK* task)
{
    return pgmexe_workarea(task);
}

} // namespace vq7
