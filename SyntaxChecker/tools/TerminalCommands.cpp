/*
 * Joins the command lists of five groups into one table, sorts it into the order of
 * INTERFACE_ORDER and answers lookups by name from it. The table is built at the first call of
 * commands() and then stays unchanged until the program ends, so the pointers find_command gives
 * out remain valid. A command becomes reachable by being in its group's list; INTERFACE_ORDER
 * settles only where it stands.
 */
#include "SyntaxChecker/tools/TerminalCommands.h"

#include "SyntaxChecker/tools/TerminalObjectCommands.h"
#include "SyntaxChecker/tools/TerminalSymbolCommands.h"
#include "SyntaxChecker/tools/TerminalTaskCommands.h"
#include "SyntaxChecker/tools/TerminalToolCommands.h"
#include "SyntaxChecker/tools/TerminalViewportCommands.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vq7::terminal {

namespace {

// The program server interface's order of its commands, in which the table lists them.
const char* const INTERFACE_ORDER[] = {
    "pgmcomtt_version", "pgm_version", "pgm_config", "pgm_restart", "pgm_free", "pgm_reconfig", "pgm_task_load",
    "pgm_task_save", "pgm_task_erase", "pgm_task_link", "pgm_task_init", "pgm_task_start", "pgm_task_execute",
    "pgm_task_event", "pgm_task_stop", "pgm_task_ready", "pgm_task_set_breakp", "pgm_task_set_simulate",
    "pgm_task_set_pc", "pgm_task_set_mode", "pgm_task_set_options", "pgm_task_get_state", "pgm_task_get_stack",
    "pgm_task_get_prevpc", "pgm_task_get_error", "pgm_task_get_iktkey", "pgm_task_get_smt", "pgm_task_get_heap",
    "pgm_task_get_mode", "pgm_task_get_options", "pgm_task_get_syspc", "pgm_task_get_currpar", "pgm_task_get_usage",
    "pgm_mod_create", "pgm_mod_load", "pgm_mod_save", "pgm_mod_erase", "pgm_vp_set_vp", "pgm_vp_set_window",
    "pgm_vp_set_winpos", "pgm_vp_set_size", "pgm_vp_set_update", "pgm_vp_set_litagg", "pgm_vp_get_vp",
    "pgm_vp_get_window", "pgm_vp_get_winpos", "pgm_vp_get_size", "pgm_vp_get_data", "pgm_vp_get_object",
    "pgm_vp_get_stack", "pgm_vp_get_prevpc", "pgm_vp_get_error", "pgm_obj_set_pos", "pgm_obj_set_mark",
    "pgm_obj_set_expand", "pgm_obj_set_replace", "pgm_obj_set_expstr", "pgm_obj_set_repstr", "pgm_obj_set_modify",
    "pgm_obj_set_insert", "pgm_obj_set_cut", "pgm_obj_set_paste", "pgm_obj_set_cutbuf", "pgm_obj_set_exp",
    "pgm_obj_get_state", "pgm_obj_get_pos", "pgm_obj_get_data", "pgm_obj_get_rtn", "pgm_obj_get_exp",
    "pgm_obj_get_cutbuf", "pgm_sym_set_cursor", "pgm_sym_set_usr_cursor", "pgm_sym_set_usr_cursor_free",
    "pgm_sym_set_value", "pgm_sym_get_next", "pgm_sym_get_usr_next", "pgm_sym_get_excl_usr_cursor",
    "pgm_sym_get_data", "pgm_sym_get_par", "pgm_sym_get_rcp", "pgm_sym_get_name", "pgm_sym_get_block",
    "pgm_sym_get_arg", "pgm_sym_get_value", "pgm_sym_get_valstr", "pgm_sym_get_strval", "pgm_sym_install_archive",
    "install_insert", "install_remove", "pgm_sym_install_module", "rlb_install", "pgm_migrate_module",
    "pgm_add_type_info_to_module", "set_taskno", "privpt", "priwin", "sym_print", "inf_print", "obj_pricutbuf",
    "obj_forward", "obj_backward", "obj_firstchild", "obj_nextchild", "obj_forwardsmt", "execute", "tx_switch",
    "tbr_heapstat", "tbr_heapdiff", "viewfile", "ifstatus", "ifnotstatus", "start_stop_watch", "stop_stop_watch",
};

// The index of the name in INTERFACE_ORDER, so "pgm_config" gives 2. A name not listed gives the
// length of the array, one past the last index, and so sorts behind the listed ones.
size_t interface_position(const char* name)
{
    const auto found = std::find_if(std::begin(INTERFACE_ORDER), std::end(INTERFACE_ORDER),
                                    [name](const char* listed) { return std::strcmp(listed, name) == 0; });
    return static_cast<size_t>(found - std::begin(INTERFACE_ORDER));
}

TerminalCommandList ordered_commands()
{
    TerminalCommandList all;
    // The sequence of the groups shows in the result only among commands of equal position, that
    // is, names missing from INTERFACE_ORDER.
    for (TerminalCommandList (*group)() :
         {task_commands, viewport_commands, object_commands, symbol_commands, tool_commands}) {
        TerminalCommandList part = group();
        all.insert(all.end(), part.begin(), part.end());
    }
    // The sort has to be stable: unlisted commands share one position and keep their group order
    // only that way. Each comparison searches the array twice, which is affordable because the
    // table is sorted once.
    std::stable_sort(all.begin(), all.end(), [](const TerminalCommand& left, const TerminalCommand& right) {
        return interface_position(left.name) < interface_position(right.name);
    });
    return all;
}

} // namespace

const TerminalCommand* find_command(const std::string& name)
{
    // The comparison is exact, case included. Should two groups offer the same name, the one
    // earlier in the table is found and the other is never reached.
    for (const TerminalCommand& command : commands()) {
        if (name == command.name)
            return &command;
    }
    return nullptr;
}

const TerminalCommandList& commands()
{
    // A local static is initialised once, on first use, even with several threads calling. The
    // reference returned therefore names the same table in later calls.
    static const TerminalCommandList table = ordered_commands();
    return table;
}

} // namespace vq7::terminal
