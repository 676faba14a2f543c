#pragma once

#include "SyntaxChecker/pgmtask.h"

#include <cstdint>

// What the routine library's handlers share: their arguments and function values, the errors they raise and the
// internal errors they report.

namespace vq7 {

// Modes 1 to 3: forwards.
bool run_mode(int mode);
// An internal error naming the handler's label; -1.
int mode_error(PGM_TASK* task, const char* label, int mode);
int status_error(PGM_TASK* task, const char* label, const char* operation, int status);
// Functions run forwards only: 0, else an internal error and -1.
int check_function_mode(PGM_TASK* task, const char* label, int mode);
// The num argument n; 0 when it is absent.
float num_arg(PGM_TASK* task, int n);
void set_num(PGM_TASK* task, float value);
void set_bool(PGM_TASK* task, bool value);
// The error the handler's answer -1 raises; gives -1.
int raise(PGM_TASK* task, int number);
// The text argument n into a buffer of `capacity` characters and its end; 0, 1 when it is longer, or the string
// access's failure.
int text_arg(PGM_TASK* task, int n, char* buffer, int32_t capacity);

} // namespace vq7
