#include "SyntaxChecker/os.h"

#include "Shared/ProgramText/AsciiText.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace vq7 {

// Taken and given back without the mutex while no one waits: the common heap takes its semaphore for every block,
// millions of times in the check of a large program, and nearly always finds it free. The mutex and the condition
// serve only the waiters, whom a giver counted in the waiters finds.
struct OS_SEMAPHORE {
    std::atomic<bool> free = true;
    std::atomic<int> waiters = 0;
    std::mutex mutex;
    std::condition_variable released;
};

namespace {

// Task names of the controller hold at most 79 characters and a terminator.
constexpr size_t kTaskNameCapacity = 80;

// ramdisk_str_strip built its result in a work buffer of this size; longer results are cut to it.
constexpr size_t kDevicePathCapacity = 200;

struct TaskRecord {
    char name[kTaskNameCapacity];
    void* entry;
    OS_TASK_ID thread;
    TaskRecord* next;
};

std::mutex taskListLock;
TaskRecord* taskList = nullptr;

int32_t startModeWord = 0;
int32_t passwordWord = 0;

TaskRecord* os_find_task(const char* taskName)
{
    for (TaskRecord* record = taskList; record != nullptr; record = record->next) {
        // ASCII case only: the controller's task names are ASCII, and no locale of the host may fold them.
        if (kvtext::AsciiText::EqualNoCase(record->name, taskName))
            return record;
    }
    return nullptr;
}

bool os_sem_take(SEM_ID semaphore)
{
    bool free = true;
    return semaphore->free.compare_exchange_strong(free, false);
}

} // namespace

std::string os_version_line(const char* module, const char* revision)
{
    return std::string(module) + " Revision: " + revision + " $ Author: kelvane $\n";
}

std::string os_format(const char* format, va_list args)
{
    va_list measure;
    va_copy(measure, args);
    const int length = vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length), '\0');
    vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

const char* os_version()
{
    static const std::string line = os_version_line("os", "1.77");
    return line.c_str();
}

const char* tsksup_version()
{
    static const std::string line = os_version_line("tsksup", "1.12");
    return line.c_str();
}

SEM_ID os_semb_create(int kind, int initialState, int semaphoreId)
{
    if (kind < 0 || kind > 1 || initialState < 0 || initialState > 1)
        return nullptr;
    SEM_ID semaphore = new OS_SEMAPHORE;
    semaphore->free = initialState == 1;
    return semaphore;
}

int os_sem_post(SEM_ID semaphore)
{
    if (semaphore == nullptr)
        return -1;
    semaphore->free.store(true);
    if (semaphore->waiters.load() == 0)
        return 0;
    // A waiter that has not gone to sleep yet holds the mutex and still looks at the flag: taking the mutex once
    // makes sure that the notice reaches it asleep.
    { std::lock_guard<std::mutex> guard(semaphore->mutex); }
    semaphore->released.notify_one();
    return 0;
}

int os_sem_wait(SEM_ID semaphore, int timeoutMs)
{
    if (semaphore == nullptr) {
        os_printf("Wait on Semaphore <%d> failed - reason unknown\n", 0);
        return -1;
    }
    if (os_sem_take(semaphore))
        return 0;
    std::unique_lock<std::mutex> lock(semaphore->mutex);
    // Counted before the flag is looked at again: a giver that finds no waiter has set the flag before that look.
    ++semaphore->waiters;
    const auto taken = [semaphore] { return os_sem_take(semaphore); };
    bool took = true;
    if (timeoutMs == OS_WAIT_FOREVER)
        semaphore->released.wait(lock, taken);
    else
        took = semaphore->released.wait_for(lock, std::chrono::milliseconds(timeoutMs), taken);
    --semaphore->waiters;
    return took ? 0 : -1;
}

int os_sem_delete(SEM_ID semaphore)
{
    if (semaphore == nullptr) {
        os_printf("Close Semaphore failed!\n");
        return -1;
    }
    delete semaphore;
    return 0;
}

int os_global_disconnect(void** area)
{
    *area = nullptr;
    return 0;
}

int os_global_delete(int identifier)
{
    return 0;
}

int os_delay(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return 0;
}

uint32_t os_time_get()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

int os_task_priority_set(OS_TASK_ID task, int priority)
{
    return 0;
}

