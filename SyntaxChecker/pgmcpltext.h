#pragma once

#include "SyntaxChecker/pgminf.h"
#include "SyntaxChecker/pgmtask.h"

// Texts that are not program files compiled into internal form: an expression, or a data reference (a name with
// record components and index lists). Names are resolved from the scope as the program's own would be. The
// caller frees the node with pgminf_free.

namespace vq7 {

// 0 with the node, -1202 when the text is not one whole expression (the node stays none), -1207 without memory.
int pgmcpl_compile_text(PGM_TASK* task, const char* text, PGM_SYMBOL* scope, PGM_INFNODE** node);
int pgmcpl_compile_dataref(PGM_TASK* task, const char* text, PGM_SYMBOL* scope, PGM_INFNODE** node);

} // namespace vq7
