/*
 * Implements the terminal commands that move, edit and inspect the current position in the program
 * of the current task. The setting commands fill a zeroed request from the named arguments and
 * hand it to pgm_obj_set; the reading ones ask pgm_obj_get and print what comes back. The position
 * belongs to the task, so a command starts where the one before it left off. Walks such as
 * obj_forward are put together from single steps, and the status of a step decides which one
 * follows. A status below OK means failure, and the handlers pass it back to their caller.
 */
#include "SyntaxChecker/tools/TerminalObjectCommands.h"

#include "Platform/Text/NumberText.h"
#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmcursorinfo.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmobjcls.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtypchk.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/tools/TerminalNames.h"
#include "SyntaxChecker/tools/TerminalTask.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace vq7::terminal {

namespace {

// Reported together with __LINE__ when an internal check fails.
constexpr const char* SOURCE_NAME = "TerminalObjectCommands.cpp";
// A comment read with pgm_obj_get_data is given at most this many bytes, whatever datalen asks.
constexpr int32_t DATA_BUFFER_MAX = 4096;

// Serves the object and appendobj arguments as input and names the kind of the object in the
// output of obj_get_data.
const NameTable OBJECT_KIND = {
    {"PGM_OBJ_NONE", PGM_OBJ_NONE},     {"PGM_OBJ_PHR", PGM_OBJ_PHR},       {"PGM_OBJ_END", PGM_OBJ_END},
    {"PGM_OBJ_MOD", PGM_OBJ_MOD},       {"PGM_OBJ_CONDDN", PGM_OBJ_CONDDN}, {"PGM_OBJ_VARDDN", PGM_OBJ_VARDDN},
    {"PGM_OBJ_PERDDN", PGM_OBJ_PERDDN}, {"PGM_OBJ_FUNRDN", PGM_OBJ_FUNRDN}, {"PGM_OBJ_PRCRDN", PGM_OBJ_PRCRDN},
    {"PGM_OBJ_TRPRDN", PGM_OBJ_TRPRDN}, {"PGM_OBJ_REQPAR", PGM_OBJ_REQPAR}, {"PGM_OBJ_OPTPAR", PGM_OBJ_OPTPAR},
    {"PGM_OBJ_ALTPAR", PGM_OBJ_ALTPAR}, {"PGM_OBJ_LABSMT", PGM_OBJ_LABSMT}, {"PGM_OBJ_RETSMT", PGM_OBJ_RETSMT},
    {"PGM_OBJ_RSESMT", PGM_OBJ_RSESMT}, {"PGM_OBJ_RTYSMT", PGM_OBJ_RTYSMT}, {"PGM_OBJ_TNXSMT", PGM_OBJ_TNXSMT},
    {"PGM_OBJ_CNTSMT", PGM_OBJ_CNTSMT}, {"PGM_OBJ_EXTSMT", PGM_OBJ_EXTSMT}, {"PGM_OBJ_GTOSMT", PGM_OBJ_GTOSMT},
    {"PGM_OBJ_ASSSMT", PGM_OBJ_ASSSMT}, {"PGM_OBJ_ITESMT", PGM_OBJ_ITESMT}, {"PGM_OBJ_CIFSMT", PGM_OBJ_CIFSMT},
    {"PGM_OBJ_WHLSMT", PGM_OBJ_WHLSMT}, {"PGM_OBJ_FORSMT", PGM_OBJ_FORSMT}, {"PGM_OBJ_TSTSMT", PGM_OBJ_TSTSMT},
    {"PGM_OBJ_PRCSMT", PGM_OBJ_PRCSMT}, {"PGM_OBJ_EITSMP", PGM_OBJ_EITSMP}, {"PGM_OBJ_CSESMP", PGM_OBJ_CSESMP},
    {"PGM_OBJ_REQARG", PGM_OBJ_REQARG}, {"PGM_OBJ_OPTARG", PGM_OBJ_OPTARG}, {"PGM_OBJ_CEXP", PGM_OBJ_CEXP},
    {"PGM_OBJ_EXP", PGM_OBJ_EXP},       {"PGM_OBJ_LEXP", PGM_OBJ_LEXP},     {"PGM_OBJ_VRF", PGM_OBJ_VRF},
    {"PGM_OBJ_NAM", PGM_OBJ_NAM},       {"PGM_OBJ_REF", PGM_OBJ_REF},       {"PGM_OBJ_VALTYP", PGM_OBJ_VALTYP},
    {"PGM_OBJ_DATTYP", PGM_OBJ_DATTYP}, {"PGM_OBJ_DIM", PGM_OBJ_DIM},       {"PGM_OBJ_COM", PGM_OBJ_COM},
    {"PGM_OBJ_PRESMT", PGM_OBJ_PRESMT}, {"PGM_OBJ_ALITDN", PGM_OBJ_ALITDN}, {"PGM_OBJ_RECTDN", PGM_OBJ_RECTDN},
    {"PGM_OBJ_RCP", PGM_OBJ_RCP},
};

const NameTable DATA_KIND = {
    {"PGM_OBJDATA_NONE", PGM_OBJDATA_NONE}, {"PGM_OBJDATA_ID", PGM_OBJDATA_ID},
    {"PGM_OBJDATA_STR", PGM_OBJDATA_STR},   {"PGM_OBJDATA_ADR", PGM_OBJDATA_ADR},
    {"PGM_OBJDATA_NUM", PGM_OBJDATA_NUM},   {"PGM_OBJDATA_SYM", PGM_OBJDATA_SYM},
};

const NameTable PLACEHOLDER = {
    {"PGM_PHR_NONE", PGM_PHR_NONE},     {"PGM_PHR_DDN", PGM_PHR_DDN},   {"PGM_PHR_RDN", PGM_PHR_RDN},
    {"PGM_PHR_PAR", PGM_PHR_PAR},       {"PGM_PHR_ALT", PGM_PHR_ALT},   {"PGM_PHR_SMT", PGM_PHR_SMT},
    {"PGM_PHR_SSMT", PGM_PHR_SSMT},     {"PGM_PHR_EIT", PGM_PHR_EIT},   {"PGM_PHR_CSE", PGM_PHR_CSE},
    {"PGM_PHR_ARG", PGM_PHR_ARG},       {"PGM_PHR_CEXP", PGM_PHR_CEXP}, {"PGM_PHR_EXP", PGM_PHR_EXP},
    {"PGM_PHR_LEXP", PGM_PHR_LEXP},     {"PGM_PHR_VRF", PGM_PHR_VRF},   {"PGM_PHR_NAM", PGM_PHR_NAM},
    {"PGM_PHR_REF", PGM_PHR_REF},       {"PGM_PHR_VALTYP", PGM_PHR_VALTYP}, {"PGM_PHR_DATTYP", PGM_PHR_DATTYP},
    {"PGM_PHR_DIM", PGM_PHR_DIM},       {"PGM_PHR_RCP", PGM_PHR_RCP},   {"PGM_PHR_TDN", PGM_PHR_TDN},
};

const NameTable EXPRESSION_PART = {
    {"PGM_EXPPART_ENTIRE", PGM_EXPPART_ENTIRE},     {"PGM_EXPPART_COLUMN", PGM_EXPPART_COLUMN},
    {"PGM_EXPPART_STEPIN", PGM_EXPPART_STEPIN},     {"PGM_EXPPART_STEPOUT", PGM_EXPPART_STEPOUT},
    {"PGM_EXPPART_STEPPREV", PGM_EXPPART_STEPPREV}, {"PGM_EXPPART_STEPNEXT", PGM_EXPPART_STEPNEXT},
};

const NameTable OPERAND_KIND = {
    {"PGM_EXPOP_BOP", PGM_EXPOP_BOP}, {"PGM_EXPOP_UOP", PGM_EXPOP_UOP}, {"PGM_EXPOP_LIT", PGM_EXPOP_LIT},
    {"PGM_EXPOP_AGG", PGM_EXPOP_AGG}, {"PGM_EXPOP_ENT", PGM_EXPOP_ENT}, {"PGM_EXPOP_ELT", PGM_EXPOP_ELT},
    {"PGM_EXPOP_CPT", PGM_EXPOP_CPT}, {"PGM_EXPOP_FNC", PGM_EXPOP_FNC}, {"PGM_EXPOP_PAR", PGM_EXPOP_PAR},
    {"PGM_EXPOP_RQA", PGM_EXPOP_RQA}, {"PGM_EXPOP_OPA", PGM_EXPOP_OPA}, {"PGM_EXPOP_OP", PGM_EXPOP_OP},
    {"PGM_EXPOP_REF", PGM_EXPOP_REF},
};

// Indexed by expression type minus PGM_EXPTYPE_LIT, so the order has to follow the codes from LIT
// to EXP.
const char* const EXPRESSION_TYPE_NAMES[] = {"LIT", "LITAGG", "AGG", "ENT", "CPT", "ELT", "FNC", "EXP"};

const char* object_truth_text(int32_t value)
{
    return value != 0 ? "TRUE" : "FALSE";
}

// Reports an impossible value the way a failed internal check of the library does, and gives its status.
int library_assertion_failed(const char* condition, int line)
{
    // The OK of the lambda is reached only if vq7AssertMsg returns normally. What the caller gets
    // is the status of the guard around it.
    return os_guard_entry([&] {
        vq7AssertMsg(condition, SOURCE_NAME, line);
        return OK;
    });
}

// The number is narrowed to 16 bits, so 65537 arrives as 1. The size of the target goes along with
// the name so that the copy knows its limit.
void fill_reference(PGM_SYMREF* reference, const std::string& name, int32_t number)
{
    copy_name(reference->name, sizeof reference->name, name);
    reference->member = static_cast<int16_t>(number);
}

// Up to three window kinds, separated by commas or blanks; missing ones are 0.
void read_window(const std::string& text, int32_t* window)
{
    // Works on a copy in which commas become blanks, so "1,0,0" and "1 0 0" read alike.
    std::string words = text;
    for (char& c : words) {
        if (c == ',')
            c = ' ';
    }
    std::istringstream stream(words);
    std::string word;
    // An empty place is not kept: "2,,5" becomes two words and gives 2, 5, 0. A word that is no
    // number gives 0 but still uses up its place, so "x,3" gives 0, 3, 0. The caller's array needs
    // room for three values.
    for (int n = 0; n < 3; ++n) {
        int value = 0;
        window[n] = stream >> word && platform::NumberText::parseInt(word, value) ? value : 0;
    }
}

// The common end of the setting commands. Text the request merely points at has to stay alive
// until this call returns, so callers keep such strings in locals.
int object_set(PGM_OBJSETREQ* request)
{
    PGM_TASK* task = current_task();
    return task != nullptr ? pgm_obj_set(task, request) : no_task();
}

// For moves that the destination alone describes; the child code and the two names are passed as
// empty.
int step(PGM_TASK* task, int32_t destination)
{
    return object_position(task, destination, PGM_CHD_NONE, "", "");
}

// The fields are filled whatever destination typ names, so arguments left out reach the library as
// the defaults given here.
int obj_set_pos(const TerminalArguments& arguments)
{
    PGM_OBJSETREQ request{};
    request.code = PGM_OBJSET_POS;
    request.destination = arguments.named("typ", OBJECT_DESTINATION, PGM_OBJDEST_NONE);
    request.viewportLine = arguments.integer("vline", 0);
    request.viewportColumn = arguments.integer("vcolumn", 0);
    request.frame = arguments.integer("stackframe", 0);
    request.level = arguments.named("exlev", EXECUTION_LEVEL, PGM_EXLEV_NORMAL);
    // Without inwin the three window values are 1, 0 and 0.
    read_window(arguments.text("inwin", "1,0,0"), request.window);
    request.mark = arguments.integer("mark", 1);
    request.child = arguments.named("child", CHILD, PGM_CHD_NONE);
    fill_reference(&request.childName, arguments.text("chdnam", ""), arguments.integer("chdnum", 0));
    fill_reference(&request.module, arguments.text("modnam", ""), arguments.integer("modnum", 0));
    copy_name(request.text, sizeof request.text, arguments.text("name", ""));
    return object_set(&request);
}

int obj_set_mark(const TerminalArguments& arguments)
{
    PGM_OBJSETREQ request{};
    request.code = PGM_OBJSET_MARK;
    request.mark = arguments.integer("mark", 1);
    return object_set(&request);
}

// Expand and replace: the data word filled as the data kind says; an address points at the str text.
int obj_set_new_object(const TerminalArguments& arguments, int32_t code)
{
    PGM_OBJSETREQ request{};
    request.code = code;
    request.objectKind = arguments.named("object", OBJECT_KIND, PGM_OBJ_NONE);
    // The meaning of typ depends on the command: a data kind here, a destination in obj_set_pos
    // and an operand kind in obj_set_exp.
    request.dataKind = arguments.named("typ", DATA_KIND, PGM_OBJDATA_NONE);
    // Only the replace command lists overlay among its arguments; left out, the flag is 0.
    request.overlay = arguments.truth("overlay", false) ? 1 : 0;
    // Has to be declared outside the switch: the address case stores a pointer to these
    // characters, and they must outlive the object_set call at the end.
    const std::string text = arguments.text("str", "");
    switch (request.dataKind) {
    case PGM_OBJDATA_ID:
        copy_name(request.text, sizeof request.text, arguments.text("id", ""));
        break;
    case PGM_OBJDATA_STR:
        copy_name(request.text, sizeof request.text, text);
        break;
    case PGM_OBJDATA_ADR:
        request.address = text.c_str();
        break;
    case PGM_OBJDATA_NUM:
        // Only the low 16 bits are kept, so num has to lie between -32768 and 32767 to arrive
        // unchanged.
        request.number = static_cast<int16_t>(arguments.integer("num", 0));
        break;
    case PGM_OBJDATA_SYM:
        fill_reference(&request.symbol, arguments.text("symnam", ""), arguments.integer("symnum", 0));
        break;
    case PGM_OBJDATA_NONE:
        break;
    // Reachable from the command line, because named() takes a number as it is: a typ given as a
    // number that is none of the kinds ends here, before anything is sent to the library.
    default:
        return library_assertion_failed("data kind NONE, ID, STR, ADR, NUM or SYM", __LINE__);
    }
    return object_set(&request);
}

int obj_set_expand(const TerminalArguments& arguments)
{
    return obj_set_new_object(arguments, PGM_OBJSET_EXPAND);
}

int obj_set_replace(const TerminalArguments& arguments)
{
    return obj_set_new_object(arguments, PGM_OBJSET_REPLACE);
}

// Shared by expstr and repstr, which differ only in the code. The text travels one of two ways: by
// pointer if adr is given and not empty, else copied from str into the request.
int obj_set_from_text(const TerminalArguments& arguments, int32_t code)
{
    PGM_OBJSETREQ request{};
    request.code = code;
    request.overlay = arguments.truth("overlay", false) ? 1 : 0;
    // Despite its name, adr carries the text itself and not a numeric address. The string is held
    // in a local because the request keeps only a pointer to its characters.
    const std::string address = arguments.text("adr", "");
    if (!address.empty())
        request.address = address.c_str();
    else
        copy_name(request.text, sizeof request.text, arguments.text("str", ""));
    return object_set(&request);
}

int obj_set_expstr(const TerminalArguments& arguments)
{
    return obj_set_from_text(arguments, PGM_OBJSET_EXPAND_TEXT);
}

int obj_set_repstr(const TerminalArguments& arguments)
{
    return obj_set_from_text(arguments, PGM_OBJSET_REPLACE_TEXT);
}

int obj_set_modify(const TerminalArguments& arguments)
{
    PGM_OBJSETREQ request{};
    request.code = PGM_OBJSET_MODIFY;
    // The one flag field has a different sense for each code: insert for modify, before for insert
    // and init for cut.
    request.flag = arguments.truth("insert", false) ? 1 : 0;
    request.child = arguments.named("child", CHILD, PGM_CHD_NONE);
    fill_reference(&request.childName, arguments.text("chdnam", ""), arguments.integer("chdnum", 0));
    return object_set(&request);
}

int obj_set_insert(const TerminalArguments& arguments)
{
    PGM_OBJSETREQ request{};
    request.code = PGM_OBJSET_INSERT;
    request.flag = arguments.truth("before", false) ? 1 : 0;
    return object_set(&request);
}

int obj_set_cut(const TerminalArguments& arguments)
{
    PGM_OBJSETREQ request{};
    request.code = PGM_OBJSET_CUT;
    request.flag = arguments.truth("init", false) ? 1 : 0;
    request.copy = arguments.truth("copy", false) ? 1 : 0;
    request.buffer = arguments.integer("cutbuf", 1);
    return object_set(&request);
}

// Pasting and clearing need nothing but the buffer number, which is 1 unless cutbuf is given.
int obj_set_buffer(const TerminalArguments& arguments, int32_t code)
{
    PGM_OBJSETREQ request{};
    request.code = code;
    request.buffer = arguments.integer("cutbuf", 1);
    return object_set(&request);
}

int obj_set_paste(const TerminalArguments& arguments)
{
    return obj_set_buffer(arguments, PGM_OBJSET_PASTE);
}

int obj_set_cutbuf(const TerminalArguments& arguments)
{
    return obj_set_buffer(arguments, PGM_OBJSET_CLEARBUF);
}

// Sends the single column and the start and end columns together, whichever part is asked for.
// They default to 1, and the operand kind defaults to a binary operator.
int obj_set_exp(const TerminalArguments& arguments)
{
    PGM_OBJSETREQ request{};
    request.code = PGM_OBJSET_EXP;
    request.expressionPart = arguments.named("part", EXPRESSION_PART, PGM_EXPPART_ENTIRE);
    request.column = arguments.integer("column", 1);
    request.startColumn = arguments.integer("scolumn", 1);
    request.endColumn = arguments.integer("ecolumn", 1);
    request.operand = arguments.named("typ", OPERAND_KIND, PGM_EXPOP_BOP);
    return object_set(&request);
}

// Sets only the code. Input fields such as index or buffer have to be filled by the caller
// beforehand, in a request that starts out zeroed.
int object_get(PGM_TASK* task, PGM_OBJGETREQ* request, int32_t code)
{
    request->code = code;
    return pgm_obj_get(task, request);
}

int obj_get_state(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_OBJGETREQ request{};
    const int status = object_get(task, &request, PGM_OBJGET_STATE);
    // For this code the two answers come back in outKind and outPlaceholder, fields that
    // obj_get_data reads as an object kind and a placeholder kind.
    if (status >= OK)
        os_printf("\nactivesmt = %s  activelev = %s", object_truth_text(request.outKind),
                  object_truth_text(request.outPlaceholder));
    return status;
}

int obj_get_pos(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_OBJGETREQ request{};
    // Only the status of this request is used: it settles whether there is a position to show
    // before the levels are collected.
    const int status = object_get(task, &request, PGM_OBJGET_POS);
    if (status < OK)
        return status;
    std::vector<PGM_POSLEVEL> levels;
    // The iterator has to start zeroed. Each call of pgmpos_prev delivers one level and moves it
    // on, until false ends the loop; print_block_part then gets the levels in the order they were
    // delivered.
    PGM_POSITER iterator{};
    PGM_POSLEVEL level{};
    while (pgmpos_prev(task, &iterator, &level))
        levels.push_back(level);
    print_block_part(levels);
    return status;
}

// The bits are tested in a fixed order and the first hit wins, so a tag with both the name and the
// dimensions bit counts as a name. Held text and text in the caller's buffer both count as
// strings; no known bit gives NONE.
int32_t data_kind_of(int32_t textTag)
{
    if ((textTag & PGM_INFOTEXT_NAME) != 0)
        return PGM_OBJDATA_ID;
    if ((textTag & (PGM_INFOTEXT_HELD | PGM_INFOTEXT_BUFFER)) != 0)
        return PGM_OBJDATA_STR;
    if ((textTag & PGM_INFOTEXT_DIMENSIONS) != 0)
        return PGM_OBJDATA_NUM;
    if ((textTag & PGM_INFOTEXT_ROUTINE) != 0)
        return PGM_OBJDATA_SYM;
    return PGM_OBJDATA_NONE;
}

// The object's data: an expression as the request gives it (its selected part), a comment from the buffer asked
// for, a name, a number of dimensions or a called routine.
void print_data(const PGM_OBJGETREQ& request, const PGM_CURSORINFO& info, const std::vector<char>& buffer)
{
    switch (data_kind_of(info.textTag)) {
    case PGM_OBJDATA_ID:
        os_printf(" %s", info.text);
        break;
    case PGM_OBJDATA_STR:
        // A nonzero expression type marks an expression, whose text is in the request. Otherwise
        // the buffer bit tells whether the text went to the caller's buffer or into the info
        // record. The buffer holds at least one zero byte from the start, so data() can be read
        // even when datalen was 0.
        if (request.expressionType != 0)
            os_printf(" %s", request.text);
        else
            os_printf(" %s", (info.textTag & PGM_INFOTEXT_BUFFER) != 0 ? buffer.data() : info.text);
        break;
    case PGM_OBJDATA_NUM:
        os_printf(" %i", info.dimensions);
        break;
    case PGM_OBJDATA_SYM:
        os_printf(" %s %i", info.routine.rtnnam.name, info.routine.rtnnam.member);
        break;
    default:
        break;
    }
}

// The sizes of an array type between braces, "*" for an open one; nothing for a type without dimensions.
void print_sizes(int dimensions, const int32_t* sizes)
{
    if (dimensions <= 0)
        return;
    os_printf("{");
    // Two dimensions with sizes 10 and 0 print as {10,*}. The second bound keeps the loop inside
    // arrays of PGM_TYP_MAXDIMS elements, such as the one in print_part_type, even if the count is
    // larger.
    for (int n = 0; n < dimensions && n < PGM_TYP_MAXDIMS; ++n) {
        if (n > 0)
            os_printf(",");
        if (sizes[n] > 0)
            os_printf("%i", sizes[n]);
        else
            os_printf("*");
    }
    os_printf("}");
}

// An empty type name means that no type is expected here, and then the line is left out
// altogether.
void print_expected_type(const PGM_CURSORINFO& info)
{
    if (info.typeName.name[0] == '\0')
        return;
    os_printf("\nExpected data type: %s %i", info.typeName.name, info.typeNdim);
    print_sizes(info.typeNdim, info.typeDim);
}

// A place that names a variable rather than a value, or a placeholder for one.
bool is_reference_place(const PGM_OBJGETREQ& request)
{
    return request.outKind == PGM_OBJ_VRF || request.outPlaceholder == PGM_PHR_VRF;
}

// Lists the parts an object of this kind can have and whether each is held. The n-th entry of the
// part table belongs to the n-th held flag, so both are read with one index and the loop stops at
// the smaller limit.
int print_parts(PGM_TASK* task, int32_t objectKind, const PGM_CURSORINFO& info)
{
    const PGM_PARTTABLE table = pgm_obj_part_table(task, objectKind);
    for (int n = 0; n < table.count && n < PGM_CURSORINFO_PARTS; ++n) {
        const int32_t child = table.parts[n].code;
        // Checked before printing, so an impossible code is reported instead of being shown as an
        // undefined constant. Lines already printed for earlier parts remain.
        if (child < PGM_CHD_END || child > PGM_CHD_RCPS)
            return library_assertion_failed("child code 1 to 33", __LINE__);
        // Since print_name ends without a line break, the state lands on the same line, as in
        // "PGM_CHD_EXP = on".
        print_name(CHILD, child);
        os_printf(info.held[n] != 0 ? " = on" : " = off");
    }
    return OK;
}

// Combines two sources: the request supplies the kinds, the expression type and the place in the
// list, while pgm_cursor_info supplies the names, the expected type and the held parts. Lines are
// built from pieces, so the order of the print calls is the layout of the output.
int obj_get_data(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_OBJGETREQ request{};
    const int status = object_get(task, &request, PGM_OBJGET_DATA);
    if (status < OK)
        return status;
    // A datalen of 9000 is cut to 4096. With 0 or less the vector still gets one byte, but the
    // library is passed a null pointer, so no text is requested.
    const int32_t length = std::min(arguments.integer("datalen", 0), DATA_BUFFER_MAX);
    std::vector<char> buffer(static_cast<size_t>(std::max(length, 1)), '\0');
    PGM_CURSORINFO info{};
    // A failure here does not stop the output: info starts out zeroed, so what was not filled
    // prints as empty. The status is kept for the end.
    const int infoStatus = pgm_cursor_info(task, length > 0 ? buffer.data() : nullptr, length, &info);
    print_name(OBJECT_KIND, request.outKind);
    print_data(request, info, buffer);
    const int32_t type = request.expressionType;
    os_printf("\nExpression type = %s", type >= PGM_EXPTYPE_LIT && type <= PGM_EXPTYPE_EXP
                                            ? EXPRESSION_TYPE_NAMES[type - PGM_EXPTYPE_LIT]
                                            : "???");
    print_name(PLACEHOLDER, request.outPlaceholder);
    if (is_reference_place(request))
        os_printf("\nReference context");
    print_expected_type(info);
    // The kind is printed a second time to open the block about the place in the tree. The child
    // code follows on a new line, and the object's name is appended to that one.
    print_name(OBJECT_KIND, request.outKind);
    print_name(CHILD, request.outChild);
    os_printf(" %s %i", info.objectName.name, info.objectName.member);
    os_printf("\nList element %.1li of %.1li", static_cast<long>(request.element), static_cast<long>(request.elements));
    const int parts = print_parts(task, request.outKind, info);
    // A failure while listing the parts comes first, then a status of the info call other than OK,
    // and only then the status of the request.
    return parts < OK ? parts : (infoStatus != OK ? infoStatus : status);
}

int obj_get_rtn(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_OBJGETREQ request{};
    // Asks first whether a routine is available at the position; the names and arguments printed
    // below come from pgm_cursor_callinfo.
    const int status = object_get(task, &request, PGM_OBJGET_RTN);
    if (status < OK)
        return status;
    PGM_CURSORCALLINFO call{};
    if (const int called = pgm_cursor_callinfo(task, &call); called < OK)
        return called;
    os_printf("\nRoutine %s %i is ", call.routine.name, call.routine.member);
    // An empty module name is how a predefined routine is recognised.
    if (call.module.name[0] != '\0')
        os_printf("defined in module %s %i", call.module.name, call.module.member);
    else
        os_printf("predefined");
    os_printf("\nNumber of arguments: %i", call.count);
    // The two headings are left out for a call without arguments. Numbers at the same place in
    // both lists belong to the same argument.
    if (call.count > 0) {
        os_printf("\nparnum:");
        for (int n = 0; n < call.count; ++n)
            os_printf(" %i", call.args[n].parnum);
        os_printf("\naltnum:");
        for (int n = 0; n < call.count; ++n)
            os_printf(" %i", call.args[n].altnum);
    }
    return status;
}

// Indexed by part kind minus PGM_EXPOP_BOP, so the thirteen names have to follow the codes from
// BOP to REF.
const char* const NODE_TYPE_NAMES[] = {"BOP", "UOP", "LIT", "AGG", "ENT", "ELT", "CPT",
                                       "FNC", "PAR", "RQA", "OPA", "OP",  "REF"};
// Indexed directly by the node's kind, with "+" at 0 and "<>" at 14; the order has to agree with
// the operator codes up to PGMINF_NE.
const char* const BINARY_OPERATORS[] = {"+", "-", "*", "/", "DIV", "MOD", "OR", "XOR",
                                        "AND", "<", "<=", "=", ">", ">=", "<>"};
// Indexed by the node's kind minus PGMINF_PLUS: "+" is 0, "-" is 1 and "NOT" is 2.
const char* const UNARY_OPERATORS[] = {"+", "-", "NOT"};

// An empty list is a null pointer and gives 0.
int list_length(const PGM_INFCELL* cell)
{
    int length = 0;
    for (; cell != nullptr; cell = cell->next)
        ++length;
    return length;
}

bool is_argument_kind(int32_t partKind)
{
    return partKind == PGM_EXPOP_RQA || partKind == PGM_EXPOP_OPA;
}

// The type of an expression part; of an argument, its parameter's type.
void print_part_type(PGM_TASK* task, const PGM_INFNODE* part, int32_t partKind)
{
    // The first word of an ordinary part is its type, but for an argument it is the parameter, so
    // one more step leads to the type. Null at either step leaves the name empty and the
    // dimensions 0.
    PGM_SYMBOL* type = part->word[0].sym;
    if (is_argument_kind(partKind))
        type = type != nullptr ? type->type : nullptr;
    int16_t dimensions = 0;
    int32_t sizes[PGM_TYP_MAXDIMS] {};
    const char* name = "";
    if (type != nullptr) {
        // The element type gives the name and the array type gives the sizes, so a 3 by 4 array of
        // num prints as "num{3,4} 2", with the number of dimensions last.
        name = pgmtyp_elem_type(task, type)->name;
        pgmtyp_get_dims(task, type, &dimensions, sizes);
    }
    os_printf("data type: %s", name);
    print_sizes(dimensions, sizes);
    os_printf(" %i", dimensions);
}

// Reads the routine symbol from the second word of the node and the argument list from the third.
// The call counts as linked only if the symbol is present and is a function.
void print_function_call(PGM_TASK* task, const PGM_INFNODE* call)
{
    PGM_SYMBOL* routine = call->word[1].sym;
    const bool linked = routine != nullptr && routine->kind == PGM_SYM_FUNC;
    os_printf("linked %s\tnumber of arguments %i\n", object_truth_text(linked ? 1 : 0),
              list_length(call->word[2].list));
    // The module is looked up only for a linked call, because only then is the symbol known to be
    // a function with a place in a module.
    PGM_SYMBOL* module = linked ? pgmsym_parent(task, routine) : nullptr;
    PGM_SYMREF routineName {};
    // With a module, the reference is built from it and the routine. Without one, the symbol's
    // plain name is copied and the member number stays 0; with no symbol at all the name stays
    // empty.
    if (module != nullptr)
        pgmsym_make_ref(task, module, routine, &routineName);
    else if (routine != nullptr)
        copy_name(routineName.name, sizeof routineName.name, routine->name);
    os_printf("\tmodule name %s %i\troutine name %s %i", module != nullptr ? module->name : "", 0, routineName.name,
              routineName.member);
}

// The words of an argument node are its parameter, its expression and a flag. The flag is printed
// as "named" for a required argument and as "conditional" for an optional one, whose line also
// tells whether an expression is present. Without a parameter the output shows passing by value,
// an empty name and number 0.
void print_argument(const PGM_INFNODE* argument, int32_t partKind)
{
    const PGM_SYMBOL* parameter = argument->word[0].sym;
    const bool byReference = parameter != nullptr && parameter->param.mode != PGM_ACCESS_VALUE;
    const char* name = parameter != nullptr ? parameter->name : "";
    const int parnum = parameter != nullptr ? parameter->param.parnum : 0;
    const char* passing = byReference ? "reference" : "value";
    const char* flag = object_truth_text(static_cast<int32_t>(argument->word[2].integer));
    if (partKind == PGM_EXPOP_RQA)
        os_printf("%s\tnamed %s\tparameter name %s %i", passing, flag, name, parnum);
    else
        os_printf("%s\tparameter name %s %i\texpression %s\tconditional %s", passing, name, parnum,
                  object_truth_text(argument->word[1].node != nullptr ? 1 : 0), flag);
}

void print_part_details(PGM_TASK* task, const PGM_INFNODE* part, int32_t partKind)
{
    // The tab separates the details from the type printed before. It is written only for kinds
    // with a case below, so the line of a literal, say, ends without one; a new case has to be
    // added here too.
    const bool hasDetails = partKind == PGM_EXPOP_BOP || partKind == PGM_EXPOP_UOP || partKind == PGM_EXPOP_AGG ||
                            partKind == PGM_EXPOP_ELT || partKind == PGM_EXPOP_FNC || is_argument_kind(partKind);
    if (hasDetails)
        os_printf("\t");
    switch (partKind) {
    case PGM_EXPOP_BOP:
        os_printf("binary operator %s", part->kind <= PGMINF_NE ? BINARY_OPERATORS[part->kind] : "???");
        break;
    case PGM_EXPOP_UOP:
        // The three names require a kind from PGMINF_PLUS to PGMINF_PLUS + 2.
        os_printf("unary operator %s", UNARY_OPERATORS[part->kind - PGMINF_PLUS]);
        break;
    case PGM_EXPOP_AGG:
        os_printf("number of components %i", list_length(part->word[2].list));
        break;
    case PGM_EXPOP_ELT:
        os_printf("number of index expressions %i", list_length(part->word[2].list));
        break;
    case PGM_EXPOP_FNC:
        print_function_call(task, part);
        break;
    case PGM_EXPOP_RQA:
    case PGM_EXPOP_OPA:
        print_argument(part, partKind);
        break;
    default:
        break;
    }
}

// One part of the expression: its number, node type, columns, type and what its kind has to say.
void print_expression_part(PGM_TASK* task, const PGM_OBJGETREQ& request)
{
    os_printf("\n%4i ", request.index);
    // Has to come before the name lookup below, which indexes the table with the part kind. In
    // this case the raw kind of the node is printed and the rest is skipped.
    if (request.partKind < PGM_EXPOP_BOP || request.partKind > PGM_EXPOP_REF) {
        os_printf("unknown node type %i", request.part->kind);
        return;
    }
    os_printf("node type %s\t", NODE_TYPE_NAMES[request.partKind - PGM_EXPOP_BOP]);
    os_printf("%.1li %.1li\t", static_cast<long>(request.partStart), static_cast<long>(request.partEnd));
    print_part_type(task, request.part, request.partKind);
    print_part_details(task, request.part, request.partKind);
}

// Prints only on success, so obj_get_exp can probe past the last part without leaving a stray
// line.
int expression_part(PGM_TASK* task, int32_t index)
{
    PGM_OBJGETREQ request{};
    request.index = index;
    const int status = object_get(task, &request, PGM_OBJGET_EXP);
    if (status >= OK)
        print_expression_part(task, request);
    return status;
}

// Part index of the expression at the position; with index 0 every part in turn until there is no more (the first
// one's failure is the command's).
int obj_get_exp(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    const int32_t index = arguments.integer("index", 0);
    if (index != 0)
        return expression_part(task, index);
    const int first = expression_part(task, 1);
    if (first < OK)
        return first;
    // Parts are numbered from 1, and the first one has been printed already. The condition does
    // the work, so the body is empty: with three parts, 2 and 3 are printed and the failure of 4
    // ends the loop. That failure is expected, so the status of the first part is returned.
    for (int32_t next = 2; expression_part(task, next) >= OK; ++next) {
    }
    return first;
}

int obj_get_cutbuf(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_OBJGETREQ request{};
    request.buffer = arguments.integer("cutbuf", 1);
    request.objectKind = arguments.named("appendobj", OBJECT_KIND, PGM_OBJ_NONE);
    request.placeholder = arguments.named("appendphr", PLACEHOLDER, PGM_PHR_NONE);
    request.pastePlaceholder = arguments.named("pastephr", PLACEHOLDER, PGM_PHR_NONE);
    const int status = object_get(task, &request, PGM_OBJGET_CUTBUF);
    if (status < OK)
        return status;
    // The three answers share the general output fields: outKind tells whether appending is
    // possible, outPlaceholder whether pasting is, and outChild holds the number of objects.
    os_printf("\nappendok = %s", object_truth_text(request.outKind));
    os_printf("\npasteok = %s", object_truth_text(request.outPlaceholder));
    os_printf("\nnobj = %i", request.outChild);
    return status;
}

int obj_pricutbuf(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    os_printf("\nCut buffer %i contents:\n", arguments.integer("cutbuf", 1));
    // The status is kept until the closing line is written, so the frame around the contents is
    // complete even after a failure.
    const int status = pgmobj_pricutbuf(task, stdout);
    os_printf("End of cut buffer contents\n");
    return status;
}

// One step of a walk in pre-order: into the first part, else on to the next object here or further out.
int forward(PGM_TASK* task)
{
    if (const int status = step(task, PGM_OBJDEST_STEPIN); status >= OK)
        return status;
    // Each round tries the next object on the current level and, failing that, moves out by one.
    // In A(B(C), D), starting from C, there is nothing inside and nothing next, so the walk goes
    // out to B and from there on to D.
    for (;;) {
        if (const int status = step(task, PGM_OBJDEST_STEPNEXT); status >= OK)
            return status;
        // No way out means the walk has come to its end. The steps out already made are not
        // undone, so the position is then at the outermost level reached and not where the command
        // started.
        if (step(task, PGM_OBJDEST_STEPOUT) < OK) {
            os_printf("\n*** Can't step forward\n");
            return ERROR;
        }
    }
}

int obj_forward(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    return task != nullptr ? forward(task) : no_task();
}

// The step back of the pre-order walk: to the previous object's last and deepest part, else out.
int obj_backward(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    // The inner loop runs to the last object of a level and the outer one goes down a level, until
    // nothing lies deeper. In A(B(C, E), D), from D the step back reaches B, then C, then E, the
    // object visited just before D going forward.
    if (const int status = step(task, PGM_OBJDEST_STEPPREV); status >= OK) {
        while (step(task, PGM_OBJDEST_STEPIN) >= OK) {
            while (step(task, PGM_OBJDEST_STEPNEXT) >= OK) {
            }
        }
        return status;
    }
    // With nothing before it on its level, the object that holds the current one is its
    // predecessor in the walk.
    if (const int status = step(task, PGM_OBJDEST_STEPOUT); status >= OK)
        return status;
    os_printf("\n*** Can't step backward\n");
    return ERROR;
}

// Tells whether the position is where a statement stands, judged by the part of the parent that
// holds the current node. ELSEIF parts and CASE parts count as well, and no node gives false.
bool at_statement(PGM_TASK* task)
{
    const PGM_CURSORNODE* node = pgm_cursor_current(task);
    if (node == nullptr)
        return false;
    switch (node->part) {
    case PGM_CHD_SMTS:
    case PGM_CHD_BSMTS:
    case PGM_CHD_ESMTS:
    case PGM_CHD_TSMTS:
    case PGM_CHD_SMT:
    case PGM_CHD_EITS:
    case PGM_CHD_CSES:
        return true;
    // An end mark counts when it has a parent that is not a module; the end of the module itself
    // does not.
    case PGM_CHD_END:
        return node->parent != nullptr && node->parent->objectClass != PGM_OBJ_MOD;
    default:
        return false;
    }
}

int obj_forwardsmt(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    // Takes at least one step, so a command given on a statement moves on to a later one. The loop
    // cannot run on past the program, since forward fails at its end after printing its message.
    for (;;) {
        const int status = forward(task);
        if (status < OK || at_statement(task))
            return status;
    }
}

// Moves to the first part at or after `first` of the current object's kind that holds an object, naming every part
// passed over and why.
int step_to_part(PGM_TASK* task, int first)
{
    PGM_OBJGETREQ where{};
    where.code = PGM_OBJGET_POS;
    const int found = pgm_obj_get(task, &where);
    if (found < OK)
        return found;
    const PGM_PARTTABLE table = pgm_obj_part_table(task, where.outKind);
    // An object kind without parts has its own status, distinct from having parts of which none
    // could be entered.
    if (table.count == 0)
        return PGM_TELL_ATOMICOBJ;
    // Parts are tried in table order, and the try is itself the move: success leaves the position
    // in that part. If `first` is already past the last part, nothing is tried and
    // PGM_TELL_CANTSTEP is returned.
    for (int index = first; index < table.count; ++index) {
        const int32_t child = table.parts[index].code;
        const int status = object_position(task, PGM_OBJDEST_CHILD, child, "", "");
        if (status >= OK)
            return status;
        os_printf("\n%s", child_name(child));
        // These three statuses mean that the part has no object to stand on, so the search goes
        // on. A different status is returned at once, after the part's name has been printed.
        if (status == PGM_TELL_EMPTYCHD)
            os_printf(" empty");
        else if (status == PGM_TELL_CHDNOTPRES)
            os_printf(" not present");
        else if (status == PGM_TELL_CHDNOTOBJ)
            os_printf(" not object");
        else
            return status;
    }
    return PGM_TELL_CANTSTEP;
}

int obj_firstchild(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    return step_to_part(task, 0);
}

// The next part after the one the position stands in, of the object that holds it.
int obj_nextchild(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    // The part has to be noted before stepping out, because afterwards the position describes the
    // holder and no longer the part we came from.
    PGM_OBJGETREQ where{};
    where.code = PGM_OBJGET_POS;
    const int found = pgm_obj_get(task, &where);
    if (found < OK)
        return found;
    const int out = object_position(task, PGM_OBJDEST_STEPOUT, PGM_CHD_NONE, "", "");
    if (out < OK)
        return out;
    // A second request is needed for the kind of the holder, which decides the part table to
    // search.
    PGM_OBJGETREQ holder{};
    holder.code = PGM_OBJGET_POS;
    const int held = pgm_obj_get(task, &holder);
    if (held < OK)
        return held;
    // Leaving the part at index 2 resumes the search at 3. If no later part can be entered, the
    // position is not moved back and the command ends outside the part it started in.
    const int index = pgm_obj_part_index(task, holder.outKind, where.outChild);
    return step_to_part(task, index + 1);
}

} // namespace

