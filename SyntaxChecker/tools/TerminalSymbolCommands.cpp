/*
 * Gives the terminal its commands on a task's symbols: walking them with cursors, reading and
 * setting values, converting values to and from text, installing, removing and listing. A typical
 * handler fetches the current task, fills a zeroed request with a code and the arguments, sends
 * it, and prints the answer when the status is at least OK. One process-wide state links the
 * commands through cursor handles, the block last shown for each cursor and the last value read.
 * So a user cursor is obtained before it is set or stepped, and a value is read before it is
 * turned into text.
 */
#include "SyntaxChecker/tools/TerminalSymbolCommands.h"

#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmcomtt.h"
#include "SyntaxChecker/pgminf.h"
#include "SyntaxChecker/pgmsda.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmsyminstreq.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/rlb.h"
#include "SyntaxChecker/sdb.h"
#include "SyntaxChecker/tools/TerminalTask.h"
#include "SyntaxChecker/tools/TerminalValuePrinter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace vq7::terminal {

namespace {

const NameTable SYMBOL_VIEW = {
    {"PGM_SYMVIEW_BLOCK", PGM_SYMVIEW_BLOCK},
    {"PGM_SYMVIEW_OBJECT", PGM_SYMVIEW_OBJECT},
    {"PGM_SYMVIEW_STACK", PGM_SYMVIEW_STACK},
};

const NameTable BLOCK_KIND = {
    {"PGM_BLOCK_SYS", PGM_BLOCK_SYS},       {"PGM_BLOCK_SYSREC", PGM_BLOCK_SYSREC},
    {"PGM_BLOCK_SYSRTN", PGM_BLOCK_SYSRTN}, {"PGM_BLOCK_TSK", PGM_BLOCK_TSK},
    {"PGM_BLOCK_MOD", PGM_BLOCK_MOD},       {"PGM_BLOCK_MODREC", PGM_BLOCK_MODREC},
    {"PGM_BLOCK_MODRTN", PGM_BLOCK_MODRTN}, {"PGM_BLOCK_FOR", PGM_BLOCK_FOR},
};

const NameTable BUILTIN_TYPE = {
    {"PGM_SYMIKTTYP_ANY", PGM_SYMIKTTYP_ANY},       {"PGM_SYMIKTTYP_NUM", PGM_SYMIKTTYP_NUM},
    {"PGM_SYMIKTTYP_BOOL", PGM_SYMIKTTYP_BOOL},     {"PGM_SYMIKTTYP_STRING", PGM_SYMIKTTYP_STRING},
    {"PGM_SYMIKTTYP_SWITCH", PGM_SYMIKTTYP_SWITCH}, {"PGM_SYMIKTTYP_POS", PGM_SYMIKTTYP_POS},
    {"PGM_SYMIKTTYP_ORIENT", PGM_SYMIKTTYP_ORIENT}, {"PGM_SYMIKTTYP_POSE", PGM_SYMIKTTYP_POSE},
    {"PGM_SYMIKTTYP_ERRNUM", PGM_SYMIKTTYP_ERRNUM}, {"PGM_SYMIKTTYP_INTNUM", PGM_SYMIKTTYP_INTNUM},
};

// Names for deftyp in install_insert; the kind picks which descriptor build_descriptor fills.
const NameTable DEFINITION_KIND = {
    {"PGM_SYMDEF_END", PGM_SYMDEF_END}, {"PGM_SYMDEF_PRV", PGM_SYMDEF_PRV}, {"PGM_SYMDEF_REC", PGM_SYMDEF_REC},
    {"PGM_SYMDEF_ALI", PGM_SYMDEF_ALI}, {"PGM_SYMDEF_FUN", PGM_SYMDEF_FUN}, {"PGM_SYMDEF_PRC", PGM_SYMDEF_PRC},
    {"PGM_SYMDEF_TRP", PGM_SYMDEF_TRP}, {"PGM_SYMDEF_CON", PGM_SYMDEF_CON}, {"PGM_SYMDEF_VAR", PGM_SYMDEF_VAR},
    {"PGM_SYMDEF_PER", PGM_SYMDEF_PER},
};

// The valtyp of install_insert reads this table, while the valtyp of pgm_sym_set_value reads
// BUILTIN_TYPE: one argument name, two vocabularies.
const NameTable VALUE_TYPE_CLASS = {
    {"PGM_SYMVALTYP_VAL", PGM_SYMVALTYP_VAL},
    {"PGM_SYMVALTYP_SEMIVAL", PGM_SYMVALTYP_SEMIVAL},
    {"PGM_SYMVALTYP_NONVAL", PGM_SYMVALTYP_NONVAL},
    {"PGM_SYMVALTYP_NONE", PGM_SYMVALTYP_NONE},
};

// The numbers are the readonly flag itself, stored unchanged in the data descriptor: 1 for
// read-only, 0 for read-write.
const NameTable VARIABLE_ACCESS = {
    {"PGM_SYMVARTYP_RO", 1},
    {"PGM_SYMVARTYP_RW", 0},
};

// Numbers used by sym_print alone, which maps the part argument to them and switches on the
// result.
constexpr int32_t PART_SYSTEM = 1;
constexpr int32_t PART_REFERENCES = 2;
constexpr int32_t PART_TASK = 3;

const NameTable SYMBOL_TABLE_PART = {
    {"syssym", PART_SYSTEM},
    {"reftab", PART_REFERENCES},
    {"tsksym", PART_TASK},
};

// Class bits of the data records (the cursor's symtyp selection).
constexpr int32_t CLASS_ATOMIC = 1;
constexpr int32_t CLASS_RECORD = 2;
constexpr int32_t CLASS_ALIAS = 4;
constexpr int32_t CLASS_COMPONENT = 8;
// A record's symtyp is compared with these as a plain number, so it holds a single bit; a cursor's
// selection may add several, so 16 + 32 + 64 = 112 asks for constants, variables and persistents
// together.
constexpr int32_t CLASS_CONSTANT = 16;
constexpr int32_t CLASS_VARIABLE = 32;
constexpr int32_t CLASS_PERSISTENT = 64;
constexpr int32_t CLASS_PARAMETER = 128;
constexpr int32_t CLASS_LABEL = 256;
constexpr int32_t CLASS_FOR = 512;
constexpr int32_t CLASS_FUNCTION = 1024;
constexpr int32_t CLASS_PROCEDURE = 2048;
constexpr int32_t CLASS_TRAP = 4096;
constexpr int32_t CLASS_MODULE = 8192;
constexpr int32_t CLASS_TASK = 16384;

// The terminal keeps this many user cursors, chosen by curid 1..USER_CURSORS.
constexpr int32_t USER_CURSORS = 8;

// A string value set from the terminal takes at most this many characters of its argument.
constexpr size_t STRING_ARGUMENT_MAX = 80;

// A persistent's value is read from the shared data base when it takes at most this many bytes.
constexpr int32_t PERSISTENT_PRINT_MAX = 4096;

// A value text asked for with strlen is made in a buffer of at most this many characters.
constexpr int32_t VALUE_TEXT_MAX = 4096;

// The file of the routine library's program-text part, beside its text file in the message folder.
constexpr const char* RLB_MODULE_FILE = "rlb.mod";

// The text number of the name num among the built-in names the installer reads.
constexpr int16_t NUM_TEXT = 1;

// What one command leaves for a later one. It is a single store, not one per task, so a handler
// finds the same slots whichever task is current.
struct TerminalState {
    // Index 0 stays unused, since user_cursor_slot accepts 1..8. A slot gets its handle from
    // pgm_sym_get_excl_usr_cursor and goes back to zero when the cursor is freed.
    PGM_SYMCURSORHANDLE userCursors[USER_CURSORS + 1] = {};
    // The blocks of the last symbol each cursor gave (index 0: the task's cursor), to print what changed.
    PGM_SYMPATH lastPath[USER_CURSORS + 1] = {};
    // The value the last get_value or get_strval gave; get_valstr turns it into text.
    uint8_t lastValue[PGM_SDA_VALUELEN] = {};
};

TerminalState& state()
{
    // Made zeroed at the first call and kept until the program ends, so pointers to its slots stay
    // good between commands.
    static TerminalState kept;
    return kept;
}

// Builds a request's symbol reference from a name and a member number. The number is narrowed to
// 16 bits, so one outside -32768..32767 does not keep its value.
PGM_SYMREF symbol_ref(const std::string& name, int32_t member)
{
    PGM_SYMREF ref{};
    copy_name(ref.name, sizeof ref.name, name);
    ref.member = static_cast<int16_t>(member);
    return ref;
}

// A reference by name alone: member 0, and an empty name when the argument is not given.
PGM_SYMREF named_ref(const TerminalArguments& arguments, const char* name)
{
    return symbol_ref(arguments.text(name, ""), 0);
}

// Collects the block a request looks in. All four names are filled whatever the kind; print_block
// shows which belong to each kind: a FOR block goes with fornam, rtnnam and modnam, a system block
// with none.
PGM_SYMPATH block_path(const TerminalArguments& arguments)
{
    PGM_SYMPATH path{};
    path.block = arguments.named("blocktype", BLOCK_KIND, 0);
    path.recnam = named_ref(arguments, "recnam");
    path.modnam = named_ref(arguments, "modnam");
    path.rtnnam = named_ref(arguments, "rtnnam");
    path.fornam = named_ref(arguments, "fornam");
    return path;
}

// Writes exactly three entries, so dim must have room for three; a dimension not given is 0.
void read_dims(const TerminalArguments& arguments, int32_t* dim)
{
    dim[0] = arguments.integer("dim1", 0);
    dim[1] = arguments.integer("dim2", 0);
    dim[2] = arguments.integer("dim3", 0);
}

// The slot of a curid; null, said, for one outside the table.
PGM_SYMCURSORHANDLE* user_cursor_slot(int32_t curid)
{
    // Without this check the index could run off userCursors; 8 is the last good curid because the
    // table has 9 entries.
    if (curid < 1 || curid > USER_CURSORS) {
        os_printf("\nUser cursor id %i is not in 1..%i", curid, USER_CURSORS);
        return nullptr;
    }
    return &state().userCursors[curid];
}

const char* truth_text(int32_t value)
{
    return value != 0 ? "TRUE" : "FALSE";
}

void print_dims(int32_t ndim, const int32_t* dim)
{
    os_printf("\nDim:");
    // Both bounds matter: dim holds three entries, so a symbol record with a larger ndim still
    // prints three numbers.
    for (int32_t n = 0; n < ndim && n < 3; ++n)
        os_printf(" %d", dim[n]);
}

// Writes neither a leading break nor a line end, because sym_get_value sets the text inside a
// sentence; callers add their own.
void print_block(const PGM_SYMPATH& path)
{
    switch (path.block) {
    case PGM_BLOCK_SYS: os_printf("SYS"); break;
    case PGM_BLOCK_SYSREC: os_printf("SYSREC %s %i", path.recnam.name, path.recnam.member); break;
    case PGM_BLOCK_SYSRTN: os_printf("SYSRTN %s %i", path.rtnnam.name, path.rtnnam.member); break;
    case PGM_BLOCK_TSK: os_printf("TSK"); break;
    case PGM_BLOCK_MOD: os_printf("MOD %s %i", path.modnam.name, path.modnam.member); break;
    case PGM_BLOCK_MODREC:
        os_printf("MODREC %s %i in module %s %i", path.recnam.name, path.recnam.member, path.modnam.name,
                  path.modnam.member);
        break;
    case PGM_BLOCK_MODRTN:
        os_printf("MODRTN %s %i in module %s %i", path.rtnnam.name, path.rtnnam.member, path.modnam.name,
                  path.modnam.member);
        break;
    case PGM_BLOCK_FOR:
        os_printf("FOR %s %i in routine %s %i in module %s %i", path.fornam.name, path.fornam.member,
                  path.rtnnam.name, path.rtnnam.member, path.modnam.name, path.modnam.member);
        break;
    default: os_printf("unknown block type ???"); break;
    }
}

// Marks a value that could not be shown; it brings its own line end.
void print_unprintable()
{
    os_printf("????????????\n");
}

// The type a data record names, from the module it resolves in.
PGM_SYMBOL* named_type(PGM_TASK* task, const PGM_SYMTYPENAME& name)
{
    PGM_SYMBOL* type = nullptr;
    // A failed lookup and one that leaves type unset both come back as null, which sym_get_value
    // takes as a value it cannot print.
    return pgmsda_find_type(task, &name.origin, &name.name, &type) >= 0 ? type : nullptr;
}

// ---- Symbol data records.

void print_cfglnk(const char* cfglnk)
{
    os_printf("\nCfglnk: %s", cfglnk);
}

// symtyp decides which member of the data record is read; another member would show fields that do
// not belong to the symbol.
void print_type_fields(const PGM_SYMDATAREC& data)
{
    switch (data.symtyp) {
    case CLASS_ATOMIC: {
        const PGM_SYMREC_ATOMIC& a = data.atomic;
        os_printf("\nSize: %.1ld\nValtyp: %d", static_cast<long>(a.size), a.valtyp);
        // Dattyp is printed for a semi-value type alone, and it names the base type.
        if (a.valtyp == PGM_SYMVALTYP_SEMIVAL)
            os_printf("\nDattyp: %s", a.base.name.name);
        os_printf("\nBuiltin: %d\nKey: %.1ld", a.builtin, static_cast<long>(a.key));
        print_cfglnk(a.cfglnk);
        break;
    }
    case CLASS_RECORD: {
        const PGM_SYMREC_RECORD& r = data.record;
        os_printf("\nSize: %.1ld\nValtyp: %d\nBuiltin: %d\nKey: %.1ld", static_cast<long>(r.size), r.valtyp,
                  r.builtin, static_cast<long>(r.key));
        print_cfglnk(r.cfglnk);
        os_printf("\nLocal: %d\nNrofcomp: %d", r.local, r.nrofcomp);
        break;
    }
    case CLASS_ALIAS: {
        const PGM_SYMREC_ALIAS& a = data.alias;
        os_printf("\nBuiltin: %d\nKey: %.1ld", a.builtin, static_cast<long>(a.key));
        print_cfglnk(a.cfglnk);
        os_printf("\nLocal: %d\nLinked: %d\nDattyp: %s", a.local, a.linked, a.dattyp.name.name);
        break;
    }
    case CLASS_COMPONENT: {
        const PGM_SYMREC_COMPONENT& c = data.component;
        print_cfglnk(c.cfglnk);
        os_printf("\nLinked: %d\nDattyp: %s\nComnum: %d\nOffset: %.1ld", c.linked, c.dattyp.name.name, c.comnum,
                  static_cast<long>(c.offset));
        break;
    }
    default: break;
    }
}

// Serves constants, variables and persistents, whose fields share one member of the record; the
// tests on symtyp further down pick the lines that apply to some of them only.
void print_data_fields(const PGM_SYMDATAREC& data)
{
    const PGM_SYMREC_DATA& d = data.data;
    os_printf("\nBuiltin: %d\nLocal: %d\nLinked: %d\nDattyp: %s\nNdim: %d", d.builtin, d.local, d.linked,
              d.dattyp.name.name, d.ndim);
    // A scalar has ndim 0 and gets no Dim line; an array with ndim 2 and dimensions 3 and 4 gives
    // "Dim: 3 4".
    if (d.ndim > 0)
        print_dims(d.ndim, d.dim);
    os_printf("\nHeap allocated: %d", d.heap);
    if (data.symtyp == CLASS_PERSISTENT)
        os_printf("\nPerid: %d", d.perid);
    if (data.symtyp != CLASS_CONSTANT)
        os_printf("\nReadonly: %d", d.readonly);
}

void print_code_fields(const PGM_SYMDATAREC& data)
{
    switch (data.symtyp) {
    case CLASS_PARAMETER: {
        const PGM_SYMREC_PARAM& p = data.param;
        print_cfglnk(p.cfglnk);
        os_printf("\nLinked: %d\nDattyp: %s\nNdim: %d\nHeap allocated: %d\nMode: %d\nReq: %d\nParnum: %d\nAltnum: %d",
                  p.linked, p.dattyp.name.name, p.ndim, p.heap, p.mode, p.req, p.parnum, p.altnum);
        break;
    }
    case CLASS_FUNCTION:
    case CLASS_PROCEDURE:
    case CLASS_TRAP: {
        const PGM_SYMREC_ROUTINE& r = data.routine;
        os_printf("\nBuiltin: %d\nKey: %.1ld", r.builtin, static_cast<long>(r.key));
        print_cfglnk(r.cfglnk);
        os_printf("\nLocal: %d\nLinked: %d", r.local, r.linked);
        // The three routine classes share one layout, but the result type is shown for functions
        // only.
        if (data.symtyp == CLASS_FUNCTION)
            os_printf("\nDattyp: %s", r.dattyp.name.name);
        os_printf("\nNpar: %d", r.npar);
        break;
    }
    case CLASS_MODULE: {
        const PGM_SYMREC_MODULE& m = data.module;
        os_printf("\nSysmod: %d\nOverlay: %s\nFile: %s", m.attribute[0], m.overlay, m.file);
        break;
    }
    case CLASS_TASK: os_printf("\nFile: %s\nSdbid: %i", data.task.file, data.task.sdbid); break;
    default: break;
    }
}

// Routes a record to the printer for its class, then adds the lines common to the known classes.
// The class's own fields come first, so Symtyp and Named stand near the end of the output.
void print_data_record(const PGM_SYMDATAREC& data)
{
    switch (data.symtyp) {
    case CLASS_ATOMIC:
    case CLASS_RECORD:
    case CLASS_ALIAS:
    case CLASS_COMPONENT: print_type_fields(data); break;
    case CLASS_CONSTANT:
    case CLASS_VARIABLE:
    case CLASS_PERSISTENT: print_data_fields(data); break;
    case CLASS_PARAMETER:
    case CLASS_FUNCTION:
    case CLASS_PROCEDURE:
    case CLASS_TRAP:
    case CLASS_MODULE:
    case CLASS_TASK: print_code_fields(data); break;
    // Labels and FOR blocks print no fields of their own, just the common lines below.
    case CLASS_LABEL:
    case CLASS_FOR: break;
    // Returns instead of breaking, so an unknown class gets this message alone.
    default: os_printf("\n*** unknown symbol type ***"); return;
    }
    os_printf("\nSymtyp: %d\nNamed: %d", data.symtyp, data.named);
    if (data.symtyp == CLASS_MODULE)
        os_printf("\nChanged: %d", data.module.changed);
}

// A code that pgm_status_name has no text for is shown by its number. The heading names
// pgm_sym_get, so this suits results of that call only.
void print_status_line(int status)
{
    os_printf("\npgm_sym_get (status):");
    const char* name = pgm_status_name(status);
    if (name != nullptr)
        os_printf("\n%s", name);
    else
        os_printf("\nUnknown status code %d: ", status);
}

// The data request (code 2) for a named symbol, and its lines.
int print_symbol_data(PGM_TASK* task, int32_t heap, const PGM_SYMPATH& path, int32_t stackframe,
                      const PGM_SYMREF& symbol)
{
    // The braces zero the request, so a field not set below goes in as 0; the other handlers count
    // on the same.
    PGM_SYMGETREQ request{};
    request.code = PGM_SYMGET_DATA;
    request.data.heap = heap;
    request.data.path = path;
    request.data.stackframe = stackframe;
    request.data.symnam = symbol;
    const int status = pgm_sym_get(task, &request);
    // The status is shown on failure too, while the record is printed only after a good request,
    // as it holds no answer otherwise.
    print_status_line(status);
    if (status >= OK)
        print_data_record(request.data.data);
    return status;
}

// ---- Cursors.

void print_changed_ref(const char* label, const PGM_SYMREF& now, const PGM_SYMREF& before)
{
    // The member counts as well as the name: A 0 followed by A 1 is a change and is printed.
    if (std::strcmp(now.name, before.name) != 0 || now.member != before.member)
        os_printf("\n%s: %s  %d", label, now.name, now.member);
}

// Prints one cursor step and keeps its path in last, so that the next call shows just the parts of
// the block that changed. If two symbols in a row lie in module M, the Module line appears for the
// first and not for the second.
int print_next(PGM_TASK* task, int status, const PGM_SYMNEXT& out, PGM_SYMPATH* last, bool getdata)
{
    // A failed step leaves last alone, so the next good one is compared with the symbol printed
    // before.
    if (status < OK)
        return status;
    os_printf("\nNext object: %s  %d<-----", out.symbol.name, out.symbol.member);
    print_changed_ref("Record", out.path.recnam, last->recnam);
    print_changed_ref("Module", out.path.modnam, last->modnam);
    print_changed_ref("Routine", out.path.rtnnam, last->rtnnam);
    print_changed_ref("Forblock", out.path.fornam, last->fornam);
    *last = out.path;
    if (!getdata)
        return status;
    // Stack frame 0 is taken as a symbol outside any frame, so the data request gets heap 1; frame
    // 2, for example, gives heap 0.
    const int32_t heap = out.stackframe == 0 ? 1 : 0;
    const int data = print_symbol_data(task, heap, out.path, out.stackframe, out.symbol);
    // A failed data request outranks the good cursor status, so a script that tests the status
    // sees it.
    return data < OK ? data : status;
}

// Gathers the selection for both kinds of cursor. Most missing arguments give 0, false or an empty
// name; eqref (true) and breakp (3) are the exceptions, so leaving them out differs from passing
// 0.
PGM_SYMCURSORSET cursor_set(const TerminalArguments& arguments)
{
    PGM_SYMCURSORSET set{};
    set.view = arguments.named("view", SYMBOL_VIEW, 0);
    set.path = block_path(arguments);
    set.source = arguments.integer("source", 0);
    set.stackframe = arguments.integer("stackframe", 0);
    PGM_SYMSPEC& spec = set.spec;
    spec.symnam = named_ref(arguments, "symnam");
    copy_name(spec.regexp, sizeof spec.regexp, arguments.text("regexp", ""));
    spec.symtyp = arguments.integer("symtyp", 0);
    spec.symcat = arguments.integer("symcat", 0);
    spec.pdfcat = arguments.integer("pdfcat", 0);
    spec.visi = arguments.integer("visi", 0);
    spec.typmod = named_ref(arguments, "typmod");
    spec.dattyp = named_ref(arguments, "dattyp");
    spec.eqali = arguments.truth("eqali", false) ? 1 : 0;
    spec.eqref = arguments.truth("eqref", true) ? 1 : 0;
    spec.arrdim = arguments.integer("arrdim", 0);
    spec.key = arguments.integer("key", 0);
    spec.parmod = arguments.integer("parmod", 0);
    spec.vartyp = arguments.integer("vartyp", 0);
    spec.pertyp = arguments.integer("pertyp", 0);
    spec.breakp = arguments.integer("breakp", 3);
    return set;
}

// Sets the task's own cursor, which needs no handle and keeps its last path at index 0.
int sym_set_cursor(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_SYMSETREQ request{};
    request.code = PGM_SYMSET_CURSOR;
    request.cursor = cursor_set(arguments);
    // Forgets the path of the earlier selection, so the first symbol of the new one shows its full
    // block again.
    state().lastPath[0] = PGM_SYMPATH{};
    return pgm_sym_set(task, &request);
}

int sym_get_next(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_SYMGETREQ request{};
    request.code = PGM_SYMGET_NEXT;
    request.next.recursive = arguments.truth("recursive", false) ? 1 : 0;
    const int status = pgm_sym_get(task, &request);
    // The answer is passed on even when the request failed; print_next tests the status before it
    // reads it.
    return print_next(task, status, request.next.out, &state().lastPath[0], arguments.truth("getdata", false));
}

using UserCursorOperation = int (*)(PGM_TASK* task, int32_t curid, PGM_SYMCURSORHANDLE* slot,
                                    const TerminalArguments& arguments);

// Runs an operation on the current task with the user cursor slot its curid names.
int with_user_cursor(const TerminalArguments& arguments, UserCursorOperation operation)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    // Without curid the command works on user cursor 1.
    const int32_t curid = arguments.integer("curid", 1);
    PGM_SYMCURSORHANDLE* slot = user_cursor_slot(curid);
    return slot != nullptr ? operation(task, curid, slot, arguments) : ERROR;
}

