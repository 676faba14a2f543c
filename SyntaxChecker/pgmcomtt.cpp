#include "SyntaxChecker/pgmcomtt.h"

#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmbtn.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/sdb.h"
#include "SyntaxChecker/tx.h"
#include "SyntaxChecker/vq7export.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// The two exports of the library and the test-terminal workers behind them: set up the text database and the
// shared data base, configure task 1 on a fresh common heap, load the program file, free the task and the heap.

namespace vq7 {

namespace {

// tx_load's status for a message file that cannot be opened.
constexpr int TEXT_FILE_MISSING = -3;

// Set (to anything but empty), the task and heap bookkeeping of a syntax check is written to standard output, as
// the test terminal always writes it: of use to whoever works on the checker, noise on everyone else's console.
constexpr char DEBUG_OUTPUT_VARIABLE[] = "VQ7SYNCHK_DEBUG";

constexpr int TASK_SLOTS = 4;
constexpr int CHECK_TASK = 1;

constexpr uint32_t TEXT_BLOCK_BYTES = 200000;
constexpr int TEXT_PACKAGES = 2;
constexpr int TEXT_SLOTS = 5003;
constexpr int TEXT_PACKAGE = 0;

constexpr int32_t SDB_BLOCK_BYTES = 300000;
constexpr int32_t SDB_DATABASES = 1;
constexpr const char* SDB_NAME = "PGMTT";
constexpr int32_t SDB_VARIABLES = 100;
constexpr int32_t SDB_VALUE_SIZE = 20;
// The data base's owner: the set-up's fixed identity.
constexpr int32_t SDB_OWNER = 0x7067;

// The common heap takes at least this many bytes, and this many per byte of a larger program's text: the densest
// text (a chain of "+ 1") builds about 18 heap bytes of internal form per byte, so that a large program is checked
// instead of refused for memory.
constexpr uint64_t HEAP_BYTES = 1482196;
constexpr uint64_t HEAP_BYTES_PER_SOURCE_BYTE = 32;
// The heap's sizes are 32-bit.
constexpr uint64_t HEAP_BYTES_MAX = UINT64_C(1) << 31;

constexpr int32_t CHECK_LANGUAGE = PGMCPL_FIRST_LANGUAGE;
constexpr int32_t CHECK_STACK_SIZE = 0;
// The terminal's stack size when its configure command names none.
constexpr int32_t TERMINAL_STACK_SIZE = 300;

constexpr int STATE_NAMES = 4;
constexpr const char* STATE_NAME[STATE_NAMES] = {"PGM_STATE_UNINIT", "PGM_STATE_READY", "PGM_STATE_EXEC",
                                                 "PGM_STATE_STOPPED"};

struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
};
using Block = std::unique_ptr<char, FreeDeleter>;

// The library's state between the calls of one process.
struct TestTerminal {
    std::string programPath;
    bool pathSet = false;
    std::array<PGM_TASK*, TASK_SLOTS> task{};
    int current = CHECK_TASK;
    int32_t sdbid = -1;
    int32_t language = CHECK_LANGUAGE;
    Block textBlock;
    Block sdbBlock;
    Block heapBlock;
    PGM_HEAP* heap = nullptr;
    SEM_ID heapSemaphore = nullptr;
    SEM_ID taskSemaphore = nullptr;
    int32_t heapFree = 0;
    int32_t heapHoles = 0;
    uint32_t lastHeapPeak = 0;
    bool bookkeepingShown = false;
};

TestTerminal& terminal()
{
    static TestTerminal state;
    return state;
}

void* plain_allocate(size_t size)
{
    return std::malloc(size);
}

void plain_release(void* block)
{
    std::free(block);
}

bool debug_output_wanted()
{
    const char* wanted = std::getenv(DEBUG_OUTPUT_VARIABLE);
    return wanted != nullptr && *wanted != '\0';
}

__attribute__((format(printf, 1, 2))) void debug_printf(const char* format, ...)
{
    if (!terminal().bookkeepingShown)
        return;
    va_list args;
    va_start(args, format);
    const std::string text = os_format(format, args);
    va_end(args);
    os_printf("%s", text.c_str());
}

const char* state_name(int32_t state)
{
    return state >= 0 && state < STATE_NAMES ? STATE_NAME[state] : "unknown";
}

void state_hook(int32_t task, int32_t oldState, int32_t newState)
{
    if (oldState == PGM_STATE_STOPPED || newState == PGM_STATE_STOPPED)
        return;
    debug_printf("\nState change for task %i", task);
    debug_printf("\n%s <-- Old PGM state (statehook message)", state_name(oldState));
    debug_printf("\n%s <-- New PGM state (statehook message)\n", state_name(newState));
}

int load_text(const std::string& file)
{
    const int status = tx_load(file.c_str(), TEXT_PACKAGE);
    if (status < 0)
        os_printf("\ntx_load failed for the file %s due on %d\n", file.c_str(), status);
    return status;
}

int open_text_database(TestTerminal* tt)
{
    tt->textBlock.reset(static_cast<char*>(std::malloc(TEXT_BLOCK_BYTES)));
    if (!tt->textBlock)
        return PGM_TELL_MEMFULL;
    tx_init(0, tt->textBlock.get(), TEXT_BLOCK_BYTES, TEXT_PACKAGES, TEXT_SLOTS);
    tx_connect();
    int status = load_text(tt->programPath + "/pgmbtn.eng");
    if (status >= 0)
        status = load_text(tt->programPath + "/rlb.eng");
    return status < 0 ? status : OK;
}

int open_shared_database(TestTerminal* tt)
{
    tt->sdbBlock.reset(static_cast<char*>(std::malloc(SDB_BLOCK_BYTES)));
    if (!tt->sdbBlock)
        return PGM_TELL_MEMFULL;
    sdb_init(0, tt->sdbBlock.get(), SDB_BLOCK_BYTES, SDB_DATABASES);
    const int created = sdb_new(SDB_NAME, SDB_OWNER, SDB_VARIABLES, SDB_VALUE_SIZE);
    if (created < 0) {
        os_printf("sdb_new returned error status %i", created);
        return created;
    }
    const int opened = sdb_open(nullptr, SDB_OWNER);
    if (opened < 0) {
        os_printf("sdb_open returned error status %i", opened);
        return opened;
    }
    VQ7_CHECK("pgmcomtt", opened == created, "status == sdbid");
    tt->sdbid = opened;
    return opened;
}

int open_databases(TestTerminal* tt)
{
    tt->task.fill(nullptr);
    int status = open_text_database(tt);
    if (status == OK)
        status = open_shared_database(tt);
    if (status >= 0) {
        tt->current = CHECK_TASK;
        tt->language = CHECK_LANGUAGE;
    }
    return status;
}

// The text and shared data base blocks go with the check, so that a caller that checks again and again does not
// grow.
void close_databases(TestTerminal* tt)
{
    sdb_release();
    tt->sdbBlock.reset();
    tx_release();
    tt->textBlock.reset();
}

uint32_t heap_bytes(const char* file)
{
    struct stat info {};
    uint64_t bytes = HEAP_BYTES;
    if (file != nullptr && stat(file, &info) == 0 && info.st_size > 0)
        bytes = std::max(bytes, static_cast<uint64_t>(info.st_size) * HEAP_BYTES_PER_SOURCE_BYTE);
    return static_cast<uint32_t>(std::min(bytes, HEAP_BYTES_MAX));
}

// Every first touch of a page of the heap is a page fault; a large program touches tens of megabytes, so the
// whole pages inside the block are offered large pages (a hint: nothing depends on it).
void advise_large_pages(char* block, uint32_t bytes)
{
    const uintptr_t pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    if (block == nullptr || bytes < pageSize)
        return;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + pageSize - 1) / pageSize * pageSize;
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) / pageSize * pageSize;
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

