/*
 * Each handler passes its label, the mode and a body to forward_only, which decides whether the
 * body runs. The bodies fetch arguments by their place in the parameter table, copy them out and
 * print them; an absent argument is no error and changes only what is printed. The type query goes
 * further and turns a value of any type into program text, fetching a persistent from the shared
 * data base first. The constant tables at the end describe the same routines for installation, so
 * a handler's argument numbers and its table must change together.
 */
#include "SyntaxChecker/rlb.h"
#include "SyntaxChecker/rlbtext.h"

#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmsyminst.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/real.h"
#include "SyntaxChecker/rlbhandler.h"
#include "SyntaxChecker/sdb.h"

#include <cstdio>
#include <cstring>

// The library's routines that print their arguments, what their types are and which data object they name, and
// those that only take arguments of a kind (arrays, an optional reference).

namespace vq7 {

namespace {

// Text numbers of resource 3.
enum : int16_t {
    TXT_TESTPROC = 87,
    TXT_TESTARR = 89,
    TXT_WELD = 91,
    TXT_PRINT = 93,
    TXT_OPTREFPAR = 180,
    TXT_PRTYPEINFO = 215,
    TXT_PRDATAINFO = 226,
    // The names below count on from 460, so TXT_VALUES is 466 and TXT_SECOND 488. A name inserted
    // in the middle would shift all later ones away from their texts.
    TXT_P1 = 460,
    TXT_P2,
    TXT_P3,
    TXT_P4,
    TXT_P5,
    TXT_P6,
    TXT_VALUES,
    TXT_TABLE,
    TXT_CUBE,
    TXT_POINTS,
    TXT_TEXTS,
    TXT_START,
    TXT_STOP,
    TXT_SEAM,
    TXT_TOPOINT,
    TXT_SEAMDATA,
    TXT_TOOL,
    TXT_TIME,
    TXT_TEXT,
    TXT_VAL,
    TXT_FLAG,
    TXT_POINT,
    TXT_ROT,
    TXT_FRAME,
    TXT_TEXT2,
    TXT_SW1,
    TXT_NOLINE,
    TXT_OBJECT,
    TXT_SECOND,
};

constexpr int kPosParts = 3;
constexpr int kOrientParts = 4;
// The position comes first, so parts 0 to 2 are the position and 3 to 6 the orientation.
constexpr int kPoseParts = kPosParts + kOrientParts;

// A persistent's value is printed from a buffer of this size; a value as text has at most 1000 characters.
constexpr int32_t kPersistentBytes = 400;
constexpr int32_t kValueChars = 1000;

// weld works on its target point.
constexpr int kWeldTarget = 4;

// Argument n copied into `value`; false when it is absent.
template <typename Value>
bool arg_value(PGM_TASK* task, int n, Value* value)
{
    // Nothing compares the size of `Value` with the argument, so the caller must pick the type
    // that the parameter table declares. An absent argument leaves `value` as it was, which lets
    // callers preset a default.
    const void* address = real_getargadr(task, n);
    if (address == nullptr)
        return false;
    memcpy(value, address, sizeof *value);
    return true;
}

bool present(PGM_TASK* task, int n)
{
    return real_getargadr(task, n) != nullptr;
}

double num_at(const float* parts, int k)
{
    return static_cast<double>(parts[k]);
}

// The string argument n, or the empty text when it is absent or unreadable.
void optional_text(PGM_TASK* task, int n, char (&text)[IKTVAL_STR_CAPACITY + 1])
{
    text[0] = '\0';
    // text_arg can fail before it writes the buffer or after, so the text is emptied again here. A
    // text longer than the buffer therefore prints as nothing, not as a cut one.
    if (present(task, n) && text_arg(task, n, text, IKTVAL_STR_CAPACITY) != OK)
        text[0] = '\0';
}

// The printing procedures run forwards; backwards they end at once.
int forward_only(PGM_TASK* task, const char* label, int mode, int (*body)(PGM_TASK*))
{
    // Tested before run_mode, so that a backward call counts as done and does not end as an
    // illegal mode.
    if (mode == REAL_BACK)
        return REAL_DONE;
    if (!run_mode(mode))
        return mode_error(task, label, mode);
    return body(task);
}

int print_testproc(PGM_TASK* task)
{
    os_printf("now in testproc\n");
    float number = 0;
    if (arg_value(task, 1, &number))
        os_printf("Parameter 1 = %g\n", static_cast<double>(number));
    else
        os_printf("Parameter 1 = not present\n");
    if (arg_value(task, 2, &number))
        os_printf("Parameter 2 = %.1ld\n", static_cast<long>(number));
    else
        os_printf("Parameter 2 = not present\n");
    float pos[kPosParts] = {};
    if (arg_value(task, 3, &pos))
        os_printf("Parameter 3 = [%g, %g, %g]\n", num_at(pos, 0), num_at(pos, 1), num_at(pos, 2));
    else
        os_printf("Parameter 3 = not present\n");
    // Of these two only the presence is told; their values are never read.
    for (int n = 4; n <= 5; ++n)
        os_printf("Parameter %d = %s\n", n, present(task, n) ? "present" : "not present");
    return REAL_DONE;
}

int rlb_testproc(PGM_TASK* task, int mode)
{
    return forward_only(task, "rlb testproc", mode, print_testproc);
}

// Gives routines that merely accept arguments a body, so they still go through the mode check of
// forward_only.
int no_action(PGM_TASK*)
{
    return REAL_DONE;
}

int rlb_testarr(PGM_TASK* task, int mode)
{
    return forward_only(task, "rlb testarr", mode, no_action);
}

int rlb_optrefpar(PGM_TASK* task, int mode)
{
    return forward_only(task, "optrefpar", mode, no_action);
}

int print_weld(PGM_TASK* task)
{
    // The number is the target's place in weldParams, counted from 1.
    real_setcurpar(task, kWeldTarget);
    os_printf("Now in weld: ");
    // start wins if both switches are present. The eight blanks are as wide as "\start, ", so
    // target_pos begins in the same column when neither is given.
    if (present(task, 1))
        os_printf("\\start, ");
    else if (present(task, 2))
        os_printf("\\stop, ");
    else
        os_printf("        ");
    float target[kPosParts] = {};
    // The result can be ignored because the parts are preset: without a target the line shows
    // [0,0,0].
    arg_value(task, kWeldTarget, &target);
    os_printf("target_pos=[%g,%g,%g]", num_at(target, 0), num_at(target, 1), num_at(target, 2));
    float amount = 0;
    // speed is looked at before time, and only one of them is printed. Each branch ends the line
    // itself, so exactly one line end follows the target.
    if (arg_value(task, 7, &amount))
        os_printf(" \\speed=%g\n", static_cast<double>(amount));
    else if (arg_value(task, 8, &amount))
        os_printf(" \\time=%g\n", static_cast<double>(amount));
    else
        os_printf("\n");
    return REAL_DONE;
}

int rlb_weld(PGM_TASK* task, int mode)
{
    return forward_only(task, "rlb weld", mode, print_weld);
}

// The text character by character, then each optional value given, then a line end unless \noline is given.
int print_values(PGM_TASK* task)
{
    char text[IKTVAL_STR_CAPACITY + 1];
    optional_text(task, 1, text);
    for (const char* character = text; *character != '\0'; ++character)
        os_printf("%c", *character);
    float number = 0;
    if (arg_value(task, 2, &number))
        os_printf("%g", static_cast<double>(number));
    // The flag is read as 32 bits, the form set_bool writes, and any value but 0 prints as TRUE.
    int32_t flag = 0;
    if (arg_value(task, 3, &flag))
        os_printf("%s", flag != 0 ? "TRUE" : "FALSE");
    float pos[kPosParts] = {};
    if (arg_value(task, 4, &pos))
        os_printf("[%g, %g, %g]", num_at(pos, 0), num_at(pos, 1), num_at(pos, 2));
    float orient[kOrientParts] = {};
    if (arg_value(task, 5, &orient))
        os_printf("[%g, %g, %g, %g]", num_at(orient, 0), num_at(orient, 1), num_at(orient, 2), num_at(orient, 3));
    // One flat copy of seven floats; the nested brackets exist only in the format.
    float pose[kPoseParts] = {};
    if (arg_value(task, 6, &pose))
        os_printf("[[%g, %g, %g], [%g, %g, %g, %g]]", num_at(pose, 0), num_at(pose, 1), num_at(pose, 2),
                  num_at(pose, 3), num_at(pose, 4), num_at(pose, 5), num_at(pose, 6));
    if (present(task, 7)) {
        // The buffer of the first text can be used again, as that text is already printed.
        optional_text(task, 7, text);
        os_printf("%s", text);
    }
    if (present(task, 8))
        os_printf("sw1 present");
    // With \noline the output stays on the line, so the next call can go on behind it.
    if (!present(task, 9))
        os_printf("\n");
    return REAL_DONE;
}

int rlb_print(PGM_TASK* task, int mode)
{
    return forward_only(task, "Added by rlb", mode, print_values);
}

// The value of argument n, a persistent's read from the shared data base, as program text; false after printing
// why there is none.
bool value_text(PGM_TASK* task, int n, const REAL_TYPEINFO& info, int32_t storedSize, char* text)
{
    const void* value = real_getargadr(task, n);
    // The bytes are later read as a value of whatever type the argument has, hence the alignment.
    alignas(8) char stored[kPersistentBytes];
    // For a persistent the argument address leads to a REAL_PERDES, which says where the value
    // lies, and not to the value itself.
    if (real_argispers(task, n)) {
        // This must come before the read, which puts storedSize bytes into `stored`. A size of
        // exactly 400 still fits; 401 is refused.
        if (storedSize > kPersistentBytes) {
            os_printf("\npersistent value too large");
            return false;
        }
        REAL_PERDES place{};
        memcpy(&place, value, sizeof place);
        // The offset from the descriptor picks the place within the persistent where the argument
        // starts.
        const int status = sdb_variable_offset_read(place.sdbid, place.perid, stored, place.offset, storedSize);
        if (rlb_print_status("prtypeinfo", "sdb_variable_offset_read", status) != OK)
            return false;
        // From here on both cases look alike to the conversion: `value` points to the plain value.
        value = stored;
    }
    const int status = real_valtostr(task, value, info.type, info.ndim, info.dim, text, kValueChars + 1);
    // REAL_SUCC_EXPBUFFULL is tested first, so it counts as success without a message. Any other
    // status goes through rlb_print_status, which prints it unless it is 0 and gives it back for
    // the comparison.
    return status == REAL_SUCC_EXPBUFFULL || rlb_print_status("prtypeinfo", "real_valtostr", status) == OK;
}

void print_typeinfo(PGM_TASK* task, int n)
{
    // If the type query fails, nothing at all is printed for this parameter, and print_typeinfos
    // still goes on to the next one.
    REAL_TYPEINFO info{};
    if (real_get_typeinfo(task, n, &info) != OK)
        return;
    // Two sizes are in play: this one is printed as psize and limits the read of a persistent,
    // while vsize comes from the type information.
    const int32_t storedSize = pgmexe_argtype(task, n)->storedSize;
    os_printf("\nTypeinfo for ReaL %s, parameter %i: ", real_routine_name(task), n);
    os_printf("\ntxid: %i, txres: %i", info.type->textid.index, info.type->textid.resource);
    os_printf("\npsize: %.1li", static_cast<long>(storedSize));
    os_printf("\nvsize: %.1li", static_cast<long>(info.size));
    // All three dimensions are printed whatever ndim is, so only the first ndim of them describe
    // the argument.
    os_printf("\nndim, dim[]: %i %.1li %.1li %.1li", info.ndim, static_cast<long>(info.dim[0]),
              static_cast<long>(info.dim[1]), static_cast<long>(info.dim[2]));
    os_printf("\nvaltyp: %i", info.valtyp);
    // The size must match the kValueChars + 1 that value_text gives the conversion as its room:
    // 1000 characters and the end.
    char text[kValueChars + 1];
    if (value_text(task, n, info, storedSize, text))
        os_printf("\nargument value: %s", text);
}

int print_typeinfos(PGM_TASK* task)
{
    print_typeinfo(task, 1);
    print_typeinfo(task, 2);
    return REAL_DONE;
}

int rlb_prtypeinfo(PGM_TASK* task, int mode)
{
    return forward_only(task, "prtypeinfo", mode, print_typeinfos);
}

// An unknown kind still gives a printable text, so the caller can pass the result straight to %s.
const char* data_kind(int32_t kind)
{
    switch (kind) {
    case REAL_DATA_CONST: return "CONST";
    case REAL_DATA_VAR: return "VAR";
    case REAL_DATA_PERS: return "PERS";
    default: return "kind ???";
    }
}

int print_datainfo(PGM_TASK* task)
{
    os_printf("\nDatainfo for ReaL %s, parameter %i: ", real_routine_name(task), 1);
    REAL_DATAINFO info{};
    // Here 0 means that there is no information, the reverse of the status calls above, where OK
    // is success. The routine still ends as done, since an argument without a data object is a
    // normal case.
    if (real_getdatainfo(task, 1, &info) == 0) {
        os_printf("\nNo data object information available");
        return REAL_DONE;
    }
    os_printf("\nData object name %s, %s, %s, %s, %s, %s", info.name, info.entire ? "ENTIRE" : "PART",
              data_kind(info.kind), info.isVolatile ? "VOLATILE" : "STATIC", info.local ? "LOCAL" : "GLOBAL",
              info.readOnly ? "RO" : "RW");
    return REAL_DONE;
}

int rlb_prdatainfo(PGM_TASK* task, int mode)
{
    return forward_only(task, "prdatainfo", mode, print_datainfo);
}

// An entry's place, counted from 1, is the argument number the handler uses, so reordering a table
// silently changes what the handler reads. The leading 0 marks a parameter that may be left out,
// which is why print_testproc checks for each one it reports.
const PGM_SYMDEF_PARAM testprocParams[] = {{0, PGM_ACCESS_IN, RLB_TXT_NUM, 0, TXT_P1, 0, nullptr},
                                           {0, PGM_ACCESS_IN, RLB_TXT_NUM, 0, TXT_P2, 0, nullptr},
                                           {0, PGM_ACCESS_IN, RLB_TXT_POS, 0, TXT_P3, 0, nullptr},
                                           {0, PGM_ACCESS_IN, RLB_TXT_ORIENT, 0, TXT_P4, 0, nullptr},
                                           {0, PGM_ACCESS_IN, RLB_TXT_STRING, 0, TXT_P5, 0, nullptr},
                                           {0, PGM_ACCESS_IN, RLB_TXT_SWITCH, 0, TXT_P6, 0, nullptr}};
// The fourth field is the number of dimensions: one for the values, two for the table and three
// for the cube.
const PGM_SYMDEF_PARAM testarrParams[] = {{1, PGM_ACCESS_VAR, RLB_TXT_NUM, 1, TXT_VALUES, 0, nullptr},
                                          {1, PGM_ACCESS_IN, RLB_TXT_NUM, 2, TXT_TABLE, 0, nullptr},
                                          {1, PGM_ACCESS_IN, RLB_TXT_NUM, 3, TXT_CUBE, 0, nullptr},
                                          {1, PGM_ACCESS_VAR, RLB_TXT_POS, 1, TXT_POINTS, 0, nullptr},
                                          {0, PGM_ACCESS_IN, RLB_TXT_STRING, 1, TXT_TEXTS, 0, nullptr}};
// The sixth field is 1 at stop and time, the two that print_weld looks at only when start or speed
// is absent.
const PGM_SYMDEF_PARAM weldParams[] = {{0, PGM_ACCESS_IN, RLB_TXT_SWITCH, 0, TXT_START, 0, nullptr},
                                       {0, PGM_ACCESS_IN, RLB_TXT_SWITCH, 0, TXT_STOP, 1, nullptr},
                                       {0, PGM_ACCESS_IN, RLB_TXT_NUM, 0, TXT_SEAM, 0, nullptr},
                                       {1, PGM_ACCESS_IN, RLB_TXT_POS, 0, TXT_TOPOINT, 0, nullptr},
                                       {0, PGM_ACCESS_IN, RLB_TXT_WELD, 0, TXT_SEAMDATA, 0, nullptr},
                                       {0, PGM_ACCESS_IN, RLB_TXT_TOOL, 0, TXT_TOOL, 0, nullptr},
                                       {0, PGM_ACCESS_IN, RLB_TXT_NUM, 0, RLB_TXT_SPEED, 0, nullptr},
                                       {0, PGM_ACCESS_IN, RLB_TXT_NUM, 0, TXT_TIME, 1, nullptr}};
// Only the first text is required. The order is also the order of printing, except that the two
// switches at the end steer or close the line.
const PGM_SYMDEF_PARAM printParams[] = {{1, PGM_ACCESS_IN, RLB_TXT_STRING, 0, TXT_TEXT, 0, nullptr},
                                        {0, PGM_ACCESS_IN, RLB_TXT_NUM, 0, TXT_VAL, 0, nullptr},
                                        {0, PGM_ACCESS_IN, RLB_TXT_BOOL, 0, TXT_FLAG, 0, nullptr},
                                        {0, PGM_ACCESS_IN, RLB_TXT_POS, 0, TXT_POINT, 0, nullptr},
                                        {0, PGM_ACCESS_IN, RLB_TXT_ORIENT, 0, TXT_ROT, 0, nullptr},
                                        {0, PGM_ACCESS_IN, RLB_TXT_POSE, 0, TXT_FRAME, 0, nullptr},
                                        {0, PGM_ACCESS_IN, RLB_TXT_STRING, 0, TXT_TEXT2, 0, nullptr},
                                        {0, PGM_ACCESS_IN, RLB_TXT_SWITCH, 0, TXT_SW1, 0, nullptr},
                                        {0, PGM_ACCESS_IN, RLB_TXT_SWITCH, 0, TXT_NOLINE, 0, nullptr}};
const PGM_SYMDEF_PARAM optionalReference[] = {{0, PGM_ACCESS_REF, RLB_TXT_ANYTYPE, 0, TXT_OBJECT, 0, nullptr}};
// Both take any type, so the handler has to ask for the type at run time; the second object may be
// left out.
const PGM_SYMDEF_PARAM twoObjects[] = {{1, PGM_ACCESS_INOUT, RLB_TXT_ANYTYPE, 0, TXT_OBJECT, 0, nullptr},
                                       {0, PGM_ACCESS_INOUT, RLB_TXT_ANYTYPE, 0, TXT_SECOND, 0, nullptr}};
const PGM_SYMDEF_PARAM anyObject[] = {{1, PGM_ACCESS_IN, RLB_TXT_ANYTYPE, 0, TXT_OBJECT, 0, nullptr}};

// The number after the parameter table is its length, written by hand: adding a parameter means
// raising it too. The closing label repeats the one the handler gives forward_only.
const PGM_SYMDEF_ROUTINE testprocDef{0, TXT_TESTPROC, rlb_testproc, testprocParams, 6, 0, "rlb testproc"};
const PGM_SYMDEF_ROUTINE testarrDef{0, TXT_TESTARR, rlb_testarr, testarrParams, 5, 0, "rlb testarr"};
const PGM_SYMDEF_ROUTINE weldDef{0, TXT_WELD, rlb_weld, weldParams, 8, 0, "rlb weld"};
const PGM_SYMDEF_ROUTINE printDef{0, TXT_PRINT, rlb_print, printParams, 9, 0, "Added by rlb"};
const PGM_SYMDEF_ROUTINE optrefparDef{0, TXT_OPTREFPAR, rlb_optrefpar, optionalReference, 1, 0, "optrefpar"};
const PGM_SYMDEF_ROUTINE prtypeinfoDef{0, TXT_PRTYPEINFO, rlb_prtypeinfo, twoObjects, 2, 0, "prtypeinfo"};
const PGM_SYMDEF_ROUTINE prdatainfoDef{0, TXT_PRDATAINFO, rlb_prdatainfo, anyObject, 1, 0, "prdatainfo"};

// The list carries no count, so the END entry must stay last. A new routine needs its own entry
// here, or its definition is never installed.
const PGM_SYMDEF_ENTRY printArchive[] = {
    {PGM_SYMDEF_VERSION, "6"},
    {PGM_SYMDEF_PRC, &testprocDef},
    {PGM_SYMDEF_PRC, &testarrDef},
    {PGM_SYMDEF_PRC, &weldDef},
    {PGM_SYMDEF_PRC, &printDef},
    {PGM_SYMDEF_PRC, &optrefparDef},
    {PGM_SYMDEF_PRC, &prtypeinfoDef},
    {PGM_SYMDEF_PRC, &prdatainfoDef},
    {PGM_SYMDEF_END, nullptr},
};

} // namespace

// The table has static storage, so the pointer stays valid for the whole run and the caller frees
// nothing.
const PGM_SYMDEF_ENTRY* rlb_print_archive()
{
    return printArchive;
}

} // namespace vq7
