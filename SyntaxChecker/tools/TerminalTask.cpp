/*
 * Gives terminal commands access to the current task, sends position requests to it, and prints
 * which part of a block a position lies in. Commands that go through with_task get a status back
 * even when there is no task. The position printing works from a vector of levels and touches no
 * task.
 */
#include "SyntaxChecker/tools/TerminalTask.h"

#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgmcomtt.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tools/TerminalNames.h"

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

// The operation never receives a null task; without one, the message is printed and
// PGM_TELL_ILLPGMSTATE becomes the result.
int with_task(int (*operation)(PGM_TASK*))
{
    PGM_TASK* task = current_task();
    return task != nullptr ? operation(task) : no_task();
}

void copy_name(char* field, size_t size, const std::string& name)
{
    // A name longer than size - 1 characters is cut, and the field is still terminated.
    std::snprintf(field, size, "%s", name.c_str());
}

int object_position(PGM_TASK* task, int32_t destination, int32_t child, const std::string& name,
                    const std::string& module)
{
    // Zeroing first leaves any request member not set below at zero.
    PGM_OBJSETREQ request{};
    request.code = PGM_OBJSET_POS;
    request.destination = destination;
    request.child = child;
    copy_name(request.childName.name, sizeof request.childName.name, name);
    copy_name(request.module.name, sizeof request.module.name, module);
    return pgm_obj_set(task, &request);
}


namespace {

constexpr int32_t BLOCKPART_BLOCK = 1;
constexpr int32_t BLOCKPART_HEAD = 2;
constexpr int32_t BLOCKPART_TDNS = 3;
constexpr int32_t BLOCKPART_DDNS = 4;
constexpr int32_t BLOCKPART_RDNS = 5;
constexpr int32_t BLOCKPART_SMTS = 6;
constexpr int32_t BLOCKPART_END = 7;

// The body part is 0 outside a routine's statement lists.
void block_part(const std::vector<PGM_POSLEVEL>& levels, int32_t* blockPart, int32_t* bodyPart)
{
    // The last block in the list wins. If no level is a block, index 0 stands in for it.
    size_t block = 0;
    for (size_t n = 0; n < levels.size(); ++n) {
        if (is_block(levels[n].object))
            block = n;
    }
    *bodyPart = 0;
    // No level follows the block, as with blocks at 0 and 2 of three levels (2 + 1 >= 3); an empty
    // list also ends here.
    if (block + 1 >= levels.size()) {
        *blockPart = BLOCKPART_BLOCK;
        return;
    }
    switch (levels[block + 1].part) {
    case PGM_CHD_TDNS: *blockPart = BLOCKPART_TDNS; return;
    case PGM_CHD_DDNS: *blockPart = BLOCKPART_DDNS; return;
    case PGM_CHD_RDNS: *blockPart = BLOCKPART_RDNS; return;
    case PGM_CHD_END: *blockPart = BLOCKPART_END; return;
    case PGM_CHD_SMTS:
    case PGM_CHD_BSMTS:
    case PGM_CHD_ESMTS:
        *blockPart = BLOCKPART_SMTS;
        *bodyPart = levels[block + 1].part - PGM_CHD_SMTS + 1;
        return;
    default: *blockPart = BLOCKPART_HEAD; return;
    }
}

} // namespace

bool is_block(const PGM_INFNODE* object)
{
    return object != nullptr && (object->kind == PGMINF_MOD || object->kind == PGMINF_FUNRDN ||
                                 object->kind == PGMINF_PRCRDN || object->kind == PGMINF_TRPRDN);
}

void print_block_part(const std::vector<PGM_POSLEVEL>& levels)
{
    int32_t blockPart = 0;
    int32_t bodyPart = 0;
    block_part(levels, &blockPart, &bodyPart);
    print_name(BLOCK_PART, blockPart);
    // Zero means there is no body part to name.
    if (bodyPart != 0)
        print_name(BODY_PART, bodyPart);
}

} // namespace vq7::terminal
