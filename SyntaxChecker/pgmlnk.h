#pragma once

#include "SyntaxChecker/pgminf.h"
#include "SyntaxChecker/pgmtask.h"

#include <cstdint>
#include <vector>

// The linker's state of a task: whether failing checks record the error position, the caller's error record, and
// the label stack that the statement checks fill in one sweep of a routine and read in the next.

namespace vq7 {

struct PGM_ERROR;
struct PGM_CURSORNODE;

// Label-stack entries made with the state; more are added on demand and kept while the task lives.
constexpr int PGMLNK_LABEL_ENTRIES = 10;

struct PGM_LABELENTRY {
    PGM_LABELENTRY* next;
    PGM_LABELENTRY* previous;
    PGM_SYMBOL* label;
    PGM_INFCELL* list; // the statement list holding the label
};

struct PGM_LINKSTATE {
    int32_t report;   // 1: a failing check leaves the error position in the main object list
    PGM_ERROR* error; // a caller's record that reported errors are also filled into, or none
    PGM_LABELENTRY* first;
    PGM_LABELENTRY* top; // none: the stack is empty
};

int pgmlnk_state_init(PGM_TASK* task);
void pgmlnk_state_free(PGM_TASK* task);

// Empties the label stack; its entries stay for the next routine.
void pgmlnk_label_clear(PGM_TASK* task);
int pgmlnk_label_push(PGM_TASK* task, PGM_SYMBOL* label, PGM_INFCELL* list);
// The entry of the label, from the bottom of the stack up to its top; none when it is not on it.
PGM_LABELENTRY* pgmlnk_label_find(PGM_TASK* task, const PGM_SYMBOL* label);

// Link passes; 7 is no pass.
constexpr int PGMLNK_PASS_MODULE_NAMES = 1;
constexpr int PGMLNK_PASS_TYPES_RESET = 2;
constexpr int PGMLNK_PASS_TYPES = 3;
constexpr int PGMLNK_PASS_DATA_RESET = 4;
constexpr int PGMLNK_PASS_DATA = 5;
constexpr int PGMLNK_PASS_ROUTINE_HEADS = 6;
constexpr int PGMLNK_PASS_UNUSED = 7;
constexpr int PGMLNK_PASS_BODIES = 8;
// Rounds of the settling passes 3 and 5 before they give up.
constexpr int PGMLNK_ROUNDS = 10;

// One pass over the module list; quiet: nothing is reported and what fails is left unsettled.
int pgmlnk_pass(PGM_TASK* task, int quiet, int pass, PGM_SYMBOL* taskSymbol, int strict, PGM_INFCELL* modules);
// 0 at once for a LINKED or INITED task; else the passes in order, LINKED on success, the failing pass's status.
int pgmlnk_task_link(PGM_TASK* task, int strict, PGM_ERROR* error);
// Quiet re-bind after the module list changed (full: the link passes, then the data pass; else the data pass only);
// the state stays, callers ignore the result.
int pgmlnk_task_relink(PGM_TASK* task, int full);
// The data pass over the linked task, INITED on success.
int pgmlnk_task_init(PGM_TASK* task, PGM_ERROR* error);
// Links the modules of a system (or shared) scope whose changed flag is set, one by one; the first failure.
int pgmlnk_sysmod_link(PGM_TASK* task, PGM_SYMBOL* scope, PGM_ERROR* error);
// Initial values of the variables of the modules and of their routines; quiet: what fails is passed over.
int pgmlnk_data_pass(PGM_TASK* task, int quiet, PGM_INFCELL* modules);
// The module list of the task.
PGM_INFCELL* pgmlnk_task_modules(PGM_TASK* task);

// Shared by the passes. Whether failing checks record the error position; a part and object added to it.
bool pgmlnk_reports(PGM_TASK* task);
void pgmlnk_add_position(PGM_TASK* task, int part, void* object);
// A scope holds the name twice when it holds a group of symbols of that name; a system scope also when the other
// system scope (the shared scope of a task's own, the task's own of the shared one) holds the name.
bool pgmlnk_held_twice(PGM_TASK* task, PGM_SYMBOL* scope, const char* name);
// Reports the message with the name, error position (name, none); -1201.
int pgmlnk_name_taken(PGM_TASK* task, int number, const char* name);
// Reports the message without parameters at the part and object; -1201.
int pgmlnk_message(PGM_TASK* task, int number, int part, void* object);
// The written name of a type slot's final element type.
const char* pgmlnk_type_name(PGM_TASK* task, PGM_SYMBOL* type);
// The slot takes the resolved type in place of what it held (a reference symbol or an earlier resolution).
void pgmlnk_take_type(PGM_TASK* task, PGM_SYMBOL** slot, PGM_SYMBOL* type);

// Passes 2 and 3 over the type declarations of one module.
int pgmlnk_types(PGM_TASK* task, int quiet, int pass, PGM_SYMBOL* taskSymbol, PGM_INFNODE* module, int round,
                 int* settled);

// Pass 6's part of a routine before its local data: return type, parameters, the parameter area; the flags say
// what is linked.
int pgmlnk_routine_header(PGM_TASK* task, int quiet, PGM_SYMBOL* module, PGM_INFNODE* node);

int pgmlnk_pers_refresh(PGM_TASK* task, PGM_INFNODE* declaration);
// Moves every symbol that the subtree (or each subtree of the list) declares out of its scope into the unbound
// references of the system scope; persistents are released, with keep-values first written back into their
// declarations.
void pgmlnk_unbind(PGM_TASK* task, PGM_INFNODE* node, int keepValues);
void pgmlnk_unbind_list(PGM_TASK* task, PGM_INFCELL* list, int keepValues);
void pgmlnk_pers_release(PGM_TASK* task, PGM_SYMBOL* persistent);

// Re-binding after an object edit, quietly and only what the edit touched. After objects were put in place (or one
// was turned into a placeholder): the position is the first of the `count` objects, `added` whether they came in.
void pgmlnk_edit_relink(PGM_TASK* task, const PGM_CURSORNODE* position, int count, int added);
// After a part of the holder was switched on or off (a list left empty counts as switched off).
void pgmlnk_edit_relink_part(PGM_TASK* task, const PGM_CURSORNODE* holder, int32_t child, int on);
// After one element was added to or taken out of a list part of the holder.
void pgmlnk_edit_relink_list(PGM_TASK* task, const PGM_CURSORNODE* holder, int32_t child, int added);
// A copy of the argument list (and the expressions in it) as the compiler makes it, its names unbound references of
// the system scope; none when the heap ran short (nothing of the copy is left).
PGM_INFCELL* pgmlnk_copy_tree(PGM_TASK* task, PGM_SYMBOL* system, const PGM_INFCELL* source);
// Late-bound calls of a module of the shared scope get a copy of their arguments for every task of the group.
int pgmlnk_copy_late_calls(PGM_TASK* task, PGM_INFNODE* module);
// A task configured beside a shared task takes its own copies of the late-bound calls' arguments; it drops them
// when it is freed.
int pgmlnk_share_late_calls(PGM_TASK* task);
void pgmlnk_drop_late_calls(PGM_TASK* task);
// The arguments a late-bound call has in the task: its own copy when the call holds one per task.
PGM_INFCELL* pgmlnk_late_arguments(const PGM_TASK* task, const PGM_INFNODE* call);
// The data pass for one declaration of the owner (a module or routine).
int pgmlnk_data_decl(PGM_TASK* task, int quiet, PGM_SYMBOL* owner, PGM_INFNODE* declaration);

// One module out of the task: the position when it lies in the module, its views, its symbols (global members
// leave the task's scope) and its node go; the cell of the task's module list is unlinked and released.
void pgmlnk_erase_module(PGM_TASK* task, PGM_INFCELL* cell);
// The same for every cell of the task's module list given.
void pgmlnk_erase_modules(PGM_TASK* task, const std::vector<PGM_INFCELL*>& cells);

} // namespace vq7