int make_heap(TestTerminal* tt, const char* file, PGM_HEAP_LOCKING locking)
{
    const uint32_t bytes = heap_bytes(file);
    tt->heapSemaphore = os_semb_create(0, 1, OS_SEMID_HEAP);
    tt->heapBlock.reset(static_cast<char*>(std::calloc(bytes, 1)));
    advise_large_pages(tt->heapBlock.get(), bytes);
    const int status = pgm_init_zeroed(tt->heapBlock.get(), bytes, tt->heapSemaphore, &tt->heap);
    if (status != OK) {
        os_printf("\npgm_init failed");
        return status;
    }
    pgm_heap_set_locking(tt->heap, locking);
    PGM_TASKHEAD head{};
    head.heap = tt->heap;
    pgm_heap_stat(&head, &tt->heapFree, &tt->heapHoles);
    return OK;
}

void release_heap(TestTerminal* tt)
{
    if (tt->heap != nullptr) {
        PGM_TASKHEAD head{};
        head.heap = tt->heap;
        tt->lastHeapPeak = pgm_heap_peak(&head);
    }
    tt->heap = nullptr;
    tt->heapBlock.reset();
    if (tt->heapSemaphore != nullptr)
        os_sem_delete(tt->heapSemaphore);
    tt->heapSemaphore = nullptr;
}

