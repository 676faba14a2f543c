/*
 * Forms the entry layer over a program task: it builds and frees task records, loads, links,
 * initialises, runs and edits their programs, and answers requests about them. An operation
 * typically turns the handle into its record, takes the owner's semaphore through a Guard, checks
 * the execution and program states with admit, and passes the work to the specialised modules. Two
 * states steer the order of calls: the program goes from loaded to linked to initialised, and the
 * execution between ready, stopped and executing. Tasks configured with a shared task use that
 * owner's semaphore and group table, so changes to shared scopes or to the language have to reach
 * the whole group.
 */
#include "SyntaxChecker/pgm.h"

#include "SyntaxChecker/pgmbtn.h"
#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmevt.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmfile.h"
#include "SyntaxChecker/pgminf.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmobjsave.h"
#include "SyntaxChecker/pgmsda.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmsyminstreq.h"
#include "SyntaxChecker/tflt.h"
#include "SyntaxChecker/pgmtsb.h"
#include "SyntaxChecker/pgmvpt.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace vq7 {

namespace {

// The marker is compared before the name, so the name is read only from a block that carries the
// marker. The comparison is bounded by the size of the name field and does not depend on a
// terminator.
bool is_common_heap(const PGM_HEAP* heap)
{
    return heap != nullptr && heap->marker == PGM_HEAP_MARKER &&
           strncmp(heap->name, PGM_HEAP_NAME, sizeof heap->name) == 0;
}

// Takes the owner's semaphore for one operation on the task.
class Guard {
public:
    explicit Guard(PGM_TASKREC* task)
        : m_task(task)
        , m_owner(pgm_task_record(task->owner))
    {
        // The semaphore belongs to the owner, so operations on tasks with the same owner exclude
        // one another. For a task that is its own owner, m_task and m_owner are the same record.
        pgm_sem_wait(m_task, m_owner->semaphore, OS_WAIT_FOREVER);
        // The count changes while the semaphore is held and includes the operation that is
        // running. free_task therefore reads 1 as "nobody but me" and anything higher as a task in
        // use.
        ++m_task->users;
    }
    ~Guard()
    {
        // The count goes down before the post, since another operation may enter as soon as the
        // semaphore is given back. Both lines touch the records, so neither the task nor its owner
        // may be freed while a guard on it lives.
        --m_task->users;
        pgm_sem_post(m_task, m_owner->semaphore);
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

    // The execution state and program state must be among the bits given; the heap above its reserve if asked.
    int admit(int32_t execStates, int32_t taskStates, bool needsHeap) const
    {
        // The first failing test decides the status: a task that is wrong in both states reports
        // PGM_TELL_ILLPGMSTATE, and the heap is looked at last.
        if ((pgm_state_get(m_task) & execStates) == 0)
            return PGM_TELL_ILLPGMSTATE;
        if ((pgm_task_state_get(m_task) & taskStates) == 0)
            return PGM_TELL_ILLTSKSTATE;
        if (needsHeap && !pgm_heap_ok(m_task))
            return PGM_TELL_MEMFULL;
        return OK;
    }

private:
    PGM_TASKREC* m_task;
    PGM_TASKREC* m_owner;
};

PGM_TASKREC* record_new(PGM_HEAP* heap)
{
    // The allocator finds its heap through a task head, and there is no task yet, so a temporary
    // head carries the heap pointer for this one call.
    PGM_TASKHEAD head{};
    head.heap = heap;
    void* block = pgm_heap_alloc(&head, sizeof(PGM_TASKREC));
    if (block == nullptr)
        return nullptr;
    // The record is initialised in place instead of keeping the heap's old bytes. free_parts
    // depends on this when configuration stops halfway, because it tells from null pointers what
    // has not been made.
    auto* task = new (block) PGM_TASKREC{};
    task->heap = heap;
    return task;
}

// Returns the record to the heap and merges the heap's free blocks.
void record_free(PGM_TASKREC* task)
{
    // The heap pointer is copied out first, because freeing and tidying still need it after the
    // record's destructor has run.
    PGM_TASKHEAD head{};
    head.heap = task->heap;
    task->~PGM_TASKREC();
    pgm_heap_free(&head, task, sizeof(PGM_TASKREC));
    pgm_heap_tidy(&head);
}

// Takes the first empty slot of the owner's table; an owner enters its own table in the same way.
// Slots emptied by leave_group are used again, so the table can have gaps and its readers must
// skip null entries. A table without an empty slot is reported as PGM_TELL_MEMFULL.
int enter_group(PGM_TASKREC* task)
{
    PGM_TASK* owner = task->owner;
    for (int slot = 0; slot < PGM_GROUP_TASKS; ++slot) {
        if (owner->group[slot] == nullptr) {
            owner->group[slot] = task;
            return OK;
        }
    }
    return PGM_TELL_MEMFULL;
}

// Clears the slot without moving the other members. A task that did not get a slot during
// configuration matches nothing and passes through unchanged.
void leave_group(PGM_TASKREC* task)
{
    if (task->owner == nullptr)
        return;
    for (PGM_TASK*& member : task->owner->group) {
        if (member == task)
            member = nullptr;
    }
}

int make_task_node(PGM_TASKREC* task)
{
    task->taskNode = pgminf_new(task, PGMINF_TASK);
    if (task->taskNode == nullptr)
        return PGM_TELL_MEMFULL;
    // Node and symbol point at each other, so the symbol must exist before this step. The modules
    // of the program later hang in word[1] of this node, where the load operations put them.
    task->taskNode->word[0].sym = task->taskSymbol;
    task->taskSymbol->node = task->taskNode;
    return OK;
}

constexpr uint32_t EVENT_TABLE_BYTES = PGMEVT_ENTRIES * sizeof(PGM_EVTENTRY);

int make_event_table(PGM_TASKREC* task)
{
    // The pointer is stored in the record before the table is initialised, so a failing
    // pgmevt_init still leaves the block where free_event_table finds it.
    task->eventTable = static_cast<PGM_EVTENTRY*>(pgm_heap_alloc(task, EVENT_TABLE_BYTES));
    return task->eventTable == nullptr ? PGM_TELL_MEMFULL : pgmevt_init(task->eventTable);
}

void free_event_table(PGM_TASKREC* task)
{
    if (task->eventTable == nullptr)
        return;
    // The entries are released while the table can still be read, then the block goes back with
    // the size it was allocated with. Clearing the pointer makes a second call do nothing.
    pgmevt_free_all(task->eventTable);
    pgm_heap_free(task, task->eventTable, EVENT_TABLE_BYTES);
    task->eventTable = nullptr;
}

// The execution-side blocks, the heap checked after each.
int make_execution_blocks(PGM_TASKREC* task)
{
    // After the first failure the remaining steps are skipped, and whatever exists by then stays
    // in the record for free_parts to release. An allocation can succeed and still bring the heap
    // below its reserve; pgm_heap_ok notices this and it counts as a full heap.
    int status = make_event_table(task);
    if (status == OK && !pgm_heap_ok(task))
        status = PGM_TELL_MEMFULL;
    if (status == OK)
        status = pgmexe_init(task);
    if (status == OK && !pgm_heap_ok(task))
        status = PGM_TELL_MEMFULL;
    if (status == OK)
        status = pgmlnk_state_init(task);
    if (status == OK && !pgm_heap_ok(task))
        status = PGM_TELL_MEMFULL;
    if (status == OK)
        status = pgmvpt_init(task);
    if (status == OK && !pgm_heap_ok(task))
        status = PGM_TELL_MEMFULL;
    if (status == OK)
        status = pgmsda_cursor_init(task);
    if (status == OK)
        status = pgm_cursor_init(task);
    return status;
}

// A module installed into a system scope keeps its internal form with its symbol alone; it goes before the scope.
void free_installed_modules(PGM_TASK* task, PGM_SYMBOL* scope)
{
    if (scope == nullptr)
        return;
    // The modules are collected first and freed afterwards, so that the iterator does not walk the
    // scope while the internal form of its entries disappears.
    std::vector<PGM_SYMBOL*> modules;
    PGM_SYMITER iterator {};
    pgmsym_iter_init(task, scope->scope, &iterator);
    while (PGM_SYMBOL* entry = pgmsym_iter_next(task, &iterator)) {
        if (entry->kind == PGM_SYM_MODULE && entry->node != nullptr)
            modules.push_back(entry);
    }
    for (PGM_SYMBOL* module : modules) {
        auto* node = static_cast<PGM_INFNODE*>(module->node);
        // The symbol outlives its node for a moment; clearing the pointer first keeps the later
        // freeing of the scope from meeting a node that is gone.
        module->node = nullptr;
        pgminf_free(task, &node);
    }
}

// What freeing a task does with the blocks that hold its program alone (internal form and scopes): plain blocks of
// the heap that own nothing outside it.
enum class ProgramBlocks { ReturnedToHeap, LeftInHeap };

// Everything that configuration made, in reverse order; what was not made yet is passed over.
void free_parts(PGM_TASKREC* task, int withStopEvent, ProgramBlocks program)
{
    // This runs both for a complete task and for one whose configuration failed at some step. A
    // missing execution state means there is nothing to reset.
    if (task->exeState != nullptr)
        pgmexe_reset(task, withStopEvent);
    pgm_cursor_exit(task);
    pgmsda_cursor_exit(task);
    pgmvpt_free(task);
    // With LeftInHeap the internal form and the scopes are not walked at all; their blocks stay
    // where they are until the heap itself goes.
    if (program == ProgramBlocks::ReturnedToHeap)
        pgminf_free(task, &task->taskNode);
    if (task->systemScope != nullptr)
        pgmlnk_drop_late_calls(task);
    if (program == ProgramBlocks::ReturnedToHeap) {
        // The installed modules are reached by iterating over the scopes, so they have to go
        // before pgmsym_task_scopes_free takes the scopes away.
        free_installed_modules(task, task->systemScope);
        free_installed_modules(task, task->sharedScope);
        pgmsym_task_scopes_free(task);
    }
    pgmlnk_state_free(task);
    pgmexe_free(task);
    free_event_table(task);
    // The slot in the owner's table is given up here, before the record is released, so that walks
    // over the group do not meet a freed task.
    leave_group(task);
    pgmcpl_context_free(task);
    pgm_objlists_free(task);
    pgm_errqueue_free(task);
    pgm_stack_free(task);
}

int config_steps(PGM_TASKREC* task, const PGM_CONFIG* config)
{
    // The steps build on one another and stop at the first failure. Nothing is undone here:
    // pgm_config calls free_parts, which copes with any step at which the chain ended.
    int status = pgm_stack_init(task, config->stackSize, config->stateHook);
    // Directly after the stack only a task that is its own owner has its heap tested. A sharing
    // task meets its first heap test after the archive step below.
    if (status == OK && task->ownTask && !pgm_heap_ok(task))
        status = PGM_TELL_MEMFULL;
    if (status == OK)
        status = enter_group(task);
    if (status == OK)
        status = pgm_errqueue_init(task);
    if (status == OK)
        status = pgm_objlists_init(task);
    if (status == OK)
        status = pgmcpl_context_init(task, config->language, config->allocate, config->release);
    if (status == OK)
        status = pgmsym_task_scopes_init(task);
    if (status == OK)
        status = make_task_node(task);
    if (status == OK)
        status = pgm_config_archive(task);
    // Only a sharing task has someone to share late calls with, and the step needs the scopes made
    // above.
    if (status == OK && !task->ownTask)
        status = pgmlnk_share_late_calls(task);
    if (status == OK && !pgm_heap_ok(task))
        status = PGM_TELL_MEMFULL;
    if (status == OK)
        status = make_execution_blocks(task);
    return status;
}

} // namespace

// The cast is not checked at run time, so a handle must be one that pgm_config gave out and that
// has not been freed since.
PGM_TASKREC* pgm_task_record(PGM_TASK* task)
{
    return static_cast<PGM_TASKREC*>(task);
}

// Fills the record first, since the guard already needs the owner and the semaphore, then runs the
// steps under the guard. The caller gets the handle only after complete success; on failure the
// output stays null and the record is taken down again.
int pgm_config(const PGM_CONFIG* config, PGM_TASK** taskOut)
{
    *taskOut = nullptr;
    if (!is_common_heap(config->heap))
        return PGM_TELL_ILLPGMID;
    PGM_TASKREC* task = record_new(config->heap);
    if (task == nullptr)
        return PGM_TELL_MEMFULL;
    task->taskNumber = config->number;
    task->ownerHandle = config->number;
    snprintf(task->name, sizeof task->name, "%s", config->name);
    task->ownTask = config->sharedTask == nullptr ? 1 : 0;
    // A task configured with a shared task takes that task as owner and uses its semaphore, sdbid
    // and language, whatever the configuration says about these. For example, B configured with
    // sharedTask A and a language of its own still gets the language of A.
    task->owner = task->ownTask ? task : config->sharedTask;
    task->semaphore = task->ownTask ? config->semaphore : pgm_task_record(config->sharedTask)->semaphore;
    task->sdbid = task->ownTask ? config->sdbid : config->sharedTask->sdbid;
    task->textResource = config->textResource;
    task->workFolder = config->workFolder != nullptr ? config->workFolder : "";
    const int32_t language = task->ownTask ? config->language : config->sharedTask->language;
    // The caller's configuration is constant, so the language that really applies is put into a
    // copy for the steps.
    PGM_CONFIG effective = *config;
    effective.language = language;
    int status = OK;
    {
        Guard guard(task);
        status = config_steps(task, &effective);
        // The task becomes ready while the semaphore is still held, so a group member that waits
        // for it does not see the task between configured and ready.
        if (status == OK)
            pgm_state_set(task, PGM_STATE_READY);
    }
    if (status != OK) {
        // The guard has ended by now. It had to, because its destructor writes to the record and
        // posts the owner's semaphore, and the record is about to go.
        free_parts(task, 0, ProgramBlocks::ReturnedToHeap);
        record_free(task);
        return status;
    }
    *taskOut = task;
    return OK;
}

namespace {

// Tears the parts down under the guard and disposes of the record after it. Tasks that share this
// one reach it through their owner pointer, even while they are being freed, so they have to be
// freed before it.
int free_task(PGM_TASK* handle, int withStopEvent, ProgramBlocks program)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    {
        Guard guard(task);
        const int status = guard.admit(PGM_EXEC_ANY, PGM_TASK_ANY, false);
        if (status != OK)
            return status;
        // Our own guard accounts for one user. A higher count means that another operation is
        // still inside the task, and the free is refused with nothing changed.
        if (task->users > 1)
            return PGM_TELL_ACTTASK;
        free_parts(task, withStopEvent, program);
    }
    // This waits until the guard's scope has closed, because the guard's destructor still uses the
    // record. In the other case only the destructor runs and the block itself stays in the heap.
    if (program == ProgramBlocks::ReturnedToHeap)
        record_free(task);
    else
        task->~PGM_TASKREC();
    return OK;
}

} // namespace

