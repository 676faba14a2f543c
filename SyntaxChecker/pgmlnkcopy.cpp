#include "SyntaxChecker/pgmlnk.h"

#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmsym.h"

#include <cstring>
#include <vector>

// A late-bound call in a module of the shared scope names its procedure only when it runs, in the task that runs
// it; the names in its arguments must then be bound in that task. So every task of the group holds its own copy of
// the argument list, made as the compiler would have made it (names unbound, nothing checked yet), and binds it
// itself.

namespace vq7 {

namespace {

// Words of a late-bound call.
constexpr int kLateArguments = 0;
constexpr int kLatePerTask = 2;

// A node still to be copied and the word (or list cell) its copy goes to.
struct Pending {
    const PGM_INFNODE* source;
    PGM_INFNODE** target;
};

struct Copier {
    PGM_TASK* task;
    PGM_SYMBOL* system;
    std::vector<Pending> pending;
    bool failed = false;

    void node(const PGM_INFNODE* source, PGM_INFNODE** target)
    {
        *target = nullptr;
        if (source != nullptr)
            pending.push_back({source, target});
    }

    // The cells are made at once; their items follow as the work goes on.
    void list(const PGM_INFCELL* source, PGM_INFCELL** target)
    {
        *target = nullptr;
        for (PGM_INFCELL** end = target; source != nullptr; source = source->next) {
            *end = pgminf_cell(task, nullptr);
            if (*end == nullptr) {
                failed = true;
                return;
            }
            node(source->item, &(*end)->item);
            end = &(*end)->next;
        }
    }

    // The name as an unbound reference of the target's system scope.
    void name(const PGM_SYMBOL* source, PGM_SYMBOL** target)
    {
        *target = nullptr;
        if (source == nullptr)
            return;
        *target = pgmsym_reference(task, system, source->name);
        failed = failed || *target == nullptr;
    }

