/*
 * Joins a module's own changed flag with the shared data base's answer for the persistents in its
 * data list. Both entry points go through persistent_written, whose keep argument decides whether
 * the newer stamp is stored, so a query without reset leaves the module and its declarations as
 * they were.
 */
#include "SyntaxChecker/pgmsymchanged.h"

#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/sdb.h"

namespace vq7 {

namespace {

// The data list of a module's node.
constexpr int kModuleData = 2;

// Null as well for a perid below 0, which marks a persistent with no variable in the data base to
// ask about.
PGM_SYMBOL* allocated_persistent(PGM_INFNODE* declaration)
{
    if (declaration == nullptr || declaration->kind != PGMINF_PERDDN)
        return nullptr;
    PGM_SYMBOL* persistent = declaration->word[0].sym;
    return persistent != nullptr && persistent->data.perid >= 0 ? persistent : nullptr;
}

// Asks the data base whether the persistent was written since the stamp; the stamp is moved on only with keep.
bool persistent_written(PGM_TASK* task, PGM_INFNODE* declaration, bool keep)
{
    PGM_SYMBOL* persistent = allocated_persistent(declaration);
    if (persistent == nullptr)
        return false;
    auto stamp = static_cast<int32_t>(declaration->word[PGMINF_PERDDN_STAMP].integer);
    const bool written =
        sdb_variable_changed(task->systemScope->system.sdbid, persistent->data.perid, &stamp) != 0;
    if (keep)
        declaration->word[PGMINF_PERDDN_STAMP].integer = stamp;
    return written;
}

} // namespace

void pgmsym_keep_persistent_stamp(PGM_TASK* task, PGM_INFNODE* declaration)
{
    persistent_written(task, declaration, true);
}

int pgmsym_module_changed(PGM_TASK* task, PGM_SYMBOL* module, int reset)
{
    int changed = module->module.changed != 0 ? 1 : 0;
    if (reset)
        module->module.changed = 0;
    auto* node = static_cast<PGM_INFNODE*>(module->node);
    if (node == nullptr || node->kind != PGMINF_MOD)
        return changed;
    // The loop does not stop at the first hit, since with reset the later declarations need their
    // stamps stored too.
    for (PGM_INFCELL* cell = node->word[kModuleData].list; cell != nullptr; cell = cell->next) {
        if (persistent_written(task, cell->item, reset != 0))
            changed = 1;
    }
    return changed;
}

} // namespace vq7
