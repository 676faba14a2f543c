#pragma once

#include "SyntaxChecker/pgmobj.h"

// The selection of a part of the expression at the position: the whole expression, the innermost part at a column, or
// the part around a given one.

namespace vq7 {

int pgmobj_select_expression_part(PGM_TASK* task, const PGM_OBJSETREQ* request);
void pgmobj_clear_selection(PGM_TASK* task);
// The data of the expression at the position, or of its selected part: its expression type and text.
void pgmobj_describe_expression(PGM_TASK* task, PGM_OBJGETREQ* request);
// Part n (request->index, from 1, in the order the formatted text starts them) of the expression at the position:
// the part, its operand kind and columns; -1048 when there is no part n.
int pgmobj_expression_part(PGM_TASK* task, PGM_OBJGETREQ* request);

} // namespace vq7