int pgm_free(PGM_TASK* handle, int withStopEvent)
{
    return free_task(handle, withStopEvent, ProgramBlocks::ReturnedToHeap);
}

// Meant for a heap that is released as a whole right afterwards: handing back the internal form,
// the scopes and the record one by one is saved, while the execution parts and the other lists are
// still freed.
int pgm_free_before_heap_release(PGM_TASK* handle, int withStopEvent)
{
    return free_task(handle, withStopEvent, ProgramBlocks::LeftInHeap);
}

int pgm_vp_set(PGM_TASK* handle, const PGM_VPSETREQ* request)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    // No state is asked for here or in pgm_vp_get; the guard only keeps other operations of the
    // group out while the request is handled.
    Guard guard(task);
    return pgmvpt_set(task, request);
}

int pgm_vp_get(PGM_TASK* handle, PGM_VPGETREQ* request)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    return pgmvpt_get(task, request);
}

namespace {

// Runs one of the two type filters under the guard. Whatever admit objects to, the caller sees
// PGM_TELL_ILLPGMSTATE; otherwise the filter's own status comes back.
int run_type_filter(PGM_TASK* handle, int (*filter)(PGM_TASK*, char*, char*), char* inputPath, char* outputPath)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    if (guard.admit(PGM_EXEC_ANY, PGM_TASK_ANY, false) != OK)
        return PGM_TELL_ILLPGMSTATE;
    return filter(task, inputPath, outputPath);
}

} // namespace

