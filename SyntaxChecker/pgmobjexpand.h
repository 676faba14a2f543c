#pragma once

#include "SyntaxChecker/pgmobj.h"

#include <cstdint>

// The new objects that an expand builds: the skeleton of an object kind with placeholders for the parts a new
// object holds, its declarations under generated names in the scope of the position.

namespace vq7 {

struct PGM_CURSORNODE;

// Where a new object goes: the scope its names are declared in, its routine (none at module level) and whether it
// stands in the routine's error handler.
struct PGM_OBJPLACE {
    int32_t placeholderKind;
    PGM_SYMBOL* scope;
    PGM_SYMBOL* routine;
    bool inHandler;
};

// The fragment start token that reads a list (or the single object) of the placeholder kind; null for kinds read
// otherwise.
const char* pgmobj_fragment_start(int32_t placeholderKind);

// Compiles a piece of program text as a fragment (as pgmcpl_compile_text); when the compile fails, the symbols it
// declared in the scope are taken out again, so that the scope is as it was.
int pgmobj_compile_fragment(PGM_TASK* task, const char* text, const char* start, PGM_SYMBOL* scope,
                            PGM_SYMBOL* routine, PGM_INFNODE** node, PGM_INFCELL** list);

// Builds the skeleton of the object kind for the place; PGM_TELL_MEMFULL or the compile's status when it fails,
// nothing left behind.
int pgmobj_build_skeleton(PGM_TASK* task, const PGM_OBJPLACE& place, int32_t objectKind, PGM_INFNODE** object);

// Sets the name a name place shows from an identifier text: a declaration's generated name becomes the new name
// in place, a declaration's own name is left to the code that uses it (the declaration gets a new symbol under the
// new name); a reference or a type name gets a new reference symbol under the name, bound at the next link.
// PGM_TELL_NOTIKTID when the text is not one identifier. The name shown before is copied out (a cut buffer's
// name length).
int pgmobj_set_name(PGM_TASK* task, const PGM_CURSORNODE* node, int32_t placeholderKind, const char* text,
                    char* oldName);

// Whether a declaration's own name is changed by making the declaration again from its text: routines, records,
// labels and loop variables own a table or a statement link that a new symbol could not take over in place.
bool pgmobj_renamed_by_text(PGM_TASK* task, const PGM_SYMBOL* declared);

// Whether the routine's text names the name anywhere outside strings and comments.
bool pgmobj_routine_uses_name(PGM_TASK* task, PGM_SYMBOL* routine, const char* name);

// The most open dimensions a parameter has.
constexpr int32_t PGM_OBJ_MOSTDIMS = 3;

// The dimensions of a parameter: 1 to 3 open dimensions, else PGM_TELL_ILLDIM.
int pgmobj_build_dimensions(PGM_TASK* task, int32_t count, PGM_INFNODE** object);

} // namespace vq7
