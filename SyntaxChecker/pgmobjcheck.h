#pragma once

#include "SyntaxChecker/pgmtask.h"

// What an edit checks around the objects it changes: the stored positions that may now lead nowhere, and the value
// of a persistent the edit starts from.

namespace vq7 {

// Clears the main object list, every mark and previous program pointer whose path no longer leads to objects, and
// the selected expression part.
void pgmobj_check_marks(PGM_TASK* task);
// Writes the current value of the persistent the position lies in (value only: whose value the position is) into
// its declaration; -1207 when the heap is short, else 0.
int pgmobj_refresh_persistent(PGM_TASK* task, bool valueOnly);

} // namespace vq7
