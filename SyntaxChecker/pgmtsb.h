#pragma once

#include "SyntaxChecker/pgmtask.h"

#include <cstdint>

// Task service blocks: the semaphores a task's thread holds inside the program server, and the object lists in which
// operations leave position paths for later ones.

namespace vq7 {

// Names of named-list entries hold at most 19 characters and a terminator.
constexpr int PGM_OBJNODE_NAMESIZE = 20;

constexpr int PGM_OBJLIST_NUMBERED = 7;
constexpr int PGM_NAMLIST_COUNT = 8;

// Nodes made in advance, so that the common paths add entries without touching the heap.
constexpr int PGM_OBJLIST_MAIN_NODES = 20;
constexpr int PGM_OBJLIST_NUMBERED_NODES = 10;
constexpr int PGM_NAMLIST_FIRST_NODES = 20;

struct PGM_OBJNODE {
    PGM_OBJNODE* back;
    PGM_OBJNODE* forward;
    int32_t kind;
    void* object;
    char name[PGM_OBJNODE_NAMESIZE];
};

struct PGM_OBJLIST {
    PGM_OBJNODE* head;
    PGM_OBJNODE* current;
};

struct PGM_OBJLISTS {
    PGM_OBJLIST main;
    PGM_OBJLIST numbered[PGM_OBJLIST_NUMBERED];
    PGM_OBJLIST named[PGM_NAMLIST_COUNT]; // named lists 1..8
};

// Waits on the semaphore and records it as held; a third nested wait is refused with -1.
int pgm_sem_wait(PGM_TASKHEAD* task, SEM_ID semaphore, int timeoutMs);
// Forgets the last held semaphore and posts the given one.
int pgm_sem_post(PGM_TASKHEAD* task, SEM_ID semaphore);

int pgm_objlists_init(PGM_TASK* task);
void pgm_objlists_free(PGM_TASK* task);

void pgm_objlist_clear(PGM_TASK* task);
PGM_OBJNODE* pgm_objlist_add(PGM_TASK* task, int kind, void* object);
void pgm_objlist_next(PGM_TASK* task, PGM_OBJNODE** iterator, int* kind, void** object);
int pgm_objlist_any(PGM_TASK* task);

void pgm_objlist_clear_n(PGM_TASK* task, int number);
PGM_OBJNODE* pgm_objlist_add_n(PGM_TASK* task, int number, int kind, void* object);
void pgm_objlist_next_n(PGM_TASK* task, int number, PGM_OBJNODE** iterator, int* kind, void** object);
int pgm_objlist_any_n(PGM_TASK* task, int number);
void pgm_objlist_copy_n(PGM_TASK* task, int from, int to);

// Names longer than 19 characters are cut.
void pgm_namlist_clear(PGM_TASK* task, int number);
PGM_OBJNODE* pgm_namlist_add(PGM_TASK* task, int number, int kind, void* object, const char* name);
void pgm_namlist_next(PGM_TASK* task, int number, PGM_OBJNODE** iterator, int* kind, void** object, char* name);
int pgm_namlist_any(PGM_TASK* task, int number);

} // namespace vq7
