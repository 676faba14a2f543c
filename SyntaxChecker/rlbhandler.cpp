/*
 * Passes values between a handler's raw argument or result memory and plain C++ types, and keeps
 * two kinds of failure apart. Broken calls become internal errors with a formatted text, while
 * raise records an error number in the task and hands back the status for the handler to return.
 */
#include "SyntaxChecker/rlbhandler.h"

#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/real.h"

#include <cstdio>
#include <cstring>

namespace vq7 {

bool run_mode(int mode)
{
    return mode >= REAL_FORWARD && mode <= REAL_FORWARD_INSTR;
}

int mode_error(PGM_TASK* task, const char* label, int mode)
{
    char text[48];
    snprintf(text, sizeof text, "illegal execution mode %i", mode);
    return pgm_internal_error(task, "rlb", __LINE__, label, text);
}

int status_error(PGM_TASK* task, const char* label, const char* operation, int status)
{
    char text[96];
    snprintf(text, sizeof text, "%s returned error status %i", operation, status);
    return pgm_internal_error(task, "rlb", __LINE__, label, text);
}

int check_function_mode(PGM_TASK* task, const char* label, int mode)
{
    return run_mode(mode) ? OK : mode_error(task, label, mode);
}

float num_arg(PGM_TASK* task, int n)
{
    float value = 0;
    if (const void* address = real_getargadr(task, n))
        memcpy(&value, address, sizeof value);
    return value;
}

void set_num(PGM_TASK* task, float value)
{
    memcpy(real_getfuncval(task), &value, sizeof value);
}

void set_bool(PGM_TASK* task, bool value)
{
    // The flag fills 32 bits, not the single byte of a C++ bool.
    const int32_t flag = value ? 1 : 0;
    memcpy(real_getfuncval(task), &flag, sizeof flag);
}

int raise(PGM_TASK* task, int number)
{
    real_set_error(task, number, number);
    return ERROR;
}

// The length is checked before the buffer is touched, so after an unreadable length or a too long
// text the buffer holds nothing usable. A text of exactly `capacity` characters fits, because the
// buffer has one more place for the end.
int text_arg(PGM_TASK* task, int n, char* buffer, int32_t capacity)
{
    const auto* text = static_cast<const PGM_STRVAL*>(real_getargadr(task, n));
    int32_t length = 0;
    int status = real_iktgetstrlen(text, &length);
    if (status != OK)
        return status;
    if (length > capacity)
        return 1;
    if (length > 0)
        status = real_iktgetstrval(text, length, 0, buffer);
    buffer[status == OK ? length : 0] = '\0';
    return status;
}

} // namespace vq7
