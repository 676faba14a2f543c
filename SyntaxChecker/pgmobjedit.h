#pragma once

#include "SyntaxChecker/pgmobj.h"

#include <cstdint>

// The edits behind the set requests of the object interface, each on the object at the current position.

namespace vq7 {

struct PGM_CUTBUFFER;

int pgmobj_expand(PGM_TASK* task, const PGM_OBJSETREQ* request);
int pgmobj_replace(PGM_TASK* task, const PGM_OBJSETREQ* request);
// Expand (or replace) from a text compiled as a fragment of the position's placeholder kind.
int pgmobj_from_text(PGM_TASK* task, const PGM_OBJSETREQ* request, bool replacing);
int pgmobj_modify(PGM_TASK* task, const PGM_OBJSETREQ* request);
int pgmobj_insert(PGM_TASK* task, const PGM_OBJSETREQ* request);
int pgmobj_cut(PGM_TASK* task, const PGM_OBJSETREQ* request);
int pgmobj_paste(PGM_TASK* task, const PGM_OBJSETREQ* request);
// Whether the statement at (or around) the position is active, and whether its routine is in an active execution
// level; both 0 when the position has no statement.
int pgmobj_active_state(PGM_TASK* task, int32_t* statementActive, int32_t* levelActive);
int pgmobj_clear_buffer(PGM_TASK* task, int32_t number);

// Whether objects of the kind (for a placeholder, of the placeholder kind) may be appended to the buffer: 0,
// PGM_TELL_NOTLSTOBJ or PGM_TELL_MISMBUFOBJ.
int pgmobj_buffer_takes(PGM_TASK* task, const PGM_CUTBUFFER& buffer, int32_t objectKind, int32_t placeholderKind);
// Whether the buffer's contents may be pasted on a placeholder of the kind: 0 or PGM_TELL_MISMPHRBUF.
int pgmobj_buffer_suits(PGM_TASK* task, const PGM_CUTBUFFER& buffer, int32_t placeholderKind);

} // namespace vq7
