#pragma once

#include "SyntaxChecker/pgminf.h"
#include "SyntaxChecker/pgmtypchk.h"

#include <cstdint>

// The program objects that a pendant-style editor changes in place: the object kinds and child codes it sees, the
// data kinds of new objects, the ten cut buffers, and the set and get requests of the object interface with the
// edits behind them (expand, replace, modify, insert, cut, copy, paste) and their common tail.

namespace vq7 {

// Object kinds: the classes of the object model.
constexpr int32_t PGM_OBJ_NONE = 0;
constexpr int32_t PGM_OBJ_PHR = 1;
constexpr int32_t PGM_OBJ_END = 2;
constexpr int32_t PGM_OBJ_MOD = 3;
constexpr int32_t PGM_OBJ_CONDDN = 4;
constexpr int32_t PGM_OBJ_VARDDN = 5;
constexpr int32_t PGM_OBJ_PERDDN = 6;
constexpr int32_t PGM_OBJ_FUNRDN = 7;
constexpr int32_t PGM_OBJ_PRCRDN = 8;
constexpr int32_t PGM_OBJ_TRPRDN = 9;
constexpr int32_t PGM_OBJ_REQPAR = 10;
constexpr int32_t PGM_OBJ_OPTPAR = 11;
constexpr int32_t PGM_OBJ_ALTPAR = 12;
constexpr int32_t PGM_OBJ_LABSMT = 13;
constexpr int32_t PGM_OBJ_RETSMT = 14;
constexpr int32_t PGM_OBJ_RSESMT = 15;
constexpr int32_t PGM_OBJ_RTYSMT = 16;
constexpr int32_t PGM_OBJ_TNXSMT = 17;
constexpr int32_t PGM_OBJ_CNTSMT = 18;
constexpr int32_t PGM_OBJ_EXTSMT = 19;
constexpr int32_t PGM_OBJ_GTOSMT = 20;
constexpr int32_t PGM_OBJ_ASSSMT = 21;
constexpr int32_t PGM_OBJ_ITESMT = 22;
constexpr int32_t PGM_OBJ_CIFSMT = 23;
constexpr int32_t PGM_OBJ_WHLSMT = 24;
constexpr int32_t PGM_OBJ_FORSMT = 25;
constexpr int32_t PGM_OBJ_TSTSMT = 26;
constexpr int32_t PGM_OBJ_PRCSMT = 27;
constexpr int32_t PGM_OBJ_EITSMP = 28;
constexpr int32_t PGM_OBJ_CSESMP = 29;
constexpr int32_t PGM_OBJ_REQARG = 30;
constexpr int32_t PGM_OBJ_OPTARG = 31;
constexpr int32_t PGM_OBJ_CEXP = 32;
constexpr int32_t PGM_OBJ_EXP = 33;
constexpr int32_t PGM_OBJ_LEXP = 34;
constexpr int32_t PGM_OBJ_VRF = 35;
constexpr int32_t PGM_OBJ_NAM = 36;
constexpr int32_t PGM_OBJ_REF = 37;
constexpr int32_t PGM_OBJ_VALTYP = 38;
constexpr int32_t PGM_OBJ_DATTYP = 39;
constexpr int32_t PGM_OBJ_DIM = 40;
constexpr int32_t PGM_OBJ_COM = 41;
constexpr int32_t PGM_OBJ_PRESMT = 42;
constexpr int32_t PGM_OBJ_ALITDN = 43;
constexpr int32_t PGM_OBJ_RECTDN = 44;
constexpr int32_t PGM_OBJ_RCP = 45;

// Child codes: the part of a parent in which a child stands.
constexpr int32_t PGM_CHD_NONE = 0;
constexpr int32_t PGM_CHD_END = 1;
constexpr int32_t PGM_CHD_SYS = 2;
constexpr int32_t PGM_CHD_NSI = 3;
constexpr int32_t PGM_CHD_VO = 4;
constexpr int32_t PGM_CHD_RO = 5;
constexpr int32_t PGM_CHD_NAM = 6;
constexpr int32_t PGM_CHD_DDNS = 7;
constexpr int32_t PGM_CHD_RDNS = 8;
constexpr int32_t PGM_CHD_LOCAL = 9;
constexpr int32_t PGM_CHD_TYP = 10;
constexpr int32_t PGM_CHD_DEXPS = 11;
constexpr int32_t PGM_CHD_EXP = 12;
constexpr int32_t PGM_CHD_PDNS = 13;
constexpr int32_t PGM_CHD_SMTS = 14;
constexpr int32_t PGM_CHD_BSMTS = 15;
constexpr int32_t PGM_CHD_ESMTS = 16;
constexpr int32_t PGM_CHD_VAR = 17;
constexpr int32_t PGM_CHD_PERS = 18;
constexpr int32_t PGM_CHD_INOUT = 19;
// The dimension part of a parameter (the checker's PGM_CHD_DIM names the dimension expressions of a declaration).
constexpr int32_t PGM_CHD_PARDIM = 20;
// PGM_CHD_REF (21) comes with the checker's error part codes.
constexpr int32_t PGM_CHD_VRF = 22;
constexpr int32_t PGM_CHD_TSMTS = 23;
constexpr int32_t PGM_CHD_SMT = 24;
constexpr int32_t PGM_CHD_EITS = 25;
constexpr int32_t PGM_CHD_FEXP = 26;
constexpr int32_t PGM_CHD_TEXP = 27;
constexpr int32_t PGM_CHD_SEXP = 28;
constexpr int32_t PGM_CHD_CSES = 29;
constexpr int32_t PGM_CHD_EXPS = 30;
constexpr int32_t PGM_CHD_ARGS = 31;
constexpr int32_t PGM_CHD_TDNS = 32;
constexpr int32_t PGM_CHD_RCPS = 33;

// Placeholder kinds.
constexpr int32_t PGM_PHR_DDN = 1;
constexpr int32_t PGM_PHR_RDN = 2;
constexpr int32_t PGM_PHR_PAR = 3;
constexpr int32_t PGM_PHR_ALT = 4;
constexpr int32_t PGM_PHR_SMT = 5;
constexpr int32_t PGM_PHR_SSMT = 6;
constexpr int32_t PGM_PHR_EIT = 7;
constexpr int32_t PGM_PHR_CSE = 8;
constexpr int32_t PGM_PHR_ARG = 9;
constexpr int32_t PGM_PHR_CEXP = 10;
constexpr int32_t PGM_PHR_LEXP = 12;
constexpr int32_t PGM_PHR_VRF = 13;
constexpr int32_t PGM_PHR_NAM = 14;
constexpr int32_t PGM_PHR_REF = 15;
constexpr int32_t PGM_PHR_VALTYP = 16;
constexpr int32_t PGM_PHR_DATTYP = 17;
constexpr int32_t PGM_PHR_DIM = 18;
constexpr int32_t PGM_PHR_RCP = 19;
constexpr int32_t PGM_PHR_TDN = 20;

// How the content of a new object is given.
constexpr int32_t PGM_OBJDATA_NONE = 1;
constexpr int32_t PGM_OBJDATA_ID = 2;
constexpr int32_t PGM_OBJDATA_STR = 4;
constexpr int32_t PGM_OBJDATA_ADR = 8;
constexpr int32_t PGM_OBJDATA_NUM = 16;
constexpr int32_t PGM_OBJDATA_SYM = 32;

// Set requests.
constexpr int32_t PGM_OBJSET_POS = 1;
constexpr int32_t PGM_OBJSET_MARK = 2;
constexpr int32_t PGM_OBJSET_EXPAND = 3;
constexpr int32_t PGM_OBJSET_REPLACE = 4;
constexpr int32_t PGM_OBJSET_EXPAND_TEXT = 5;
constexpr int32_t PGM_OBJSET_REPLACE_TEXT = 6;
constexpr int32_t PGM_OBJSET_MODIFY = 7;
constexpr int32_t PGM_OBJSET_INSERT = 8;
constexpr int32_t PGM_OBJSET_CUT = 9;
constexpr int32_t PGM_OBJSET_PASTE = 10;
constexpr int32_t PGM_OBJSET_CLEARBUF = 11;
constexpr int32_t PGM_OBJSET_EXP = 12;

// Expression parts.
constexpr int32_t PGM_EXPPART_ENTIRE = 1;
constexpr int32_t PGM_EXPPART_COLUMN = 2;
constexpr int32_t PGM_EXPPART_STEPIN = 3;
constexpr int32_t PGM_EXPPART_STEPOUT = 4;
constexpr int32_t PGM_EXPPART_STEPPREV = 5;
constexpr int32_t PGM_EXPPART_STEPNEXT = 6;

// Operand kinds of an expression part.
// Expression types that a data request reports for an expression or its selected part.
constexpr int32_t PGM_EXPTYPE_LIT = 1;
constexpr int32_t PGM_EXPTYPE_LITAGG = 2;
constexpr int32_t PGM_EXPTYPE_AGG = 3;
constexpr int32_t PGM_EXPTYPE_ENT = 4;
constexpr int32_t PGM_EXPTYPE_CPT = 5;
constexpr int32_t PGM_EXPTYPE_ELT = 6;
constexpr int32_t PGM_EXPTYPE_FNC = 7;
constexpr int32_t PGM_EXPTYPE_EXP = 8;

constexpr int32_t PGM_EXPOP_BOP = 1;
constexpr int32_t PGM_EXPOP_UOP = 2;
constexpr int32_t PGM_EXPOP_LIT = 3;
constexpr int32_t PGM_EXPOP_AGG = 4;
constexpr int32_t PGM_EXPOP_ENT = 5;
constexpr int32_t PGM_EXPOP_ELT = 6;
constexpr int32_t PGM_EXPOP_CPT = 7;
constexpr int32_t PGM_EXPOP_FNC = 8;
constexpr int32_t PGM_EXPOP_PAR = 9;
constexpr int32_t PGM_EXPOP_RQA = 10;
constexpr int32_t PGM_EXPOP_OPA = 11;
constexpr int32_t PGM_EXPOP_OP = 12;
constexpr int32_t PGM_EXPOP_REF = 13;

// Destinations of the position request.
constexpr int32_t PGM_OBJDEST_NONE = 1;
constexpr int32_t PGM_OBJDEST_TOPWIN = 2;
constexpr int32_t PGM_OBJDEST_BOTWIN = 3;
constexpr int32_t PGM_OBJDEST_VPPOS = 4;
constexpr int32_t PGM_OBJDEST_VPLIN = 5;
constexpr int32_t PGM_OBJDEST_STACK = 6;
constexpr int32_t PGM_OBJDEST_PREVPC = 7;
constexpr int32_t PGM_OBJDEST_ERROR = 8;
constexpr int32_t PGM_OBJDEST_MARK = 9;
constexpr int32_t PGM_OBJDEST_STEPIN = 10;
constexpr int32_t PGM_OBJDEST_STEPOUT = 11;
constexpr int32_t PGM_OBJDEST_STEPPREV = 12;
constexpr int32_t PGM_OBJDEST_STEPNEXT = 13;
constexpr int32_t PGM_OBJDEST_CHILD = 14;
constexpr int32_t PGM_OBJDEST_MOD = 15;
constexpr int32_t PGM_OBJDEST_NAMEPREV = 16;
constexpr int32_t PGM_OBJDEST_NAMENEXT = 17;

// Get requests.
constexpr int32_t PGM_OBJGET_POS = 1;
constexpr int32_t PGM_OBJGET_DATA = 2;
constexpr int32_t PGM_OBJGET_RTN = 3;
constexpr int32_t PGM_OBJGET_EXP = 4;
constexpr int32_t PGM_OBJGET_CUTBUF = 5;
constexpr int32_t PGM_OBJGET_STATE = 6;

constexpr int PGM_OBJ_TEXTLEN = 255;

// A set request: the code, then the fields its code reads.
struct PGM_OBJSETREQ {
    int32_t code;
    int32_t destination; // position: PGM_OBJDEST_...
    int32_t mark;        // position by mark, mark
    int32_t child;       // position on a child, modify
    PGM_SYMREF childName;
    PGM_SYMREF module;   // position on a module
    int32_t objectKind;  // expand, replace
    int32_t dataKind;
    char text[PGM_OBJ_TEXTLEN + 1]; // identifier or program text held in the request
    const char* address;            // program text given by its address
    int16_t number;
    PGM_SYMREF symbol;
    int32_t overlay; // replace: the strict flag of the link that follows in an executing task
    int32_t flag;    // modify: on; insert: before; cut: initialise
    int32_t copy;    // cut
    int32_t buffer;  // cut, paste, clear
    int32_t expressionPart; // expression part: PGM_EXPPART_...
    int32_t column;
    int32_t startColumn;
    int32_t endColumn;
    int32_t operand; // PGM_EXPOP_...
    int32_t frame;   // position on the program pointer of a stack frame
};

// A get request: the code, what it asks, and the fields it fills.
struct PGM_OBJGETREQ {
    int32_t code;
    int32_t buffer;      // cut buffer
    int32_t objectKind;  // cut buffer: objects and placeholder kind to try
    int32_t placeholder;
    int32_t pastePlaceholder;
    int32_t outKind;        // position, data: the object kind; cut buffer: append ok; state: statement active
    int32_t outPlaceholder; // position, data: the placeholder kind; cut buffer: paste ok; state: level active
    int32_t outChild;       // position: the part the object stands in; cut buffer: the number of objects
    int32_t element;        // data: element n of m of a list
    int32_t elements;
    PGM_SYMREF moduleName;  // position: the module; routine: the routine
    char text[PGM_OBJ_TEXTLEN + 1]; // expression; data: the expression or its selected part
    int32_t expressionType;         // data: PGM_EXPTYPE_... of the expression or its selected part, 0 for none
    int32_t partSelected;           // data: whether the selected part of the expression is reported
};

// The placeholder kind a new object of the kind may come from with the data kinds (0 when it may not).
int32_t pgmobj_data_kinds(PGM_TASK* task, int32_t placeholderKind, int32_t objectKind);
// Whether the part of the object kind is optional, and whether a new skeleton holds it.
bool pgmobj_part_optional(int32_t objectKind, int32_t child);
bool pgmobj_part_default(int32_t objectKind, int32_t child);

int pgmobj_set(PGM_TASK* task, PGM_OBJSETREQ* request);
int pgmobj_get(PGM_TASK* task, PGM_OBJGETREQ* request);
// The common tail of a successful edit.
int pgmobj_edit_done(PGM_TASK* task, int refresh, int strict);
int pgmobj_pricutbuf(PGM_TASK* task, FILE* file);

} // namespace vq7
