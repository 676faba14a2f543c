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
// A handler that answers 4 or 10 names the interrupt number it waits for; woken, it finds the event; its work
// area lasts from its first call to its last.
void real_waitino(PGM_TASK* task, int32_t number);
const void* real_getevent(PGM_TASK* task);
void* real_workarea(PGM_TASK* task);

} // namespace vq7