int pgm_add_type_info_to_module(PGM_TASK* task, char* inputPath, char* outputPath)
{
    return run_type_filter(task, tflt_add_type_info, inputPath, outputPath);
}

int pgm_migrate_module(PGM_TASK* task, char* inputPath, char* outputPath)
{
    return run_type_filter(task, tflt_migrate, inputPath, outputPath);
}

namespace {

// Requests that read the frames of the stack need an executing or stopped task.
bool get_reads_frames(PGM_TASKREC* task, const PGM_SYMGETREQ* request)
{
    switch (request->code) {
    // The two cursor requests do not tell by themselves where they read. That depends on the view
    // of the cursor, so it is asked for before the state check.
    case PGM_SYMGET_NEXT:
        return pgmsda_cursor_view(task) == PGM_SYMVIEW_STACK;
    case PGM_SYMGET_USR_NEXT:
        return pgmsda_usr_cursor_view(task, &request->usrNext.handle) == PGM_SYMVIEW_STACK;
    case PGM_SYMGET_VALUE:
        // Here and in the next two cases a heap field of zero selects the frames, so reading with
        // a nonzero heap is possible while the task is merely ready.
        return request->value.heap == 0;
    case PGM_SYMGET_DATA:
        return request->data.heap == 0;
    case PGM_SYMGET_NAME:
        return request->name.heap == 0;
    case PGM_SYMGET_VALUE_BY_HANDLE:
        return request->handleValue.stackframe > 0;
    case PGM_SYMGET_BLOCK:
    case PGM_SYMGET_ARG:
        return true;
    default:
        return false;
    }
}

} // namespace

int pgm_sym_get(PGM_TASK* handle, PGM_SYMGETREQ* request)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    // The two demands are worked out separately. PGM_SYMGET_ARG needs an executing or stopped task
    // and a loaded, linked or initialised program; PGM_SYMGET_VALUE with a nonzero heap passes in
    // any state.
    const int32_t frameStates = get_reads_frames(task, request) ? PGM_STATE_EXEC | PGM_STATE_STOPPED : PGM_EXEC_ANY;
    const bool needsProgram = request->code == PGM_SYMGET_BLOCK || request->code == PGM_SYMGET_ARG;
    const int32_t programStates = needsProgram ? PGM_TASK_LOADED | PGM_TASK_LINKED | PGM_TASK_INITED : PGM_TASK_ANY;
    // The condition treats any nonzero status as a refusal and so relies on OK being zero.
    if (int status = guard.admit(frameStates, programStates, false))
        return status;
    return pgmsda_get(task, request);
}

int pgm_sym_set(PGM_TASK* handle, PGM_SYMSETREQ* request)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    // The same split as in pgm_sym_get, but here the codes that touch the frames differ from those
    // that need a program: setting a value by handle with stackframe 2 needs frames, with
    // stackframe 0 it does not.
    const bool readsFrames = (request->code == PGM_SYMSET_VALUE && request->value.heap == 0) ||
                             (request->code == PGM_SYMSET_VALUE_BY_HANDLE && request->handleValue.stackframe > 0);
    const bool needsProgram = request->code == PGM_SYMSET_CHANGED || request->code == PGM_SYMSET_FILE;
    const int32_t programStates = needsProgram ? PGM_TASK_LOADED | PGM_TASK_LINKED | PGM_TASK_INITED : PGM_TASK_ANY;
    if (int status = guard.admit(readsFrames ? PGM_STATE_EXEC | PGM_STATE_STOPPED : PGM_EXEC_ANY, programStates, false))
        return status;
    return pgmsda_set(task, request);
}