// Gives a selection to the user cursor whose handle the slot holds. The handle has to come from
// pgm_sym_get_excl_usr_cursor first; until then the slot is zero and is sent as such.
int set_usr_cursor(PGM_TASK* task, int32_t curid, PGM_SYMCURSORHANDLE* slot, const TerminalArguments& arguments)
{
    PGM_SYMSETREQ request{};
    request.code = PGM_SYMSET_USR_CURSOR;
    request.usrCursor.handle = *slot;
    request.usrCursor.set = cursor_set(arguments);
    // user_cursor_slot has checked curid against 1..8, so it is a good index here.
    state().lastPath[curid] = PGM_SYMPATH{};
    return pgm_sym_set(task, &request);
}

int free_usr_cursor(PGM_TASK* task, int32_t, PGM_SYMCURSORHANDLE* slot, const TerminalArguments&)
{
    PGM_SYMSETREQ request{};
    request.code = PGM_SYMSET_USR_CURSOR_FREE;
    request.usrFree = *slot;
    const int status = pgm_sym_set(task, &request);
    // Cleared on success only: after a failed free the handle is still there for another try.
    if (status >= OK)
        *slot = PGM_SYMCURSORHANDLE{};
    return status;
}

// The user-cursor twin of sym_get_next. Each curid has its own last path, so cursors stepped in
// turn do not disturb each other's changed-block lines.
int usr_next(PGM_TASK* task, int32_t curid, PGM_SYMCURSORHANDLE* slot, const TerminalArguments& arguments)
{
    PGM_SYMGETREQ request{};
    request.code = PGM_SYMGET_USR_NEXT;
    request.usrNext.handle = *slot;
    request.usrNext.recursive = arguments.truth("recursive", false) ? 1 : 0;
    const int status = pgm_sym_get(task, &request);
    return print_next(task, status, request.usrNext.out, &state().lastPath[curid], arguments.truth("getdata", false));
}

