/*
 * Carries out the terminal's task, program and module commands by turning their named arguments
 * into program server calls. Control comes in through the command table at the end, whose rows tie
 * a typed name to a function. Most functions first look up the current task and leave through
 * no_task() when there is none; the two version commands, pgm_config, pgm_free and set_taskno run
 * without asking for one. Set and get commands fill a zeroed request, and a get command prints the
 * answer out of that same request. Nothing is kept here between commands, so what one command
 * leaves for the next lives with the task.
 */
#include "SyntaxChecker/tools/TerminalTaskCommands.h"

#include "Platform/Text/NumberText.h"
#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmcomtt.h"
#include "SyntaxChecker/pgmcpl.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tools/TerminalNames.h"
#include "SyntaxChecker/tools/TerminalTask.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace vq7::terminal {

namespace {

// pgm_task_execute is repeated at most this often waiting for the status asked for; the last status ends it.
constexpr int EXECUTE_REPEATS_MAX = 10000;

// Both version texts are fixed here and printed as they stand; the second one is not asked of the
// server.
constexpr const char* TERMINAL_VERSION = "Vq7Terminal 1.0";
constexpr const char* INTERFACE_VERSION = "Vq7SynChk program server 1.0";
// The module pgm_mod_load reads when its command names none.
constexpr const char* TEST_MODULE = "test.mod";

// An event record: six bytes the terminal leaves alone, the command, the user's number, the length, the data.
constexpr size_t EVENT_BYTES = 256;
// Offsets into the record: the three 16-bit fields fill bytes 6 to 11 without gaps, so the data
// starts at 12 and has 256 - 12 = 244 bytes. Moving one field means moving those after it.
constexpr size_t EVENT_COMMAND_AT = 6;
constexpr size_t EVENT_USERDEF_AT = 8;
constexpr size_t EVENT_LENGTH_AT = 10;
constexpr size_t EVENT_DATA_AT = 12;

const NameTable PC_DESTINATION = {
    {"PGM_PCDEST_MAINRTN", PGM_PCDEST_MAINRTN},   {"PGM_PCDEST_USERRTN", PGM_PCDEST_USERRTN},
    {"PGM_PCDEST_PREVSMT", PGM_PCDEST_PREVSMT},   {"PGM_PCDEST_NEXTSMT", PGM_PCDEST_NEXTSMT},
    {"PGM_PCDEST_STEPOUT", PGM_PCDEST_STEPOUT},   {"PGM_PCDEST_OBJECT", PGM_PCDEST_OBJECT},
    {"PGM_PCDEST_REWIND", PGM_PCDEST_REWIND},     {"PGM_PCDEST_PREVEXLEV", PGM_PCDEST_PREVEXLEV},
};

// Read in both directions: task_set_mode turns a name into its number, and task_get_mode turns the
// server's number back into a name. A mode added here serves both commands.
const NameTable EXECUTION_MODE = {
    {"PGM_MODE_CONT", PGM_MODE_CONT}, {"PGM_MODE_OVER", PGM_MODE_OVER},   {"PGM_MODE_INTO", PGM_MODE_INTO},
    {"PGM_MODE_OUTOF", PGM_MODE_OUTOF}, {"PGM_MODE_BACK", PGM_MODE_BACK},
};

// The union of the option bits, at present a single one. A further option has to be or-ed in here
// as well as named below, since task_get_options compares the whole mask with this value.
constexpr int32_t ALL_OPTIONS = PGM_TASK_OPTION_PREVPC;
// Zero needs a name of its own: an omitted or unknown text falls back to every option, so only an
// explicit name or number can turn them all off.
const NameTable OPTIONS = {
    {"PGM_TASK_NO_OPTIONS", 0},
    {"PGM_TASK_OPTION_PREVPC", PGM_TASK_OPTION_PREVPC},
    {"PGM_TASK_ALL_OPTIONS_ON", ALL_OPTIONS},
};

// The keyword rows of the lexer; a placeholder row is named with PHR_.
const NameTable KEYWORD = {
    {"PGM_IKTKEY_MODULE", 11},
    {"PGM_IKTKEY_ENDMODULE", 12},
    {"PGM_IKTKEY_LOCAL", 13},
    {"PGM_IKTKEY_PHR_RDN", 14},
    {"PGM_IKTKEY_FUNC", 15},
    {"PGM_IKTKEY_ENDFUNC", 16},
    {"PGM_IKTKEY_PROC", 17},
    {"PGM_IKTKEY_ENDPROC", 18},
    {"PGM_IKTKEY_TRAP", 19},
    {"PGM_IKTKEY_ENDTRAP", 20},
    {"PGM_IKTKEY_BACKWARD", 21},
    {"PGM_IKTKEY_ERROR", 22},
    {"PGM_IKTKEY_PHR_RCP", 23},
    {"PGM_IKTKEY_PHR_TDN", 24},
    {"PGM_IKTKEY_ALIAS", 25},
    {"PGM_IKTKEY_RECORD", 26},
    {"PGM_IKTKEY_ENDRECORD", 27},
    {"PGM_IKTKEY_PHR_DDN", 28},
    {"PGM_IKTKEY_CONST", 29},
    {"PGM_IKTKEY_VAR", 30},
    {"PGM_IKTKEY_PERS", 31},
    {"PGM_IKTKEY_INOUT", 32},
    {"PGM_IKTKEY_PHR_PAR", 33},
    {"PGM_IKTKEY_PHR_ALT", 34},
    {"PGM_IKTKEY_PHR_DIM", 35},
    {"PGM_IKTKEY_PHR_SMT", 36},
    {"PGM_IKTKEY_PHR_ARG", 37},
    {"PGM_IKTKEY_CONNECT", 38},
    {"PGM_IKTKEY_WITH", 39},
    {"PGM_IKTKEY_EXIT", 40},
    {"PGM_IKTKEY_GOTO", 41},
    {"PGM_IKTKEY_RAISE", 42},
    {"PGM_IKTKEY_RETRY", 43},
    {"PGM_IKTKEY_RETURN", 44},
    {"PGM_IKTKEY_TRYNEXT", 45},
    {"PGM_IKTKEY_IF", 46},
    {"PGM_IKTKEY_THEN", 47},
    {"PGM_IKTKEY_ELSE", 48},
    {"PGM_IKTKEY_PHR_EIT", 49},
    {"PGM_IKTKEY_ELSEIF", 50},
    {"PGM_IKTKEY_ENDIF", 51},
    {"PGM_IKTKEY_FOR", 52},
    {"PGM_IKTKEY_FROM", 53},
    {"PGM_IKTKEY_TO", 54},
    {"PGM_IKTKEY_STEP", 55},
    {"PGM_IKTKEY_DO", 56},
    {"PGM_IKTKEY_ENDFOR", 57},
    {"PGM_IKTKEY_WHILE", 58},
    {"PGM_IKTKEY_ENDWHILE", 59},
    {"PGM_IKTKEY_TEST", 60},
    {"PGM_IKTKEY_PHR_CSE", 61},
    {"PGM_IKTKEY_CASE", 62},
    {"PGM_IKTKEY_DEFAULT", 63},
    {"PGM_IKTKEY_ENDTEST", 64},
    {"PGM_IKTKEY_FALSE", 65},
    {"PGM_IKTKEY_TRUE", 66},
    {"PGM_IKTKEY_AND", 67},
    {"PGM_IKTKEY_NOT", 68},
    {"PGM_IKTKEY_OR", 69},
    {"PGM_IKTKEY_XOR", 70},
    {"PGM_IKTKEY_DIV", 71},
    {"PGM_IKTKEY_MOD", 72},
    {"PGM_IKTKEY_PHR_ID", 73},
    {"PGM_IKTKEY_PHR_EXP", 74},
    {"PGM_IKTKEY_PHR_VAR", 75},
    {"PGM_IKTKEY_SYSMODULE", 76},
    {"PGM_IKTKEY_NOVIEW", 77},
    {"PGM_IKTKEY_NOSTEPIN", 78},
    {"PGM_IKTKEY_VIEWONLY", 79},
    {"PGM_IKTKEY_READONLY", 80},
    {"PGM_IKTKEY_AGGDEF", 81},
    {"PGM_IKTKEY_ENDAGGDEF", 82},
};

// Prints a record that pgm_task_link or pgm_task_init has filled. The callers come here only for
// PGM_TELL_IKTERROR and only when they handed a record over, so the fields are not checked again.
void print_error_record(const PGM_ERROR& record)
{
    os_printf("\nELOG message");
    // A category without a name here is printed as its number, so a new one still shows up in the
    // output; the kind below is treated the same way.
    if (record.category == PGM_ERRCAT_WARNING)
        os_printf("\n  type = ELOG_WARNING");
    else if (record.category == PGM_ERRCAT_ERROR)
        os_printf("\n  type = ELOG_ERROR");
    else
        os_printf("\n  type = %i", record.category);
    if (record.kind == PGM_ERRKIND_MSG)
        os_printf("\n  id = ELOG_PROGRAM");
    else
        os_printf("\n  id = %i", record.kind);
    os_printf("\n  code = %i", record.number);
    // The record's first parameter names the task; the message's own parameters follow it.
    for (int param = 1; param < record.count && param < PGM_ERR_MAXPARAMS; ++param) {
        // The index counts from the start of the record, including the task's name at 0: a record
        // with count 3 prints parameters 1 and 2. pgm_err_text takes this same index.
        const PGM_ERRPARAM& value = record.param[param];
        // The type decides which member of the parameter is read: 0 the real, 1 the integer, 2 a
        // text fetched through pgm_err_text. For another type no member is read, only the type
        // number is shown.
        if (value.type == 0)
            os_printf("\n  msg_def = ELOG_X_FLOAT, arg_float = %g", static_cast<double>(value.real));
        else if (value.type == 1)
            os_printf("\n  msg_def = ELOG_X_LONG, arg_long = %.1li", static_cast<long>(value.integer));
        else if (value.type == 2)
            os_printf("\n  msg_def = ELOG_X_STR, arg_str = %s", pgm_err_text(&record, param));
        else
            os_printf("\n  msg_def = %i, value = ???", value.type);
    }
}

// Returns OK itself, as no server call is made whose status could be passed on.
int print_version_of(const char* text)
{
    os_printf("\n%s", text);
    return OK;
}

int terminal_version(const TerminalArguments&)
{
    return print_version_of(TERMINAL_VERSION);
}

int interface_version(const TerminalArguments&)
{
    return print_version_of(INTERFACE_VERSION);
}

// Runs without looking up the current task. An omitted language becomes PGMCPL_FIRST_LANGUAGE,
// while reconfig passes 0 in that case.
int config(const TerminalArguments& arguments)
{
    return pgmtt_config(arguments.integer("lang", PGMCPL_FIRST_LANGUAGE), arguments.integer("stksize", -1));
}

int free_task(const TerminalArguments&)
{
    return pgmtt_free();
}

int task_load(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    // The local string keeps the path alive until pgm_task_load returns; handing over c_str() of a
    // temporary kept in a pointer would leave that pointer dangling.
    const std::string file = arguments.text("infnam", "");
    return pgm_task_load(task, file.c_str(), arguments.truth("skipcom", false) ? 1 : 0);
}

int task_link(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    // elogmsg decides whether the server is given a record to fill. Without it a null pointer is
    // passed and an error shows only in the returned status.
    const bool withRecord = arguments.truth("elogmsg", false);
    PGM_ERROR record{};
    const int status = pgm_task_link(task, arguments.truth("overlay", false) ? 1 : 0, withRecord ? &record : nullptr);
    // Both conditions are needed: without a record handed over, the local one is still all zero
    // and would print as an empty message.
    if (status == PGM_TELL_IKTERROR && withRecord)
        print_error_record(record);
    return status;
}

// Handles the error record the same way as task_link; a change to the one usually belongs in the
// other too.
int task_init(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    const bool withRecord = arguments.truth("elogmsg", false);
    PGM_ERROR record{};
    const int status = pgm_task_init(task, withRecord ? &record : nullptr);
    if (status == PGM_TELL_IKTERROR && withRecord)
        print_error_record(record);
    return status;
}

// with_task makes the check for a missing task, so the server function is passed on directly; this
// works because pgm_task_start takes nothing but the task.
int task_start(const TerminalArguments&)
{
    return with_task(pgm_task_start);
}

int task_execute(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    const int32_t until = arguments.named("until", EXECUTE_UNTIL, PGM_SUCC_POLL);
    // The first call stands before the loop and the counter starts at 1, so there are at most
    // 10000 calls in all, this one included.
    int status = pgm_task_execute(task);
    // Only the status asked for ends the wait early; another status, even one below OK, leads to a
    // further call until the limit is reached.
    for (int repeat = 1; status != until && repeat < EXECUTE_REPEATS_MAX; ++repeat)
        status = pgm_task_execute(task);
    // After the limit this prints the status of the last call, which then differs from the one
    // asked for.
    print_name(EXECUTE_RESULT, status);
    return status;
}

int task_stop(const TerminalArguments&)
{
    return with_task(pgm_task_stop);
}

// Serves the settings that need just a code and a number. The remaining request fields stay zero
// from the initialisation; task_set_pc and task_set_breakpoint fill their own request because they
// also name a module.
int task_set(PGM_TASK* task, int32_t code, int32_t sub, const char* routine)
{
    PGM_TASKSETREQ request{};
    request.code = code;
    request.sub = sub;
    request.routine = routine;
    return pgm_task_set(task, &request);
}

// The module of a routine request; "0", the breakpoint's default, names none, like an empty name: the server then
// finds the routine by its name over the task.
void set_module(PGM_TASKSETREQ* request, const std::string& module, int32_t member)
{
    // When the copy is skipped the name stays as the caller left it, so the request must be zeroed
    // before it comes here. With "0" the field then remains empty.
    if (module != "0")
        copy_name(request->module.name, sizeof request->module.name, module);
    // The number is narrowed to 16 bits: 70000 would arrive as 70000 - 65536 = 4464.
    request->module.member = static_cast<int16_t>(member);
}

int task_set_pc(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    // Kept in a local because the request is given its c_str() and must still find the text when
    // pgm_task_set runs.
    const std::string routine = arguments.text("rtnnam", "main");
    PGM_TASKSETREQ request{};
    request.code = PGM_TASKSET_PC;
    request.sub = arguments.named("typ", PC_DESTINATION, PGM_PCDEST_MAINRTN);
    request.routine = routine.c_str();
    set_module(&request, arguments.text("modnam", ""), arguments.integer("modnum", 0));
    request.routineMember = static_cast<int16_t>(arguments.integer("rtnnum", 0));
    // The sense is reversed on the way: step is true by default and gives 0, and only an explicit
    // false sets stayOnCall to 1.
    request.stayOnCall = arguments.truth("step", true) ? 0 : 1;
    return pgm_task_set(task, &request);
}

int task_set_breakpoint(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    // The "0" used for an omitted routine reaches the server as that text; only the module's "0"
    // is turned into an empty name, by set_module.
    const std::string routine = arguments.text("rtnnam", "0");
    PGM_TASKSETREQ request{};
    request.code = PGM_TASKSET_BREAKPOINT;
    // Without the set argument sub is 0, so a breakpoint is asked for only when set is given as
    // true.
    request.sub = arguments.truth("set", false) ? 1 : 0;
    request.routine = routine.c_str();
    set_module(&request, arguments.text("modnam", "0"), 0);
    return pgm_task_set(task, &request);
}

int task_set_simulate(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    return task_set(task, PGM_TASKSET_SIMULATE, arguments.truth("simulate", false) ? 1 : 0, nullptr);
}

int task_set_mode(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    return task_set(task, PGM_TASKSET_MODE, arguments.named("mode", EXECUTION_MODE, PGM_MODE_CONT), nullptr);
}

// The default text names no option; it and any other text that is not a name or number turn every option on.
int task_set_options(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    return task_set(task, PGM_TASKSET_OPTIONS, arguments.named("option_mask", OPTIONS, ALL_OPTIONS), nullptr);
}

// Fills in what is asked and leaves the rest of the request alone. The caller owns the request and
// must pass it zeroed, since the answer comes back in its out, path, level or text fields.
int task_get(PGM_TASK* task, PGM_TASKGETREQ* request, int32_t code, int32_t in)
{
    request->code = code;
    request->in = in;
    return pgm_task_get(task, request);
}

// A position's path one level a line, outermost first: the part it stands in and the name of a module or routine.
// A position the object cursor cannot stand on (in a system routine, a module without view) has none.
void print_position(const std::vector<PGM_POSLEVEL>& path)
{
    if (path.empty()) {
        os_printf("\nNo object path");
        return;
    }
    os_printf("\nObject path:");
    for (const PGM_POSLEVEL& level : path) {
        os_printf("\n  %s", child_name(level.part));
        // The kind of object is tested before its first word is read as a symbol, so the order of
        // the two conditions matters. A block without a symbol prints its part alone.
        if (is_block(level.object) && level.object->word[0].sym != nullptr)
            os_printf(" %s", level.object->word[0].sym->name);
    }
    // Takes the whole path rather than the last level, because the innermost module or routine has
    // to be found among the levels first.
    print_block_part(path);
}

int task_get_stack(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_TASKGETREQ request{};
    const int status = task_get(task, &request, PGM_TASKGET_FRAME, arguments.integer("stackframe", 0));
    // Success is any status from OK upwards, not just OK itself, so the answer is printed for the
    // informative statuses too. Below OK nothing is printed and the status alone tells of the
    // failure; the other get commands follow the same rule.
    if (status >= OK) {
        print_position(request.path);
        print_name(EXECUTION_LEVEL, request.level);
    }
    return status;
}

int task_get_prevpc(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_TASKGETREQ request{};
    const int status =
        task_get(task, &request, PGM_TASKGET_PREVPC, arguments.named("exlev", EXECUTION_LEVEL, PGM_EXLEV_NORMAL));
    if (status >= OK)
        print_position(request.path);
    return status;
}

int task_get_error(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_TASKGETREQ request{};
    const int status = task_get(task, &request, PGM_TASKGET_ERROR, 0);
    if (status >= OK)
        print_position(request.path);
    return status;
}

int task_get_keyword(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_TASKGETREQ request{};
    // Without a code the table's first row is used, now 11 for PGM_IKTKEY_MODULE; reordering the
    // table would change this default. The code stays in a local because the answer is printed
    // under its name.
    const int32_t code = arguments.named("code", KEYWORD, KEYWORD.front().second);
    const int status = task_get(task, &request, PGM_TASKGET_KEYWORD, code);
    if (status >= OK) {
        print_name(KEYWORD, code);
        os_printf(" = %s", request.text);
    }
    return status;
}

// The server's request gives the keyword that closes the statement at the program pointer; it has no collapse field.
int task_get_statement(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_TASKGETREQ request{};
    const int status = task_get(task, &request, PGM_TASKGET_CLOSING, 0);
    if (status >= OK)
        os_printf("Statement to be executed = %s", request.text);
    return status;
}

int task_get_mode(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_TASKGETREQ request{};
    const int status = task_get(task, &request, PGM_TASKGET_MODE, 0);
    if (status >= OK)
        print_name(EXECUTION_MODE, request.out[0]);
    return status;
}

int task_get_options(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_TASKGETREQ request{};
    const int status = task_get(task, &request, PGM_TASKGET_OPTIONS, 0);
    // Leaves before out is read, as a failed request has no mask to describe.
    if (status < OK)
        return status;
    // Zero is dealt with first and returns, so the lines below always describe at least one bit.
    if (request.out[0] == 0) {
        os_printf("\nNo option is on");
        return status;
    }
    // The summary does not replace the single lines: with ALL_OPTIONS on, both this line and the
    // PREVPC line are printed.
    if (request.out[0] == ALL_OPTIONS)
        os_printf("\nAll options are on");
    if ((request.out[0] & PGM_TASK_OPTION_PREVPC) != 0)
        os_printf("\nOption PREVPC is on");
    return status;
}

const char* task_truth_text(int32_t value)
{
    return value != 0 ? "TRUE" : "FALSE";
}

int task_get_syspc(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_TASKGETREQ request{};
    const int status =
        task_get(task, &request, PGM_TASKGET_SYSPC, arguments.named("exlev", EXECUTION_LEVEL, PGM_EXLEV_NORMAL));
    if (status >= OK) {
        // One answer carries three truth values in a fixed order: out[0] userpc, out[1] realwait,
        // out[2] nostepin.
        os_printf("\nuserpc = %s", task_truth_text(request.out[0]));
        os_printf("\nrealwait = %s", task_truth_text(request.out[1]));
        os_printf("\nnostepin = %s", task_truth_text(request.out[2]));
    }
    return status;
}

int task_get_current_parameter(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_TASKGETREQ request{};
    const int status = task_get(task, &request, PGM_TASKGET_PARAM, 0);
    if (status >= OK)
        os_printf("\npar_infocus = %hd", static_cast<short>(request.out[0]));
    return status;
}

// The esize line counts the execution entries of the innermost level; the rsize line the bytes of the evaluation
// stack, which holds the routine frames.
int task_get_usage(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_TASKGETREQ request{};
    const int status = task_get(task, &request, PGM_TASKGET_USAGE, 0);
    if (status >= OK) {
        // The entry counts come in the general out slots, whereas the byte counts below have
        // fields of their own in the request.
        os_printf("\nesize = %d, maxesize = %d", static_cast<int>(request.out[0]), static_cast<int>(request.out[1]));
        os_printf("\nrsize = %.1ld, maxrsize = %.1ld", static_cast<long>(request.routineBytes),
                  static_cast<long>(request.routineHighWater));
    }
    return status;
}

int task_get_state(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_TASKGETREQ request{};
    // A single request brings both states, execution in out[0] and program in out[1]. Each is
    // looked up in its own name table, so the two must not be exchanged.
    request.code = PGM_TASKGET_STATES;
    const int status = pgm_task_get(task, &request);
    if (status >= OK) {
        print_name(EXECUTION_STATE, request.out[0]);
        print_name(PROGRAM_STATE, request.out[1]);
    }
    return status;
}

int task_save(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    const std::string path = arguments.text("path", "");
    return pgm_task_save(task, path.c_str(), arguments.truth("collapse", false) ? 1 : 0,
                         arguments.truth("savesys", false) ? 1 : 0);
}

int task_erase(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    return pgm_task_erase(task, arguments.truth("erasesys", false) ? 1 : 0);
}

int task_ready(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    // cleanup is on unless refused: a bare pgm_task_ready passes 1, while the switches of save and
    // erase default to 0.
    return pgm_task_ready(task, arguments.truth("cleanup", true) ? 1 : 0);
}

int task_get_heap(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_TASKGETREQ request{};
    request.code = PGM_TASKGET_HEAP;
    const int status = pgm_task_get(task, &request);
    if (status >= OK)
        os_printf("\nFree heap bytes = %.1li", static_cast<long>(request.out[0]));
    return status;
}

int mod_create(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    // Goes in empty and is filled by pgm_mod_create; the name and number printed below are the
    // ones found in it afterwards.
    PGM_SYMREF module{};
    const int status = pgm_mod_create(task, &module);
    if (status >= OK)
        os_printf("\nModule %s %i created", module.name, module.member);
    return status;
}

int mod_erase(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    // Only the name is set and the member number stays 0. A name longer than the field is cut by
    // copy_name, so the server sees the shortened one.
    PGM_SYMREF module{};
    copy_name(module.name, sizeof module.name, arguments.text("modnam", ""));
    return pgm_mod_erase(task, &module);
}

int restart(const TerminalArguments&)
{
    // The task is looked up only to refuse the command when none is configured; pgmtt_restart
    // takes no task.
    return current_task() != nullptr ? pgmtt_restart() : no_task();
}

int reconfig(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    const int status = pgm_reconfig(task, arguments.integer("lang", 0));
    if (status >= OK)
        os_printf("\nTask %d reconfigured", pgmtt_current_number());
    return status;
}

// Writes the low 16 bits of the value in the machine's own byte order: 65537 is stored as 1 and -1
// as 65535. The caller must keep at + 2 within the record. Copying bytes avoids any demand on the
// alignment of the address.
void put_16(uint8_t* record, size_t at, int32_t value)
{
    const auto word = static_cast<uint16_t>(value);
    std::memcpy(record + at, &word, sizeof word);
}

// The event's data bytes from a list of numbers 0..255 separated by commas; bytes not given stay 0. False, naming
// the first item that is not such a number or lies past the data, for a list the record cannot hold.
bool read_event_data(const std::string& list, uint8_t* data, size_t size)
{
    size_t index = 0;
    // The comparison includes the end of the list, so the empty item after a trailing comma, or an
    // empty list, is still examined instead of being dropped silently. For "1,20" start goes 0, 2,
    // 5, and 5 is past the size 4, which ends the loop.
    for (size_t start = 0; start <= list.size(); ++index) {
        // For the last item find() gives npos, which min() brings down to the list's end. In
        // "1,20" the separators are thus taken at 1 and 4.
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string item = list.substr(start, comma - start);
        int value = 0;
        // The test for a full record comes first and keeps data[size] from being written. The
        // range is checked after parsing, when value holds the number. With 244 data bytes a 245th
        // item is refused and reported as item 245.
        if (index == size || !platform::NumberText::parseInt(item, value) || value < 0 || value > UINT8_MAX) {
            os_printf("\nEvent data item %zu (%s) is not a byte of the record", index + 1, item.c_str());
            return false;
        }
        // Bytes stored before a bad item stay in data, so after a false result the caller must
        // drop the whole record.
        data[index] = static_cast<uint8_t>(value);
        start = comma + 1;
    }
    return true;
}

int task_event(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    std::array<uint8_t, EVENT_BYTES> record{};
    // Numbers beyond 16 bits are cut by put_16. The first six bytes stay zero from the record's
    // initialisation.
    put_16(record.data(), EVENT_COMMAND_AT, arguments.integer("cmd", 0));
    put_16(record.data(), EVENT_USERDEF_AT, arguments.integer("userdef", 0));
    // The length is that of the whole record, 256, however many data bytes the user gave.
    put_16(record.data(), EVENT_LENGTH_AT, static_cast<int32_t>(EVENT_BYTES));
    // A bad list ends the command with ERROR before the server is called, so no half-filled event
    // is sent.
    if (!read_event_data(arguments.text("data", "0"), record.data() + EVENT_DATA_AT, EVENT_BYTES - EVENT_DATA_AT))
        return ERROR;
    return pgm_task_event(task, record.data(), 0);
}

// The server's module load has no choice of dropping comments: skipcom is not passed.
int mod_load(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    const std::string file = arguments.text("infnam", TEST_MODULE);
    PGM_SYMREF module{};
    // The module reference is an output here: it goes in zeroed and names the loaded module for
    // the message below.
    const int status = pgm_mod_load(task, file.c_str(), &module);
    if (status >= OK)
        os_printf("\nModule %s %i loaded", module.name, module.member);
    return status;
}

int mod_save(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    const std::string file = arguments.text("filename", "./saved.ikt");
    PGM_SYMREF module{};
    // Without the mod argument the name stays empty and the server is left to deal with that.
    copy_name(module.name, sizeof module.name, arguments.text("mod", ""));
    // The three switches are passed as plain ints in the order collapse, encode, noview; the
    // compiler would not notice if two of them were swapped.
    return pgm_mod_save(task, file.c_str(), arguments.truth("collapse", false) ? 1 : 0,
                        arguments.truth("encode", false) ? 1 : 0, arguments.truth("noview", false) ? 1 : 0, &module);
}

// Shared by the two conversions, which differ only in the server function passed in; that function
// must take the task, the input path and the output path in this order.
int convert_module(const TerminalArguments& arguments, int (*conversion)(PGM_TASK*, char*, char*))
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    // The paths are copied into non-const strings because the conversion takes char*, which
    // c_str() does not give. Whatever it writes into these buffers is lost on return, and it must
    // stay within their length.
    std::string input = arguments.text("infnam", "");
    std::string output = arguments.text("outfnam", "");
    return conversion(task, input.data(), output.data());
}