namespace {

// Opens the file just to learn what the open routine found out about its encoding, and closes it
// at once. A null name or a file that cannot be opened counts as not encoded.
bool file_is_encoded(const char* file)
{
    PGM_FSTREAM stream {};
    if (file == nullptr || pgm_file_open_read(file, &stream) == nullptr)
        return false;
    fclose(stream.file);
    return stream.encoded != 0;
}

// The modules in front of the list up to the first of those there before came from the file.
void mark_encoded(PGM_TASKREC* task, const char* file, PGM_INFCELL* before)
{
    if (!file_is_encoded(file))
        return;
    // New modules stand in front of the old ones. If the list was A and loading made it C, B, A,
    // then before points at A, and C and B are marked; if nothing was added, the loop ends at
    // once.
    for (PGM_INFCELL* cell = task->taskNode->word[1].list; cell != nullptr && cell != before; cell = cell->next) {
        if (cell->item != nullptr && cell->item->word[0].sym != nullptr)
            pgmobj_module_files(task, cell->item->word[0].sym).encoded = 1;
    }
}

int load_file(PGM_TASK* handle, const char* file, int skipComments, PGMCPL_USE use)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    const int status = guard.admit(PGM_STATE_READY, PGM_TASK_ANY, true);
    if (status != OK)
        return status;
    // The old head must be noted before the compile, which may put modules in front of it;
    // mark_encoded needs it to tell new modules from old.
    PGM_INFCELL* before = task->taskNode->word[1].list;
    const int loaded = pgmcpl_task_compile(task, file != nullptr ? file : "", skipComments, use);
    // Modules that did arrive are marked even when the compile reports an error, and the compile's
    // status is returned unchanged.
    mark_encoded(task, file, before);
    return loaded;
}

} // namespace

int pgm_task_load(PGM_TASK* handle, const char* file, int skipComments)
{
    return load_file(handle, file, skipComments, PGMCPL_USE_LOAD);
}

int pgm_task_check(PGM_TASK* handle, const char* file)
{
    // A check takes the same way as a load, with the same demands on state and heap. It differs in
    // the use passed to the compiler and in the fixed 0 for skipping comments.
    return load_file(handle, file, 0, PGMCPL_USE_CHECK);
}

int pgm_task_link(PGM_TASK* handle, int overlay, PGM_ERROR* error)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    const int status = guard.admit(PGM_STATE_READY | PGM_STATE_STOPPED,
                                   PGM_TASK_LOADED | PGM_TASK_LINKED | PGM_TASK_INITED, false);
    if (status != OK)
        return status;
    // The linker's flag has the opposite sense: a nonzero overlay is passed on as 0, and zero as
    // 1.
    return pgmlnk_task_link(task, overlay ? 0 : 1, error);
}

int pgm_task_init(PGM_TASK* handle, PGM_ERROR* error)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    // A program has to be linked before it can be initialised. One that is initialised already is
    // admitted too and can be initialised again.
    const int status =
        guard.admit(PGM_STATE_READY | PGM_STATE_STOPPED, PGM_TASK_LINKED | PGM_TASK_INITED, false);
    if (status != OK)
        return status;
    return pgmlnk_task_init(task, error);
}