// Asks for a cursor handle and stores it in the slot of curid, where the set, next and free
// commands find it.
int excl_usr_cursor(PGM_TASK* task, int32_t, PGM_SYMCURSORHANDLE* slot, const TerminalArguments& arguments)
{
    PGM_SYMGETREQ request{};
    request.code = PGM_SYMGET_EXCL_USR_CURSOR;
    request.excl.regexpUse = arguments.truth("regexp_use", false) ? 1 : 0;
    const int status = pgm_sym_get(task, &request);
    // Written on success only, so a refused request does not wipe the handle held before.
    if (status >= OK)
        *slot = request.excl.handle;
    return status;
}

// The four handlers from here on just bind an operation to with_user_cursor, which gives them the
// plain signature the command table needs.
int sym_set_usr_cursor(const TerminalArguments& arguments)
{
    return with_user_cursor(arguments, set_usr_cursor);
}

int sym_set_usr_cursor_free(const TerminalArguments& arguments)
{
    return with_user_cursor(arguments, free_usr_cursor);
}

int sym_get_usr_next(const TerminalArguments& arguments)
{
    return with_user_cursor(arguments, usr_next);
}

int sym_get_excl_usr_cursor(const TerminalArguments& arguments)
{
    return with_user_cursor(arguments, excl_usr_cursor);
}

