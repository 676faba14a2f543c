#pragma once

#include "SyntaxChecker/pgmtt.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmttline.h"

#include <cstdint>

// The three viewports of a task: windows of a fixed number of lines onto a module, one of its lists, a routine or a
// part of a routine, with the columns where every object of a shown line stands. The block also holds the
// formatter's state and the position table of the last expression formatted.

namespace vq7 {

constexpr int PGMVPT_VIEWPORTS = 3;
constexpr int32_t PGMVPT_MAX_LINES = 50;
constexpr int32_t PGMVPT_FIRST_SIZE = 9;
constexpr int32_t PGMVPT_LINE_BYTES = 1000;
constexpr int32_t PGMVPT_OBJECTS_PER_LINE = 20;
constexpr int32_t PGMVPT_PARTS_PER_LINE = 10;

// Window kinds.
constexpr int32_t PGM_WINDOW_NONE = 1;
constexpr int32_t PGM_WINDOW_CUTBUF = 2;
constexpr int32_t PGM_WINDOW_MOD = 3;
constexpr int32_t PGM_WINDOW_MTD = 4;
constexpr int32_t PGM_WINDOW_MDD = 5;
constexpr int32_t PGM_WINDOW_RTN = 6;
constexpr int32_t PGM_WINDOW_RDD = 7;
constexpr int32_t PGM_WINDOW_BODY = 8;
constexpr int32_t PGM_WINDOW_SMTS = 9;
constexpr int32_t PGM_WINDOW_BSMTS = 10;
constexpr int32_t PGM_WINDOW_ESMTS = 11;

// Window position destinations.
constexpr int32_t PGM_VPDEST_TOPWIN = 1;
constexpr int32_t PGM_VPDEST_BOTWIN = 2;
constexpr int32_t PGM_VPDEST_DELTA = 3;
constexpr int32_t PGM_VPDEST_OBJECT = 4;
constexpr int32_t PGM_VPDEST_STACK = 5;
constexpr int32_t PGM_VPDEST_PREVPC = 6;
constexpr int32_t PGM_VPDEST_ERROR = 7;

// Functions of the set and get requests.
constexpr int32_t PGM_VPSET_VIEWPORT = 1;
constexpr int32_t PGM_VPSET_WINDOW = 2;
constexpr int32_t PGM_VPSET_WINPOS = 3;
constexpr int32_t PGM_VPSET_SIZE = 4;
constexpr int32_t PGM_VPSET_UPDATE = 5;
constexpr int32_t PGM_VPSET_COLLAPSE = 6;
constexpr int32_t PGM_VPGET_VIEWPORT = 1;
constexpr int32_t PGM_VPGET_WINDOW = 2;
constexpr int32_t PGM_VPGET_WINPOS = 3;
constexpr int32_t PGM_VPGET_SIZE = 4;
constexpr int32_t PGM_VPGET_DATA = 5;
constexpr int32_t PGM_VPGET_OBJECT = 6;
constexpr int32_t PGM_VPGET_STACK = 7;
constexpr int32_t PGM_VPGET_PREVPC = 8;
constexpr int32_t PGM_VPGET_ERROR = 9;

// Line texts of a get request hold at most this many bytes.
constexpr int32_t PGM_VPGET_TEXTBYTES = 80;

struct PGM_VPSETREQ {
    int32_t function;
    int32_t vp;
    int32_t typ; // window kind, or destination of a window position
    int32_t cutbuf;
    PGM_SYMREF module;
    PGM_SYMREF routine;
    int32_t delta;
    int32_t stackframe;
    int32_t exlev;
    int32_t lines;
    int32_t collapse;
};

struct PGM_VPGETREQ {
    int32_t function;
    int32_t vline;
    int32_t vcolumn;
    int32_t linlen;
    int32_t stackframe;
    int32_t exlev;
    // Results.
    int32_t number; // viewport, top line or size
    int32_t kind;
    int32_t cutbuf;
    PGM_SYMREF module;
    PGM_SYMREF routine;
    int32_t lines; // lines of the window's whole contents
    char text[PGM_VPGET_TEXTBYTES];
    // Where an object, a program pointer or the error stands: window line 0 above the window, one past the lines
    // rendered below it; column 0 with such a line.
    int32_t startLine;
    int32_t startColumn;
    int32_t endLine;
    int32_t endColumn;
};

// A window line: its length with the NUL (0 when not shown) and its text in the line buffer.
struct PGM_VPLINE {
    int32_t length;
    char* text;
};

struct PGM_VIEWPORT {
    int32_t kind;
    int32_t cutbuf;
    const PGM_INFNODE* module;
    const PGM_INFNODE* routine;
    int32_t collapse;
    int32_t top; // the top line's number within the contents, from 0; -1 when the window has none
    PGM_LINEKIND topKind; // what the top line showed when the window was last rendered
    const PGM_INFNODE* topObject;
    int32_t size;
    char* buffer;
    int32_t rendered;
    int32_t slots;
    PGM_VPLINE* lines;
    PGM_TEXTPOS positions;
};

struct PGM_VPBLOCK {
    int32_t current;
    PGM_VIEWPORT viewport[PGMVPT_VIEWPORTS];
    PGM_TEXTPOS expressions;
    const void* previousPc;
    PGM_TEXTSTATE text;
};

int pgmvpt_init(PGM_TASK* task);
void pgmvpt_free(PGM_TASK* task);

// Operations on viewport 1..3 (0 the current one).
int pgmvpt_select(PGM_TASK* task, int32_t viewport);
// Opens a window of a kind on a module node and, for kinds 6 to 11, a routine node; kind 1 closes it.
int pgmvpt_set_window(PGM_TASK* task, int32_t kind, const PGM_INFNODE* module, const PGM_INFNODE* routine);
// The cut-buffer window is not provided: a buffer number outside 1 to 10 is refused, any other is an internal error.
int pgmvpt_set_cutbuf(PGM_TASK* task, int32_t cutbuf);
int pgmvpt_set_size(PGM_TASK* task, int32_t lines);
// Moves the top by a destination: the top or bottom of the contents, a delta of lines, or the line of the current
// object, a stack frame's program pointer, the previous program pointer of an execution level, the error.
int pgmvpt_set_position(PGM_TASK* task, int32_t destination, int32_t delta, int32_t frameOrLevel = 0);
int pgmvpt_set_collapse(PGM_TASK* task, int32_t collapse);
int pgmvpt_render(PGM_TASK* task);
// After a program change: every window's top goes back to the line that shows what it showed (else stays at its
// number within the contents, or the last line), the window is filled and rendered; the last negative result.
int pgmvpt_update_all(PGM_TASK* task);
// The set and get requests on the current viewport, as pgm_vp_set and pgm_vp_get hand them on.
int pgmvpt_set(PGM_TASK* task, const PGM_VPSETREQ* request);
int pgmvpt_get(PGM_TASK* task, PGM_VPGETREQ* request);
// The text of a window line from a column: at most capacity - 1 characters and a NUL.
int pgmvpt_line_text(PGM_TASK* task, int32_t line, int32_t column, char* text, int32_t capacity);
// The number from 1 of the top line within the contents.
int pgmvpt_top_line(PGM_TASK* task);
// The first thing a line of the current viewport shows (line 1 at its top): an object, or a part given by its object
// and part code when the part begins before any object on the line.
int pgmvpt_line_object(PGM_TASK* task, int32_t line, const void** object, const void** partObject,
                       int32_t* partCode);
PGM_VIEWPORT* pgmvpt_current(PGM_TASK* task);
// What lies at a line and column of the current viewport: an object, or a part given by its object and part code.
int pgmvpt_object_at(PGM_TASK* task, int32_t line, int32_t column, const void** object, const void** partObject,
                     int32_t* partCode);
// Close every window on a module (kinds 3 to 11), or on a routine (kinds 6 to 11), before it is freed; or on a
// routine's BACKWARD part (kind 10) or ERROR part (kind 11) before the part is taken away.
void pgmvpt_drop_object(PGM_TASK* task, const PGM_INFNODE* module);
void pgmvpt_close_object(PGM_TASK* task, const PGM_INFNODE* routine);
void pgmvpt_close_window10(PGM_TASK* task, const PGM_INFNODE* routine);
void pgmvpt_close_window11(PGM_TASK* task, const PGM_INFNODE* routine);

} // namespace vq7