namespace {

// The lexer codes that have a keyword text.
constexpr int32_t kFirstKeywordRow = 11;
constexpr int32_t kLastKeywordRow = 82;

// Whether the symbol is declared in the scope, or in a module of it.
bool in_scope(const PGM_SYMBOL* symbol, const PGM_SYMBOL* scope)
{
    // The walk starts at the parent, so the scope's own symbol does not count as lying within it.
    // Deeper nesting is covered as well, because the walk goes on until there is no parent left.
    for (const PGM_SYMBOL* parent = symbol->parent; parent != nullptr; parent = parent->parent) {
        if (parent == scope)
            return true;
    }
    return false;
}

// Execution ends with the task ready again and its data to be initialised anew.
void clear_execution(PGM_TASKREC* task, int withStopEvent)
{
    pgmexe_reset(task, withStopEvent);
    pgm_state_set(task, PGM_STATE_READY);
    // Only an initialised program falls back, to linked, and is relinked; a loaded or linked one
    // keeps its state. After this pgm_task_init has to run again before a routine can be started.
    if (pgm_task_state_get(task) == PGM_TASK_INITED) {
        pgm_task_state_set(task, PGM_TASK_LINKED);
        pgmlnk_task_relink(task, 1);
    }
}

void stop_execution(PGM_TASKREC* task, bool clearRequest)
{
    pgm_state_set(task, PGM_STATE_STOPPED);
    // When the request is not cleared it stays in the execution state beyond the stop;
    // pgm_task_start clears it before the next run.
    if (clearRequest)
        task->exeState->stopRequest = 0;
}

// Turns the outcome of a run into the task's next state. A step or a break stops the task and
// drops the stop request, the end of a user call stops it but keeps the request, and an exit or
// fatal error clears the execution. Other results leave the state alone, so the task is still
// executing and pgm_task_execute can be called again.
int act_on_result(PGM_TASKREC* task, int result)
{
    switch (result) {
    case PGM_SUCC_BREAK:
    case PGM_SUCC_EOMAIN:
    case PGM_SUCC_STEP:
    case PGM_SUCC_STOP:
    case PGM_TELL_IKTERROR:
        stop_execution(task, true);
        break;
    case PGM_SUCC_EOUSERCALL:
    case PGM_TELL_SMTNOTBACK:
        stop_execution(task, false);
        break;
    case PGM_SUCC_EXIT:
    case PGM_TELL_IKTFATAL:
        clear_execution(task, 1);
        break;
    default:
        break;
    }
    return result;
}

bool names_module(const PGM_TASKSETREQ* request)
{
    return request->module.name[0] != '\0';
}

PGM_SYMREF routine_ref(const PGM_TASKSETREQ* request, int16_t member)
{
    PGM_SYMREF ref{};
    // A missing routine name becomes an empty one, and a name longer than PGM_NAME_MAXLEN
    // characters is cut.
    std::strncpy(ref.name, request->routine != nullptr ? request->routine : "", PGM_NAME_MAXLEN);
    ref.member = member;
    return ref;
}

int find_started_routine(PGM_TASKREC* task, const PGM_TASKSETREQ* request, PGM_SYMBOL** routine)
{
    // Without a module the routine is looked up by its bare name, and routineMember plays no part;
    // with one, both references go into the lookup.
    if (!names_module(request))
        return pgmexe_find_started_routine(task, request->routine, routine);
    const PGM_SYMREF name = routine_ref(request, request->routineMember);
    return pgmexe_find_started_routine_at(task, &request->module, &name, routine);
}

// A routine started on the normal level replaces the program; on the user level it runs beside it.
int set_pc_routine(PGM_TASKREC* task, const Guard& guard, const PGM_TASKSETREQ* request)
{
    int status = guard.admit(PGM_STATE_READY, PGM_TASK_INITED, false);
    PGM_SYMBOL* routine = nullptr;
    if (status == OK)
        status = find_started_routine(task, request, &routine);
    if (status != OK)
        return status;
    // On the normal level the old execution is cleared before the routine is called; the user
    // level leaves what is there and adds its call.
    if (request->sub == PGM_PCDEST_MAINRTN) {
        pgmexe_clear(task);
        status = pgmexe_call_routine(task, routine);
        task->exeState->pcOnMain = 1;
    } else {
        status = pgmexe_call_user_routine(task, routine);
    }
    if (status != OK)
        return status;
    // The task is now stopped in front of the routine and has not run yet. pgm_task_start turns it
    // to executing, and pgm_task_execute then does the running.
    task->exeState->pcMoved = 1;
    pgm_state_set(task, PGM_STATE_STOPPED);
    return OK;
}

int move_pc(PGM_TASKREC* task, const PGM_TASKSETREQ* request)
{
    switch (request->sub) {
    case PGM_PCDEST_PREVSMT:
    case PGM_PCDEST_NEXTSMT:
        return pgmexe_set_pc_dest(task, request->sub == PGM_PCDEST_NEXTSMT ? 1 : 0);
    case PGM_PCDEST_STEPOUT:
        // The step function takes the opposite sense: a nonzero stayOnCall is passed as 0.
        return pgmexe_set_pc_step(task, request->stayOnCall != 0 ? 0 : 1);
    case PGM_PCDEST_REWIND:
        return pgmexe_set_pc_current(task);
    case PGM_PCDEST_OBJECT:
        return pgmexe_set_pc_object(task);
    case PGM_PCDEST_PREVEXLEV: {
        const int status = pgmexe_set_pc_main(task);
        // Going back a level can end the whole program. The execution is then cleared, and since
        // the status is handed on as it is, the caller learns that no position is left to move to.
        if (status == PGM_SUCC_EXIT)
            clear_execution(task, 1);
        return status;
    }
    default:
        return pgm_internal_error(task, "pgm", __LINE__, "pgm_task_set (pc)", "Function not yet implemented");
    }
}

int set_pc(PGM_TASKREC* task, const Guard& guard, const PGM_TASKSETREQ* request)
{
    // The range test relies on the destination codes being numbered without a break from
    // PGM_PCDEST_MAINRTN to PGM_PCDEST_PREVEXLEV.
    if (request->sub < PGM_PCDEST_MAINRTN || request->sub > PGM_PCDEST_PREVEXLEV)
        return pgm_internal_error(task, "pgm", __LINE__, "pgm_task_set (pc)", "No such destination type");
    int status = OK;
    // The two kinds of destination need different states, so admission is not done once at the
    // top: starting a routine wants a ready task, moving the pointer a stopped one.
    if (request->sub == PGM_PCDEST_MAINRTN || request->sub == PGM_PCDEST_USERRTN) {
        status = set_pc_routine(task, guard, request);
    } else {
        status = guard.admit(PGM_STATE_STOPPED, PGM_TASK_INITED, false);
        if (status == OK)
            status = move_pc(task, request);
    }
    if (status == OK)
        pgmexe_show_pc(task);
    return status;
}

// A routine's breakpoint stops the run when the routine is entered.
int set_breakpoint(PGM_TASKREC* task, const Guard& guard, const PGM_TASKSETREQ* request)
{
    const int status =
        guard.admit(PGM_STATE_READY | PGM_STATE_STOPPED, PGM_TASK_LOADED | PGM_TASK_LINKED | PGM_TASK_INITED, false);
    if (status != OK)
        return status;
    PGM_SYMBOL* routine = nullptr;
    // An unqualified name is looked up starting from the task's symbol, a qualified one in the
    // module named. If the qualified lookup gives anything but OK, the routine counts as not
    // found.
    if (!names_module(request)) {
        routine = pgmsym_lookup(task, task->taskSymbol, request->routine != nullptr ? request->routine : "");
    } else {
        const PGM_SYMREF name = routine_ref(request, 0);
        if (pgmsym_find_rtn(task, &request->module, &name, &routine) != OK)
            routine = nullptr;
    }
    // The kinds of routine lie next to each other, from PGM_SYM_FUNC to PGM_SYM_TRAP. A data
    // object or module of that name is refused just like an unknown name.
    if (routine == nullptr || routine->kind < PGM_SYM_FUNC || routine->kind > PGM_SYM_TRAP)
        return PGM_TELL_UNKRTNNAM;
    // A shared routine has one symbol for the whole group, so a breakpoint in it would stop the
    // others too. Only the owner may change it.
    if (task->owner != task && in_scope(routine, task->owner->sharedScope))
        return PGM_TELL_ISSHARED;
    // Any nonzero sub becomes 1, so that it can be compared with the stored flag. Setting a
    // breakpoint that is set gives PGM_SUCC_BRKSET, clearing one that is clear gives
    // PGM_SUCC_BRKNOTSET, and a real change gives OK.
    const int32_t wanted = request->sub != 0 ? 1 : 0;
    if (routine->routine.breakpoint == wanted)
        return wanted ? PGM_SUCC_BRKSET : PGM_SUCC_BRKNOTSET;
    routine->routine.breakpoint = wanted;
    return OK;
}

} // namespace

int pgm_restart(PGM_TASK* handle, SEM_ID semaphore)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    // The semaphore is exchanged before the guard exists, because the guard reads the field once
    // to wait and again to post; a change in between would wait on one semaphore and post the
    // other. A sharing task ignores the argument, as it works under its owner's.
    if (task->ownTask && semaphore != nullptr)
        task->semaphore = semaphore;
    Guard guard(task);
    const int status = guard.admit(PGM_EXEC_ANY, PGM_TASK_ANY, false);
    if (status != OK)
        return status;
    // With more than one execution level something is still running inside another call, and a
    // restart is refused.
    if (pgmexe_level_count(task) > 1)
        return PGM_TELL_ACTTASK;
    return pgmexe_restart(task);
}

int pgm_task_start(PGM_TASK* handle)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    const int status = guard.admit(PGM_STATE_STOPPED, PGM_TASK_INITED, false);
    if (status != OK)
        return status;
    // A stop request left from before would otherwise carry over into the new run. This function
    // only changes the state; no statement is executed until pgm_task_execute is called.
    task->exeState->stopRequest = 0;
    pgm_state_set(task, PGM_STATE_EXEC);
    return OK;
}

int pgm_task_execute(PGM_TASK* handle)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    const int status = guard.admit(PGM_STATE_EXEC, PGM_TASK_INITED, false);
    if (status != OK)
        return status;
    int onNormalLevel = 0;
    int errorHandled = 0;
    // The two flags are needed by pgmexe_run but do not reach the caller, who gets the result
    // after act_on_result has set the state that belongs to it.
    return act_on_result(task, pgmexe_run(task, &onNormalLevel, &errorHandled));
}