// ---- Named symbols.

int sym_get_data(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    // print_symbol_data does all the printing, the status line included; symnum is the member
    // number that goes with the name.
    return print_symbol_data(task, arguments.truth("heap", false) ? 1 : 0, block_path(arguments),
                             arguments.integer("stackframe", 0),
                             symbol_ref(arguments.text("symnam", "0"), arguments.integer("symnum", 0)));
}

// Looks a parameter up by its numbers, parnum and altnum, within the routine given by modnam and
// rtnnam. Both numbers are narrowed to 16 bits.
int sym_get_par(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_SYMGETREQ request{};
    request.code = PGM_SYMGET_PAR;
    request.par.modnam = named_ref(arguments, "modnam");
    request.par.rtnnam = named_ref(arguments, "rtnnam");
    request.par.parnum = static_cast<int16_t>(arguments.integer("parnum", 0));
    request.par.altnum = static_cast<int16_t>(arguments.integer("altnum", 0));
    const int status = pgm_sym_get(task, &request);
    if (status >= OK) {
        const PGM_SYMPARGET& p = request.par;
        os_printf("\nParnam: %s\nPartyp: %s\nNdim: %d\nRequired: %d\nMode: %d", p.parameter.name, p.dattyp.name,
                  p.ndim, p.required, p.mode);
    }
    return status;
}