// The heap's locking counts only where the task is the first on it and so makes it.
int config_task(TestTerminal* tt, const char* file, int32_t stackSize, const char* suffix, PGM_HEAP_LOCKING locking)
{
    if (tt->heap == nullptr) {
        const int status = make_heap(tt, file, locking);
        if (status != OK) {
            release_heap(tt);
            return status;
        }
    }
    const std::string name = "TASK" + std::to_string(tt->current);
    const std::string workFolder = tt->programPath + "/Temp";
    tt->taskSemaphore = os_semb_create(0, 1, OS_SEMID_TASK);
    PGM_CONFIG config{};
    config.number = tt->current;
    config.name = name.c_str();
    config.heap = tt->heap;
    config.semaphore = tt->taskSemaphore;
    config.stackSize = stackSize;
    config.sdbid = tt->sdbid;
    config.language = tt->language;
    config.archive = pgmbtn_archive;
    config.textResource = PGM_BTN_RESOURCE;
    config.workFolder = workFolder.c_str();
    config.stateHook = state_hook;
    config.allocate = plain_allocate;
    config.release = plain_release;
    const int status = pgm_config(&config, &tt->task[static_cast<size_t>(tt->current)]);
    if (status == OK)
        debug_printf("\nTask %i%s configured", tt->current, suffix);
    return status;
}

bool any_task(const TestTerminal* tt)
{
    return std::any_of(tt->task.begin(), tt->task.end(), [](PGM_TASK* task) { return task != nullptr; });
}

// When no one reads the heap's bookkeeping and no other task is on it, the heap goes right after the task, and
// the task's program need not go back to it block by block first.
int free_one_task(TestTerminal* tt, PGM_TASK* task)
{
    const auto tasksOnHeap =
        std::count_if(tt->task.begin(), tt->task.end(), [](const PGM_TASK* each) { return each != nullptr; });
    const bool heapReleasedNext = !tt->bookkeepingShown && tasksOnHeap == 1;
    return heapReleasedNext ? pgm_free_before_heap_release(task, 0) : pgm_free(task, 0);
}

void free_task(TestTerminal* tt)
{
    PGM_TASK*& task = tt->task[static_cast<size_t>(tt->current)];
    if (task != nullptr && free_one_task(tt, task) == OK) {
        task = nullptr;
        debug_printf("\nTask %i freed", tt->current);
    }
    // Every task of the table shares the semaphore: it goes with the last of them.
    if (tt->taskSemaphore != nullptr && !any_task(tt)) {
        os_sem_delete(tt->taskSemaphore);
        tt->taskSemaphore = nullptr;
    }
    if (any_task(tt) || tt->heap == nullptr)
        return;
    PGM_TASKHEAD head{};
    head.heap = tt->heap;
    int32_t freeBytes = 0;
    int32_t holes = 0;
    pgm_heap_stat(&head, &freeBytes, &holes);
    debug_printf("\nFree heap diff after last pgm_free: %+.1ld,\n  number of holes diff: %+d.",
                 static_cast<long>(freeBytes - tt->heapFree), holes - tt->heapHoles);
    release_heap(tt);
}

int check_syntax(const char* file)
{
    TestTerminal* tt = &terminal();
    // Without a program path the message files would be looked for at the file system's root.
    if (!tt->pathSet)
        return TEXT_FILE_MISSING;
    // The test terminal shows it for its own checks too.
    const bool terminalShows = tt->bookkeepingShown;
    tt->bookkeepingShown = terminalShows || debug_output_wanted();
    int status = open_databases(tt);
    if (status >= 0) {
        tt->current = CHECK_TASK;
        // A heap the check makes is released before this call returns, and nothing in the check starts a thread:
        // only the caller's thread reaches it. A heap the terminal's tasks share lives on between calls, which a
        // host may make from any thread, and stays locked.
        status = config_task(tt, file, CHECK_STACK_SIZE, "", PGM_HEAP_ONE_THREAD);
        if (status == OK)
            status = pgm_task_check(tt->task[CHECK_TASK], file);
        free_task(tt);
        // A heap still there is the terminal's, or stayed with a task that could not be freed: later calls reach it.
        if (tt->heap != nullptr)
            pgm_heap_set_locking(tt->heap, PGM_HEAP_LOCKED);
    }
    close_databases(tt);
    tt->bookkeepingShown = terminalShows;
    fflush(stdout);
    return status;
}

} // namespace

