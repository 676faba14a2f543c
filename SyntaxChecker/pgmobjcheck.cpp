/*
 * Drops stored positions that no longer lead to objects and brings a persistent's declaration up
 * to its current value. For the first, each stored path is walked again and cleared when the walk
 * returns nonzero. For the second, the current cursor node is traced upwards to a declaration,
 * which is then refreshed. The two entry points share nothing but the task.
 */
#include "SyntaxChecker/pgmobjcheck.h"

#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtsb.h"

namespace vq7 {

namespace {

// The check needs only the walk's status, so the visitor does nothing at each level.
void pass_by(void*, const PGM_POSLEVEL&) {}

PGM_INFNODE* enclosing_persistent(PGM_TASK* task, const PGM_CURSORNODE* node)
{
    for (const PGM_CURSORNODE* at = node; at != nullptr; at = at->parent) {
        PGM_INFNODE* object = pgm_cursor_object(task, at);
        if (object != nullptr && object->kind == PGMINF_PERDDN)
            return object;
    }
    return nullptr;
}

PGM_INFNODE* persistent_of_value(PGM_TASK* task, const PGM_CURSORNODE* node)
{
    // Looks exactly one level up: a position deeper inside the value is not taken for the value
    // itself and gives null.
    if (node->part != PGM_CHD_EXP || node->parent == nullptr)
        return nullptr;
    PGM_INFNODE* declaration = pgm_cursor_object(task, node->parent);
    return declaration != nullptr && declaration->kind == PGMINF_PERDDN ? declaration : nullptr;
}

} // namespace

void pgmobj_check_marks(PGM_TASK* task)
{
    pgm_objlist_clear(task);
    for (int32_t mark = 1; mark <= PGM_MARKS; ++mark) {
        if (pgm_namlist_any(task, mark) && pgmpos_walk_obj(task, mark, pass_by, nullptr) != 0)
            pgm_namlist_clear(task, mark);
    }
    for (int32_t list : PGMEXE_PREVIOUS_PC_LIST) {
        if (pgm_objlist_any_n(task, list) && pgmpos_walk_set(task, list, pass_by, nullptr) != 0)
            pgm_objlist_clear_n(task, list);
    }
    task->editBlock->expression = nullptr;
}

int pgmobj_refresh_persistent(PGM_TASK* task, bool valueOnly)
{
    const PGM_CURSORNODE* node = pgm_cursor_current(task);
    if (node == nullptr)
        return 0;
    PGM_INFNODE* declaration = valueOnly ? persistent_of_value(task, node) : enclosing_persistent(task, node);
    if (declaration == nullptr)
        return 0;
    // A value that cannot be read leaves the declaration as it was; the edit goes on from it.
    return pgmlnk_pers_refresh(task, declaration) == PGM_TELL_MEMFULL ? PGM_TELL_MEMFULL : 0;
}

} // namespace vq7
