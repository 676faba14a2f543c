#include "SyntaxChecker/tools/TerminalCommands.h"

#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmcomtt.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmobjcls.h"
#include "SyntaxChecker/pgmstack.h"
#include "SyntaxChecker/pgmcpl.h"
#include "SyntaxChecker/pgmstatus.h"

#include <cstdio>

namespace vq7::terminal {

namespace {

// pgm_task_execute is repeated at most this often waiting for the status asked for; the last status ends it.
constexpr int EXECUTE_REPEATS_MAX = 10000;

constexpr const char* TERMINAL_VERSION = "Vq7Terminal 1.0";
constexpr const char* INTERFACE_VERSION = "Vq7SynChk program server 1.0";

const NameTable EXECUTE_UNTIL = {
    {"PGM_SUCC_POLL", PGM_SUCC_POLL},   {"PGM_SUCC_WAIT", PGM_SUCC_WAIT}, {"PGM_SUCC_STEP", PGM_SUCC_STEP},
    {"PGM_SUCC_BREAK", PGM_SUCC_BREAK}, {"PGM_SUCC_EOMAIN", PGM_SUCC_EOMAIN}, {"PGM_SUCC_EXIT", PGM_SUCC_EXIT},
    {"PGM_SUCC_EOTRAP", PGM_SUCC_EOTRAP},
};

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

// The name of a code compared in its low 16 bits, as the status tables store their values.
void print_name(const NameTable& table, int32_t value)
{
    const auto low = static_cast<uint16_t>(value);
    for (const NamedValue& entry : table) {
        if (static_cast<uint16_t>(entry.second) == low) {
            os_printf("\n%s", entry.first);
            return;
        }
    }
    os_printf("\nUndefined constant value %d: ", static_cast<int>(low));
}

const char* child_name(int32_t code)
{
    for (const NamedValue& entry : CHILD) {
        if (entry.second == code)
            return entry.first;
    }
    return "PGM_CHD_???";
}

PGM_TASK* current_task()
{
    return pgmtt_current_task();
}

int no_task()
{
    os_printf("\nTask %i is not configured", pgmtt_current_number());
    return PGM_TELL_ILLPGMSTATE;
}

int with_task(int (*operation)(PGM_TASK*))
{
    PGM_TASK* task = current_task();
    return task != nullptr ? operation(task) : no_task();
}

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
    std::snprintf(module.name, sizeof module.name, "%s", arguments.text("modnam", "").c_str());
    return pgm_mod_erase(task, &module);
}

int set_taskno(const TerminalArguments&)
{
    return pgmtt_set_taskno();
}

int object_position(PGM_TASK* task, int32_t destination, int32_t child, const std::string& name,
                    const std::string& module)
{
    PGM_OBJSETREQ request{};
    request.code = PGM_OBJSET_POS;
    request.destination = destination;
    request.child = child;
    std::snprintf(request.childName.name, sizeof request.childName.name, "%s", name.c_str());
    std::snprintf(request.module.name, sizeof request.module.name, "%s", module.c_str());
    return pgm_obj_set(task, &request);
}

int obj_set_pos(const TerminalArguments& arguments)
{
    PGM_TASK* task = current_task();
    if (task == nullptr)
        return no_task();
    return object_position(task, arguments.named("typ", OBJECT_DESTINATION, PGM_OBJDEST_NONE),
                           arguments.named("child", CHILD, PGM_CHD_NONE), arguments.text("chdnam", ""),
                           arguments.text("modnam", ""));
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
    if (table.count == 0)
        return PGM_TELL_ATOMICOBJ;
    for (int index = first; index < table.count; ++index) {
        const int32_t child = table.parts[index].code;
        const int status = object_position(task, PGM_OBJDEST_CHILD, child, "", "");
        if (status >= OK)
            return status;
        os_printf("\n%s", child_name(child));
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
    PGM_OBJGETREQ where{};
    where.code = PGM_OBJGET_POS;
    const int found = pgm_obj_get(task, &where);
    if (found < OK)
        return found;
    const int out = object_position(task, PGM_OBJDEST_STEPOUT, PGM_CHD_NONE, "", "");
    if (out < OK)
        return out;
    PGM_OBJGETREQ holder{};
    holder.code = PGM_OBJGET_POS;
    const int held = pgm_obj_get(task, &holder);
    if (held < OK)
        return held;
    const int index = pgm_obj_part_index(task, holder.outKind, where.outChild);
    return step_to_part(task, index + 1);
}

const std::vector<TerminalCommand> COMMANDS = {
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
    {"pgm_obj_set_pos", {"typ", "child", "chdnam", "modnam"}, obj_set_pos},
    {"set_taskno", {"taskno"}, set_taskno},
    {"obj_firstchild", {}, obj_firstchild},
    {"obj_nextchild", {}, obj_nextchild},
};

} // namespace

const TerminalCommand* find_command(const std::string& name)
{
    for (const TerminalCommand& command : COMMANDS) {
        if (name == command.name)
            return &command;
    }
    return nullptr;
}

const std::vector<TerminalCommand>& commands()
{
    return COMMANDS;
}

} // namespace vq7::terminal
