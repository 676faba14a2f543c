#include "SyntaxChecker/pgmlnk.h"

#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmobjsave.h"
#include "SyntaxChecker/pgmvpt.h"

#include <vector>

namespace vq7 {

namespace {

// Global members stand in the task's scope, the module's own scope holding an alias entry for each; the task's
// table holds the count that a table keeps of its symbol, so taking a member out releases that count.
void take_global_members(PGM_TASK* task, PGM_SYMBOL* module)
{
    std::vector<PGM_SYMBOL*> members;
    PGM_SYMITER iterator {};
    pgmsym_iter_init(task, module->scope, &iterator);
    while (PGM_SYMBOL* entry = pgmsym_iter_next(task, &iterator)) {
        if (entry->kind == PGM_SYM_ALIASENTRY && entry->type != nullptr)
            members.push_back(entry->type);
    }
    for (PGM_SYMBOL* member : members)
        pgmsym_remove(task, module, member);
}

} // namespace

void pgmlnk_erase_module(PGM_TASK* task, PGM_INFCELL* cell)
{
    PGM_SYMBOL* module = cell->item != nullptr ? cell->item->word[0].sym : nullptr;
    if (module != nullptr) {
        PGM_SYMBOL* position = pgmpos_block(task);
        if (position != nullptr && pgmobj_module_of(task, position) == module)
            pgm_cursor_clear(task);
        pgmvpt_drop_object(task, cell->item);
        pgm_task_record(task)->moduleFiles.erase(module);
    }
    PGM_INFCELL** link = &pgm_task_record(task)->taskNode->word[1].list;
    while (*link != nullptr && *link != cell)
        link = &(*link)->next;
    if (*link == nullptr)
        return;
    *link = cell->next;
    cell->next = nullptr;
    // The tables keep their counts until the nodes have released theirs: a module or routine whose count ran out
    // first would delete the symbols of its table that the declarations below it still hold.
    pgminf_free_list(task, &cell);
    if (module != nullptr) {
        take_global_members(task, module);
        pgmsym_remove(task, task->taskSymbol, module);
    }
}

void pgmlnk_erase_modules(PGM_TASK* task, const std::vector<PGM_INFCELL*>& cells)
{
    for (PGM_INFCELL* cell : cells)
        pgmlnk_erase_module(task, cell);
}

} // namespace vq7