// Looks a record component up by its number comnum in the record recnam of modnam; the answer is
// the component's name and type.
int sym_get_rcp(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_SYMGETREQ request{};
    request.code = PGM_SYMGET_RCP;
    request.rcp.modnam = named_ref(arguments, "modnam");
    request.rcp.recnam = named_ref(arguments, "recnam");
    request.rcp.comnum = static_cast<int16_t>(arguments.integer("comnum", 0));
    const int status = pgm_sym_get(task, &request);
    if (status >= OK)
        os_printf("\nComnam: %s\nComtyp: %s", request.rcp.component.name, request.rcp.dattyp.name);
    return status;
}

// Sends a data reference text, drf, with a number and a block, and prints the symbol, types and
// offsets that come back.
int sym_get_name(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_SYMGETREQ request{};
    request.code = PGM_SYMGET_NAME;
    // n refers to a part of request, so after the call it shows the answer as well as the
    // question; a copy would miss the answer.
    PGM_SYMNAMEGET& n = request.name;
    n.heap = arguments.truth("heap", false) ? 1 : 0;
    n.path = block_path(arguments);
    n.stackframe = arguments.integer("stackframe", 0);
    copy_name(n.dataref, sizeof n.dataref, arguments.text("drf", "0"));
    n.number = static_cast<int16_t>(arguments.integer("num", 0));
    const int status = pgm_sym_get(task, &request);
    if (status >= OK) {
        os_printf("\nGet name: %s %d\nDattyp: %s %d\nNdim: %d\nSdattyp: %s %d\nOffset: %.1ld\nSoffset: %.1ld",
                  n.symbol.name, n.symbol.member, n.dattyp.name, n.dattyp.member, n.ndim, n.semivalType.name,
                  n.semivalType.member, static_cast<long>(n.offset), static_cast<long>(n.storedOffset));
    }
    return status;
}

// Asks which block a symbol belongs to, starting from a stack frame, and prints that block in
// words.
int sym_get_block(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_SYMGETREQ request{};
    request.code = PGM_SYMGET_BLOCK;
    request.block.stackframe = arguments.integer("stackframe", 0);
    request.block.symnam = symbol_ref(arguments.text("symnam", ""), arguments.integer("symnum", 0));
    const int status = pgm_sym_get(task, &request);
    if (status >= OK) {
        os_printf("\n");
        print_block(request.block.path);
    }
    return status;
}

// Tells whether a persistent was passed for a parameter and with which dimensions;
// argument_is_persistent sends the same request on behalf of sym_get_value.
int sym_get_arg(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_SYMGETREQ request{};
    request.code = PGM_SYMGET_ARG;
    request.arg.stackframe = arguments.integer("stackframe", 0);
    request.arg.symnam = symbol_ref(arguments.text("symnam", ""), arguments.integer("symnum", 0));
    const int status = pgm_sym_get(task, &request);
    if (status >= OK) {
        os_printf("\nIsPers: %s", truth_text(request.arg.persistent));
        const int32_t* dim = request.arg.dim;
        // The count is taken from the first zero: dimensions 3, 4, 0 give 2, and a 0 in front
        // gives 0.
        print_dims(dim[0] == 0 ? 0 : dim[1] == 0 ? 1 : dim[2] == 0 ? 2 : 3, dim);
    }
    return status;
}

// ---- Values of named symbols.

PGM_SYMVALUEREQ value_request(const TerminalArguments& arguments)
{
    // Common to reading and setting, so both commands name a value in the same way: by heap and
    // path, or by stackframe, with symnam. offset and vallen are sent as given, or as 0 when
    // missing.
    PGM_SYMVALUEREQ value{};
    value.heap = arguments.truth("heap", false) ? 1 : 0;
    value.path = block_path(arguments);
    value.stackframe = arguments.integer("stackframe", 0);
    value.symnam = symbol_ref(arguments.text("symnam", ""), arguments.integer("symnum", 0));
    value.offset = arguments.integer("offset", 0);
    value.vallen = arguments.integer("vallen", 0);
    return value;
}

// A persistent's value request gives its data base reference (a parameter's too when a persistent was passed);
// its value is read from there.
bool print_persistent(PGM_TASK* task, const PGM_SYMVALUEREQ& value, PGM_SYMBOL* type)
{
    // Three 32-bit words, 12 bytes. The first two address the value in the shared data base; the
    // third is copied with them and counts in the size check.
    int32_t reference[3] = {};
    // Refuses what cannot be read or shown as a whole: a request at an offset, fewer than 12 bytes
    // moved, an unknown type, a size outside 1..4096, or a type not classed as a value type. The
    // caller then prints the question marks.
    if (value.offset != 0 || value.moved < static_cast<int32_t>(sizeof reference) || type == nullptr ||
        type->storedSize <= 0 || type->storedSize > PERSISTENT_PRINT_MAX || type->valtyp != PGM_SYMVALTYP_VAL)
        return false;
    std::memcpy(reference, value.value, sizeof reference);
    std::vector<uint8_t> stored(static_cast<size_t>(type->storedSize));
    // Here 0 is the one good result, unlike the status codes that are compared with OK.
    if (sdb_variable_offset_read(reference[0], reference[1], stored.data(), 0, type->storedSize) != 0)
        return false;
    // The printer works on the bytes in stored, which must therefore live until print returns.
    return TerminalValuePrinter(task, stored.data(), type->storedSize).print(0, type);
}

// A parameter's frame value is the data-base reference of the persistent passed to it.
bool argument_is_persistent(PGM_TASK* task, const PGM_SYMVALUEREQ& value)
{
    // Asks about the same symbol in the same stack frame as the value request, so the answer
    // belongs to the value in hand.
    PGM_SYMGETREQ request{};
    request.code = PGM_SYMGET_ARG;
    request.arg.stackframe = value.stackframe;
    request.arg.symnam = value.symnam;
    // A failed request counts as no, and the value is then treated as an ordinary one.
    return pgm_sym_get(task, &request) >= OK && request.arg.persistent != 0;
}

