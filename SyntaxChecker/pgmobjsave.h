#pragma once

#include "SyntaxChecker/pgm.h"

#include <cstdint>
#include <string>

// Modules written back to program files and taken out of a task: one module to a file, the whole task as one
// program file (modules with a file of their own go to that file), one module or all of them erased. Files are
// replaced whole or not at all, so a failed save leaves the old file as it was.

namespace vq7 {

struct PGM_ERROR;

int pgmobj_savemod(PGM_TASK* task, const char* file, int collapse, int encodeAllowed, int noViewAllowed,
                   const PGM_SYMREF* module, int report, PGM_ERROR* error);
int pgmobj_savetask(PGM_TASK* task, const char* file, int collapse, int saveSystem, int report, PGM_ERROR* error);
int pgmobj_erasemod(PGM_TASK* task, PGM_SYMBOL* module);
int pgmobj_eraseall(PGM_TASK* task, int eraseSystem);

// An empty module with a generated name in front of the task's module list, marked changed; the task is loaded.
int pgmobj_create_module(PGM_TASK* task, PGM_SYMREF* name);
// The module goes by another name in the task's table; its members keep their places.
int pgmobj_rename_module(PGM_TASK* task, PGM_SYMBOL* module, const char* name);

// Whether a call level, interrupt or trap of the execution uses a routine of the module.
bool pgmobj_module_in_use(PGM_TASK* task, const PGM_SYMBOL* module);
// The module a symbol is declared in, none for a symbol of a system scope.
PGM_SYMBOL* pgmobj_module_of(PGM_TASK* task, PGM_SYMBOL* symbol);
// What the task keeps of a module's files (an empty record for a module never saved or loaded on its own).
PGM_MODFILE& pgmobj_module_files(PGM_TASK* task, const PGM_SYMBOL* module);

} // namespace vq7
