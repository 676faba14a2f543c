/*
 * Records where code came from and whether it changed: one request marks a module as changed, the
 * other stores a file name and that file's modification time in a module or in the task.
 */
#include "SyntaxChecker/pgmfile.h"
#include "SyntaxChecker/pgmsda.h"

#include <cstdio>

namespace vq7 {

int pgmsda_set_changed(PGM_TASK* task, const PGM_SYMCHANGEDSET* request)
{
    PGM_SYMBOL* module = nullptr;
    if (int status = pgmsym_find_mod(task, &request->modnam, &module); status < 0)
        return status;
    module->module.changed = request->value;
    return 0;
}

int pgmsda_set_file(PGM_TASK* task, const PGM_SYMFILESET* request)
{
    PGM_SYMBOL* owner = task->taskSymbol;
    // An empty module name keeps the task symbol as owner, so the file is recorded for the task
    // itself.
    if (request->modnam.name[0] != '\0') {
        if (int status = pgmsym_find_mod(task, &request->modnam, &owner); status < 0)
            return status;
    }
    char* file = owner->kind == PGM_SYM_MODULE ? owner->module.file : owner->task.file;
    int64_t* fileTime = owner->kind == PGM_SYM_MODULE ? &owner->module.fileTime : &owner->task.fileTime;
    // The precision ends the read after PGM_SYM_FILELEN characters even if the request's text has
    // no terminator.
    std::snprintf(file, PGM_SYM_FILELEN + 1, "%.*s", PGM_SYM_FILELEN, request->file);
    time_t modified = 0;
    // A file that cannot be examined keeps the time 0.
    pgm_file_time(file, &modified);
    *fileTime = static_cast<int64_t>(modified);
    return 0;
}

} // namespace vq7
