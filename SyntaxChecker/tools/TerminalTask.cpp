#include "SyntaxChecker/tools/TerminalTask.h"

#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgmcomtt.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmstatus.h"

#include <cstdio>

namespace vq7::terminal {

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

void copy_name(char* field, size_t size, const std::string& name)
{
    std::snprintf(field, size, "%s", name.c_str());
}

int object_position(PGM_TASK* task, int32_t destination, int32_t child, const std::string& name,
                    const std::string& module)
{
    PGM_OBJSETREQ request{};
    request.code = PGM_OBJSET_POS;
    request.destination = destination;
    request.child = child;
    copy_name(request.childName.name, sizeof request.childName.name, name);
    copy_name(request.module.name, sizeof request.module.name, module);
    return pgm_obj_set(task, &request);
}

} // namespace vq7::terminal
