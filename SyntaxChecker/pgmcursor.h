#pragma once

#include "SyntaxChecker/pgminf.h"

#include <cstdint>
#include <vector>

// The object cursor of a task: the path of (part, object) steps from the task's module list down to the program
// object a client works on, placed on a module, a mark or a part, moved in, out, back and forth, and searched by
// name. Each level is classified by the object classes and part tables of the program-object model.

namespace vq7 {

// Step directions.
constexpr int32_t PGM_CURSOR_IN = 10;
constexpr int32_t PGM_CURSOR_OUT = 11;
constexpr int32_t PGM_CURSOR_PREV = 12;
constexpr int32_t PGM_CURSOR_NEXT = 13;

// Nodes made with the edit block; the chain grows past them as deeper levels are pushed.
constexpr int PGM_CURSOR_NODES = 20;
constexpr int PGM_CUTBUFFERS = 10;
constexpr int PGM_CUTBUFFER_NAMELEN = 19;
constexpr int PGM_MARKS = 8;

struct PGM_CURSORNODE {
    PGM_CURSORNODE* parent;
    PGM_CURSORNODE* child; // kept for reuse
    int32_t objectClass;
    int32_t placeholder; // placeholder kind, or the placeholder node's data
    int32_t part;        // the part code by which the object hangs under its parent
    PGM_INFWORD* slot;   // the word that holds the object, or the list it is an element of
    PGM_SYMBOL* holder;  // the symbol that holds the name, for name classes
    PGM_INFCELL* listHead;
    PGM_INFCELL* predecessor;
};

struct PGM_CUTBUFFER {
    char name[PGM_CUTBUFFER_NAMELEN + 1];
    PGM_INFCELL* list;
    int32_t placeholder; // the placeholder kind of the contents, 0 when empty
};

// The part of the position's expression that a client selected; cleared by every move and edit.
struct PGM_EXPSELECTION {
    int32_t set;
    const PGM_INFNODE* node;       // the selected part
    int32_t argument;              // whether the part is an argument of a function call
    const PGM_INFNODE* object;     // the expression at the position
    const PGM_INFNODE* argumentOf; // the argument of a function call that is or holds the part, none for none
};

// The object edit block of a task: the cursor chain and the cut buffers.
struct PGM_EDITBLOCK {
    PGM_CURSORNODE* first;
    PGM_CURSORNODE* current;
    PGM_CUTBUFFER cut[PGM_CUTBUFFERS];
    const PGM_INFNODE* expression; // the expression selected for inspection, none when none is
    PGM_EXPSELECTION selection;
};

// A viewport window that a step must not leave: its kind (3 to 11) and the module or routine node it shows.
struct PGM_CURSORLIMIT {
    int32_t kind;
    const PGM_INFNODE* object;
};

// Steps take up to this many window limits.
constexpr int PGM_CURSOR_LIMITS = 3;

int pgm_cursor_init(PGM_TASK* task);
void pgm_cursor_exit(PGM_TASK* task);

void pgm_cursor_clear(PGM_TASK* task);
int pgm_cursor_push(PGM_TASK* task, int32_t part, PGM_INFWORD* slot, PGM_SYMBOL* holder, PGM_INFCELL* listHead,
                    PGM_INFCELL* predecessor);
int pgm_cursor_step(PGM_TASK* task, int32_t direction, const PGM_CURSORLIMIT* limits = nullptr, int count = 0);
int pgm_cursor_next_obj(PGM_TASK* task, const PGM_CURSORLIMIT* limits = nullptr, int count = 0);
int pgm_cursor_prev_obj(PGM_TASK* task, const PGM_CURSORLIMIT* limits = nullptr, int count = 0);
int pgm_cursor_find(PGM_TASK* task, int backward, const char* name, const PGM_CURSORLIMIT* limits = nullptr,
                    int count = 0);
int pgm_cursor_to_module(PGM_TASK* task, const PGM_SYMREF* name);
int pgm_cursor_to_mark(PGM_TASK* task, int32_t mark);
int pgm_cursor_set_mark(PGM_TASK* task, int32_t mark);
// On the position of the last error the compiler or linker reported (the main object list).
int pgm_cursor_to_error(PGM_TASK* task);
// On the first or last object the current viewport's window shows.
int pgm_cursor_to_window(PGM_TASK* task, int first);
// On the object a line of the current viewport shows (line 1 at its top).
int pgm_cursor_to_line(PGM_TASK* task, int32_t line);
// On the object or part at a line and column (from 1) of the current viewport; a closing keyword places it on the
// object it closes.
int pgm_cursor_to_position(PGM_TASK* task, int32_t line, int32_t column);
// On the statement of stack frame n (1 holds the program pointer).
int pgm_cursor_to_pc(PGM_TASK* task, int32_t frame);
// On the previous program pointer of an execution level.
int pgm_cursor_to_prevpc(PGM_TASK* task, int32_t level);
// To a part of the current object; parts that select one element by name take the name (none: the first).
int pgm_cursor_to_part(PGM_TASK* task, int32_t part, const char* name);

// The program object of a level (none for a name or a closing keyword), and the text a name level compares: the
// declared or referenced name, for a type name the type's name.
PGM_INFNODE* pgm_cursor_object(PGM_TASK* task, const PGM_CURSORNODE* node);
const char* pgm_cursor_name(PGM_TASK* task, const PGM_CURSORNODE* node);

// The current node (none when the cursor is cleared), its object (none for a name), holder and part code.
const PGM_CURSORNODE* pgm_cursor_current(PGM_TASK* task);
int pgmpos_current(PGM_TASK* task, PGM_INFNODE** object, PGM_SYMBOL** holder, int32_t* part);
// One level of the cursor's path: the part code, the object (none for a name), the holder of a name, and for a list
// element the list's head and the element before it.
struct PGM_POSLEVEL {
    int32_t part;
    const PGM_INFNODE* object;
    const PGM_SYMBOL* holder;
    const PGM_INFCELL* listHead;
    const PGM_INFCELL* predecessor;
};

struct PGM_POSITER {
    const PGM_CURSORNODE* next;
    bool done;
};

// Where a position lies: its object, holder and part code, the routine that holds it (else the module or record
// type), and a code: 0 outside routines, 1 in a routine, 2 in its backward handler, 3 in its error handler.
struct PGM_POSITION {
    const PGM_INFNODE* object;
    const PGM_SYMBOL* holder;
    int32_t part;
    const PGM_INFNODE* owner;
    int32_t code;
};

using PGM_POSVISIT = void (*)(void* context, const PGM_POSLEVEL& level);

// The cursor's path from its outermost level inwards; 0 when no level is left.
int pgmpos_prev(PGM_TASK* task, PGM_POSITER* iterator, PGM_POSLEVEL* level);
// 1 with the cursor's position described, 0 when it is cleared.
int pgmpos_find(PGM_TASK* task, PGM_POSITION* position);
// The levels a stored path leads to (the main list, a numbered list, a mark), outermost first; the cursor stays.
// 0 also for an empty list; -1082 when the path no longer leads to objects.
int pgmpos_walk(PGM_TASK* task, PGM_POSVISIT visit, void* context);
int pgmpos_walk_set(PGM_TASK* task, int32_t list, PGM_POSVISIT visit, void* context);
int pgmpos_walk_obj(PGM_TASK* task, int32_t mark, PGM_POSVISIT visit, void* context);
// 1 with the position a numbered list (a program pointer) or the main list (the error position) holds, 0 when
// the list is empty, else a status.
int pgmpos_walk_pc(PGM_TASK* task, int32_t list, PGM_POSITION* position);
int pgmpos_walk_error(PGM_TASK* task, PGM_POSITION* position);

// The symbol of the innermost block (FOR block, routine, record type or module) on the cursor's path; none when
// the cursor is cleared.
PGM_SYMBOL* pgmpos_block(PGM_TASK* task);

// What a viewport looks for: the cursor's own position, a stack frame's program pointer, the previous program
// pointer of an execution level, the error position.
constexpr int32_t PGM_POSTARGET_OBJECT = 1;
constexpr int32_t PGM_POSTARGET_FRAME = 2;
constexpr int32_t PGM_POSTARGET_PREVPC = 3;
constexpr int32_t PGM_POSTARGET_ERROR = 4;

// The path of a target, outermost level first; the argument is the frame or the execution level. The cursor stays
// where it was. The failures of placing the cursor there (-1082 for a cleared cursor).
int pgmpos_target(PGM_TASK* task, int32_t target, int32_t argument, std::vector<PGM_POSLEVEL>* levels);

} // namespace vq7