int migrate_module(const TerminalArguments& arguments)
{
    return convert_module(arguments, pgm_migrate_module);
}

int add_type_info(const TerminalArguments& arguments)
{
    return convert_module(arguments, pgm_add_type_info_to_module);
}

int set_taskno(const TerminalArguments&)
{
    return pgmtt_set_taskno();
}

} // namespace

// A row holds the command's name, its argument names and the function that runs it. The functions
// ask for their values by these same names, so renaming an argument means changing both the row
// and the function.
TerminalCommandList task_commands()
{
    return {
        {"pgmcomtt_version", {}, terminal_version},
        {"pgm_version", {}, interface_version},
        {"pgm_config", {"lang", "stask", "stksize"}, config},
        {"pgm_free", {"cleanup"}, free_task},
        {"pgm_restart", {}, restart},
        {"pgm_reconfig", {"lang"}, reconfig},
        {"pgm_task_load", {"infnam", "skipcom"}, task_load},
        {"pgm_task_save", {"path", "collapse", "savesys"}, task_save},
        {"pgm_task_erase", {"erasesys"}, task_erase},
        {"pgm_task_link", {"overlay", "elogmsg"}, task_link},
        {"pgm_task_init", {"elogmsg"}, task_init},
        {"pgm_task_start", {}, task_start},
        {"pgm_task_execute", {"until"}, task_execute},
        {"pgm_task_event", {"userdef", "cmd", "data"}, task_event},
        {"pgm_task_stop", {}, task_stop},
        {"pgm_task_ready", {"cleanup"}, task_ready},
        {"pgm_task_set_breakp", {"set", "modnam", "rtnnam"}, task_set_breakpoint},
        {"pgm_task_set_simulate", {"simulate"}, task_set_simulate},
        {"pgm_task_set_pc", {"typ", "modnam", "modnum", "rtnnam", "rtnnum", "step"}, task_set_pc},
        {"pgm_task_set_mode", {"mode"}, task_set_mode},
        {"pgm_task_set_options", {"option_mask"}, task_set_options},
        {"pgm_task_get_state", {}, task_get_state},
        {"pgm_task_get_stack", {"stackframe"}, task_get_stack},
        {"pgm_task_get_prevpc", {"exlev"}, task_get_prevpc},
        {"pgm_task_get_error", {}, task_get_error},
        {"pgm_task_get_iktkey", {"code"}, task_get_keyword},
        {"pgm_task_get_smt", {"collapse"}, task_get_statement},
        {"pgm_task_get_heap", {}, task_get_heap},
        {"pgm_task_get_mode", {}, task_get_mode},
        {"pgm_task_get_options", {}, task_get_options},
        {"pgm_task_get_syspc", {"exlev"}, task_get_syspc},
        {"pgm_task_get_currpar", {}, task_get_current_parameter},
        {"pgm_task_get_usage", {}, task_get_usage},
        {"pgm_mod_create", {}, mod_create},
        {"pgm_mod_load", {"infnam", "skipcom"}, mod_load},
        {"pgm_mod_save", {"filename", "mod", "collapse", "encode", "noview"}, mod_save},
        {"pgm_mod_erase", {"modnam"}, mod_erase},
        {"pgm_migrate_module", {"infnam", "outfnam"}, migrate_module},
        {"pgm_add_type_info_to_module", {"infnam", "outfnam"}, add_type_info},
        {"set_taskno", {"taskno"}, set_taskno},
    };
}

} // namespace vq7::terminal
