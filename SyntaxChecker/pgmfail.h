#pragma once

#include "SyntaxChecker/pgmtask.h"
#include "SyntaxChecker/vq7export.h"

#include <cstdint>

// System failures of the program server: an internal inconsistency is written to the error log, "SYS FAIL" goes to
// the console and the exported word sys_fail drops to 0. The controller's system-failure semaphore does not exist
// in this library, so there is nothing to post.

// 2 while the library is sound, 0 after an internal error.
extern "C" __attribute__((visibility("default"))) int32_t sys_fail;

namespace vq7 {

constexpr int32_t PGM_SYSFAIL_SOUND = 2;

// Prints "SYS FAIL - from <module>,<line>" and clears sys_fail.
void pgm_sys_fail(const char* module, int line);

// The error-log line "Task <name>: Internal error in <operation> - <text>", then the system failure; returns -1.
int pgm_internal_error(const PGM_TASK* task, const char* module, int line, const char* operation, const char* text);

} // namespace vq7
