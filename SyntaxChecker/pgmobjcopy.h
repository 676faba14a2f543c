#pragma once

#include "SyntaxChecker/pgminf.h"

#include <cstdint>
#include <string>

// Program objects copied by writing them as program text, line by line as their layout shows them, and compiling the
// text again: the copy's names bind where it is compiled, so a copy pasted elsewhere refers to what the target sees,
// and a copy kept in a cut buffer binds to nothing.

namespace vq7 {

// Whether objects of the placeholder kind are written through their layout (statements, declarations, routines, ELSEIF
// and CASE parts), so that objects of several lines are copied whole.
bool pgmobj_copied_by_layout(int32_t placeholderKind);
// The program text of the objects, one line of their layout a line; 0, or LINBUFFULL when a line did not fit.
int pgmobj_objects_text(PGM_TASK* task, const PGM_INFCELL* objects, int32_t placeholderKind, std::string* text);
// A copy compiled in the scope (with the routine's data): its declarations join the scope, its names bind there.
int pgmobj_copy_into(PGM_TASK* task, const PGM_INFCELL* objects, int32_t placeholderKind, PGM_SYMBOL* scope,
                     PGM_SYMBOL* routine, PGM_INFCELL** copy);
// A copy of one object compiled in the scope with one symbol written under another name (the symbol's own name is back
// before the copy is compiled): the object as it would be with that name changed.
int pgmobj_copy_renamed(PGM_TASK* task, const PGM_INFNODE* object, int32_t placeholderKind, PGM_SYMBOL* named,
                        const char* name, PGM_SYMBOL* scope, PGM_SYMBOL* routine, PGM_INFCELL** copy);
// A copy for a cut buffer: compiled in a scope of its own inside the source scope, then its declarations unbound, so
// that it shares no symbol with the source and binds to nothing.
int pgmobj_copy_unbound(PGM_TASK* task, const PGM_INFCELL* objects, int32_t placeholderKind, PGM_SYMBOL* sourceScope,
                        PGM_INFCELL** copy);

// A copy of dimension contents: they hold only the number of open sizes (or, as a placeholder, its kind) and name
// nothing, so the copy is made node by node.
int pgmobj_copy_dimensions(PGM_TASK* task, const PGM_INFCELL* objects, PGM_INFCELL** copy);

} // namespace vq7
