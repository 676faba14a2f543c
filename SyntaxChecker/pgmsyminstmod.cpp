#include "SyntaxChecker/pgmsyminstreq.h"

#include "SyntaxChecker/pgmcpl.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmstatus.h"

#include <string>

// A module file installed into a system scope: its modules join the scope as system modules, linked at once, and
// what they declare counts as installed, as the built-ins of an archive do.

namespace vq7 {

namespace {

// Words of a module node: its type, data and routine declarations.
constexpr int kModuleLists[] = {1, 2, 3};

PGM_SYMBOL* module_symbol(const PGM_INFCELL* cell)
{
    return cell->item != nullptr ? cell->item->word[0].sym : nullptr;
}

// Unbinds what the modules declare and releases them; a module already declared leaves the scope first.
void discard(PGM_TASK* task, PGM_SYMBOL* scope, PGM_INFCELL** modules, bool declared)
{
    for (PGM_INFCELL* cell = *modules; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* module = cell->item;
        if (module == nullptr)
            continue;
        for (int list : kModuleLists)
            pgmlnk_unbind_list(task, module->word[list].list, 0);
        if (declared)
            pgmsym_remove(task, scope, module_symbol(cell));
    }
    pgminf_free_list(task, modules);
}

void mark_installed(PGM_INFNODE* module)
{
    for (int list : kModuleLists) {
        for (PGM_INFCELL* cell = module->word[list].list; cell != nullptr; cell = cell->next) {
            PGM_INFNODE* declaration = cell->item;
            if (declaration != nullptr && declaration->kind != PGMINF_COM && declaration->kind != PGMINF_PHR &&
                declaration->word[0].sym != nullptr)
                declaration->word[0].sym->builtin = 1;
        }
    }
}

// The linker takes the modules whose changed flag is set: the new ones, for the time of the link.
int link_modules(PGM_TASK* task, PGM_SYMBOL* scope, PGM_INFCELL* modules)
{
    for (PGM_INFCELL* cell = modules; cell != nullptr; cell = cell->next)
        module_symbol(cell)->module.changed = 1;
    const int status = pgmlnk_sysmod_link(task, scope, nullptr);
    for (PGM_INFCELL* cell = modules; cell != nullptr; cell = cell->next)
        module_symbol(cell)->module.changed = 0;
    return status == PGM_TELL_IKTERROR ? PGM_TELL_SYSLNKERR : status;
}

// The module nodes stay with their symbols; only the cells of the compiler's list go.
void release_cells(PGM_TASK* task, PGM_INFCELL** modules)
{
    for (PGM_INFCELL* cell = *modules; cell != nullptr; cell = cell->next)
        cell->item = nullptr;
    pgminf_free_list(task, modules);
}

} // namespace

int pgmsym_install_module(PGM_TASK* task, PGM_SYMBOL* scope, const PGM_SYMINSTREQ* request)
{
    if (!pgm_heap_ok(task))
        return PGM_TELL_MEMFULL;
    PGM_INFCELL* modules = nullptr;
    const int compiled = pgmcpl_compile_file(task, request->file != nullptr ? request->file : "", 0, &modules);
    if (compiled < 0 || modules == nullptr) {
        discard(task, scope, &modules, false);
        return compiled < 0 ? compiled : PGM_TELL_SYSLNKERR;
    }
    for (PGM_INFCELL* cell = modules; cell != nullptr; cell = cell->next) {
        if (module_symbol(cell) == nullptr || pgmsym_declare(task, scope, module_symbol(cell)) != OK) {
            discard(task, scope, &modules, true);
            return PGM_TELL_MEMFULL;
        }
    }
    if (int status = link_modules(task, scope, modules); status != OK) {
        discard(task, scope, &modules, true);
        return status;
    }
    int status = OK;
    for (PGM_INFCELL* cell = modules; cell != nullptr; cell = cell->next) {
        mark_installed(cell->item);
        if (status == OK && scope->system.shared)
            status = pgmlnk_copy_late_calls(task, cell->item);
    }
    release_cells(task, &modules);
    return status;
}

} // namespace vq7