int pgm_task_stop(PGM_TASK* handle)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    // Any execution state will do, but the program must be initialised. The state changes to
    // stopped right here, without waiting for a run to notice a request.
    const int status = guard.admit(PGM_EXEC_ANY, PGM_TASK_INITED, false);
    if (status != OK)
        return status;
    stop_execution(task, true);
    return OK;
}

int pgm_task_event(PGM_TASK* handle, const void* event, int discardWhenStopped)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    const int status = guard.admit(PGM_STATE_EXEC | PGM_STATE_STOPPED, PGM_TASK_INITED, false);
    return status != OK ? status : pgmexe_event(task, event, discardWhenStopped);
}

int pgm_task_ready(PGM_TASK* handle, int withStopEvent)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    const int status =
        guard.admit(PGM_STATE_STOPPED, PGM_TASK_LOADED | PGM_TASK_LINKED | PGM_TASK_INITED, false);
    if (status != OK)
        return status;
    // From stopped the task returns to ready. An initialised program drops to linked on the way,
    // so a further start needs pgm_task_init first.
    clear_execution(task, withStopEvent);
    return OK;
}

int pgm_task_set(PGM_TASK* handle, const PGM_TASKSETREQ* request)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    // Admission is left to the branches, because they need different states. The field sub changes
    // its meaning with the code: on or off for a breakpoint, the destination for the program
    // pointer, otherwise the mode or the options.
    switch (request->code) {
    case PGM_TASKSET_BREAKPOINT:
        return set_breakpoint(task, guard, request);
    case PGM_TASKSET_PC:
        return set_pc(task, guard, request);
    case PGM_TASKSET_MODE: {
        const int status = guard.admit(PGM_STATE_EXEC | PGM_STATE_STOPPED, PGM_TASK_ANY, false);
        return status != OK ? status : pgmexe_setmode(task, request->sub);
    }
    case PGM_TASKSET_OPTIONS: {
        const int status = guard.admit(PGM_EXEC_ANY, PGM_TASK_ANY, false);
        return status != OK ? status : pgmexe_setoptions(task, request->sub);
    }
    case PGM_TASKSET_SIMULATE:
        return pgm_internal_error(task, "pgm", __LINE__, "pgm_task_set", "Function not yet implemented");
    default:
        return pgm_internal_error(task, "pgm", __LINE__, "pgm_task_set", "No such set function");
    }
}

namespace {

// A position the cursor cannot stand on has no path; the request still answers what it knows of it.
void position_path(PGM_TASKREC* task, int32_t target, int32_t argument, PGM_TASKGETREQ* request)
{
    if (pgmpos_target(task, target, argument, &request->path) != OK)
        request->path.clear();
}

int get_frame(PGM_TASKREC* task, const Guard& guard, PGM_TASKGETREQ* request)
{
    int status = guard.admit(PGM_EXEC_ANY, PGM_TASK_LOADED | PGM_TASK_LINKED | PGM_TASK_INITED, false);
    PGM_INFNODE* statement = nullptr;
    PGM_SYMBOL* routine = nullptr;
    if (status == OK)
        status = pgmexe_frame_pc(task, request->in, &statement, &routine);
    if (status == OK)
        status = pgmexe_frame_kind(task, request->in, &request->out[0]);
    // The routine and statement pointers may be used only after this test; a refused state or an
    // unknown frame leaves them null.
    if (status != OK)
        return status;
    request->text = routine->name;
    request->object = statement;
    // The level reported is that of the innermost execution level, whichever frame was asked for.
    request->level = task->exeState->innermost->level;
    position_path(task, PGM_POSTARGET_FRAME, request->in, request);
    return OK;
}

// The previous program pointer of the execution level asked for; a level without one (the evaluation level, a
// level not entered) has none.
int get_previous_pc(PGM_TASKREC* task, PGM_TASKGETREQ* request)
{
    const int32_t level = request->in;
    // The tests run from left to right: the level must be in range before the identifier is
    // fetched, and the identifier must be fetched before the object list is asked for it. Failing
    // any of them gives the same PGM_TELL_NOPPC.
    if (level < PGM_EXLEV_NORMAL || level > PGM_EXLEV_USER ||
        pgmexe_getprevpcid(task, level, &request->out[0]) != OK || !pgm_objlist_any_n(task, request->out[0]))
        return PGM_TELL_NOPPC;
    position_path(task, PGM_POSTARGET_PREVPC, level, request);
    return OK;
}

int get_error(PGM_TASKREC* task, PGM_TASKGETREQ* request)
{
    if (!pgm_objlist_any(task))
        return PGM_TELL_NOERR;
    position_path(task, PGM_POSTARGET_ERROR, 0, request);
    return OK;
}

int get_closing_keyword(PGM_TASKREC* task, PGM_TASKGETREQ* request)
{
    // The keyword's row is written to out[0], and its text is looked up from there only if a
    // closing keyword was found.
    const int status = pgmexe_closing_keyword(task, &request->out[0]);
    if (status == OK)
        request->text = pgm_keyword_text(task, request->out[0]);
    return status;
}

} // namespace

int pgm_task_get(PGM_TASK* handle, PGM_TASKGETREQ* request)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    // States, keyword texts, names and usage can be asked for at any time, so there is no common
    // state check; a request that needs a program, such as the frame, does its own.
    switch (request->code) {
    case PGM_TASKGET_STATES:
        request->out[0] = pgm_state_get(task);
        request->out[1] = pgm_task_state_get(task);
        return OK;
    case PGM_TASKGET_KEYWORD:
        // Both ends belong to the range: 11 and 82 are answered, 10 and 83 are refused.
        if (request->in < kFirstKeywordRow || request->in > kLastKeywordRow)
            return PGM_TELL_NOTIKTKEY;
        request->text = pgm_keyword_text(task, request->in);
        return OK;
    case PGM_TASKGET_MODE:
        // Before any execution level has been entered there is no mode to read, and continuous
        // mode is reported.
        request->out[0] = task->exeState->innermost != nullptr ? task->exeState->innermost->mode : PGM_MODE_CONT;
        return OK;
    case PGM_TASKGET_TASK:
        request->text = task->name;
        request->out[0] = task->taskNumber;
        return OK;
    case PGM_TASKGET_USAGE:
        pgmexe_getusage(task, &request->out[0], &request->out[1]);
        pgm_stack_usage(task, &request->routineBytes, &request->routineHighWater);
        return OK;
    case PGM_TASKGET_OPTIONS:
        request->out[0] = task->exeState->options;
        return OK;
    case PGM_TASKGET_FRAME:
        return get_frame(task, guard, request);
    case PGM_TASKGET_PREVPC:
        return get_previous_pc(task, request);
    case PGM_TASKGET_ERROR:
        return get_error(task, request);
    case PGM_TASKGET_CLOSING:
        return get_closing_keyword(task, request);
    case PGM_TASKGET_HEAP:
        pgm_heap_stat(task, &request->out[0], &request->out[1]);
        return OK;
    case PGM_TASKGET_SYSPC:
        return pgmexe_getsyspc(task, request->in, &request->out[0], &request->out[1], &request->out[2]);
    case PGM_TASKGET_PARAM:
        request->out[0] = pgmexe_getcurrpar(task);
        return OK;
    default:
        return pgm_internal_error(task, "pgm", __LINE__, "pgm_task_get", "No such get function");
    }
}

