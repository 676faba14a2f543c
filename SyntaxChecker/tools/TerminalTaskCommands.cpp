#include "SyntaxChecker/tools/TerminalTaskCommands.h"

#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmcomtt.h"
#include "SyntaxChecker/pgmcpl.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tools/TerminalNames.h"
#include "SyntaxChecker/tools/TerminalTask.h"

namespace vq7::terminal {

namespace {

// pgm_task_execute is repeated at most this often waiting for the status asked for; the last status ends it.
constexpr int EXECUTE_REPEATS_MAX = 10000;

constexpr const char* TERMINAL_VERSION = "Vq7Terminal 1.0";
constexpr const char* INTERFACE_VERSION = "Vq7SynChk program server 1.0";

void print_error_record(const PGM_ERROR& record)
{
    os_printf("\nELOG message");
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
        const PGM_ERRPARAM& value = record.param[param];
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
    const std::string file = arguments.text("infnam", "");
    return pgm_task_load(task, file.c_str(), arguments.truth("skipcom", false) ? 1 : 0);
}

int task_link(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    const bool withRecord = arguments.truth("elogmsg", false);
    PGM_ERROR record{};
    const int status = pgm_task_link(task, arguments.truth("overlay", false) ? 1 : 0, withRecord ? &record : nullptr);
    if (status == PGM_TELL_IKTERROR && withRecord)
        print_error_record(record);
    return status;
}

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
    int status = pgm_task_execute(task);
    for (int repeat = 1; status != until && repeat < EXECUTE_REPEATS_MAX; ++repeat)
        status = pgm_task_execute(task);
    print_name(EXECUTE_RESULT, status);
    return status;
}

int task_stop(const TerminalArguments&)
{
    return with_task(pgm_task_stop);
}

int task_set_pc(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    const std::string routine = arguments.text("rtnnam", "main");
    PGM_TASKSETREQ request{};
    request.code = PGM_TASKSET_PC;
    request.sub = arguments.integer("typ", PGM_PCDEST_MAINRTN);
    request.routine = routine.c_str();
    return pgm_task_set(task, &request);
}

int task_get_state(const TerminalArguments&)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    PGM_TASKGETREQ request{};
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
    PGM_SYMREF module{};
    copy_name(module.name, sizeof module.name, arguments.text("modnam", ""));
    return pgm_mod_erase(task, &module);
}

int set_taskno(const TerminalArguments&)
{
    return pgmtt_set_taskno();
}

} // namespace

TerminalCommandList task_commands()
{
    return {
        {"pgmcomtt_version", {}, terminal_version},
        {"pgm_version", {}, interface_version},
        {"pgm_config", {"lang", "stask", "stksize"}, config},
        {"pgm_free", {"cleanup"}, free_task},
        {"pgm_task_load", {"infnam", "skipcom"}, task_load},
        {"pgm_task_save", {"path", "collapse", "savesys"}, task_save},
        {"pgm_task_erase", {"erasesys"}, task_erase},
        {"pgm_task_link", {"overlay", "elogmsg"}, task_link},
        {"pgm_task_init", {"elogmsg"}, task_init},
        {"pgm_task_start", {}, task_start},
        {"pgm_task_execute", {"until"}, task_execute},
        {"pgm_task_stop", {}, task_stop},
        {"pgm_task_ready", {"cleanup"}, task_ready},
        {"pgm_task_set_pc", {"typ", "rtnnam"}, task_set_pc},
        {"pgm_task_get_state", {}, task_get_state},
        {"pgm_task_get_heap", {}, task_get_heap},
        {"pgm_mod_create", {}, mod_create},
        {"pgm_mod_erase", {"modnam"}, mod_erase},
        {"set_taskno", {"taskno"}, set_taskno},
    };
}

} // namespace vq7::terminal
