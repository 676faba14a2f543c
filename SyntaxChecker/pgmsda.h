#pragma once

#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/pgmerr.h"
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
    PGM_SYMCURSOR* next; // the task's user cursors form one chain
};

// A user cursor as its owner names it; a request is refused unless the task still has that cursor with that id.
struct PGM_SYMCURSORHANDLE {
    PGM_SYMCURSOR* cursor;
    int32_t id;
};

// The task cursor block: the system cursor, the id counter and the user cursors handed out.
struct PGM_SDABLOCK {
    PGM_SYMCURSOR* systemCursor;
    int32_t nextId;
    PGM_SYMCURSOR* userCursors;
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

// Set request codes.
constexpr int32_t PGM_SYMSET_CURSOR = 1;
constexpr int32_t PGM_SYMSET_VALUE = 2;
constexpr int32_t PGM_SYMSET_CHANGED = 3;
constexpr int32_t PGM_SYMSET_FILE = 4;
constexpr int32_t PGM_SYMSET_USR_CURSOR = 5;
constexpr int32_t PGM_SYMSET_USR_CURSOR_FREE = 6;
constexpr int32_t PGM_SYMSET_CURSOR_VALUE = 7;
constexpr int32_t PGM_SYMSET_USR_CURSOR_VALUE = 8;
constexpr int32_t PGM_SYMSET_VALUE_BY_HANDLE = 9;

// Get request codes.
constexpr int32_t PGM_SYMGET_NEXT = 1;
constexpr int32_t PGM_SYMGET_DATA = 2;
constexpr int32_t PGM_SYMGET_PAR = 3;
constexpr int32_t PGM_SYMGET_RCP = 4;
constexpr int32_t PGM_SYMGET_NAME = 5;
constexpr int32_t PGM_SYMGET_BLOCK = 6;
constexpr int32_t PGM_SYMGET_ARG = 7;
constexpr int32_t PGM_SYMGET_VALUE = 8;
constexpr int32_t PGM_SYMGET_VALSTR = 9;
constexpr int32_t PGM_SYMGET_STRVAL = 10;
constexpr int32_t PGM_SYMGET_USR_NEXT = 11;
constexpr int32_t PGM_SYMGET_EXCL_USR_CURSOR = 12;
constexpr int32_t PGM_SYMGET_DATA_BY_HANDLE = 13;
constexpr int32_t PGM_SYMGET_REF_BY_HANDLE = 14;
constexpr int32_t PGM_SYMGET_VALUE_BY_HANDLE = 15;
constexpr int32_t PGM_SYMGET_BLOCK_BY_HANDLE = 16;

struct PGM_SYMCURSORSET {
    int32_t view;
    PGM_SYMPATH path;
    int32_t source;
    int32_t stackframe;
    PGM_SYMSPEC spec;
};

struct PGM_SYMUSRCURSORSET {
    PGM_SYMCURSORHANDLE handle;
    PGM_SYMCURSORSET set;
};

struct PGM_SYMNEXTGET {
    int32_t recursive;
    PGM_SYMNEXT out;
};

struct PGM_SYMUSRNEXTGET {
    PGM_SYMCURSORHANDLE handle;
    int32_t recursive;
    PGM_SYMNEXT out;
};

struct PGM_SYMEXCLGET {
    int32_t regexpUse;
    PGM_SYMCURSORHANDLE handle; // out
};

// A named symbol's value bytes (get 8, set 2).
struct PGM_SYMVALUEREQ {
    int32_t heap;
    PGM_SYMPATH path;
    int32_t stackframe;
    PGM_SYMREF symnam;
    int32_t offset;
    int32_t vallen;
    uint8_t value[PGM_SDA_VALUELEN];
    int32_t moved; // out
};

// A value's bytes through a handle (get 15, set 9).
struct PGM_SYMHANDLEVALUEREQ {
    int32_t stackframe;
    PGM_SYMHANDLE handle;
    int32_t offset;
    int32_t vallen;
    uint8_t value[PGM_SDA_VALUELEN];
    int32_t moved; // out
};

struct PGM_SYMHANDLEREFGET {
    PGM_SYMHANDLE handle;
    PGM_SYMREF symbol; // out
};

struct PGM_SYMHANDLEBLOCKGET {
    PGM_SYMHANDLE handle;
    PGM_SYMPATH path; // out
};

constexpr int PGM_SDA_TEXTLEN = 200;

// A value as text (get 9): the value and the text stand in the record unless addresses are given.
struct PGM_SYMVALSTRGET {
    const void* valueAddress;
    int32_t valueSize;
    uint8_t value[PGM_SDA_VALUELEN];
    PGM_SYMREF typmod;
    PGM_SYMREF dattyp;
    int16_t ndim;
    int32_t dim[3];
    char* textAddress;
    int32_t textCapacity;
    char text[PGM_SDA_TEXTLEN];
};

// A value from its program text (get 10): the text's expression evaluated for the type, in stored form. A
// language error fills the error record when one is given.
struct PGM_SYMSTRVALGET {
    const char* textAddress;
    char text[PGM_SDA_TEXTLEN];
    PGM_SYMREF typmod;
    PGM_SYMREF dattyp;
    int16_t ndim;
    int32_t dim[3];
    void* valueAddress;
    int32_t valueCapacity;
    uint8_t value[PGM_SDA_VALUELEN];
    PGM_ERROR* error;
};

// The meaning of a data reference text (get 5): its named symbol, final type and byte offset.
struct PGM_SYMNAMEGET {
    int32_t heap;
    PGM_SYMPATH path;
    int32_t stackframe;
    char dataref[PGM_SDA_TEXTLEN];
    int16_t number;
    // Out.
    PGM_SYMREF symbol;
    PGM_SYMREF origin;
    PGM_SYMREF dattyp;
    int16_t ndim;
    PGM_SYMREF semivalOrigin;
    PGM_SYMREF semivalType;
    int32_t offset;
    int32_t storedOffset;
};

// A type as a data record names it: the module in which its name resolves (empty: a system scope), and the name.
struct PGM_SYMTYPENAME {
    PGM_SYMREF origin;
    PGM_SYMREF name;
};

constexpr int PGM_SDA_CFGLNKLEN = 17;

struct PGM_SYMREC_ATOMIC {
    int32_t size;
    int32_t valtyp;
    PGM_SYMTYPENAME base; // of a semi-value type only
    int32_t builtin;
    int32_t typeCode;
    int32_t key;
    char cfglnk[PGM_SDA_CFGLNKLEN];
};

struct PGM_SYMREC_RECORD {
    int32_t local;
    int32_t size;
    int32_t valtyp;
    int16_t nrofcomp;
    int32_t builtin;
    int32_t typeCode;
    int32_t key;
    char cfglnk[PGM_SDA_CFGLNKLEN];
};

struct PGM_SYMREC_ALIAS {
    int32_t linked;
    int32_t local;
    PGM_SYMTYPENAME dattyp;
    int32_t builtin;
    int32_t typeCode;
    int32_t key;
    char cfglnk[PGM_SDA_CFGLNKLEN];
};

struct PGM_SYMREC_COMPONENT {
    int32_t linked;
    PGM_SYMTYPENAME dattyp;
    int16_t comnum;
    int32_t offset;
    char cfglnk[PGM_SDA_CFGLNKLEN];
};

// Constants, variables and persistents.
struct PGM_SYMREC_DATA {
    int32_t linked;
    int32_t local;
    PGM_SYMTYPENAME dattyp;
    int16_t ndim;
    int32_t dim[3];
    int32_t perid;    // persistents
    int32_t readonly; // variables and persistents
    int32_t builtin;
    int32_t heap;
};

struct PGM_SYMREC_PARAM {
    int32_t linked;
    PGM_SYMTYPENAME dattyp;
    int32_t req;
    int32_t mode;
    int16_t ndim;
    int16_t parnum;
    int16_t altnum;
    char cfglnk[PGM_SDA_CFGLNKLEN];
    int32_t heap;
};

// Functions (with their result type), procedures and traps.
struct PGM_SYMREC_ROUTINE {
    int32_t linked;
    int32_t local;
    PGM_SYMTYPENAME dattyp;
    int16_t npar;
    int32_t breakpoint;
    int32_t key;
    char cfglnk[PGM_SDA_CFGLNKLEN];
    int32_t builtin;
};

struct PGM_SYMREC_MODULE {
    int32_t attribute[6];
    char file[PGM_SYM_FILELEN + 1];
    int64_t fileTime;
    int32_t changed;
    char overlay[PGM_SYM_FILELEN + 1];
};

struct PGM_SYMREC_TASK {
    char file[PGM_SYM_FILELEN + 1];
    int64_t fileTime;
    int32_t sdbid;
};

// What a data request tells of one symbol: its class bit, whether it is named, and the fields of its class.
struct PGM_SYMDATAREC {
    int32_t symtyp;
    int32_t named;
    union {
        PGM_SYMREC_ATOMIC atomic;
        PGM_SYMREC_RECORD record;
        PGM_SYMREC_ALIAS alias;
        PGM_SYMREC_COMPONENT component;
        PGM_SYMREC_DATA data;
        PGM_SYMREC_PARAM param;
        PGM_SYMREC_ROUTINE routine;
        PGM_SYMREC_MODULE module;
        PGM_SYMREC_TASK task;
    };
};

// The data record of a named symbol (get 2).
struct PGM_SYMDATAGET {
    int32_t heap;
    PGM_SYMPATH path;
    int32_t stackframe;
    PGM_SYMREF symnam;
    PGM_SYMDATAREC data; // out
};

struct PGM_SYMHANDLEDATAGET {
    PGM_SYMHANDLE handle;
    PGM_SYMDATAREC data; // out
};

// A routine's parameter by number and alternative (get 3).
struct PGM_SYMPARGET {
    PGM_SYMREF modnam;
    PGM_SYMREF rtnnam;
    int16_t parnum;
    int16_t altnum;
    // Out.
    PGM_SYMREF parameter;
    PGM_SYMREF origin;
    PGM_SYMREF dattyp;
    int16_t ndim;
    int32_t required;
    int32_t mode;
};

// A record's component by number (get 4).
struct PGM_SYMRCPGET {
    PGM_SYMREF modnam;
    PGM_SYMREF recnam;
    int16_t comnum;
    // Out.
    PGM_SYMREF component;
    PGM_SYMREF origin;
    PGM_SYMREF dattyp;
    int32_t offset;
};

// A module's changed flag (set 3).
struct PGM_SYMCHANGEDSET {
    PGM_SYMREF modnam;
    int32_t value;
};

// The file of a module, or of the task when no module is named (set 4).
struct PGM_SYMFILESET {
    PGM_SYMREF modnam;
    char file[PGM_SYM_FILELEN + 1];
};

// The block of a stack-frame symbol (get 6).
struct PGM_SYMBLOCKGET {
    int32_t stackframe;
    PGM_SYMREF symnam;
    PGM_SYMPATH path; // out
};

// The shape of a parameter's argument in a stack frame (get 7).
struct PGM_SYMARGGET {
    int32_t stackframe;
    PGM_SYMREF symnam;
    // Out.
    int32_t persistent;
    int32_t dim[3];
};

struct PGM_SYMSETREQ {
    int32_t code;
    union {
        PGM_SYMCURSORSET cursor;       // codes 1 and 7
        PGM_SYMUSRCURSORSET usrCursor; // codes 5 and 8
        PGM_SYMCURSORHANDLE usrFree;   // code 6
        PGM_SYMVALUEREQ value;         // code 2
        PGM_SYMCHANGEDSET changed;     // code 3
        PGM_SYMFILESET file;           // code 4
        PGM_SYMHANDLEVALUEREQ handleValue; // code 9
    };
};

struct PGM_SYMGETREQ {
    int32_t code;
    union {
        PGM_SYMNEXTGET next;          // code 1
        PGM_SYMDATAGET data;          // code 2
        PGM_SYMPARGET par;            // code 3
        PGM_SYMRCPGET rcp;            // code 4
        PGM_SYMNAMEGET name;          // code 5
        PGM_SYMBLOCKGET block;        // code 6
        PGM_SYMARGGET arg;            // code 7
        PGM_SYMVALUEREQ value;        // code 8
        PGM_SYMVALSTRGET valstr;      // code 9
        PGM_SYMSTRVALGET strval;      // code 10
        PGM_SYMUSRNEXTGET usrNext;    // code 11
        PGM_SYMEXCLGET excl;          // code 12
        PGM_SYMHANDLEDATAGET handleData;   // code 13
        PGM_SYMHANDLEREFGET handleRef;     // code 14
        PGM_SYMHANDLEVALUEREQ handleValue; // code 15
        PGM_SYMHANDLEBLOCKGET handleBlock; // code 16
    };
};

// Prepares a cursor that is not yet valid; with regexpFlag its pattern buffer can take a regular expression.
void pgmsda_cursor_prepare(PGM_SYMCURSOR* cursor, int32_t regexpFlag, int32_t id);
int32_t pgmsda_stamp(PGM_TASK* task);
// The block view over the block of the path, and the object view over the blocks that enclose the object cursor's
// position (source: the PGM_BLOCK_ bits of the blocks whose symbols count), and the stack view over the routine
// and FOR blocks of the stack frame's statement.
int pgmsda_set_cursor(PGM_TASK* task, PGM_SYMCURSOR* cursor, int32_t view, const PGM_SYMPATH* path, int32_t source,
                      int32_t stackframe, const PGM_SYMSPEC* spec);
int pgmsda_get_next(PGM_TASK* task, PGM_SYMCURSOR* cursor, int32_t recursive, PGM_SYMNEXT* out);

// Where a symbol's static value stands and its size; a persistent's value is its 12-byte data base reference
// {data base id, perid, 0}, held here.
struct PGM_SDAVALUE {
    uint8_t* address;
    int32_t size;
    int32_t reference[3];
};

// The type named by a module (empty: the system scope) and a name.
int pgmsda_find_type(PGM_TASK* task, const PGM_SYMREF* typmod, const PGM_SYMREF* dattyp, PGM_SYMBOL** type);

// A handle taken before the task's symbols last changed, or without its symbol and block; the status has no name.
constexpr int PGM_SDA_INVALID_HANDLE = -1212;

// Whether a symbol found in a block may be reached from there: never array levels, nor modules of system scopes;
// in a routine of a system scope or of a hiding module only parameters; in a hiding module no local symbol.
bool pgmsda_accessible(PGM_TASK* task, PGM_SYMBOL* symbol, PGM_SYMBOL* block);

// The static value of a constant, variable or persistent to read (set 0) or write (set 1); 0 or a status.
int pgmsda_static_value(PGM_TASK* task, PGM_SYMBOL* symbol, int set, PGM_SDAVALUE* value);

// The task cursor block with its system cursor, made at configuration and freed with every user cursor.
int pgmsda_cursor_init(PGM_TASK* task);
void pgmsda_cursor_exit(PGM_TASK* task);
int32_t pgmsda_cursor_view(PGM_TASK* task);
int32_t pgmsda_usr_cursor_view(PGM_TASK* task, const PGM_SYMCURSORHANDLE* handle);

// The data requests: value bytes by name or handle, the reference and block of a handle, a value as text.
int pgmsda_value_request(PGM_TASK* task, PGM_SYMVALUEREQ* request, int set);
int pgmsda_handle_value(PGM_TASK* task, PGM_SYMHANDLEVALUEREQ* request, int set);
int pgmsda_handle_ref(PGM_TASK* task, PGM_SYMHANDLEREFGET* request);
int pgmsda_handle_block(PGM_TASK* task, PGM_SYMHANDLEBLOCKGET* request);
int pgmsda_valstr(PGM_TASK* task, PGM_SYMVALSTRGET* request);
int pgmsda_strval(PGM_TASK* task, PGM_SYMSTRVALGET* request);
int pgmsda_get_name(PGM_TASK* task, PGM_SYMNAMEGET* request);
int pgmsda_get_par(PGM_TASK* task, PGM_SYMPARGET* request);
int pgmsda_set_changed(PGM_TASK* task, const PGM_SYMCHANGEDSET* request);
int pgmsda_set_file(PGM_TASK* task, const PGM_SYMFILESET* request);
int pgmsda_get_data(PGM_TASK* task, PGM_SYMDATAGET* request);
int pgmsda_handle_data(PGM_TASK* task, PGM_SYMHANDLEDATAGET* request);
// The class bit of a symbol kind; 0 for kinds without one (array levels, scopes, entries, groups, references).
int32_t pgmsda_class_bit(int32_t kind);
int pgmsda_check_handle(PGM_TASK* task, const PGM_SYMHANDLE& handle);
int pgmsda_get_rcp(PGM_TASK* task, PGM_SYMRCPGET* request);
// A type's name and the module in which it resolves (the empty name for a type of a system scope).
void pgmsda_type_name(PGM_TASK* task, PGM_SYMBOL* type, PGM_SYMREF* name, PGM_SYMREF* origin);
// A named symbol of static data: the block of the path, the reference there with the system-scope fallback.
int pgmsda_resolve_static(PGM_TASK* task, const PGM_SYMPATH* path, const PGM_SYMREF* ref, PGM_SYMBOL** symbol);

// A named symbol of a stack frame: looked up from the block the frame's statement runs in (FOR blocks outwards);
// it must be a frame variable or a parameter. The block it was found in when block is given.
int pgmsda_resolve_frame(PGM_TASK* task, int32_t stackframe, const PGM_SYMREF* ref, PGM_SYMBOL** symbol,
                         PGM_SYMBOL** block);
// Moves length bytes at offset between the request's value field and a datum of the stack frame.
int pgmsda_frame_copy(PGM_TASK* task, int32_t stackframe, PGM_SYMBOL* symbol, int set, int32_t offset,
                      int32_t length, uint8_t* field, int32_t* moved);
// Whether the frame datum holds the bytes at offset; 0 for any symbol that is no frame datum.
int pgmsda_frame_value_matches(PGM_TASK* task, int32_t stackframe, PGM_SYMBOL* symbol, int32_t offset,
                               int32_t length, const uint8_t* expected);
// The header of an open array parameter's argument, read from the frame or, for an argument passed by persistent,
// from the shared data base.
int pgmsda_argument_header(PGM_TASK* task, int32_t stackframe, PGM_SYMBOL* symbol, PGM_ARRVAL* header);
int pgmsda_get_block(PGM_TASK* task, PGM_SYMBLOCKGET* request);
int pgmsda_get_arg(PGM_TASK* task, PGM_SYMARGGET* request);

int pgmsda_set(PGM_TASK* task, PGM_SYMSETREQ* request);
int pgmsda_get(PGM_TASK* task, PGM_SYMGETREQ* request);

} // namespace vq7