namespace {

// The tasks that share the task's scopes, itself among them; a language switch reaches them all.
std::vector<PGM_TASKREC*> group_of(PGM_TASKREC* task)
{
    std::vector<PGM_TASKREC*> members;
    for (PGM_TASK* member : task->owner->group) {
        if (member != nullptr)
            members.push_back(pgm_task_record(member));
    }
    // The task is added if the table does not hold it, so the result contains at least the task
    // itself and contains it once.
    if (std::find(members.begin(), members.end(), task) == members.end())
        members.push_back(task);
    return members;
}

int check_group(const std::vector<PGM_TASKREC*>& members, int32_t execStates, int32_t taskStates)
{
    // Two passes keep the order of admit for the group as a whole. If the first member has the
    // wrong program state and the second is executing, the answer is PGM_TELL_ILLPGMSTATE, as it
    // would be the other way round.
    for (PGM_TASKREC* member : members) {
        if ((pgm_state_get(member) & execStates) == 0)
            return PGM_TELL_ILLPGMSTATE;
    }
    for (PGM_TASKREC* member : members) {
        if ((pgm_task_state_get(member) & taskStates) == 0)
            return PGM_TELL_ILLTSKSTATE;
    }
    return OK;
}

} // namespace

int pgm_task_save(PGM_TASK* handle, const char* file, int collapse, int saveSystem)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    const int status = guard.admit(PGM_STATE_READY | PGM_STATE_STOPPED,
                                   PGM_TASK_LOADED | PGM_TASK_LINKED | PGM_TASK_INITED, false);
    if (status != OK)
        return status;
    // A missing file name is passed on as an empty string, so the save routine does not have to
    // deal with null.
    return pgmobj_savetask(task, file != nullptr ? file : "", collapse, saveSystem, 1, nullptr);
}

int pgm_mod_save(PGM_TASK* handle, const char* file, int collapse, int encode, int noView, const PGM_SYMREF* module)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    const int status = guard.admit(PGM_EXEC_ANY, PGM_TASK_LOADED | PGM_TASK_LINKED | PGM_TASK_INITED, false);
    if (status != OK)
        return status;
    // No file given: the file the module was last saved to, by its whole name.
    std::string target = file != nullptr ? file : "";
    // An empty name is treated like a missing one. The module must then be found first, since its
    // recorded file supplies the target.
    if (target.empty()) {
        PGM_SYMBOL* symbol = nullptr;
        if (int found = pgmsym_find_mod(task, module, &symbol); found < 0)
            return found;
        target = pgmobj_module_files(task, symbol).file;
    }
    return pgmobj_savemod(task, target.c_str(), collapse, encode, noView, module, 1, nullptr);
}

int pgm_mod_create(PGM_TASK* handle, PGM_SYMREF* module)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    const int status = guard.admit(PGM_STATE_READY, PGM_TASK_ANY, true);
    if (status != OK)
        return status;
    return pgmobj_create_module(task, module);
}

int pgm_mod_load(PGM_TASK* handle, const char* file, PGM_SYMREF* module)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    const int status = guard.admit(PGM_STATE_READY | PGM_STATE_STOPPED, PGM_TASK_ANY, true);
    if (status != OK)
        return status;
    const std::string name = file != nullptr ? file : "";
    PGM_INFCELL* modules = nullptr;
    // The compiler hands back the new modules as a chain of their own, so the task's list stays as
    // it was until the chain is joined to it below.
    const int compiled = pgmcpl_compile_file(task, name, 0, &modules);
    // An error ends the load only if no module came out of it. Otherwise the modules are taken in,
    // and the negative status is still returned at the end.
    if (compiled < 0 && modules == nullptr)
        return compiled;
    const bool encoded = file_is_encoded(name.c_str());
    PGM_INFCELL* last = nullptr;
    for (PGM_INFCELL* cell = modules; cell != nullptr; cell = cell->next) {
        PGM_SYMBOL* symbol = cell->item != nullptr ? cell->item->word[0].sym : nullptr;
        if (symbol != nullptr) {
            pgmsym_declare(task, task->taskSymbol, symbol);
            PGM_MODFILE& files = pgmobj_module_files(task, symbol);
            files.ownFile = name;
            files.file = name;
            files.encoded = encoded ? 1 : 0;
            // The symbol holds the name cut to PGM_SYM_FILELEN characters; the whole name is in
            // the file record filled just above, and pgm_mod_save uses that one.
            std::snprintf(symbol->module.file, sizeof symbol->module.file, "%.*s", PGM_SYM_FILELEN, name.c_str());
            // last is still null at the first cell only, so the caller gets the name of the first
            // module in the file and not of a later one.
            if (module != nullptr && last == nullptr)
                std::snprintf(module->name, sizeof module->name, "%s", symbol->name);
        }
        last = cell;
    }
    if (last != nullptr) {
        // The old list is hung behind the new chain before the head is replaced; the other way
        // round the old modules would be lost. New modules B and C in front of A give B, C, A.
        last->next = task->taskNode->word[1].list;
        task->taskNode->word[1].list = modules;
        // The new modules have not been linked, so the state drops to loaded even if the program
        // was linked or initialised before, and relinking starts from there.
        pgm_task_state_set(task, PGM_TASK_LOADED);
        pgmlnk_task_relink(task, 1);
    }
    return compiled;
}

int pgm_mod_erase(PGM_TASK* handle, const PGM_SYMREF* module)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    const int status = guard.admit(PGM_STATE_READY | PGM_STATE_STOPPED,
                                   PGM_TASK_LOADED | PGM_TASK_LINKED | PGM_TASK_INITED, false);
    if (status != OK)
        return status;
    PGM_SYMBOL* symbol = nullptr;
    if (int found = pgmsym_find_mod(task, module, &symbol); found < 0)
        return found;
    const int erased = pgmobj_erasemod(task, symbol);
    // The rest of the program may have referred to the erased module, so it is linked anew; a
    // failed erase leaves the links alone.
    if (erased == OK)
        pgmlnk_task_relink(task, 1);
    return erased;
}

int pgm_task_erase(PGM_TASK* handle, int eraseSystem)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    // Unlike erasing one module, this wants a ready task and refuses a stopped one. An empty
    // program is no obstacle.
    const int status = guard.admit(PGM_STATE_READY, PGM_TASK_ANY, false);
    if (status != OK)
        return status;
    return pgmobj_eraseall(task, eraseSystem);
}

