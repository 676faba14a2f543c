#include "SyntaxChecker/tools/TerminalToolCommands.h"

#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmcomtt.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tools/TerminalShell.h"
#include "SyntaxChecker/tools/TerminalTask.h"
#include "SyntaxChecker/tx.h"

#include <cstdio>
#include <memory>

namespace vq7::terminal {

namespace {

// execute runs at most this many statements; a program that keeps running ends it with its last status.
constexpr int EXECUTE_STEPS_MAX = 10000;
// The pieces viewfile prints a file in.
constexpr int VIEW_PIECE = 100;

// The statuses ifstatus and ifnotstatus compare, as 16-bit numbers.
const NameTable STATUS = {
    {"OK", OK},
    {"ERROR", ERROR},
    {"ACCEPT", 0},
    {"REJECT", -2},
    {"IPC_ETIMEOUT", -9},
    {"PGM_SUCC_PASTEOL", PGM_SUCC_PASTEOL},
    {"PGM_SUCC_LINEFULL", PGM_SUCC_LINEFULL},
    {"PGM_SUCC_STEPOUT", PGM_SUCC_STEPOUT},
    {"PGM_SUCC_EOMAIN", PGM_SUCC_EOMAIN},
    {"PGM_SUCC_BREAK", PGM_SUCC_BREAK},
    {"PGM_SUCC_WAIT", PGM_SUCC_WAIT},
    {"PGM_TELL_OBJNOTINVP", PGM_TELL_OBJNOTINVP},
    {"PGM_TELL_NOVPOBJL", PGM_TELL_NOVPOBJ},
    {"PGM_TELL_IKTSYNTAX", PGM_TELL_IKTSYNTAX},
    {"PGM_TELL_CANTSTEP", PGM_TELL_CANTSTEP},
};

constexpr const char* MARK_RETURN_ASSERTION = "pgm_obj_set(tasks[taskinstance], &data) >= OK";

// The terminal's assertions report and fail the command; the process goes on.
int assertion_failed(const char* expression)
{
    os_printf("\n*** assertion failed: %s", expression);
    return ERROR;
}

// An object request of code 1 (position) or 2 (mark), with the mark and stack frame it names.
int object_request(PGM_TASK* task, int32_t code, int32_t destination, int32_t mark, int32_t frame)
{
    PGM_OBJSETREQ request{};
    request.code = code;
    request.destination = destination;
    request.mark = mark;
    request.frame = frame;
    return pgm_obj_set(task, &request);
}

bool has_position(PGM_TASK* task)
{
    PGM_OBJGETREQ request{};
    request.code = PGM_OBJGET_POS;
    return pgm_obj_get(task, &request) >= OK;
}

// Lets the object position pass over the program pointer (and an error) and come back, as an editor following the
// run would; the moves on the way may fail, the way back may not. Without a position to come back to (a mark of no
// object cannot be returned to) the position is cleared again.
int follow_program_pointer(PGM_TASK* task, bool toError)
{
    const bool positioned = has_position(task);
    if (positioned)
        object_request(task, PGM_OBJSET_MARK, PGM_OBJDEST_NONE, 1, 0);
    object_request(task, PGM_OBJSET_POS, PGM_OBJDEST_STACK, 0, 1);
    if (toError)
        object_position(task, PGM_OBJDEST_ERROR, PGM_CHD_NONE, "", "");
    if (!positioned)
        return object_position(task, PGM_OBJDEST_NONE, PGM_CHD_NONE, "", "");
    if (object_request(task, PGM_OBJSET_POS, PGM_OBJDEST_MARK, 1, 0) < OK)
        return assertion_failed(MARK_RETURN_ASSERTION);
    return OK;
}

void show_statement(PGM_TASK* task)
{
    PGM_TASKGETREQ request{};
    request.code = PGM_TASKGET_CLOSING;
    if (pgm_task_get(task, &request) >= OK && request.text != nullptr)
        os_printf("\nStatement to be executed is: %s", request.text);
}

bool ends_run(int status)
{
    switch (status) {
    case PGM_SUCC_STEP:
    case PGM_SUCC_STOP:
    case PGM_SUCC_WAIT:
    case PGM_SUCC_EOUSERCALL:
    case PGM_SUCC_BREAK:
    case PGM_SUCC_EOMAIN:
    case PGM_TELL_SMTNOTBACK:
        return true;
    default:
        return false;
    }
}

int execute(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    const bool showStatement = arguments.truth("showsmt", false);
    int status = OK;
    for (int step = 0; step < EXECUTE_STEPS_MAX; ++step) {
        if (showStatement)
            show_statement(task);
        status = pgm_task_execute(task);
        if (status == PGM_SUCC_POLL || status == PGM_SUCC_EOTRAP) {
            if (follow_program_pointer(task, false) < OK)
                return ERROR;
            continue;
        }
        if (ends_run(status) || status == PGM_TELL_IKTERROR) {
            const int followed = follow_program_pointer(task, status == PGM_TELL_IKTERROR);
            return followed < OK ? followed : status;
        }
        return status;
    }
    os_printf("\n*** execute stopped after %d statements", EXECUTE_STEPS_MAX);
    return status;
}

int text_switch(const TerminalArguments& arguments)
{
    return tx_switch(arguments.integer("lang", 1) - 1);
}

int no_heap()
{
    os_printf("\nNo common heap available");
    return ERROR;
}

int heap_stat(const TerminalArguments&)
{
    int32_t freeBytes = 0;
    int32_t holes = 0;
    if (!pgmtt_heap_mark(&freeBytes, &holes))
        return no_heap();
    os_printf("\nFree heap: %.1ld,\n  number of holes: %d.", static_cast<long>(freeBytes), static_cast<int>(holes));
    return OK;
}

int heap_diff(const TerminalArguments&)
{
    int32_t freeBytes = 0;
    int32_t holes = 0;
    if (!pgmtt_heap_diff(&freeBytes, &holes))
        return no_heap();
    os_printf("\nFree heap diff: %+.1ld,\n  number of holes diff: %+d.", static_cast<long>(freeBytes),
              static_cast<int>(holes));
    return OK;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

int view_file(const TerminalArguments& arguments)
{
    const std::string name = arguments.text("infnam", "pgmcpl1.log");
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "r"));
    if (file == nullptr)
        return ERROR;
    os_printf("\nFile %s contents:\n", name.c_str());
    char piece[VIEW_PIECE];
    while (std::fgets(piece, VIEW_PIECE, file.get()) != nullptr)
        os_printf("%s", piece);
    os_printf("End of file contents");
    return OK;
}

// Jumps to the label when the last status is (or is not) the one named; 16-bit numbers are compared, as the status
// table stores them. Returns the last status, or -1 for a label the script does not hold.
int jump_on_status(const TerminalArguments& arguments, bool whenEqual)
{
    TerminalShell* shell = TerminalShell::active();
    if (shell == nullptr)
        return ERROR;
    size_t line = 0;
    if (!shell->find_label(arguments.text("goto", "0"), &line))
        return ERROR;
    const int last = shell->last_status();
    const bool equal = static_cast<uint16_t>(last) == static_cast<uint16_t>(arguments.named("equal", STATUS, ERROR));
    if (equal == whenEqual)
        shell->jump_to(line);
    return last;
}

int if_status(const TerminalArguments& arguments)
{
    return jump_on_status(arguments, true);
}

int if_not_status(const TerminalArguments& arguments)
{
    return jump_on_status(arguments, false);
}

int stop_watch(const TerminalArguments&)
{
    os_printf("\nNot implemented in UNIX or WIN_NT");
    return ERROR;
}

} // namespace

TerminalCommandList tool_commands()
{
    return {
        {"execute", {"showsmt"}, execute},
        {"tx_switch", {"lang"}, text_switch},
        {"tbr_heapstat", {}, heap_stat},
        {"tbr_heapdiff", {}, heap_diff},
        {"viewfile", {"infnam"}, view_file},
        {"ifstatus", {"equal", "goto"}, if_status},
        {"ifnotstatus", {"equal", "goto"}, if_not_status},
        {"start_stop_watch", {}, stop_watch},
        {"stop_stop_watch", {}, stop_watch},
    };
}

} // namespace vq7::terminal
