#pragma once

#include "SyntaxChecker/vq7export.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// The controller's operating-system layer: binary semaphores, the task list, clocks, diagnostic output and the
// failed-check report. Threads of the controller are not created here: nothing in a syntax check starts one.

namespace vq7 {

struct OS_SEMAPHORE;
using SEM_ID = OS_SEMAPHORE*;
using OS_TASK_ID = intptr_t;
using OS_CLOCK = int32_t;

// A wait without limit, as the controller passes it.
constexpr int OS_WAIT_FOREVER = -1;

// Semaphore identifiers of the program server.
constexpr int OS_SEMID_MSGSLOTS = 3000;
constexpr int OS_SEMID_SDB = 3401;
constexpr int OS_SEMID_HEAP = 3517;
constexpr int OS_SEMID_TASK = 3526;

// A failed internal check. The library runs inside the editor: the check leaves through this exception to the
// exported entry point, which turns it into a negative status instead of ending the host process.
class InternalCheckFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs the body of an exported entry point; a failed internal check inside it gives ERROR (-1).
template <typename Body>
int os_guard_entry(Body body)
{
    try {
        return body();
    } catch (const InternalCheckFailure&) {
        return -1;
    }
}

// The version line of a module, as the controller's source control stamped it.
std::string os_version_line(const char* module, const char* revision);

// Formats like vsnprintf into a string of any length.
std::string os_format(const char* format, va_list args);

VQ7_EXPORT const char* os_version();
VQ7_EXPORT const char* tsksup_version();

VQ7_EXPORT SEM_ID os_semb_create(int kind, int initialState, int semaphoreId);
VQ7_EXPORT int os_sem_post(SEM_ID semaphore);
VQ7_EXPORT int os_sem_wait(SEM_ID semaphore, int timeoutMs);
VQ7_EXPORT int os_sem_delete(SEM_ID semaphore);

VQ7_EXPORT int os_global_disconnect(void** area);
VQ7_EXPORT int os_global_delete(int identifier);
VQ7_EXPORT int os_delay(int milliseconds);
VQ7_EXPORT uint32_t os_time_get();
VQ7_EXPORT int os_task_priority_set(OS_TASK_ID task, int priority);

VQ7_EXPORT int os_register_task(const char* taskName, void* entry);
VQ7_EXPORT int os_add_tid_to_list(const char* taskName, OS_TASK_ID thread);
VQ7_EXPORT int os_remove_task_from_list(OS_TASK_ID thread);
VQ7_EXPORT OS_TASK_ID os_task_id_get(const char* taskName);

VQ7_EXPORT int32_t os_startmode_read();
VQ7_EXPORT int32_t os_startmode_write(int32_t word);
VQ7_EXPORT int32_t os_get_passw();
VQ7_EXPORT int32_t os_set_passw(int32_t word);

VQ7_EXPORT OS_CLOCK* os_clock_get(OS_CLOCK* clock);
VQ7_EXPORT int32_t os_clock_diff(const OS_CLOCK* a, const OS_CLOCK* b);
VQ7_EXPORT OS_CLOCK* os_clock_add(OS_CLOCK* clock, int32_t milliseconds);
VQ7_EXPORT const char* os_clock_tostr(const OS_CLOCK* clock);

VQ7_EXPORT int os_dmac_memory_connect(void** area);
VQ7_EXPORT int os_permanent_memory_connect(void** area);
VQ7_EXPORT int os_permanent_memory_size();
VQ7_EXPORT const char* os_getenv(const char* name);
VQ7_EXPORT int os_start_winnt_console();
VQ7_EXPORT int os_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the first device prefix in the path and turns slashes into backslashes, in place; the result is cut to
// the caller's buffer of pathCapacity bytes.
VQ7_EXPORT char* ramdisk_str_strip(char* path, size_t pathCapacity, const char* prefix, const char* replacement);

// Reports a failed internal check on standard error and unwinds with InternalCheckFailure.
VQ7_EXPORT void vq7AssertMsg(const char* expression, const char* sourceFile, int line) __attribute__((noreturn));

} // namespace vq7

// An internal check of a module; the text names the failed condition as the module's report shows it.
#define VQ7_CHECK(module, condition, text) \
    ((condition) ? (void)0 : ::vq7::vq7AssertMsg(text, module, __LINE__))
