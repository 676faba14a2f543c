#pragma once

#include "SyntaxChecker/pgmtask.h"

namespace vq7 {

// 0 when the text is exactly one identifier of the task's language that is no reserved word, with the name copied
// out (cut to 16 characters when longer), else PGM_TELL_NOTIKTID.
int pgmcpl_scan_name(PGM_TASK* task, const char* text, char* name);

} // namespace vq7
