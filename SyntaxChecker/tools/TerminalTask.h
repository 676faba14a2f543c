#pragma once

#include "SyntaxChecker/pgm.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vq7::terminal {

// The current task of the terminal's task table; null when it is not configured.
PGM_TASK* current_task();
// Says that the current task is not configured; the status a command then returns.
int no_task();
// Runs an operation on the current task, or says there is none.
int with_task(int (*operation)(PGM_TASK*));
// Copies a name into a fixed field of a request, cut to the field.
void copy_name(char* field, size_t size, const std::string& name);
// Moves the current task's object position (pgm_obj_set code 1) to a destination, child and names.
int object_position(PGM_TASK* task, int32_t destination, int32_t child, const std::string& name,
                    const std::string& module);
// Prints the block part of a position's path (the part of its innermost module or routine it stands in) and, in a
// routine's statement lists, its body part.
void print_block_part(const std::vector<PGM_POSLEVEL>& levels);
// Whether the object is a module or a routine: the blocks a position's block part is told in.
bool is_block(const PGM_INFNODE* object);

} // namespace vq7::terminal
