#pragma once

#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/regexpr.h"

#include <cstdint>

// Cursors that walk the symbols of a task: all symbols of a block (recursively on request), filtered by name,
// regular expression, class and the further conditions of the search specification. A cursor is invalidated by
// any entry or removal of a symbol in the task's system scopes, seen through the sum of their change counters.

namespace vq7 {

constexpr int32_t PGM_SYMVIEW_BLOCK = 1;
constexpr int32_t PGM_SYMVIEW_OBJECT = 2;
constexpr int32_t PGM_SYMVIEW_STACK = 3;

constexpr int PGM_SDA_REGEXPLEN = 52;
constexpr int PGM_SDA_VALUELEN = 100;
constexpr int PGM_SDA_PATTERNBYTES = 256;
constexpr int PGM_SDA_LEVELS = 64;

struct PGM_SYMSPEC {
    PGM_SYMREF symnam;
    char regexp[PGM_SDA_REGEXPLEN];
    int32_t symtyp;
    int32_t symcat;
    int32_t pdfcat;
    int32_t visi;
    PGM_SYMREF typmod;
    PGM_SYMREF dattyp;
    int32_t eqali;
    int32_t eqref;
    int32_t arrdim;
    int32_t key;
    int32_t parmod;
    int32_t vartyp;
    int32_t pertyp;
    int32_t breakp;
    int32_t vallen;
    int32_t valoff;
    uint8_t value[PGM_SDA_VALUELEN];
};

struct PGM_SDALEVEL {
    PGM_SYMBOL* block;
    PGM_SYMITER iterator;
    int32_t sharedDone; // a system scope's level goes on from "SYS#" into "SHR#" once
};

struct PGM_SYMCURSOR {
    int32_t valid;
    int32_t view;
    int32_t stackframe;
    int32_t source;
    PGM_SYMSPEC spec;
    PGM_SYMBOL* type;
    PGM_SYMBOL* pending;
    PGM_SYMBOL* anchor;
    PGM_SYMBOL* anchorModule;
    int32_t levelCount;
    PGM_SDALEVEL levels[PGM_SDA_LEVELS];
    int32_t regexpFlag;
    REGEXPR_PATTERN pattern;
    uint8_t patternBuffer[PGM_SDA_PATTERNBYTES];
    int32_t stamp;
    int32_t id;
};

struct PGM_SYMHANDLE {
    int32_t changes;
    PGM_SYMBOL* symbol;
    PGM_SYMBOL* block;
};

struct PGM_SYMNEXT {
    PGM_SYMPATH path;
    int32_t stackframe;
    PGM_SYMREF symbol;
    PGM_SYMHANDLE handle;
};

// Prepares a cursor that is not yet valid; with regexpFlag its pattern buffer can take a regular expression.
void pgmsda_cursor_prepare(PGM_SYMCURSOR* cursor, int32_t regexpFlag, int32_t id);
int32_t pgmsda_stamp(PGM_TASK* task);
// The block view; the object and stack views, which need the program position and the stack frames, give
// PGM_TELL_NOOBJ for now.
int pgmsda_set_cursor(PGM_TASK* task, PGM_SYMCURSOR* cursor, int32_t view, const PGM_SYMPATH* path,
                      int32_t stackframe, const PGM_SYMSPEC* spec);
int pgmsda_get_next(PGM_TASK* task, PGM_SYMCURSOR* cursor, int32_t recursive, PGM_SYMNEXT* out);

} // namespace vq7
