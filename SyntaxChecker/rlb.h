#pragma once

#include "SyntaxChecker/pgmtask.h"

#include <cstdint>

// The routine library: built-in types, data and routines that exercise the built-in routine services from programs.
// A task gets it only on request; its names are texts of "rlb.eng" (resource 3) and "pgmbtn.eng" (resource 20).

namespace vq7 {

constexpr int16_t RLB_RESOURCE = 3;
constexpr int16_t RLB_OVERLAY_RESOURCE = 20;

constexpr int RLB_MSG_SQRTNEG = 249;
constexpr int RLB_MSG_ERROR = 250;
constexpr int RLB_MSG_STRTOOLNG = 205;

// Message parameter types of rlb_logmsg.
constexpr int RLB_PAR_REAL = 0;
constexpr int RLB_PAR_INT = 1;
constexpr int RLB_PAR_STRING = 2;

// Installs the shared part (types, data and routines) or the per-task part (two variables) into the task's system
// scope and prints that it did; the first failing descriptor's status.
int rlb_install_shared(PGM_TASK* task);
int rlb_install_pertask(PGM_TASK* task);

// Writes message `number` with the task's name and up to four (type, value) parameters to the error log at once.
int rlb_logmsg(PGM_TASK* task, int category, int number, int count, ...);
// Prints what the operation returned unless it is 0; gives the status back.
int rlb_print_status(const char* label, const char* operation, int status);
// Prints the statement at the program pointer, cut to 100 characters.
void rlb_print_statement(PGM_TASK* task);
const char* rlb_mode_name(int mode);
int rlb_exec_mode(int systemMode, int backwardsAsForwards);
// The name of a status of the built-in routine services, or none.
const char* rlb_status_name(int status);
// Prints why the routine of the label was called, as the call information tells it.
void rlb_print_reason(PGM_TASK* task, const char* label);

struct PGM_SYMDEF_ENTRY;
// The archives of the library's further types (with their semi-value access routines registered) and of its
// printing routines, installed with the shared part.
const PGM_SYMDEF_ENTRY* rlb_type_archive();
const PGM_SYMDEF_ENTRY* rlb_print_archive();

} // namespace vq7
