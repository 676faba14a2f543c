#pragma once

#include "SyntaxChecker/pgmtask.h"

#include <cstdint>

// The evaluation stack of a task: a downward-growing area from the common heap, then one heap block per element
// once the area is full. Its header also holds the task's execution state and program state, and the owner's hook
// that hears of execution-state changes.

namespace vq7 {

constexpr int32_t PGM_STATE_UNINIT = 0;
constexpr int32_t PGM_STATE_READY = 1;
constexpr int32_t PGM_STATE_EXEC = 2;
constexpr int32_t PGM_STATE_STOPPED = 4;

constexpr int32_t PGM_TASK_EMPTY = 1;
constexpr int32_t PGM_TASK_LOADED = 2;
constexpr int32_t PGM_TASK_LINKED = 4;
constexpr int32_t PGM_TASK_INITED = 8;

// Bytes in front of an element's data: the previous top in the area, the link and size in an overflow block.
constexpr int32_t PGM_STACK_AREA_HEADER = 4;
constexpr int32_t PGM_STACK_BLOCK_HEADER = 8;

using PGM_STATEHOOK = void (*)(int32_t ownerHandle, int32_t oldState, int32_t newState);

// Links inside the area and between overflow blocks are 32-bit offsets (from the area's base, from the heap
// record), so that element headers keep their one and two words on 64-bit.
struct PGM_EVALSTACK {
    char* top;
    char* end;
    char* base;
    int32_t used;
    int32_t highWater;
    uint32_t overflow; // newest overflow block, 0 when none
    int32_t state;
    int32_t taskState;
    PGM_STATEHOOK hook;
};

int pgm_stack_init(PGM_TASK* task, int32_t areaBytes, PGM_STATEHOOK hook);
void pgm_stack_free(PGM_TASK* task);
void* pgm_stack_push(PGM_TASK* task, int32_t size);
void pgm_stack_pop(PGM_TASK* task, int32_t count);
void pgm_stack_pop_to(PGM_TASK* task, void* data);
void pgm_stack_clear(PGM_TASK* task);
void* pgm_stack_elem(PGM_TASK* task, int32_t number);
int32_t pgm_stack_elem_size(PGM_TASK* task, int32_t number);
int32_t pgm_stack_elem_bytes(PGM_TASK* task, int32_t size, int inArea);
int pgm_stack_contains(PGM_TASK* task, const void* address);
void pgm_stack_usage(PGM_TASK* task, int32_t* used, int32_t* highWater);

void pgm_state_set(PGM_TASK* task, int32_t state);
int32_t pgm_state_get(PGM_TASK* task);
void pgm_task_state_set(PGM_TASK* task, int32_t state);
int32_t pgm_task_state_get(PGM_TASK* task);

} // namespace vq7
