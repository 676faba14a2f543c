/*
 * Keeps a task's table of PGMEVT_ENTRIES event entries: it zeroes the table and calls the entries'
 * creation or deletion routines. Setting up and freeing are the same wipe, so deletion routines
 * must be run before the table is freed, or their pointers are gone. A null table is logged under
 * the caller's name and answered with ERROR.
 */
#include "SyntaxChecker/pgmevt.h"

#include "SyntaxChecker/elog.h"
#include "SyntaxChecker/pgmstatus.h"

#include <cstring>

namespace vq7 {

namespace {

int pgmevt_missing(const char* operation)
{
    elog_writef("pgmevt", __LINE__, "Out of memory in PGM: %s", operation);
    return ERROR;
}

int pgmevt_reset(PGM_EVTENTRY* table, const char* operation)
{
    if (table == nullptr)
        return pgmevt_missing(operation);
    memset(table, 0, PGMEVT_ENTRIES * sizeof(PGM_EVTENTRY));
    return OK;
}

int pgmevt_walk(PGM_EVTENTRY* table, bool creation, const char* operation)
{
    if (table == nullptr)
        return pgmevt_missing(operation);
    for (int i = 0; i < PGMEVT_ENTRIES; ++i) {
        PGM_EVTENTRY& entry = table[i];
        const PGM_EVTROUTINE routine = creation ? entry.create : entry.remove;
        // A zeroed entry fails both tests, so gaps are passed over and the rest run in index
        // order. The routine gets a pointer to the entry's own data bytes, not a copy, and its
        // outcome is not reported.
        if (routine != nullptr && entry.owner != 0)
            routine(entry.owner, entry.argument, entry.data);
    }
    return OK;
}

} // namespace

int pgmevt_init(PGM_EVTENTRY* table)
{
    return pgmevt_reset(table, "pgmevt_init");
}

int pgmevt_free_all(PGM_EVTENTRY* table)
{
    return pgmevt_reset(table, "pgmevt_free_all");
}

int pgmevt_run_create_all(PGM_EVTENTRY* table)
{
    return pgmevt_walk(table, true, "pgmevt_run_create_all");
}

int pgmevt_run_delete_all(PGM_EVTENTRY* table)
{
    return pgmevt_walk(table, false, "pgmevt_run_delete_all");
}

} // namespace vq7
