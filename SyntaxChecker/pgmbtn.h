#pragma once

#include "SyntaxChecker/pgmsyminst.h"

// The basic archive: the predefined types, the system variables ERRNO and INTNO, the error-number constants and
// the routines Break, Dim, IsVar, IsPers, Present, ISleep and IWatch, installed into every task's "SYS#".

namespace vq7 {

// The text resource of the built-in names in a syntax check ("pgmbtn.eng").
constexpr int16_t PGM_BTN_RESOURCE = 20;

// The version text that the archive's header entry carries and the server expects.
constexpr const char* PGM_BTN_VERSION = "6";

// Execution modes in which a built-in routine runs; mode 4 only reaches procedures.
constexpr int PGM_BTN_FIRST_MODE = 1;
constexpr int PGM_BTN_LAST_RUN_MODE = 3;
constexpr int PGM_BTN_PROC_MODE = 4;

// The interpreter's stop request that Break returns.
constexpr int PGM_BTN_STOP_REQUEST = 7;

extern const PGM_SYMDEF_ENTRY pgmbtn_archive[];

// Installs the basic archive into the task's "SYS#", keeps the predefined types, ERRNO and INTNO in the task
// record, and installs "<task>Id" of type taskid into the group's "SHR#".
int pgm_config_archive(PGM_TASK* task);

} // namespace vq7