int os_register_task(const char* taskName, void* entry)
{
    TaskRecord* record = new (std::nothrow) TaskRecord{};
    if (record == nullptr)
        return 0;
    snprintf(record->name, sizeof record->name, "%s", taskName);
    record->entry = entry;
    std::lock_guard<std::mutex> guard(taskListLock);
    record->next = taskList;
    taskList = record;
    return 1;
}

int os_add_tid_to_list(const char* taskName, OS_TASK_ID thread)
{
    std::lock_guard<std::mutex> guard(taskListLock);
    TaskRecord* record = os_find_task(taskName);
    if (record == nullptr || record->thread != 0)
        return 0;
    record->thread = thread;
    return 1;
}

int os_remove_task_from_list(OS_TASK_ID thread)
{
    std::lock_guard<std::mutex> guard(taskListLock);
    for (TaskRecord* record = taskList; record != nullptr; record = record->next) {
        if (record->thread == thread) {
            record->thread = 0;
            return 1;
        }
    }
    return 0;
}

OS_TASK_ID os_task_id_get(const char* taskName)
{
    if (taskName == nullptr || taskName[0] == '\0')
        return -1;
    std::lock_guard<std::mutex> guard(taskListLock);
    const TaskRecord* record = os_find_task(taskName);
    return record == nullptr ? -1 : record->thread;
}

int32_t os_startmode_read()
{
    return startModeWord;
}

int32_t os_startmode_write(int32_t word)
{
    startModeWord = word;
    return word;
}

int32_t os_get_passw()
{
    return passwordWord;
}

int32_t os_set_passw(int32_t word)
{
    passwordWord = word;
    return word;
}

OS_CLOCK* os_clock_get(OS_CLOCK* clock)
{
    *clock = static_cast<OS_CLOCK>(os_time_get() * 1000u);
    return clock;
}

int32_t os_clock_diff(const OS_CLOCK* a, const OS_CLOCK* b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(*a) - static_cast<uint32_t>(*b)) / 1000;
}

OS_CLOCK* os_clock_add(OS_CLOCK* clock, int32_t milliseconds)
{
    *clock = static_cast<OS_CLOCK>(static_cast<uint32_t>(*clock) + static_cast<uint32_t>(milliseconds) * 1000u);
    return clock;
}

const char* os_clock_tostr(const OS_CLOCK* clock)
{
    static thread_local char text[64];
    const int32_t value = *clock;
    const int32_t fraction = value % 1000000;
    const int32_t seconds = value / 1000000;
    snprintf(text, sizeof text, "1979-01-01 %02d:%02d:%02d.%03d", seconds / 3600, (seconds / 60) % 60, seconds % 60,
             fraction);
    return text;
}

int os_dmac_memory_connect(void** area)
{
    return 0;
}

int os_permanent_memory_connect(void** area)
{
    return 0;
}

int os_permanent_memory_size()
{
    return 0;
}

const char* os_getenv(const char* name)
{
    return "flp1:";
}

int os_start_winnt_console()
{
    // The desktop host has no console of its own; diagnostics stay on standard output.
    return 0;
}

int os_printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = os_format(format, args);
    va_end(args);
    fwrite(text.data(), 1, text.size(), stdout);
    return static_cast<int>(text.size());
}

char* ramdisk_str_strip(char* path, size_t pathCapacity, const char* prefix, const char* replacement)
{
    const char* found = strstr(path, prefix);
    if (found == nullptr || pathCapacity == 0)
        return path;
    std::string result(path, static_cast<size_t>(found - path));
    result += replacement;
    result += found + strlen(prefix);
    for (char& c : result) {
        if (c == '/')
            c = '\\';
    }
    const size_t limit = std::min(pathCapacity, kDevicePathCapacity) - 1;
    if (result.size() > limit)
        result.resize(limit);
    memcpy(path, result.c_str(), result.size() + 1);
    return path;
}

void vq7AssertMsg(const char* expression, const char* sourceFile, int line)
{
    fprintf(stderr, "Assertion failed!\nFile: %s\nLine %d\n%s\n", sourceFile, line, expression);
    fflush(stderr);
    throw InternalCheckFailure(std::string(sourceFile) + ":" + std::to_string(line) + ": " + expression);
}

} // namespace vq7
