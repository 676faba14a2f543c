/*
 * Carries out one request to change the built-in symbols of a scope, chosen by its code: install
 * an archive, install one symbol, remove one, or hand a module file to pgmsym_install_module.
 * Descriptors are installed under the task's text resource and sdbid and flagged built-in. An
 * archive goes in as a whole or not at all, while a removal is refused as long as the symbol is in
 * use. Results are 0 or a PGM_TELL status.
 */
#include "SyntaxChecker/pgmsyminstreq.h"

#include "SyntaxChecker/pgmbtn.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstatus.h"

#include <cstring>
#include <vector>

namespace vq7 {

namespace {

// An installed symbol holds its own count and the one its declaration in the scope took; more are uses.
constexpr int INSTALLED_REFERENCES = 2;

bool is_version(const PGM_SYMDEF_ENTRY* entry)
{
    return entry != nullptr && entry->kind == PGM_SYMDEF_VERSION &&
           std::strcmp(static_cast<const char*>(entry->descriptor), PGM_BTN_VERSION) == 0;
}

void take_out(PGM_TASK* task, PGM_SYMBOL* scope, std::vector<PGM_SYMBOL*>* installed)
{
    // Newest first, so a symbol that refers to an earlier entry of the archive goes before the one
    // it refers to.
    for (auto symbol = installed->rbegin(); symbol != installed->rend(); ++symbol)
        pgmsym_uninstall(task, scope, &*symbol, task->sdbid);
    installed->clear();
}

// A failed entry or a heap below its reserve takes the whole list out again.
int install_archive(PGM_TASK* task, PGM_SYMBOL* scope, const PGM_SYMINSTREQ* request)
{
    if (!is_version(request->archive))
        return PGM_TELL_NOTREALVERS;
    std::vector<PGM_SYMBOL*> installed;
    // Starts behind the version entry and relies on a PGM_SYMDEF_END entry to stop.
    for (const PGM_SYMDEF_ENTRY* entry = request->archive + 1; entry->kind != PGM_SYMDEF_END; ++entry) {
        // Entries skipped here never reach the installed list, so a rollback leaves the symbols
        // found in place.
        if (request->missingOnly &&
            pgmsym_find_desc_symbol(task, scope, task->textResource, entry->kind, entry->descriptor) != nullptr)
            continue;
        PGM_SYMBOL* symbol =
            pgmsym_install_desc(task, scope, task->textResource, entry->kind, entry->descriptor, task->sdbid, 1);
        // The heap is tested after each install; a symbol that leaves it too low is still recorded
        // below, so the rollback removes that one too.
        const int status = symbol == nullptr ? PGM_TELL_SYMDEFERR : pgm_heap_ok(task) ? 0 : PGM_TELL_MEMFULL;
        if (symbol != nullptr)
            installed.push_back(symbol);
        if (status != 0) {
            take_out(task, scope, &installed);
            return status;
        }
    }
    return 0;
}

int install_symbol(PGM_TASK* task, PGM_SYMBOL* scope, const PGM_SYMINSTREQ* request)
{
    if (!pgm_heap_ok(task))
        return PGM_TELL_MEMFULL;
    PGM_SYMBOL* symbol =
        pgmsym_install_desc(task, scope, task->textResource, request->kind, request->descriptor, task->sdbid, 1);
    return symbol != nullptr ? 0 : PGM_TELL_SYMDEFERR;
}

int remove_symbol(PGM_TASK* task, PGM_SYMBOL* scope, const PGM_SYMINSTREQ* request)
{
    PGM_SYMBOL* symbol = pgmsym_lookup_ref_scope(task, scope, &request->name);
    if (symbol == nullptr)
        return PGM_TELL_NOSUCHINS;
    // A count of 2 is an idle symbol and may go; 3 means one use, and the request is refused with
    // the scope unchanged.
    if (pgmsym_refcount(task, symbol) > INSTALLED_REFERENCES)
        return PGM_TELL_REMBTNINS;
    pgmsym_uninstall(task, scope, &symbol, task->sdbid);
    return 0;
}

} // namespace

int pgmsym_install_request(PGM_TASK* task, PGM_SYMBOL* scope, const PGM_SYMINSTREQ* request)
{
    switch (request->code) {
    case PGM_SYMINST_ARCHIVE:
        return install_archive(task, scope, request);
    case PGM_SYMINST_SYMBOL:
        return install_symbol(task, scope, request);
    case PGM_SYMINST_REMOVE:
        return remove_symbol(task, scope, request);
    case PGM_SYMINST_MODULE:
        return pgmsym_install_module(task, scope, request);
    default:
        return pgm_internal_error(task, "pgmsyminst", __LINE__, "pgm_sym_install", "No such install function");
    }
}

} // namespace vq7
