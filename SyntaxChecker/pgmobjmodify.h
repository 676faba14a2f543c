#pragma once

#include "SyntaxChecker/pgminf.h"

#include <cstdint>

// Optional parts of a program object switched on and off: keyword parts set and cleared, other parts given a
// placeholder or taken out into the kill buffer.

namespace vq7 {

// Switches the part of the object on or off; with a name, off takes only that element of a named list. The object's
// class has the part, and it is optional and (off) present or (on) absent or a list: 0, PGM_SUCC_TOKILLBUF or a status.
int pgmobj_switch_part(PGM_TASK* task, PGM_INFNODE* object, int32_t objectClass, int32_t part, const char* name,
                       bool on);

} // namespace vq7