// Reads a value and remembers it, then asks for the symbol's data record to learn the type it must
// print by. The first request alone decides the returned status; a missing record or type costs
// the readable print, not the command.
int sym_get_value(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_SYMGETREQ request{};
    request.code = PGM_SYMGET_VALUE;
    request.value = value_request(arguments);
    const int status = pgm_sym_get(task, &request);
    if (status < OK)
        return status;
    const PGM_SYMVALUEREQ& value = request.value;
    // Kept before any printing, so pgm_sym_get_valstr can use the bytes even when they cannot be
    // shown here.
    std::memcpy(state().lastValue, value.value, sizeof state().lastValue);
    // Sent with the same block, frame and name, so the record describes the very symbol whose
    // value was read.
    PGM_SYMGETREQ data{};
    data.code = PGM_SYMGET_DATA;
    data.data.heap = value.heap;
    data.data.path = value.path;
    data.data.stackframe = value.stackframe;
    data.data.symnam = value.symnam;
    const int known = pgm_sym_get(task, &data);
    const PGM_SYMDATAREC& record = data.data.data;
    // A parameter keeps its type and dimension count in another member of the record than
    // constants, variables and persistents do.
    const bool parameter = record.symtyp == CLASS_PARAMETER;
    const PGM_SYMTYPENAME& dattyp = parameter ? record.param.dattyp : record.data.dattyp;
    const int32_t ndim = parameter ? record.param.ndim : record.data.ndim;
    if (value.heap) {
        os_printf("\nValue of static object %s %i, type %s %i in block ", value.symnam.name, value.symnam.member,
                  dattyp.name.name, dattyp.name.member);
        print_block(value.path);
        os_printf(" is: ");
    } else {
        os_printf("\nValue of volatile object %s %i, type %s %i in stack frame %i is:", value.symnam.name,
                  value.symnam.member, dattyp.name.name, dattyp.name.member, value.stackframe);
    }
    // Looked up only when the record request succeeded; a failed one leaves no type name worth
    // resolving.
    PGM_SYMBOL* type = known >= OK ? named_type(task, dattyp) : nullptr;
    // A persistent is known by its class. For a parameter it takes a further request, which the
    // short-circuit tests spare the other classes.
    const bool persistent = known >= OK && (record.symtyp == CLASS_PERSISTENT ||
                                            (parameter && argument_is_persistent(task, value)));
    bool printed = false;
    // The bytes in hand are then a reference, not the value, so they must not reach the printers
    // in the other branch. Only a scalar is followed to the data base.
    if (persistent)
        printed = ndim == 0 && print_persistent(task, value, type);
    else if (type != nullptr && value.offset == 0)
        printed = ndim > 0 ? TerminalValuePrinter(task, value.value, value.moved).print_array_of(0, type)
                           : TerminalValuePrinter(task, value.value, value.moved).print(0, type);
    if (!printed)
        print_unprintable();
    return status;
}

// valtyp says which argument holds the new value and how its bytes are laid out; it comes from the
// command line, not from the symbol.
int sym_set_value(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_SYMSETREQ request{};
    request.code = PGM_SYMSET_VALUE;
    request.value = value_request(arguments);
    // Replaces the reference value_request made, because the fallback name here is "0" and not an
    // empty one.
    request.value.symnam = symbol_ref(arguments.text("symnam", "0"), arguments.integer("symnum", 0));
    const int32_t valtyp = arguments.named("valtyp", BUILTIN_TYPE, 0);
    if (valtyp == PGM_SYMIKTTYP_NUM) {
        // atof gives 0 for text that is no number, so numval=abc sends 0; the result is narrowed
        // to float, whose bytes are then copied.
        const float number = static_cast<float>(std::atof(arguments.text("numval", "0").c_str()));
        std::memcpy(request.value.value, &number, sizeof number);
    } else if (valtyp == PGM_SYMIKTTYP_STRING) {
        PGM_STRVAL text{};
        iktval_strinit(&text);
        // A longer text is cut, not refused: of 100 characters the first 80 are used.
        const std::string given = arguments.text("strval", "").substr(0, STRING_ARGUMENT_MAX);
        // Both calls take the length of the cut text, so the length and the characters agree.
        iktval_setstrlen(&text, static_cast<int32_t>(given.size()));
        iktval_setstrval(&text, static_cast<int32_t>(given.size()), 0, given.c_str());
        std::memcpy(request.value.value, &text, sizeof text);
    } else if (valtyp == PGM_SYMIKTTYP_INTNUM) {
        const int32_t number = arguments.integer("intval", 0);
        std::memcpy(request.value.value, &number, sizeof number);
    } else {
        os_printf("\nNot implemented for that type");
    }
    return pgm_sym_set(task, &request);
}

// ---- Values and their texts.

int sym_get_valstr(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_SYMGETREQ request{};
    request.code = PGM_SYMGET_VALSTR;
    PGM_SYMVALSTRGET& v = request.valstr;
    // The value comes from the last good get_value or get_strval, not from this command's
    // arguments; before either it is all zeros. Its type is not kept with it, so typmod and dattyp
    // must describe it again.
    std::memcpy(v.value, state().lastValue, sizeof v.value);
    v.valueSize = PGM_SDA_VALUELEN;
    v.typmod = named_ref(arguments, "typmod");
    v.dattyp = named_ref(arguments, "dattyp");
    v.ndim = static_cast<int16_t>(arguments.integer("ndim", 0));
    read_dims(arguments, v.dim);
    // Brought into 0..4096: 5000 becomes 4096 and -5 becomes 0. That also keeps the cast to size_t
    // below from turning a negative number into a huge one.
    const int32_t capacity = std::clamp(arguments.integer("strlen", 0), 0, VALUE_TEXT_MAX);
    // The extra zero byte ends the text even when all capacity characters are used.
    std::vector<char> text(static_cast<size_t>(capacity) + 1);
    // With capacity 0 no buffer is offered, and the text is read from the request's own text
    // field.
    if (capacity > 0) {
        v.textAddress = text.data();
        v.textCapacity = capacity;
    }
    const int status = pgm_sym_get(task, &request);
    if (status >= OK) {
        const char* shown = capacity > 0 ? text.data() : v.text;
        // Bounded by the buffer in use, so a text that fills it without a final zero is not read
        // past its end.
        const size_t length = strnlen(shown, capacity > 0 ? static_cast<size_t>(capacity) : sizeof v.text);
        os_printf("\nString = \"%.*s\"", static_cast<int>(length), shown);
    }
    return status;
}

// The reverse of pgm_sym_get_valstr: turns a text into a value of the given type, keeps the value
// for that command and prints it.
int sym_get_strval(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_SYMGETREQ request{};
    request.code = PGM_SYMGET_STRVAL;
    PGM_SYMSTRVALGET& v = request.strval;
    // Held in a variable of its own because textAddress points into it; it has to live until
    // pgm_sym_get returns.
    const std::string address = arguments.text("stradr", "");
    copy_name(v.text, sizeof v.text, arguments.text("str", ""));
    // str goes into the fixed text field, whereas stradr is handed over by pointer and so is not
    // bound by that field's size.
    if (!address.empty())
        v.textAddress = address.c_str();
    v.typmod = named_ref(arguments, "typmod");
    v.dattyp = named_ref(arguments, "dattyp");
    v.ndim = static_cast<int16_t>(arguments.integer("ndim", 0));
    read_dims(arguments, v.dim);
    v.valueCapacity = arguments.integer("vallen", 0);
    const int status = pgm_sym_get(task, &request);
    if (status < OK)
        return status;
    // Stored on success only, so a text that cannot be converted leaves the earlier value in
    // place.
    std::memcpy(state().lastValue, v.value, sizeof state().lastValue);
    os_printf("\nValue: ");
    PGM_SYMBOL* type = nullptr;
    const bool found = pgmsda_find_type(task, &v.typmod, &v.dattyp, &type) >= 0 && type != nullptr;
    TerminalValuePrinter printer(task, v.value, PGM_SDA_VALUELEN);
    // The test stops at an unknown type, so the printer is not called with a null one; a printer
    // that gives up leads to the same question marks.
    if (!found || !(v.ndim > 0 ? printer.print_array_of(0, type) : printer.print(0, type)))
        print_unprintable();
    return status;
}

