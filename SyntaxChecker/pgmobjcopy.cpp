/*
 * Copies program objects by writing them as program text and compiling that text again as a
 * fragment, so the copy gets nodes of its own. The placeholder kind runs through the whole path:
 * it chooses the line layout, what is cut from the text and where the compiler starts. The copy is
 * either bound in a given scope, optionally with one symbol renamed while writing, or compiled in
 * a temporary scope and then unbound. Dimensions, and a lone placeholder in the unbound copy, are
 * copied as nodes without going through text.
 */
#include "SyntaxChecker/pgmobjcopy.h"

#include "SyntaxChecker/pgmcpl.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmobjexpand.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmttline.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace vq7 {

namespace {

// As long as a line of a program file may be.
constexpr int32_t LINE_BYTES = 10000;
constexpr const char* SCRATCH_SCOPE_NAME = "<copy>";

bool has_layout(int32_t placeholderKind)
{
    // The copy functions do not test this themselves: a kind not listed would be laid out as a
    // statement list. Callers can ask first through pgmobj_copied_by_layout.
    switch (placeholderKind) {
    case PGM_PHR_SMT:
    case PGM_PHR_SSMT:
    case PGM_PHR_DDN:
    case PGM_PHR_RDN:
    case PGM_PHR_TDN:
    case PGM_PHR_EIT:
    case PGM_PHR_CSE:
    case PGM_PHR_RCP:
    case PGM_PHR_PAR:
    case PGM_PHR_ALT:
        return true;
    default:
        return false;
    }
}

bool is_parameter_kind(int32_t placeholderKind)
{
    return placeholderKind == PGM_PHR_PAR || placeholderKind == PGM_PHR_ALT;
}

// Parameters are written as a routine's head shows them, one a line: a group's members after a "\" and between "|", the
// last one closing the head with ")".
std::vector<PGM_LINE> parameter_lines(const PGM_INFCELL* objects, int32_t placeholderKind)
{
    const bool members = placeholderKind == PGM_PHR_ALT;
    std::vector<std::pair<const PGM_INFNODE*, int32_t>> written;
    for (const PGM_INFCELL* cell = objects; cell != nullptr; cell = cell->next) {
        if (cell->item->kind != PGMINF_ALTPAR) {
            // The number is 1 for a parameter that opens a new place in the head and 0 for a
            // further member of the same group: p, a group of a and b, then q give 1, 1, 0, 1.
            // When the cells are themselves one group's members, only the first gets 1.
            written.emplace_back(cell->item, !members || cell == objects ? 1 : 0);
            continue;
        }
        for (const PGM_INFCELL* member = cell->item->word[0].list; member != nullptr; member = member->next)
            written.emplace_back(member->item, member == cell->item->word[0].list ? 1 : 0);
    }
    std::vector<PGM_LINE> lines;
    for (size_t n = 0; n < written.size(); ++n) {
        const PGM_INFNODE* next = n + 1 < written.size() ? written[n + 1].first : nullptr;
        lines.push_back(PGM_LINE {PGMTT_LINE_PARAMETER, 0, written[n].first, next, nullptr, written[n].second});
    }
    return lines;
}

// The text of parameters as their fragment reads it: without the head's ")" and, for the members of one group, without
// the "\" before them.
void strip_parameter_text(int32_t placeholderKind, std::string* text)
{
    const size_t close = text->rfind(')');
    if (close != std::string::npos)
        text->erase(close, 1);
    if (placeholderKind == PGM_PHR_ALT && !text->empty() && text->front() == '\\')
        text->erase(0, 1);
}

// The lines of a list laid out as a routine's statements are (any element: a statement, a declaration, a routine).
std::vector<PGM_LINE> list_lines(PGM_TASK* task, const PGM_INFCELL* objects)
{
    // A routine node on the stack carries the list to the layout function, which takes a node and
    // not a list. It borrows the caller's cells and must not be freed.
    PGM_INFNODE holder {};
    holder.kind = PGMINF_PRCRDN;
    holder.word[PGMINF_RTN_STATEMENTS].list = const_cast<PGM_INFCELL*>(objects);
    return pgmtt_lines(task, PGMTT_CONTENTS_STATEMENTS, &holder);
}

// ELSEIF and CASE parts have no layout of their own: their first line, then their statements.
std::vector<PGM_LINE> part_lines(PGM_TASK* task, const PGM_INFCELL* parts, PGM_LINEKIND head)
{
    std::vector<PGM_LINE> lines;
    for (const PGM_INFCELL* cell = parts; cell != nullptr; cell = cell->next) {
        lines.push_back(PGM_LINE {head, 0, cell->item, nullptr, nullptr, 0});
        const std::vector<PGM_LINE> body = list_lines(task, cell->item->word[1].list);
        lines.insert(lines.end(), body.begin(), body.end());
    }
    return lines;
}

std::vector<PGM_LINE> layout_lines(PGM_TASK* task, const PGM_INFCELL* objects, int32_t placeholderKind)
{
    if (placeholderKind == PGM_PHR_EIT)
        return part_lines(task, objects, PGMTT_LINE_CONDITION);
    if (placeholderKind == PGM_PHR_CSE)
        return part_lines(task, objects, PGMTT_LINE_CASE);
    if (is_parameter_kind(placeholderKind))
        return parameter_lines(objects, placeholderKind);
    return list_lines(task, objects);
}

// A single placeholder is written as its text, which does not compile: a copy of one stays a placeholder.
bool placeholder_only(const PGM_INFCELL* objects)
{
    return objects != nullptr && objects->next == nullptr && objects->item != nullptr &&
           objects->item->kind == PGMINF_PHR;
}

int compile_list(PGM_TASK* task, const std::string& text, int32_t placeholderKind, PGM_SYMBOL* scope,
                 PGM_SYMBOL* routine, PGM_INFCELL** copy)
{
    PGM_INFNODE* single = nullptr;
    const int status = pgmobj_compile_fragment(task, text.c_str(), pgmobj_fragment_start(placeholderKind), scope,
                                               routine, &single, copy);
    if (status != OK)
        return status;
    // The compiler may hand back one node instead of a list; it is put into a cell so that callers
    // deal with lists only. If no cell can be had, nothing else here holds the node, so it is
    // unbound while it still exists and then freed.
    if (single != nullptr && *copy == nullptr && (*copy = pgminf_cell(task, single)) == nullptr) {
        pgmlnk_unbind(task, single, 0);
        pgminf_free(task, &single);
        return PGM_TELL_MEMFULL;
    }
    return OK;
}

} // namespace

