#pragma once

#include "SyntaxChecker/pgminf.h"
#include "SyntaxChecker/pgmtask.h"

// Whether a module differs from its file: its own changed flag, or a persistent it declares written in the shared
// data base since the module was last saved. Each persistent declaration keeps the data base's write stamp of the
// value that was last saved (or loaded) in its last word.

namespace vq7 {

constexpr int PGMINF_PERDDN_STAMP = 4;

// Takes the write stamp of the declaration's allocated persistent as its saved state.
void pgmsym_keep_persistent_stamp(PGM_TASK* task, PGM_INFNODE* declaration);
// 1 when the module has changed; with reset, its changed flag is cleared and the current stamps are kept.
int pgmsym_module_changed(PGM_TASK* task, PGM_SYMBOL* module, int reset);

} // namespace vq7