// ---- Installation.

int sym_install_archive(const TerminalArguments&)
{
    os_printf("\nNot yet implemented in the cabinet interface\n");
    return OK;
}

// A routine installed from the terminal has no work of its own.
int inserted_routine(PGM_TASK*, int)
{
    return OK;
}

// Data installed from the terminal keep the zero value they are made with.
void keep_zero_value(PGM_TASK*, void*) {}

// The descriptor install_insert builds, kept for the time of the request.
struct InsertedDescriptor {
    // The descriptors hold c_str() pointers into these two strings, so neither may change once
    // build_descriptor has run.
    std::string name;
    std::string cfglnk;
    // Of these five descriptors one is filled, the one that fits the kind; build_descriptor
    // returns its address.
    PGM_SYMDEF_ATOMIC atomic{};
    PGM_SYMDEF_RECORD record{};
    PGM_SYMDEF_ALIAS alias{};
    PGM_SYMDEF_ROUTINE routine{};
    PGM_SYMDEF_DATA data{};
};

// Returns an untyped pointer into d; the kind sent beside it in the request tells what it leads
// to. d must outlive that request.
const void* build_descriptor(const TerminalArguments& arguments, int32_t kind, InsertedDescriptor* d)
{
    // For types and routines the name is a number, not a word; data symbols use the text sname
    // instead.
    const auto name = static_cast<int16_t>(arguments.integer("name", 0));
    const auto type = static_cast<int16_t>(arguments.integer("type", 0));
    const intptr_t key = arguments.integer("key", 0);
    const char* cfglnk = d->cfglnk.c_str();
    switch (kind) {
    case PGM_SYMDEF_PRV:
        d->atomic = {name, arguments.integer("size", 0), arguments.named("valtyp", VALUE_TYPE_CLASS, 0), type, 0, key,
                     cfglnk};
        return &d->atomic;
    case PGM_SYMDEF_REC:
        // Null and 0 make an empty component list, in keeping with the nrcp check in
        // install_insert.
        d->record = {name, nullptr, 0, key, cfglnk};
        return &d->record;
    case PGM_SYMDEF_ALI:
        // The aliased type comes first here and the new name second, unlike the atomic and record
        // descriptors, which begin with the name.
        d->alias = {type, name, key, cfglnk};
        return &d->alias;
    case PGM_SYMDEF_FUN:
    case PGM_SYMDEF_PRC:
    case PGM_SYMDEF_TRP:
        // Procedures and traps get 0 as result type. int16_t{0} keeps the expression 16 bits wide;
        // with a plain 0 it would be an int, which braces refuse to narrow to a 16-bit field.
        d->routine = {kind == PGM_SYMDEF_FUN ? type : int16_t{0}, name, inserted_routine, nullptr, 0, key, cfglnk};
        return &d->routine;
    case PGM_SYMDEF_CON:
    case PGM_SYMDEF_VAR:
    case PGM_SYMDEF_PER:
        d->data.type = type;
        d->data.ndim = static_cast<int16_t>(arguments.integer("ndim", 0));
        read_dims(arguments, d->data.dim);
        d->data.name = d->name.c_str();
        d->data.initialiser = keep_zero_value;
        d->data.readonly = arguments.named("ro", VARIABLE_ACCESS, 0);
        return &d->data;
    // Kinds without a descriptor, PGM_SYMDEF_END among them, end here; install_insert answers null
    // with ERROR and sends nothing.
    default: return nullptr;
    }
}

int install_insert(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    const int32_t kind = arguments.named("deftyp", DEFINITION_KIND, -1);
    // build_descriptor writes empty component and parameter lists, so a nonzero count is refused
    // rather than dropped silently.
    if (arguments.integer("nrcp", 0) != 0 || arguments.integer("npar", 0) != 0) {
        os_printf("\nComponents and parameters cannot be described here: nrcp and npar must be 0");
        return ERROR;
    }
    // Lives until the request is done, since request.descriptor points into it and the descriptor
    // in turn points at its strings.
    InsertedDescriptor descriptor;
    descriptor.name = arguments.text("sname", "0");
    descriptor.cfglnk = arguments.text("cfglnk", "0");
    // Called after both strings are set, because a later assignment could make the pointers it
    // takes stale.
    const void* built = build_descriptor(arguments, kind, &descriptor);
    if (built == nullptr)
        return ERROR;
    PGM_SYMINSTREQ request{};
    request.code = PGM_SYMINST_SYMBOL;
    request.shared = arguments.truth("shared", false) ? 1 : 0;
    request.kind = kind;
    request.descriptor = built;
    return pgm_sym_install(task, &request);
}

// Here name is the symbol's name as text, whereas install_insert reads an argument of the same
// name as a number.
int install_remove(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_SYMINSTREQ request{};
    request.code = PGM_SYMINST_REMOVE;
    request.shared = arguments.truth("shared", false) ? 1 : 0;
    request.name = named_ref(arguments, "name");
    return pgm_sym_install(task, &request);
}

// The step shared by pgm_sym_install_module and rlb_install. request.file borrows the characters
// of file, so the string must last through the call, as a temporary in the caller's expression
// does.
int install_module_file(PGM_TASK* task, const std::string& file, bool shared)
{
    PGM_SYMINSTREQ request{};
    request.code = PGM_SYMINST_MODULE;
    request.shared = shared ? 1 : 0;
    request.file = file.c_str();
    return pgm_sym_install(task, &request);
}

int sym_install_module(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    const std::string file = arguments.text("infnam", "");
    const bool shared = arguments.truth("shared", false);
    const int status = install_module_file(task, file, shared);
    if (status >= OK)
        os_printf("\nIkt file %s installed in task %i%s\n", file.c_str(), task->taskNumber, shared ? " (shared)" : "");
    return status;
}

// The message folder: the work folder is its Temp folder.
std::string message_folder()
{
    // Cuts the last part off the path: /a/b/Temp gives /a/b, and a path without a slash gives the
    // current folder.
    const std::string work = pgm_work_folder();
    const size_t slash = work.rfind('/');
    return slash == std::string::npos ? std::string(".") : work.substr(0, slash);
}

