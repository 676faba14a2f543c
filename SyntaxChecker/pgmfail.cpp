/*
 * The error log is written before the console line and the clearing of sys_fail; nothing here
 * raises that word again, and both functions return to their caller.
 */
#include "SyntaxChecker/pgmfail.h"

#include "SyntaxChecker/elog.h"
#include "SyntaxChecker/os.h"

int32_t sys_fail = vq7::PGM_SYSFAIL_SOUND;

namespace vq7 {

void pgm_sys_fail(const char* module, int line)
{
    os_printf("SYS FAIL - from %s,%d\n", module, line);
    sys_fail = 0;
}

int pgm_internal_error(const PGM_TASK* task, const char* module, int line, const char* operation, const char* text)
{
    elog_writef(module, line, "Task %s: Internal error in %s - %s", task != nullptr ? task->name : "", operation,
                text);
    pgm_sys_fail(module, line);
    return ERROR;
}

} // namespace vq7