// Ties each command name to its handler and to the argument names the shell accepts without a
// warning. An argument a handler newly reads has to be added to its list here under the same
// spelling. The order of the rows is not the order shown, since commands() sorts them.
TerminalCommandList object_commands()
{
    return {
        {"pgm_obj_set_pos",
         {"typ", "vline", "vcolumn", "stackframe", "exlev", "inwin", "mark", "child", "chdnam", "chdnum", "modnam",
          "modnum", "name"},
         obj_set_pos},
        {"pgm_obj_set_mark", {"mark"}, obj_set_mark},
        {"pgm_obj_set_expand", {"object", "typ", "id", "str", "num", "symnam", "symnum"}, obj_set_expand},
        {"pgm_obj_set_replace", {"object", "typ", "id", "str", "num", "symnam", "symnum", "overlay"},
         obj_set_replace},
        {"pgm_obj_set_expstr", {"adr", "str"}, obj_set_expstr},
        {"pgm_obj_set_repstr", {"adr", "str", "overlay"}, obj_set_repstr},
        {"pgm_obj_set_modify", {"insert", "child", "chdnam", "chdnum"}, obj_set_modify},
        {"pgm_obj_set_insert", {"before"}, obj_set_insert},
        {"pgm_obj_set_cut", {"init", "copy", "cutbuf"}, obj_set_cut},
        {"pgm_obj_set_paste", {"cutbuf"}, obj_set_paste},
        {"pgm_obj_set_cutbuf", {"cutbuf"}, obj_set_cutbuf},
        {"pgm_obj_set_exp", {"part", "column", "scolumn", "ecolumn", "typ"}, obj_set_exp},
        {"pgm_obj_get_state", {}, obj_get_state},
        {"pgm_obj_get_pos", {}, obj_get_pos},
        {"pgm_obj_get_data", {"datalen"}, obj_get_data},
        {"pgm_obj_get_rtn", {}, obj_get_rtn},
        {"pgm_obj_get_exp", {"index"}, obj_get_exp},
        {"pgm_obj_get_cutbuf", {"cutbuf", "appendobj", "appendphr", "pastephr"}, obj_get_cutbuf},
        {"obj_pricutbuf", {"cutbuf"}, obj_pricutbuf},
        {"obj_forward", {}, obj_forward},
        {"obj_backward", {}, obj_backward},
        {"obj_firstchild", {}, obj_firstchild},
        {"obj_nextchild", {}, obj_nextchild},
        {"obj_forwardsmt", {}, obj_forwardsmt},
    };
}

} // namespace vq7::terminal