// The entry that tells the task owning the shared scope which task installed the library: a num variable
// "INTASK<n>" in that task's system scope (a symbol of the shared scope cannot take a system scope's type).
int install_task_entry(PGM_TASK* task)
{
    // Task 3 gives INTASK3. entry.name points into this string, so it stays in scope until the
    // install returns.
    const std::string name = "INTASK" + std::to_string(task->taskNumber);
    PGM_SYMDEF_DATA entry{};
    entry.type = NUM_TEXT;
    entry.name = name.c_str();
    entry.initialiser = keep_zero_value;
    PGM_SYMINSTREQ request{};
    request.code = PGM_SYMINST_SYMBOL;
    request.kind = PGM_SYMDEF_VAR;
    request.descriptor = &entry;
    // Sent to the owner and not to the task itself, with the request's shared field left at 0.
    return pgm_sym_install(task->owner, &request);
}

// Installs the library in steps, each taken only when the one before succeeded: the shared part,
// this task's part, the program-text module, and last the entry at the owner.
int rlb_install(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    // taskonly starts from OK and so passes straight on to the per-task part.
    int status = arguments.truth("taskonly", false) ? OK : rlb_install_shared(task);
    if (status >= OK)
        status = rlb_install_pertask(task);
    if (status >= OK)
        status = install_module_file(task, message_folder() + "/" + RLB_MODULE_FILE, false);
    if (status < OK)
        return status;
    os_printf("\nIkt part of RLB installed in task %i\n", task->taskNumber);
    // The entry's status is the command's result, so the command can still fail after the message
    // above has been printed.
    return install_task_entry(task);
}

// ---- Listings.

void print_table(PGM_TASK* task, const char* heading, const char* end)
{
    os_printf("%s", heading);
    // The listing writes to stdout itself, so stdout is flushed before and after it to keep the
    // heading, the listing and the end line in order.
    std::fflush(stdout);
    pgmsym_print(task, stdout);
    std::fflush(stdout);
    os_printf("%s", end);
}

int sym_print(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    const int32_t part = arguments.named("part", SYMBOL_TABLE_PART, PART_SYSTEM);
    // taskonly drops the second listing of syssym and reftab; tsksym has just one and ignores it.
    const bool withShared = !arguments.truth("taskonly", false);
    switch (part) {
    case PART_SYSTEM:
        print_table(task, "\nTask system symbol table contents:\n\n", "End of symbol table contents\n");
        if (withShared)
            print_table(task, "\nShared system symbol table contents:\n\n", "End of symbol table contents\n");
        return OK;
    case PART_REFERENCES:
        print_table(task, "\nTask unbound references symbol table contents:\n\n",
                    "End of unbound references symbol table contents\n");
        if (withShared)
            print_table(task, "\nShared unbound references symbol table contents:\n\n",
                        "End of unbound references symbol table contents\n");
        return OK;
    case PART_TASK:
        print_table(task, "\nTask symbol table contents:\n\n", "End of task symbol table contents\n");
        return OK;
    default:
        os_printf("\nIllegal pgmsym_print parameter");
        return ERROR;
    }
}

int inf_print(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    os_printf("\nTask internal form:\n\n");
    // Flushed on both sides of the listing for the same reason as in print_table.
    std::fflush(stdout);
    pgminf_print(task, stdout);
    std::fflush(stdout);
    os_printf("End of task internal form\n");
    return OK;
}

} // namespace

// Builds the command table: for each command its name, the arguments it knows and its handler. The
// shell reports an argument missing from the list but still runs the command, so an argument added
// to a handler belongs in its list too.
TerminalCommandList symbol_commands()
{
    // Names each argument that cursor_set reads, those of block_path included; both set-cursor
    // commands start from this list.
    const std::vector<std::string> cursorArguments = {
        "view",   "blocktype", "recnam", "modnam", "rtnnam", "fornam", "source", "stackframe", "symnam",
        "regexp", "symtyp",    "symcat", "pdfcat", "visi",   "dattyp", "typmod", "eqali",      "eqref",
        "arrdim", "key",       "parmod", "vartyp", "pertyp", "breakp",
    };
    std::vector<std::string> userCursorArguments = cursorArguments;
    userCursorArguments.push_back("curid");
    // The value, set-value and data lists grow from copies of this one, so a name added here
    // reaches those commands at once; pgm_sym_get_name spells out its own list.
    const std::vector<std::string> pathArguments = {"heap",   "blocktype", "recnam",     "modnam",
                                                    "rtnnam", "fornam",    "stackframe", "symnam"};
    std::vector<std::string> valueArguments = pathArguments;
    valueArguments.insert(valueArguments.end(), {"symnum", "offset", "vallen"});
    std::vector<std::string> setValueArguments = valueArguments;
    setValueArguments.insert(setValueArguments.end(), {"valtyp", "strval", "numval", "intval"});
    std::vector<std::string> dataArguments = pathArguments;
    dataArguments.insert(dataArguments.end(), {"symnum", "getdata"});
    return {
        {"pgm_sym_set_cursor", cursorArguments, sym_set_cursor},
        {"pgm_sym_set_usr_cursor", userCursorArguments, sym_set_usr_cursor},
        {"pgm_sym_set_usr_cursor_free", {"curid"}, sym_set_usr_cursor_free},
        {"pgm_sym_set_value", setValueArguments, sym_set_value},
        {"pgm_sym_get_next", {"recursive", "getdata"}, sym_get_next},
        {"pgm_sym_get_usr_next", {"recursive", "getdata", "curid"}, sym_get_usr_next},
        {"pgm_sym_get_excl_usr_cursor", {"regexp_use", "curid"}, sym_get_excl_usr_cursor},
        {"pgm_sym_get_data", dataArguments, sym_get_data},
        {"pgm_sym_get_par", {"modnam", "rtnnam", "parnum", "altnum"}, sym_get_par},
        {"pgm_sym_get_rcp", {"modnam", "recnam", "comnum"}, sym_get_rcp},
        {"pgm_sym_get_name",
         {"heap", "blocktype", "recnam", "modnam", "rtnnam", "fornam", "stackframe", "drf", "num"},
         sym_get_name},
        {"pgm_sym_get_block", {"stackframe", "symnam", "symnum"}, sym_get_block},
        {"pgm_sym_get_arg", {"stackframe", "symnam", "symnum"}, sym_get_arg},
        {"pgm_sym_get_value", valueArguments, sym_get_value},
        {"pgm_sym_get_valstr", {"typmod", "dattyp", "ndim", "dim1", "dim2", "dim3", "strlen"}, sym_get_valstr},
        {"pgm_sym_get_strval",
         {"str", "stradr", "typmod", "dattyp", "ndim", "dim1", "dim2", "dim3", "vallen"},
         sym_get_strval},
        {"pgm_sym_install_archive", {}, sym_install_archive},
        {"install_insert",
         {"shared", "deftyp", "sdbid", "btn", "name", "sname", "size", "valtyp", "key", "type", "nrcp", "cfglnk",
          "npar", "ndim", "dim1", "dim2", "dim3", "ro"},
         install_insert},
        {"install_remove", {"name", "shared"}, install_remove},
        {"pgm_sym_install_module", {"infnam", "txres", "shared"}, sym_install_module},
        {"rlb_install", {"taskonly"}, rlb_install},
        {"sym_print", {"part", "taskonly"}, sym_print},
        {"inf_print", {}, inf_print},
    };
}

} // namespace vq7::terminal