namespace {

constexpr int32_t PGM_PROGRAM_HELD = PGM_TASK_LOADED | PGM_TASK_LINKED | PGM_TASK_INITED;

bool set_code_edits(int32_t code)
{
    return code == PGM_OBJSET_EXPAND || code == PGM_OBJSET_EXPAND_TEXT || code == PGM_OBJSET_MODIFY ||
           code == PGM_OBJSET_INSERT || code == PGM_OBJSET_CUT || code == PGM_OBJSET_PASTE;
}

bool set_code_needs_heap(int32_t code)
{
    // The range relies on the order of the codes. Cutting is left out, so a program can still be
    // made smaller when the heap is down to its reserve.
    return code >= PGM_OBJSET_EXPAND && code <= PGM_OBJSET_PASTE && code != PGM_OBJSET_CUT;
}

bool set_code_needs_program(int32_t code)
{
    return (code >= PGM_OBJSET_POS && code <= PGM_OBJSET_PASTE) || code == PGM_OBJSET_EXP;
}

bool get_code_needs_program(int32_t code)
{
    return code == PGM_OBJGET_POS || code == PGM_OBJGET_RTN || code == PGM_OBJGET_EXP || code == PGM_OBJGET_STATE;
}

} // namespace

// Switches the whole group to another language, in three stages: check the members, switch them
// one after the other, then relink those that were linked. One guard is enough, as the members
// work under the same owner's semaphore.
int pgm_reconfig(PGM_TASK* handle, int32_t language)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    const std::vector<PGM_TASKREC*> members = group_of(task);
    // With PGM_RECONFIG_KEEP_LANGUAGE the call ends after this check and changes nothing, so it
    // tells whether the group is halted.
    int status = check_group(members, PGM_STATE_READY | PGM_STATE_STOPPED, PGM_TASK_ANY);
    if (status != OK || language == PGM_RECONFIG_KEEP_LANGUAGE)
        return status;
    // A merely loaded task would be bound again under names it was not compiled with.
    status = check_group(members, PGM_STATE_READY | PGM_STATE_STOPPED,
                         PGM_TASK_EMPTY | PGM_TASK_LINKED | PGM_TASK_INITED);
    if (status != OK)
        return status;
    if (pgmexe_level_count(task) > 1)
        return PGM_TELL_ACTTASK;
    const int32_t previous = task->language;
    for (auto member = members.begin(); member != members.end(); ++member) {
        status = pgmcpl_switch_language(*member, language);
        if (status == OK)
            continue;
        // The group keeps one language: the members switched already go back.
        for (auto switched = members.begin(); switched != member; ++switched)
            pgmcpl_switch_language(*switched, previous);
        return status;
    }
    for (PGM_TASKREC* member : members) {
        // Relinking begins after the last member has been switched, so no member is bound while
        // the group is in mixed languages. Members without a program are passed over.
        if ((pgm_task_state_get(member) & (PGM_TASK_LINKED | PGM_TASK_INITED)) == 0)
            continue;
        pgm_task_state_set(member, PGM_TASK_LOADED);
        pgmlnk_task_relink(member, 1);
        pgmvpt_update_all(member);
    }
    return OK;
}

int pgm_obj_set(PGM_TASK* handle, PGM_OBJSETREQ* request)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    const int32_t code = request->code;
    // The demands follow from the code alone. A cut, for instance, wants a ready or stopped task
    // but no heap reserve, while a paste wants both; codes that do not edit pass in any execution
    // state.
    const int32_t execStates = set_code_edits(code) ? PGM_STATE_READY | PGM_STATE_STOPPED : PGM_EXEC_ANY;
    const int32_t taskStates = set_code_needs_program(code) ? PGM_PROGRAM_HELD : PGM_TASK_ANY;
    const int status = guard.admit(execStates, taskStates, set_code_needs_heap(code));
    if (status != OK)
        return status;
    return pgmobj_set(task, request);
}

int pgm_obj_get(PGM_TASK* handle, PGM_OBJGETREQ* request)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    const int32_t code = request->code;
    // PGM_OBJGET_STATE is the strictest request: it needs an executing or stopped task and a
    // program as well. The other codes pass in any execution state, some of them only with a
    // program.
    const int32_t execStates = code == PGM_OBJGET_STATE ? PGM_STATE_EXEC | PGM_STATE_STOPPED : PGM_EXEC_ANY;
    const int status = guard.admit(execStates, get_code_needs_program(code) ? PGM_PROGRAM_HELD : PGM_TASK_ANY, false);
    if (status != OK)
        return status;
    return pgmobj_get(task, request);
}

namespace {

constexpr int32_t PGM_EXEC_HALTED = PGM_STATE_READY | PGM_STATE_STOPPED;

// Every task of the sharing group, the shared task itself included, must be ready or stopped.
bool group_halted(PGM_TASKREC* task)
{
    // This walks the task's own table, which is the group's table only for an owner.
    // pgm_sym_install makes sure of that before it calls here.
    for (PGM_TASK* member : task->group) {
        if (member != nullptr && (pgm_state_get(member) & PGM_EXEC_HALTED) == 0)
            return false;
    }
    return true;
}

// A linked or initialised task that saw its built-ins change is loaded again and relinked quietly.
void relink_after_install(PGM_TASK* task)
{
    // Empty and merely loaded tasks hold no links to renew, so their state is left as it is.
    if ((pgm_task_state_get(task) & (PGM_TASK_LINKED | PGM_TASK_INITED)) == 0)
        return;
    pgm_task_state_set(task, PGM_TASK_LOADED);
    pgmlnk_task_relink(task, 1);
}

} // namespace

int pgm_sym_install(PGM_TASK* handle, const PGM_SYMINSTREQ* request)
{
    PGM_TASKREC* task = pgm_task_record(handle);
    Guard guard(task);
    const int status = guard.admit(PGM_EXEC_HALTED, PGM_TASK_ANY, false);
    if (status != OK)
        return status;
    // This comes before the group check, which reads the table of the task itself and therefore
    // needs the owner. A sharing task may install into its own system scope only.
    if (request->shared && !task->ownTask)
        return PGM_TELL_NOTSHARED;
    if (request->shared && !group_halted(task))
        return PGM_TELL_ILLPGMSTATE;
    PGM_SYMBOL* scope = request->shared ? task->sharedScope : task->systemScope;
    const int installed = pgmsym_install_request(task, scope, request);
    // A negative status leaves before any relinking; other results are kept and returned after it.
    if (installed < 0)
        return installed;
    if (!request->shared) {
        relink_after_install(task);
        return installed;
    }
    // A shared symbol can change what a name means in each member, so the whole group is relinked,
    // the owner included through its own slot. The guard taken above covers them too, since they
    // share the owner's semaphore.
    for (PGM_TASK* member : task->group) {
        if (member != nullptr)
            relink_after_install(member);
    }
    return installed;
}

} // namespace vq7