bool pgmobj_copied_by_layout(int32_t placeholderKind)
{
    return has_layout(placeholderKind);
}

int pgmobj_objects_text(PGM_TASK* task, const PGM_INFCELL* objects, int32_t placeholderKind, std::string* text)
{
    text->clear();
    std::vector<char> line(LINE_BYTES);
    for (const PGM_LINE& each : layout_lines(task, objects, placeholderKind)) {
        // A result of 0 ends the writing at this line, and the text then holds only the lines
        // before it.
        if (pgmtt_put_line(task, each, 0, 0, LINE_BYTES, line.data()) == 0)
            return PGM_TELL_LINBUFFULL;
        *text += line.data();
        *text += '\n';
    }
    // Has to wait for the whole text, as the "\" is on the first line and the ")" on the last.
    if (is_parameter_kind(placeholderKind))
        strip_parameter_text(placeholderKind, text);
    return OK;
}

int pgmobj_copy_into(PGM_TASK* task, const PGM_INFCELL* objects, int32_t placeholderKind, PGM_SYMBOL* scope,
                     PGM_SYMBOL* routine, PGM_INFCELL** copy)
{
    *copy = nullptr;
    std::string text;
    if (int status = pgmobj_objects_text(task, objects, placeholderKind, &text); status != OK)
        return status;
    return compile_list(task, text, placeholderKind, scope, routine, copy);
}

