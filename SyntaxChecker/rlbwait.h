#pragma once

#include "SyntaxChecker/pgmtask.h"

// The routine library's waiting routines: each takes an interrupt number, waits for its event, tells why it is
// called, and gives the number back when woken or undone.

namespace vq7 {

int rlb_rlbwait(PGM_TASK* task, int mode);
int rlb_rlbwtundo(PGM_TASK* task, int mode);
int rlb_rlb2wait(PGM_TASK* task, int mode);
int rlb_waitstop(PGM_TASK* task, int mode);
int rlb_rcltest(PGM_TASK* task, int mode);
int rlb_rcltestw(PGM_TASK* task, int mode);
int rlb_waituntil(PGM_TASK* task, int mode);
int rlb_incwait(PGM_TASK* task, int mode);
int rlb_waitmove(PGM_TASK* task, int mode);
int rlb_waitmove2(PGM_TASK* task, int mode);
int rlb_waitmoveback(PGM_TASK* task, int mode);
int rlb_testrestart(PGM_TASK* task, int mode);
int rlb_pinfoc(PGM_TASK* task, int mode);

} // namespace vq7