    void* block(const void* source, uint32_t size)
    {
        void* copy = pgm_heap_alloc(task, size);
        if (copy == nullptr)
            failed = true;
        else
            std::memcpy(copy, source, size);
        return copy;
    }
};

bool is_binary(int32_t kind)
{
    return kind >= PGMINF_ADD && kind <= PGMINF_NE;
}

bool is_unary(int32_t kind)
{
    return kind == PGMINF_PLUS || kind == PGMINF_NEG || kind == PGMINF_NOT || kind == PGMINF_SUBEXP;
}

void copy_literal(Copier* c, const PGM_INFNODE* source, PGM_INFNODE* copy)
{
    PGM_SYMBOL* type = source->word[0].sym;
    copy->word[0].sym = type;
    pgmsym_ref(c->task, type);
    uint32_t size = 0;
    if (source->word[1].block != nullptr && pgminf_value_block(c->task, type, &size))
        copy->word[1].block = c->block(source->word[1].block, size);
    else
        copy->word[1] = source->word[1];
}

void copy_comment(Copier* c, const PGM_INFNODE* source, PGM_INFNODE* copy)
{
    const auto* text = static_cast<const char*>(source->word[0].block);
    if (text != nullptr)
        copy->word[0].block = c->block(text, static_cast<uint32_t>(std::strlen(text) + 1));
}

// The words the compiler fills; what the checks fill in (types, bindings) is left for the target's own check.
bool copy_words(Copier* c, const PGM_INFNODE* source, PGM_INFNODE* copy)
{
    const PGM_INFWORD* w = source->word;
    PGM_INFWORD* to = copy->word;
    const int32_t kind = source->kind;
    if (is_binary(kind)) {
        c->node(w[1].node, &to[1].node);
        c->node(w[2].node, &to[2].node);
        return true;
    }
    if (is_unary(kind)) {
        c->node(w[1].node, &to[1].node);
        return true;
    }
    switch (kind) {
    case PGMINF_LIT:
        copy_literal(c, source, copy);
        return true;
    case PGMINF_AGG:
        c->list(w[2].list, &to[2].list);
        return true;
    case PGMINF_NAM:
        c->name(w[1].sym, &to[1].sym);
        return true;
    case PGMINF_IDX:
        c->node(w[1].node, &to[1].node);
        c->list(w[2].list, &to[2].list);
        return true;
    case PGMINF_COMP:
        c->node(w[1].node, &to[1].node);
        c->name(w[2].sym, &to[2].sym);
        return true;
    case PGMINF_FCALL:
        c->name(w[1].sym, &to[1].sym);
        c->list(w[2].list, &to[2].list);
        return true;
    case PGMINF_REQARG:
    case PGMINF_OPTARG:
        c->name(w[0].sym, &to[0].sym);
        c->node(w[1].node, &to[1].node);
        to[2] = w[2];
        return true;
    case PGMINF_PHR:
        to[0] = w[0];
        return true;
    case PGMINF_COM:
        copy_comment(c, source, copy);
        return true;
    default:
        return false;
    }
}

// Calls the visit for every late-bound call in the statements of the list, nested statements included.
template <typename Visit>
void each_late_call(PGM_INFCELL* statements, Visit visit)
{
    std::vector<PGM_INFCELL*> lists {statements};
    while (!lists.empty()) {
        PGM_INFCELL* cell = lists.back();
        lists.pop_back();
        for (; cell != nullptr; cell = cell->next) {
            PGM_INFNODE* n = cell->item;
            if (n == nullptr)
                continue;
            PGM_INFWORD* w = n->word;
            switch (n->kind) {
            case PGMINF_PRESMT:
                visit(n);
                break;
            case PGMINF_ITESMT:
                lists.insert(lists.end(), {w[1].list, w[2].list, w[PGMINF_ITE_ELSE].list});
                break;
            case PGMINF_EITSMP:
            case PGMINF_WHLSMT:
            case PGMINF_CSESMP:
                lists.push_back(w[1].list);
                break;
            case PGMINF_FORSMT:
                lists.push_back(w[5].list);
                break;
            case PGMINF_TSTSMT:
                lists.insert(lists.end(), {w[2].list, w[PGMINF_TST_DEFAULT].list});
                break;
            case PGMINF_CIFSMT: {
                PGM_INFCELL inner {nullptr, w[1].node};
                each_late_call(&inner, visit);
                break;
            }
            default:
                break;
            }
        }
    }
}

template <typename Visit>
void each_late_call_of_module(PGM_INFNODE* module, Visit visit)
{
    for (PGM_INFCELL* cell = module->word[3].list; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* routine = cell->item;
        if (routine == nullptr || routine->kind < PGMINF_FUNRDN || routine->kind > PGMINF_TRPRDN)
            continue;
        for (int part : {PGMINF_RTN_STATEMENTS, PGMINF_RTN_ERROR, PGMINF_RTN_BACKWARD})
            each_late_call(routine->word[part].list, visit);
    }
}

template <typename Visit>
void each_shared_module(PGM_TASK* task, Visit visit)
{
    PGM_SYMBOL* shared = pgmsym_shared_scope(task);
    if (shared == nullptr || shared->scope == nullptr)
        return;
    PGM_SYMITER iterator;
    pgmsym_iter_init(task, shared->scope, &iterator);
    while (PGM_SYMBOL* symbol = pgmsym_iter_next(task, &iterator)) {
        if (symbol->kind == PGM_SYM_MODULE && symbol->node != nullptr)
            visit(static_cast<PGM_INFNODE*>(symbol->node));
    }
}

int slot_of(const PGM_TASK* task)
{
    return PGMINF_PRESMT_TASKLISTS + task->taskNumber % PGM_GROUP_TASKS;
}

// The task's own copy of the call's arguments in its slot, replacing one it had.
int copy_for(PGM_TASK* task, PGM_INFNODE* call)
{
    PGM_INFCELL** slot = &call->word[slot_of(task)].list;
    pgminf_free_list(task, slot);
    const PGM_INFCELL* source = call->word[kLateArguments].list;
    if (source == nullptr)
        return OK;
    *slot = pgmlnk_copy_tree(task, task->systemScope, source);
    return *slot != nullptr ? OK : PGM_TELL_MEMFULL;
}

} // namespace

PGM_INFCELL* pgmlnk_late_arguments(const PGM_TASK* task, const PGM_INFNODE* call)
{
    PGM_INFCELL* own = call->word[slot_of(task)].list;
    PGM_INFCELL* shared = call->word[kLateArguments].list;
    // A task that could not make its own copy (the heap ran short) goes on with the call's list.
    return call->word[kLatePerTask].integer != 0 && (own != nullptr || shared == nullptr) ? own : shared;
}

PGM_INFCELL* pgmlnk_copy_tree(PGM_TASK* task, PGM_SYMBOL* system, const PGM_INFCELL* source)
{
    Copier copier {task, system, {}};
    PGM_INFCELL* copy = nullptr;
    copier.list(source, &copy);
    while (!copier.failed && !copier.pending.empty()) {
        const Pending next = copier.pending.back();
        copier.pending.pop_back();
        if (!pgm_heap_ok(task)) {
            copier.failed = true;
            break;
        }
        *next.target = pgminf_new(task, next.source->kind);
        if (*next.target == nullptr || !copy_words(&copier, next.source, *next.target))
            copier.failed = true;
    }
    if (copier.failed)
        pgminf_free_list(task, &copy);
    return copy;
}

int pgmlnk_copy_late_calls(PGM_TASK* task, PGM_INFNODE* module)
{
    int status = OK;
    each_late_call_of_module(module, [&](PGM_INFNODE* call) {
        for (PGM_TASK* member : task->owner->group) {
            if (member != nullptr && status == OK)
                status = copy_for(member, call);
        }
        call->word[kLatePerTask].integer = 1;
    });
    return status;
}

int pgmlnk_share_late_calls(PGM_TASK* task)
{
    int status = OK;
    each_shared_module(task, [&](PGM_INFNODE* module) {
        each_late_call_of_module(module, [&](PGM_INFNODE* call) {
            if (status == OK && call->word[kLatePerTask].integer != 0)
                status = copy_for(task, call);
        });
    });
    return status;
}

void pgmlnk_drop_late_calls(PGM_TASK* task)
{
    each_shared_module(task, [&](PGM_INFNODE* module) {
        each_late_call_of_module(
            module, [&](PGM_INFNODE* call) { pgminf_free_list(task, &call->word[slot_of(task)].list); });
    });
}

} // namespace vq7
