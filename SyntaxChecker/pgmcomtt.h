#pragma once

#include "SyntaxChecker/vq7export.h"

#include <cstdint>
#include <string>

// The two exports of the library, and what the syntax-check entry keeps of its last check beyond the log.

// Names the folder of the message files and of the Temp folder; returns the path's length plus one.
VQ7_EXPORT int SetProgramPath(const char* path);
// Compiles a program file and leaves the compiler's messages in <program path>/Temp/pgmcpl1.log.
VQ7_EXPORT int CheckSyntax(const char* file);

namespace vq7 {

// The most bytes of the common heap in use at once during the last check that made a heap.
uint32_t pgmtt_last_heap_peak();
// The work folder of the check task, <program path>/Temp; empty before SetProgramPath.
std::string pgm_work_folder();

struct PGM_TASK;
// The test terminal's task table, kept with the check's: open the text and shared data bases, configure and free
// the current task (on one common heap), make task 1 current, and close again.
int pgmtt_terminal_open(const char* programPath);
void pgmtt_terminal_close();
// A negative stack size takes the terminal's default.
int pgmtt_config(int32_t language, int32_t stackSize);
int pgmtt_free();
// Makes task 1 current, whatever number is asked for.
int pgmtt_set_taskno();
PGM_TASK* pgmtt_current_task();
int pgmtt_current_number();
// Free bytes and holes of the common heap; false without a heap.
bool pgmtt_heap_stat(int32_t* freeBytes, int32_t* holes);
// The reference of the heap differences (taken when the heap was made): stores the heap's free bytes and holes now
// as the new reference, or gives the differences from it; false without a heap.
bool pgmtt_heap_mark(int32_t* freeBytes, int32_t* holes);
bool pgmtt_heap_diff(int32_t* freeBytesDiff, int32_t* holesDiff);
// Restarts the current task; a task of its own gets a new semaphore, which replaces the one the terminal keeps.
int pgmtt_restart();

} // namespace vq7
