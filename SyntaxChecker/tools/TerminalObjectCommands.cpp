#include "SyntaxChecker/tools/TerminalObjectCommands.h"

#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmobjcls.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tools/TerminalNames.h"
#include "SyntaxChecker/tools/TerminalTask.h"

namespace vq7::terminal {

namespace {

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

} // namespace

TerminalCommandList object_commands()
{
    return {
        {"pgm_obj_set_pos", {"typ", "child", "chdnam", "modnam"}, obj_set_pos},
        {"obj_firstchild", {}, obj_firstchild},
        {"obj_nextchild", {}, obj_nextchild},
    };
}

} // namespace vq7::terminal