int pgmtt_terminal_open(const char* programPath)
{
    TestTerminal* tt = &terminal();
    tt->programPath = programPath;
    tt->pathSet = true;
    tt->bookkeepingShown = true;
    return open_databases(tt);
}

void pgmtt_terminal_close()
{
    TestTerminal* tt = &terminal();
    for (int number = 0; number < TASK_SLOTS; ++number) {
        tt->current = number;
        free_task(tt);
    }
    close_databases(tt);
    tt->bookkeepingShown = false;
}

int pgmtt_config(int32_t language, int32_t stackSize)
{
    TestTerminal* tt = &terminal();
    if (tt->task[static_cast<size_t>(tt->current)] != nullptr)
        return PGM_TELL_ILLPGMSTATE;
    tt->language = language;
    return config_task(tt, nullptr, stackSize < 0 ? TERMINAL_STACK_SIZE : stackSize, " (shared task)",
                       PGM_HEAP_LOCKED);
}

int pgmtt_free()
{
    TestTerminal* tt = &terminal();
    if (tt->task[static_cast<size_t>(tt->current)] == nullptr)
        return PGM_TELL_ILLPGMSTATE;
    free_task(tt);
    return OK;
}

int pgmtt_set_taskno()
{
    terminal().current = CHECK_TASK;
    return OK;
}

PGM_TASK* pgmtt_current_task()
{
    const TestTerminal& tt = terminal();
    return tt.task[static_cast<size_t>(tt.current)];
}

int pgmtt_current_number()
{
    return terminal().current;
}

bool pgmtt_heap_stat(int32_t* freeBytes, int32_t* holes)
{
    const TestTerminal& tt = terminal();
    if (tt.heap == nullptr)
        return false;
    PGM_TASKHEAD head{};
    head.heap = tt.heap;
    pgm_heap_stat(&head, freeBytes, holes);
    return true;
}

bool pgmtt_heap_mark(int32_t* freeBytes, int32_t* holes)
{
    TestTerminal& tt = terminal();
    if (!pgmtt_heap_stat(freeBytes, holes))
        return false;
    tt.heapFree = *freeBytes;
    tt.heapHoles = *holes;
    return true;
}

bool pgmtt_heap_diff(int32_t* freeBytesDiff, int32_t* holesDiff)
{
    const TestTerminal& tt = terminal();
    int32_t freeBytes = 0;
    int32_t holes = 0;
    if (!pgmtt_heap_stat(&freeBytes, &holes))
        return false;
    *freeBytesDiff = freeBytes - tt.heapFree;
    *holesDiff = holes - tt.heapHoles;
    return true;
}

int pgmtt_restart()
{
    TestTerminal& tt = terminal();
    PGM_TASK* task = tt.task[static_cast<size_t>(tt.current)];
    if (task == nullptr)
        return PGM_TELL_ILLPGMSTATE;
    if (!pgm_task_record(task)->ownTask)
        return pgm_restart(task, nullptr);
    SEM_ID fresh = os_semb_create(0, 1, OS_SEMID_TASK);
    const int status = pgm_restart(task, fresh);
    // The task holds the new semaphore from now on, whatever the restart found.
    if (tt.taskSemaphore != nullptr)
        os_sem_delete(tt.taskSemaphore);
    tt.taskSemaphore = fresh;
    return status;
}

uint32_t pgmtt_last_heap_peak()
{
    return terminal().lastHeapPeak;
}

std::string pgm_work_folder()
{
    const TestTerminal& tt = terminal();
    return tt.pathSet ? tt.programPath + "/Temp" : std::string();
}

} // namespace vq7

VQ7_EXPORT int SetProgramPath(const char* path)
{
    vq7::TestTerminal& tt = vq7::terminal();
    tt.programPath = path != nullptr ? path : "";
    tt.pathSet = path != nullptr;
    return static_cast<int>(tt.programPath.size()) + 1;
}

VQ7_EXPORT int CheckSyntax(const char* file)
{
    return vq7::check_syntax(file);
}
