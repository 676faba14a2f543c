/*
 * Holds the tables that tie symbolic names to numeric codes, used in both directions: command
 * arguments are turned from names into codes, and results are printed back as names. The searches
 * here run from the front, so of two names with equal values the first listed is the one shown.
 * The two lookups differ in strictness: print_name compares the low 16 bits and writes to the
 * terminal, while child_name compares the whole value and returns the text.
 */
#include "SyntaxChecker/tools/TerminalNames.h"

#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmstatus.h"

namespace vq7::terminal {

// These are the first seven entries of EXECUTE_RESULT, in the same order; a new condition to run
// until belongs in both tables if it can also be reported as a result.
const NameTable EXECUTE_UNTIL = {
    {"PGM_SUCC_POLL", PGM_SUCC_POLL},   {"PGM_SUCC_WAIT", PGM_SUCC_WAIT}, {"PGM_SUCC_STEP", PGM_SUCC_STEP},
    {"PGM_SUCC_BREAK", PGM_SUCC_BREAK}, {"PGM_SUCC_EOMAIN", PGM_SUCC_EOMAIN}, {"PGM_SUCC_EXIT", PGM_SUCC_EXIT},
    {"PGM_SUCC_EOTRAP", PGM_SUCC_EOTRAP},
};

// Beyond the seven conditions of EXECUTE_UNTIL, this one names four more outcomes: a stop, the end
// of a user call and the two PGM_TELL codes.
const NameTable EXECUTE_RESULT = {
    {"PGM_SUCC_POLL", PGM_SUCC_POLL},     {"PGM_SUCC_WAIT", PGM_SUCC_WAIT},
    {"PGM_SUCC_STEP", PGM_SUCC_STEP},     {"PGM_SUCC_BREAK", PGM_SUCC_BREAK},
    {"PGM_SUCC_EOMAIN", PGM_SUCC_EOMAIN}, {"PGM_SUCC_EXIT", PGM_SUCC_EXIT},
    {"PGM_SUCC_EOTRAP", PGM_SUCC_EOTRAP}, {"PGM_SUCC_STOP", PGM_SUCC_STOP},
    {"PGM_SUCC_EOUSERCALL", PGM_SUCC_EOUSERCALL}, {"PGM_TELL_IKTERROR", PGM_TELL_IKTERROR},
    {"PGM_TELL_IKTFATAL", PGM_TELL_IKTFATAL},
};

const NameTable EXECUTION_STATE = {
    {"PGM_STATE_UNINIT", PGM_STATE_UNINIT},
    {"PGM_STATE_READY", PGM_STATE_READY},
    {"PGM_STATE_EXEC", PGM_STATE_EXEC},
    {"PGM_STATE_STOPPED", PGM_STATE_STOPPED},
};

const NameTable PROGRAM_STATE = {
    {"PGM_TASK_EMPTY", PGM_TASK_EMPTY},
    {"PGM_TASK_LOADED", PGM_TASK_LOADED},
    {"PGM_TASK_LINKED", PGM_TASK_LINKED},
    {"PGM_TASK_INITED", PGM_TASK_INITED},
};

const NameTable OBJECT_DESTINATION = {
    {"PGM_OBJDEST_NONE", PGM_OBJDEST_NONE},         {"PGM_OBJDEST_TOPWIN", PGM_OBJDEST_TOPWIN},
    {"PGM_OBJDEST_BOTWIN", PGM_OBJDEST_BOTWIN},     {"PGM_OBJDEST_VPPOS", PGM_OBJDEST_VPPOS},
    {"PGM_OBJDEST_VPLIN", PGM_OBJDEST_VPLIN},       {"PGM_OBJDEST_STACK", PGM_OBJDEST_STACK},
    {"PGM_OBJDEST_PREVPC", PGM_OBJDEST_PREVPC},     {"PGM_OBJDEST_ERROR", PGM_OBJDEST_ERROR},
    {"PGM_OBJDEST_MARK", PGM_OBJDEST_MARK},         {"PGM_OBJDEST_STEPIN", PGM_OBJDEST_STEPIN},
    {"PGM_OBJDEST_STEPOUT", PGM_OBJDEST_STEPOUT},   {"PGM_OBJDEST_STEPPREV", PGM_OBJDEST_STEPPREV},
    {"PGM_OBJDEST_STEPNEXT", PGM_OBJDEST_STEPNEXT}, {"PGM_OBJDEST_CHILD", PGM_OBJDEST_CHILD},
    {"PGM_OBJDEST_MOD", PGM_OBJDEST_MOD},           {"PGM_OBJDEST_NAMEPREV", PGM_OBJDEST_NAMEPREV},
    {"PGM_OBJDEST_NAMENEXT", PGM_OBJDEST_NAMENEXT},
};

// The text of an entry need not match its constant: "PGM_CHD_DIM" stands for PGM_CHD_PARDIM, and
// "PGM_CHD_REF" for the number 21 written out. Renaming a text changes what a user has to type and
// what is printed.
const NameTable CHILD = {
    {"PGM_CHD_NONE", PGM_CHD_NONE},     {"PGM_CHD_END", PGM_CHD_END},       {"PGM_CHD_SYS", PGM_CHD_SYS},
    {"PGM_CHD_NSI", PGM_CHD_NSI},       {"PGM_CHD_VO", PGM_CHD_VO},         {"PGM_CHD_RO", PGM_CHD_RO},
    {"PGM_CHD_NAM", PGM_CHD_NAM},       {"PGM_CHD_DDNS", PGM_CHD_DDNS},     {"PGM_CHD_RDNS", PGM_CHD_RDNS},
    {"PGM_CHD_LOCAL", PGM_CHD_LOCAL},   {"PGM_CHD_TYP", PGM_CHD_TYP},       {"PGM_CHD_DEXPS", PGM_CHD_DEXPS},
    {"PGM_CHD_EXP", PGM_CHD_EXP},       {"PGM_CHD_PDNS", PGM_CHD_PDNS},     {"PGM_CHD_SMTS", PGM_CHD_SMTS},
    {"PGM_CHD_BSMTS", PGM_CHD_BSMTS},   {"PGM_CHD_ESMTS", PGM_CHD_ESMTS},   {"PGM_CHD_VAR", PGM_CHD_VAR},
    {"PGM_CHD_PERS", PGM_CHD_PERS},     {"PGM_CHD_INOUT", PGM_CHD_INOUT},   {"PGM_CHD_DIM", PGM_CHD_PARDIM},
    {"PGM_CHD_REF", 21},                {"PGM_CHD_VRF", PGM_CHD_VRF},       {"PGM_CHD_TSMTS", PGM_CHD_TSMTS},
    {"PGM_CHD_SMT", PGM_CHD_SMT},       {"PGM_CHD_EITS", PGM_CHD_EITS},     {"PGM_CHD_FEXP", PGM_CHD_FEXP},
    {"PGM_CHD_TEXP", PGM_CHD_TEXP},     {"PGM_CHD_SEXP", PGM_CHD_SEXP},     {"PGM_CHD_CSES", PGM_CHD_CSES},
    {"PGM_CHD_EXPS", PGM_CHD_EXPS},     {"PGM_CHD_ARGS", PGM_CHD_ARGS},     {"PGM_CHD_TDNS", PGM_CHD_TDNS},
    {"PGM_CHD_RCPS", PGM_CHD_RCPS},
};

const NameTable EXECUTION_LEVEL = {
    {"PGM_EXLEV_NORMAL", PGM_EXLEV_NORMAL}, {"PGM_EXLEV_TRAP", PGM_EXLEV_TRAP}, {"PGM_EXLEV_USER", PGM_EXLEV_USER},
};

// The codes are plain numbers here, so they have to be kept in step by hand with the code that
// produces them.
const NameTable BODY_PART = {
    {"PGM_BODYPART_SMTS", 1},
    {"PGM_BODYPART_BSMTS", 2},
    {"PGM_BODYPART_ESMTS", 3},
};

// The name is written with a line break before it and none after, so callers can append to the
// same line.
void print_name(const NameTable& table, int32_t value)
{
    // Both sides are cut to 16 bits, so 0x10005 matches an entry of 5. An unmatched -1 is reported
    // as 65535, since the cut value is the one printed.
    const auto low = static_cast<uint16_t>(value);
    for (const NamedValue& entry : table) {
        if (static_cast<uint16_t>(entry.second) == low) {
            os_printf("\n%s", entry.first);
            return;
        }
    }
    os_printf("\nUndefined constant value %d: ", static_cast<int>(low));
}

const NameTable BLOCK_PART = {
    {"PGM_BLOCKPART_BLOCK", 1}, {"PGM_BLOCKPART_HEAD", 2}, {"PGM_BLOCKPART_TDNS", 3}, {"PGM_BLOCKPART_DDNS", 4},
    {"PGM_BLOCKPART_RDNS", 5},  {"PGM_BLOCKPART_SMTS", 6}, {"PGM_BLOCKPART_END", 7},
};

// Writes nothing itself, and the result is never null: an unknown code gives a fixed placeholder
// text. The strings are literals, so the caller has nothing to free.
const char* child_name(int32_t code)
{
    for (const NamedValue& entry : CHILD) {
        if (entry.second == code)
            return entry.first;
    }
    return "PGM_CHD_???";
}

} // namespace vq7::terminal
