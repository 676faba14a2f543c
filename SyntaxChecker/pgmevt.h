#pragma once

#include "SyntaxChecker/pgmtask.h"

#include <cstdint>

// The run-time event table of a task: creation and deletion routines with an owner, run when the task restarts and
// when its execution is reset with a stop. Nothing in this library registers an entry.

namespace vq7 {

constexpr int PGMEVT_ENTRIES = 70;
constexpr int PGMEVT_DATABYTES = 64;

using PGM_EVTROUTINE = void (*)(int32_t owner, int32_t argument, void* data);

struct PGM_EVTENTRY {
    PGM_EVTROUTINE create;
    PGM_EVTROUTINE remove;
    int32_t owner; // 0: the entry is free
    int32_t argument;
    char data[PGMEVT_DATABYTES];
};

int pgmevt_init(PGM_EVTENTRY* table);
int pgmevt_free_all(PGM_EVTENTRY* table);
int pgmevt_run_create_all(PGM_EVTENTRY* table);
int pgmevt_run_delete_all(PGM_EVTENTRY* table);

} // namespace vq7