int pgmobj_copy_renamed(PGM_TASK* task, const PGM_INFNODE* object, int32_t placeholderKind, PGM_SYMBOL* named,
                        const char* name, PGM_SYMBOL* scope, PGM_SYMBOL* routine, PGM_INFCELL** copy)
{
    *copy = nullptr;
    // The text takes its names from the symbols, so the new name is put into the symbol itself
    // while writing. The old one goes back before the status is looked at, so a failed write
    // restores it too and compiling starts with the original name in place. The new name must not
    // point into the symbol, because it is read while that buffer is written.
    char ownName[PGM_NAME_MAXLEN + 1];
    std::snprintf(ownName, sizeof ownName, "%s", named->name);
    std::snprintf(named->name, sizeof named->name, "%s", name);
    // A cell with no successor keeps the object's neighbours in its real list out of the text.
    const PGM_INFCELL single {nullptr, const_cast<PGM_INFNODE*>(object)};
    std::string text;
    const int written = pgmobj_objects_text(task, &single, placeholderKind, &text);
    std::snprintf(named->name, sizeof named->name, "%s", ownName);
    if (written != OK)
        return written;
    return compile_list(task, text, placeholderKind, scope, routine, copy);
}

int pgmobj_copy_unbound(PGM_TASK* task, const PGM_INFCELL* objects, int32_t placeholderKind, PGM_SYMBOL* sourceScope,
                        PGM_INFCELL** copy)
{
    *copy = nullptr;
    if (placeholder_only(objects)) {
        PGM_INFNODE* placeholder = pgminf_new(task, PGMINF_PHR);
        if (placeholder != nullptr)
            placeholder->word[0].integer = objects->item->word[0].integer;
        *copy = placeholder != nullptr ? pgminf_cell(task, placeholder) : nullptr;
        if (*copy == nullptr)
            pgminf_free(task, &placeholder);
        return *copy != nullptr ? OK : PGM_TELL_MEMFULL;
    }
    std::string text;
    if (int status = pgmobj_objects_text(task, objects, placeholderKind, &text); status != OK)
        return status;
    // Declared in a scope of their own the copy's names cannot clash with the originals they copy.
    PGM_SYMBOL* scratch = pgmsym_new(task, PGM_SYM_PROC, SCRATCH_SCOPE_NAME);
    if (scratch != nullptr)
        scratch->scope = pgmsym_table_new(task, 0);
    if (scratch == nullptr || scratch->scope == nullptr) {
        pgmsym_delete(task, &scratch);
        return PGM_TELL_MEMFULL;
    }
    scratch->parent = sourceScope;
    const int status = compile_list(task, text, placeholderKind, scratch, nullptr, copy);
    // The copy is unbound before the scratch scope goes, since its nodes may refer to symbols that
    // are deleted with it. Both steps run after a failed compile as well, so the scope does not
    // leak.
    pgmlnk_unbind_list(task, *copy, 1);
    pgmsym_delete(task, &scratch);
    return status;
}

int pgmobj_copy_dimensions(PGM_TASK* task, const PGM_INFCELL* objects, PGM_INFCELL** copy)
{
    *copy = nullptr;
    // The tail is the place for the next cell, first the result itself and then the last cell's
    // link, so the order is kept without a special first step. Only the kind and the integer in
    // word 0 are taken over from each node.
    PGM_INFCELL** tail = copy;
    for (const PGM_INFCELL* cell = objects; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* node = pgminf_new(task, cell->item->kind);
        if (node != nullptr)
            node->word[0].integer = cell->item->word[0].integer;
        *tail = node != nullptr ? pgminf_cell(task, node) : nullptr;
        // The failed assignment has left null in the tail, so the list built so far ends there and
        // can be freed whole. The node without a cell is not in that list and goes separately.
        if (*tail == nullptr) {
            pgminf_free(task, &node);
            pgminf_free_list(task, copy);
            return PGM_TELL_MEMFULL;
        }
        tail = &(*tail)->next;
    }
    return OK;
}

} // namespace vq7
