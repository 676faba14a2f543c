/*
 * Moves an edit cursor through the internal form of a task's modules. The cursor is a chain of
 * levels from the module list down to the current place, each level standing for a part of the
 * object one level up. Stepping in adds a level, stepping out drops one and stepping along refills
 * the same one; dropped levels stay allocated for the next push. Searches, marks, windows, error
 * positions and program counters are all turned into such pushes and steps. The chain hangs on the
 * task's edit block, which pgm_cursor_init must make before the cursor is used.
 */
#include "SyntaxChecker/pgmcursor.h"

#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmfile.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmobjcls.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtsb.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmvpt.h"

#include <new>
#include <vector>

namespace vq7 {

namespace {

constexpr int32_t PLACEHOLDER_CLASS = 1;
constexpr int32_t CLOSING_CLASS = 2;
constexpr int32_t EXPRESSION_CLASS = 33;
constexpr int32_t CLOSING_PART = 1;
constexpr int32_t MODULE_LIST_PART = 0;
// Kinds 10 to 13 are places for expressions and 14 to 17 places for names, both ends included.
// With the class base of 22 added they give classes 32 to 35 and 36 to 39.
constexpr int32_t FIRST_EXPRESSION_PLACE = 10;
constexpr int32_t LAST_EXPRESSION_PLACE = 13;
constexpr int32_t FIRST_NAME_PLACE = 14;
constexpr int32_t LAST_NAME_PLACE = 17;
constexpr int32_t FIRST_TYPE_NAME_PLACE = 16;
// The class of a place is 22 plus its placeholder kind.
constexpr int32_t PLACE_CLASS_BASE = 22;
constexpr int MODULE_NOVIEW_ATTRIBUTE = 1;
// An expression is searched to this depth at most.
constexpr int EXPRESSION_DEPTH = 200;

PGM_EDITBLOCK* edit_block(PGM_TASK* task)
{
    return task->editBlock;
}

// Where a part of an object stands: its word, the symbol of a name, and for a list the element chosen.
struct PartPlace {
    // The code of the part within the object one level up; at the outermost level it is 0, for the
    // task's module list.
    int32_t part;
    // Null for a closing keyword, which has no word of its own.
    PGM_INFWORD* slot;
    PGM_SYMBOL* holder;
    // Set for a list that has an element and null otherwise, so it also tells whether the place is
    // in a list.
    PGM_INFCELL* listHead;
    // The cell before the chosen one, null when the head is chosen. In a list a, b, c the
    // predecessor a therefore chooses b.
    PGM_INFCELL* predecessor;
};

// A part the class does not have gives a value-initialized definition, so callers can read its
// flags or placeholder kind without checking first.
PGM_PARTDEF part_def(PGM_TASK* task, int32_t objectClass, int32_t part)
{
    const PGM_PARTTABLE table = pgm_obj_part_table(task, objectClass);
    const int index = pgm_obj_part_index(task, objectClass, part);
    return index >= 0 ? table.parts[index] : PGM_PARTDEF {};
}

// The kind comes from the table of the parent's class, so the parent level must have been
// classified before its child. The outermost level has no parent and gives 0.
int32_t place_kind(PGM_TASK* task, const PGM_CURSORNODE* node)
{
    return node->parent != nullptr ? part_def(task, node->parent->objectClass, node->part).placeholder : 0;
}

bool is_name_place(int32_t kind)
{
    return kind >= FIRST_NAME_PLACE && kind <= LAST_NAME_PLACE;
}

PGM_INFCELL* element_cell(const PGM_CURSORNODE* node)
{
    // Null when the place is not in a list, or when the predecessor has become the last cell.
    return node->predecessor != nullptr ? node->predecessor->next : node->listHead;
}

// The program object of a level; none for a name or a closing keyword.
PGM_INFNODE* node_object(PGM_TASK* task, const PGM_CURSORNODE* node)
{
    // Lists are handled first because a list's word leads to cells, not to a node, and must not be
    // read as one below.
    if (node->listHead != nullptr) {
        const PGM_INFCELL* cell = element_cell(node);
        return cell != nullptr ? cell->item : nullptr;
    }
    // A name's word holds a symbol, so reading it as a node would give a wrong pointer.
    if (node->slot == nullptr || is_name_place(place_kind(task, node)))
        return nullptr;
    return node->slot->node;
}

const char* type_name_of(PGM_TASK* task, const PGM_SYMBOL* holder)
{
    // The type is taken through pgmtyp_elem_type first; a missing holder or type ends in an empty
    // name rather than a null pointer.
    const PGM_SYMBOL* type = holder != nullptr ? pgmtyp_elem_type(task, holder->type) : nullptr;
    return type != nullptr ? type->name : "";
}

// The text a name class compares: the declared or referenced name, for type names the type's name.
const char* place_name(PGM_TASK* task, const PGM_CURSORNODE* node)
{
    if (node->holder == nullptr)
        return "";
    // Kinds 16 and 17 compare the name of the symbol's type, kinds 14 and 15 the symbol's own
    // name.
    return place_kind(task, node) >= FIRST_TYPE_NAME_PLACE ? type_name_of(task, node->holder) : node->holder->name;
}

void classify_object(PGM_TASK* task, PGM_CURSORNODE* node, const PGM_INFNODE* object)
{
    // Class and placeholder stay as they are without an object; pgm_cursor_push has set both to 0
    // beforehand.
    if (object == nullptr)
        return;
    if (object->kind == PGMINF_PHR) {
        node->objectClass = PLACEHOLDER_CLASS;
        // Word 0 of a placeholder node holds the kind of what may stand in its place.
        node->placeholder = static_cast<int32_t>(object->word[0].integer);
        return;
    }
    node->objectClass = pgm_obj_class(task, object->kind);
    node->placeholder = 0;
}

// Derives the level's class from its place first and from its object second, so the same
// expression node gets a different class depending on where it stands. The part, slot, holder and
// list fields must be filled before.
void classify(PGM_TASK* task, PGM_CURSORNODE* node)
{
    const int32_t kind = place_kind(task, node);
    // Closing keywords are recognized by their part code alone, as there is no object to ask.
    if (node->part == CLOSING_PART) {
        node->objectClass = CLOSING_CLASS;
        node->placeholder = 0;
    } else if (kind >= FIRST_EXPRESSION_PLACE && kind <= LAST_EXPRESSION_PLACE) {
        const PGM_INFNODE* object = node_object(task, node);
        if (object != nullptr && pgm_obj_class(task, object->kind) == EXPRESSION_CLASS) {
            // An expression in a place of kind 12 becomes class 34, whatever its operator is.
            // matches_name later tells from this range that the expression must be searched.
            node->objectClass = PLACE_CLASS_BASE + kind;
            node->placeholder = 0;
        } else if (object != nullptr && object->kind == PGMINF_PHR) {
            classify_object(task, node, object);
        }
    } else if (is_name_place(kind)) {
        // The holder has to be filled in before the next test, since place_name gives an empty
        // text without one.
        if (node->holder == nullptr && node->slot != nullptr)
            node->holder = node->slot->sym;
        // A generated name counts as a placeholder: in a place of kind 15 it becomes class 1 with
        // placeholder 15, while a real name there becomes class 37 with placeholder 0.
        const bool generated = pgmsym_is_generated(task, place_name(task, node)) != 0;
        node->objectClass = generated ? PLACEHOLDER_CLASS : PLACE_CLASS_BASE + kind;
        node->placeholder = generated ? kind : 0;
    } else {
        classify_object(task, node, node_object(task, node));
    }
}

// Adds a level at the end of the chain. The parent's child link is overwritten, so the parent must
// be the last level. The new node's own parent link is left null here and set when the level is
// pushed.
PGM_CURSORNODE* node_new(PGM_TASK* task, PGM_CURSORNODE* parent)
{
    void* block = pgm_heap_alloc(task, sizeof(PGM_CURSORNODE));
    if (block == nullptr)
        return nullptr;
    auto* node = new (block) PGM_CURSORNODE {};
    if (parent != nullptr)
        parent->child = node;
    else
        edit_block(task)->first = node;
    return node;
}

void fill(PGM_TASK* task, PGM_CURSORNODE* node, const PartPlace& place)
{
    node->part = place.part;
    node->slot = place.slot;
    node->holder = place.holder;
    node->listHead = place.listHead;
    node->predecessor = place.predecessor;
    // Classification reads the fields set above and the parent link, so it comes last.
    classify(task, node);
}

// Cells link forward only, so the predecessor is found from the head. The head itself gives null;
// a cell that is not in the list gives the last cell.
PGM_INFCELL* cell_before(PGM_INFCELL* head, const PGM_INFCELL* cell)
{
    PGM_INFCELL* before = nullptr;
    for (PGM_INFCELL* at = head; at != nullptr && at != cell; at = at->next)
        before = at;
    return before;
}

// For a, b, c this gives b, which as predecessor chooses c. An empty or one-element list gives
// null, which chooses the head.
PGM_INFCELL* last_but_one(PGM_INFCELL* head)
{
    PGM_INFCELL* before = nullptr;
    for (PGM_INFCELL* at = head; at != nullptr && at->next != nullptr; at = at->next)
        before = at;
    return before;
}

// The place of a part the object holds and that is an object place: not an attribute, its word can be had, and a
// list has an element (the first going forward, the last going backward).
bool held_place(PGM_TASK* task, PGM_INFNODE* object, const PGM_PARTDEF& def, bool forward, PartPlace* place)
{
    // The place is written before the later tests are done, so its contents count only when the
    // result is true.
    if ((def.flags & PGM_PART_ATTRIBUTE) != 0 || !pgm_obj_has_part(task, object, def.code))
        return false;
    *place = PartPlace {def.code, nullptr, nullptr, nullptr, nullptr};
    // The closing keyword holds no object but is a place of its own, except ENDMODULE: a module ends the walk.
    if (def.code == CLOSING_PART)
        return object->kind != PGMINF_MOD;
    if (!pgm_obj_part_slot(task, object, def.code, &place->slot, &place->holder, &place->listHead))
        return false;
    if ((def.flags & PGM_PART_LIST) == 0)
        return true;
    // An empty list offers nothing to stand on, so a walk passes over it to the next part.
    if (place->listHead == nullptr)
        return false;
    place->predecessor = forward ? nullptr : last_but_one(place->listHead);
    return true;
}

// The first held part of the object after (forward) or before the part at index `from` of its class's table.
bool neighbour_part(PGM_TASK* task, PGM_INFNODE* object, int32_t objectClass, int from, bool forward,
                    PartPlace* place)
{
    const PGM_PARTTABLE table = pgm_obj_part_table(task, objectClass);
    // Starting from -1 going forward tries the whole table from index 0. Going backward from index
    // 2 tries 1 and then 0.
    for (int index = forward ? from + 1 : from - 1; index >= 0 && index < table.count; index += forward ? 1 : -1) {
        if (held_place(task, object, table.parts[index], forward, place))
            return true;
    }
    return false;
}

int step_in(PGM_TASK* task, PGM_CURSORNODE* node)
{
    PGM_INFNODE* object = node_object(task, node);
    PartPlace place {};
    // The new level lands on the first held part, and on its first element if that part is a list.
    // Names and closing keywords have no object and cannot be entered.
    if (object == nullptr || !neighbour_part(task, object, node->objectClass, -1, true, &place))
        return PGM_TELL_CANTSTEP;
    return pgm_cursor_push(task, place.part, place.slot, place.holder, place.listHead, place.predecessor);
}

// Moves within the list first and goes over to a neighbouring part of the parent when the list
// ends. The depth of the cursor stays the same, and a step that fails leaves the level unchanged.
int step_along(PGM_TASK* task, PGM_CURSORNODE* node, bool forward)
{
    if (node->listHead != nullptr) {
        PGM_INFCELL* cell = element_cell(node);
        if (forward && cell != nullptr && cell->next != nullptr) {
            // The present element becomes the predecessor, which makes its successor the chosen
            // one.
            node->predecessor = cell;
            classify(task, node);
            return 0;
        }
        if (!forward && cell != node->listHead) {
            // The old predecessor is to become the element, so the cell before it is needed. On c
            // in a, b, c the predecessor is b; the search gives a, and a chooses b.
            node->predecessor = cell_before(node->listHead, node->predecessor);
            classify(task, node);
            return 0;
        }
    }
    PGM_CURSORNODE* parent = node->parent;
    // The outermost level moves within the module list alone, as no parent object offers further
    // parts.
    if (parent == nullptr)
        return PGM_TELL_CANTSTEP;
    const int index = pgm_obj_part_index(task, parent->objectClass, node->part);
    PartPlace place {};
    if (!neighbour_part(task, node_object(task, parent), parent->objectClass, index, forward, &place))
        return PGM_TELL_CANTSTEP;
    // The level is refilled once a neighbour is known. Going backward into a list arrives at its
    // last element.
    fill(task, node, place);
    return 0;
}

// Part codes of the lists a window shows.
constexpr int32_t TYPE_DEFINITIONS_PART = 32;
constexpr int32_t DATA_PART = 7;
constexpr int32_t STATEMENTS_PART = 14;
constexpr int32_t BACKWARD_PART = 15;
constexpr int32_t ERROR_PART = 16;

// Gives the one list part such a window shows, or -1 for a window that is not limited to a single
// list. Module and routine data share part 7; the window's object tells them apart.
int32_t window_list_part(int32_t kind)
{
    switch (kind) {
    case PGM_WINDOW_MTD: return TYPE_DEFINITIONS_PART;
    case PGM_WINDOW_MDD:
    case PGM_WINDOW_RDD: return DATA_PART;
    case PGM_WINDOW_SMTS: return STATEMENTS_PART;
    case PGM_WINDOW_BSMTS: return BACKWARD_PART;
    case PGM_WINDOW_ESMTS: return ERROR_PART;
    default: return -1;
    }
}

bool is_body_part(int32_t part)
{
    return part == STATEMENTS_PART || part == BACKWARD_PART || part == ERROR_PART;
}

// Whether the node is an element of one of the listed parts of the window's object.
bool in_window_list(PGM_TASK* task, const PGM_CURSORNODE* node, const PGM_CURSORLIMIT& limit, bool body)
{
    // Direct elements of the window's object count, deeper ones do not. A statement nested in
    // another can therefore step out to it without leaving the window.
    if (node->parent == nullptr || node_object(task, node->parent) != limit.object)
        return false;
    return body ? is_body_part(node->part) : node->part == window_list_part(limit.kind);
}

// The first (or last) held body list of a routine decides where previous (or next) stops in a body window.
int32_t outer_body_part(PGM_TASK* task, const PGM_INFNODE* routine, bool last)
{
    int32_t found = -1;
    // The order of this array decides what is first and last. A routine with statements and an
    // error part gives 14 as the first and 16 as the last; one without any of the three gives -1.
    for (int32_t part : {STATEMENTS_PART, BACKWARD_PART, ERROR_PART}) {
        if (pgm_obj_has_part(task, routine, part) && (found < 0 || last))
            found = part;
    }
    return found;
}

// Tells whether the step would lead out of one window, judged from the place the cursor stands on
// before it moves.
bool limit_forbids(PGM_TASK* task, const PGM_CURSORNODE* node, int32_t direction, const PGM_CURSORLIMIT& limit)
{
    // Whatever lies inside an object of the window is in the window too.
    if (direction == PGM_CURSOR_IN)
        return false;
    // Outside a list both flags stay false, so the list rules below do not hold back such a place.
    const PGM_INFCELL* cell = node->listHead != nullptr ? element_cell(node) : nullptr;
    const bool first = cell != nullptr && cell == node->listHead;
    const bool last = cell != nullptr && cell->next == nullptr;
    switch (limit.kind) {
    case PGM_WINDOW_MOD:
        // From the window's module a step to another module is refused just as a step out is.
        return node->parent == nullptr && node_object(task, node) == limit.object;
    case PGM_WINDOW_RTN:
        return node_object(task, node) == limit.object;
    case PGM_WINDOW_BODY:
        if (!in_window_list(task, node, limit, true))
            return false;
        // Each direct body element is one step below the routine, so stepping out would reach the
        // routine itself.
        if (direction == PGM_CURSOR_OUT)
            return true;
        // Only the outer edges of the body are closed. From the last statement a step can still go
        // on to the error part when the routine has one.
        if (direction == PGM_CURSOR_PREV)
            return first && node->part == outer_body_part(task, limit.object, false);
        return last && node->part == outer_body_part(task, limit.object, true);
    default:
        // A window kind without a list part sets no limit here.
        if (window_list_part(limit.kind) < 0 || !in_window_list(task, node, limit, false))
            return false;
        return direction == PGM_CURSOR_OUT || (direction == PGM_CURSOR_PREV && first) ||
               (direction == PGM_CURSOR_NEXT && last);
    }
}

bool outside_window(PGM_TASK* task, const PGM_CURSORNODE* node, int32_t direction, const PGM_CURSORLIMIT* limits,
                    int count)
{
    // Null limits mean an unlimited walk, and no more than PGM_CURSOR_LIMITS entries are read
    // whatever the count says. One limit that forbids the step is enough.
    for (int n = 0; limits != nullptr && n < count && n < PGM_CURSOR_LIMITS; ++n) {
        if (limit_forbids(task, node, direction, limits[n]))
            return true;
    }
    return false;
}

// The cursor's levels, to be placed again when a search or walk comes to nothing.
std::vector<PGM_CURSORNODE> remember(PGM_TASK* task)
{
    std::vector<PGM_CURSORNODE> levels;
    for (const PGM_CURSORNODE* node = edit_block(task)->current; node != nullptr; node = node->parent)
        levels.insert(levels.begin(), *node);
    return levels;
}

void restore(PGM_TASK* task, const std::vector<PGM_CURSORNODE>& levels)
{
    // Clearing also drops the edit block's expression, so a caller that wants to keep it must save
    // it separately. The pushes find their nodes in the chain, which held these levels before, and
    // classify each one again.
    pgm_cursor_clear(task);
    for (const PGM_CURSORNODE& level : levels)
        pgm_cursor_push(task, level.part, level.slot, level.holder, level.listHead, level.predecessor);
}

// Declared ahead because expressions and lists of expressions search each other.
bool expression_names(PGM_TASK* task, const PGM_INFNODE* node, const char* name, int depth);

// The depth is passed on as it came, since the caller has already added the level for the list.
bool list_names(PGM_TASK* task, const PGM_INFCELL* list, const char* name, int depth)
{
    for (; list != nullptr; list = list->next) {
        if (expression_names(task, list->item, name, depth))
            return true;
    }
    return false;
}

bool symbol_named(const PGM_SYMBOL* symbol, const char* name)
{
    return symbol != nullptr && pgm_name_equal(symbol->name, name);
}

// Whether the name occurs in the expression: operands, function names, components, indices, aggregate elements.
bool expression_names(PGM_TASK* task, const PGM_INFNODE* node, const char* name, int depth)
{
    // Null operands and anything below the depth limit count as not containing the name, which
    // also bounds the recursion.
    if (node == nullptr || depth > EXPRESSION_DEPTH)
        return false;
    const PGM_INFWORD* w = node->word;
    switch (node->kind) {
    case PGMINF_NAM:
        return symbol_named(w[1].sym, name);
    case PGMINF_COMP:
        // A component is matched by its own name before the expression it belongs to is searched.
        return symbol_named(w[2].sym, name) || expression_names(task, w[1].node, name, depth + 1);
    case PGMINF_FCALL:
        return symbol_named(w[1].sym, name) || list_names(task, w[2].list, name, depth + 1);
    case PGMINF_IDX:
        return expression_names(task, w[1].node, name, depth + 1) || list_names(task, w[2].list, name, depth + 1);
    case PGMINF_AGG:
        return list_names(task, w[2].list, name, depth + 1);
    case PGMINF_LIT:
        return false;
    case PGMINF_PLUS:
    case PGMINF_NEG:
    case PGMINF_NOT:
    case PGMINF_SUBEXP:
        return expression_names(task, w[1].node, name, depth + 1);
    default:
        // Kinds below PGMINF_PLUS are taken as operators with operands in words 1 and 2. The
        // comparison must stand first, so that the words of other kinds are not followed as nodes.
        return node->kind < PGMINF_PLUS &&
               (expression_names(task, w[1].node, name, depth + 1) || expression_names(task, w[2].node, name, depth + 1));
    }
}

// Chooses the comparison by the level's class: 36 to 39 compare one name, 32 to 35 search a whole
// expression. A generated name has the placeholder class and so never matches.
bool matches_name(PGM_TASK* task, const PGM_CURSORNODE* node, const char* name)
{
    const int32_t objectClass = node->objectClass;
    if (objectClass >= PLACE_CLASS_BASE + FIRST_NAME_PLACE && objectClass <= PLACE_CLASS_BASE + LAST_NAME_PLACE)
        return pgm_name_equal(place_name(task, node), name) != 0;
    if (objectClass >= PLACE_CLASS_BASE + FIRST_EXPRESSION_PLACE &&
        objectClass <= PLACE_CLASS_BASE + LAST_EXPRESSION_PLACE)
        return expression_names(task, node_object(task, node), name, 0);
    return false;
}

int module_place(PGM_TASK* task, const PGM_INFNODE* module, PartPlace* place)
{
    PGM_INFNODE* taskNode = pgm_task_record(task)->taskNode;
    // The modules form a list in word 1 of the task node. The predecessor trails the cell by one
    // and ends up null for the first module.
    PGM_INFCELL* head = taskNode->word[1].list;
    PGM_INFCELL* before = nullptr;
    for (PGM_INFCELL* cell = head; cell != nullptr; before = cell, cell = cell->next) {
        if (cell->item == module) {
            *place = PartPlace {MODULE_LIST_PART, &taskNode->word[1], nullptr, head, before};
            return 0;
        }
    }
    return PGM_TELL_UNKMODNAM;
}

// The object a mark keeps for a level: the node, or for a name the symbol that holds it.
void* mark_object(PGM_TASK* task, const PGM_CURSORNODE* node)
{
    PGM_INFNODE* object = node_object(task, node);
    // Name places have no object of their own, so their holder's address identifies them in the
    // mark.
    return object != nullptr ? static_cast<void*>(object) : static_cast<void*>(node->holder);
}

// The place under the current object of a level a mark kept.
bool marked_place(PGM_TASK* task, int32_t part, const void* object, PartPlace* place)
{
    const PGM_CURSORNODE* current = edit_block(task)->current;
    *place = PartPlace {part, nullptr, nullptr, nullptr, nullptr};
    // The part is looked up in the object the cursor stands on now, so the levels above must have
    // been placed already.
    if (!pgm_obj_part_slot(task, node_object(task, current), part, &place->slot, &place->holder, &place->listHead))
        return false;
    // A path may name a part without its object (the compiler's position of a part it checked as a whole).
    if (place->listHead == nullptr)
        return object == nullptr || place->slot->node == object || place->slot->sym == object ||
               place->holder == object;
    // Elements are matched by address, so one that has changed its position within the same list
    // is still found and gets its present predecessor.
    for (PGM_INFCELL* cell = place->listHead; cell != nullptr; place->predecessor = cell, cell = cell->next) {
        if (cell->item == object)
            return true;
    }
    return false;
}

// Reads the entries of a position path, newest first: a mark (named list 1 to 8) or the main list (0), or a
// numbered list.
struct PathReader {
    int32_t mark;
    // Null before the first entry is read, and null again after the last one, which is how
    // replay_path knows the path has ended.
    PGM_OBJNODE* iterator;
    bool numbered = false;

    void next(PGM_TASK* task, int* part, void** object)
    {
        if (numbered) {
            pgm_objlist_next_n(task, mark, &iterator, part, object);
            return;
        }
        if (mark == 0) {
            pgm_objlist_next(task, &iterator, part, object);
            return;
        }
        // The stored name has to be received but is not used; a place is found by its part and
        // object.
        char name[PGM_OBJNODE_NAMESIZE] = "";
        pgm_namlist_next(task, mark, &iterator, part, object, name);
    }
};

// Places the cursor level by level from the task's module list along a position path.
int replay_path(PGM_TASK* task, int32_t mark, bool numbered = false)
{
    // Caller's duties are a cleared cursor and a list with at least one entry, since the loop
    // reads before it tests for the end. A failure leaves the levels placed so far, and the caller
    // clears or restores them.
    PathReader reader {mark, nullptr, numbered};
    do {
        int part = 0;
        void* object = nullptr;
        reader.next(task, &part, &object);
        PartPlace place {};
        // No current level means this is the first entry, which has to be a module of the task.
        if (edit_block(task)->current == nullptr) {
            if (module_place(task, static_cast<const PGM_INFNODE*>(object), &place) != 0)
                return PGM_TELL_NOOBJ;
        } else if (!marked_place(task, part, object, &place)) {
            // The marked object is no longer under this part, for example because it was removed
            // from the list.
            return PGM_TELL_NOOBJ;
        }
        if (int status = pgm_cursor_push(task, place.part, place.slot, place.holder, place.listHead, place.predecessor))
            return status;
    } while (reader.iterator != nullptr);
    return 0;
}

int unknown_name_status(int32_t part)
{
    switch (part) {
    case 7: return PGM_TELL_UNKDDNNAM;
    case 8: return PGM_TELL_UNKRDNNAM;
    case 31: return PGM_TELL_UNKPARNAM;
    default: return PGM_TELL_UNKTDNNAM;
    }
}

// The element of a by-name list whose declared symbol (or, for an argument, parameter) has the name.
int choose_by_name(int32_t part, const char* name, PartPlace* place)
{
    // Without a name the element already chosen stays, which is the first one as the place was
    // found going forward.
    if (name == nullptr || name[0] == '\0')
        return 0;
    // The search relies on a null predecessor at the start and moves it along until the named
    // element follows it.
    for (PGM_INFCELL* cell = place->listHead; cell != nullptr; place->predecessor = cell, cell = cell->next) {
        // Placeholders and comments among the declarations declare nothing.
        const bool declares = cell->item->kind != PGMINF_PHR && cell->item->kind != PGMINF_COM;
        if (declares && symbol_named(cell->item->word[0].sym, name))
            return 0;
    }
    return unknown_name_status(part);
}

constexpr int32_t ROUTINES_PART = 8;

// Clears the cursor and places it on the module node.
int place_on_module(PGM_TASK* task, const PGM_INFNODE* module)
{
    PartPlace place {};
    // The module is looked up before the cursor is cleared, so an unknown module leaves the cursor
    // where it was.
    if (int status = module_place(task, module, &place))
        return status;
    pgm_cursor_clear(task);
    return pgm_cursor_push(task, place.part, place.slot, place.holder, place.listHead, place.predecessor);
}

// The element of the current object's list part that holds the node.
int push_element(PGM_TASK* task, int32_t part, const PGM_INFNODE* element)
{
    PartPlace place {};
    // Needs the cursor on the object that owns the list, as place_on_routine arranges by placing
    // the module first.
    if (!marked_place(task, part, element, &place))
        return PGM_TELL_NOOBJ;
    return pgm_cursor_push(task, place.part, place.slot, place.holder, place.listHead, place.predecessor);
}

int place_on_routine(PGM_TASK* task, const PGM_INFNODE* module, const PGM_INFNODE* routine)
{
    if (int status = place_on_module(task, module))
        return status;
    return push_element(task, ROUTINES_PART, routine);
}

// The first or last element of a list part of the current object.
int push_list_end(PGM_TASK* task, int32_t part, bool first)
{
    const PGM_CURSORNODE* node = edit_block(task)->current;
    PartPlace place {};
    // The direction argument of held_place picks the end: true gives the first element, false the
    // last. An empty list is reported as not found in the window.
    if (!held_place(task, node_object(task, node), part_def(task, node->objectClass, part), first, &place))
        return PGM_TELL_FNDNOTINWIN;
    return pgm_cursor_push(task, place.part, place.slot, place.holder, place.listHead, place.predecessor);
}

// The first statement of the first held body list of the routine, or the last of the last one.
int push_body_end(PGM_TASK* task, const PGM_INFNODE* routine, bool first)
{
    const int32_t part = outer_body_part(task, routine, !first);
    return part < 0 ? PGM_TELL_FNDNOTINWIN : push_list_end(task, part, first);
}

int place_in_window(PGM_TASK* task, const PGM_VIEWPORT& vp, bool first)
{
    // These three window kinds belong to the module itself; the others are reached through a
    // routine of it.
    if (vp.kind == PGM_WINDOW_MOD || vp.kind == PGM_WINDOW_MTD || vp.kind == PGM_WINDOW_MDD) {
        if (int status = place_on_module(task, vp.module))
            return status;
        return vp.kind == PGM_WINDOW_MOD ? 0 : push_list_end(task, window_list_part(vp.kind), first);
    }
    if (int status = place_on_routine(task, vp.module, vp.routine))
        return status;
    if (vp.kind == PGM_WINDOW_RTN)
        return 0;
    if (vp.kind == PGM_WINDOW_BODY)
        return push_body_end(task, vp.routine, first);
    return push_list_end(task, window_list_part(vp.kind), first);
}

// Walks in pre-order from the current object to the node; false when the walk leaves that object.
bool walk_to(PGM_TASK* task, const PGM_INFNODE* target)
{
    // The anchor is a node of the chain, so its address stays good while the levels below it are
    // refilled.
    const PGM_CURSORNODE* anchor = edit_block(task)->current;
    // The anchor is compared first, so a target equal to it succeeds without a move.
    while (node_object(task, edit_block(task)->current) != target) {
        if (pgm_cursor_next_obj(task) != 0)
            return false;
        bool inside = false;
        // The search starts at the parent because a step along on the anchor's level refills the
        // same node. The current level is then the anchor itself, now holding its sibling, and
        // must count as outside.
        for (const PGM_CURSORNODE* n = edit_block(task)->current->parent; n != nullptr && !inside; n = n->parent)
            inside = n == anchor;
        if (!inside)
            return false;
    }
    return true;
}

} // namespace

// Builds the edit block and a chain of PGM_CURSOR_NODES levels in advance; a deeper cursor adds
// further levels as it goes. When memory runs out, what was built stays on the task, where
// pgm_cursor_exit can free it.
int pgm_cursor_init(PGM_TASK* task)
{
    void* block = pgm_heap_alloc(task, sizeof(PGM_EDITBLOCK));
    if (block == nullptr)
        return PGM_TELL_MEMFULL;
    task->editBlock = new (block) PGM_EDITBLOCK {};
    PGM_CURSORNODE* parent = nullptr;
    for (int n = 0; n < PGM_CURSOR_NODES; ++n) {
        parent = node_new(task, parent);
        if (parent == nullptr)
            return PGM_TELL_MEMFULL;
    }
    return 0;
}

void pgm_cursor_exit(PGM_TASK* task)
{
    PGM_EDITBLOCK* block = edit_block(task);
    // Nothing to do before initialization or after an earlier exit, which has reset the pointer.
    if (block == nullptr)
        return;
    // Cut buffers own the program pieces in their lists, so these are freed before the block that
    // holds the buffers.
    for (PGM_CUTBUFFER& buffer : block->cut)
        pgminf_free_list(task, &buffer.list);
    PGM_CURSORNODE* node = block->first;
    while (node != nullptr) {
        // The link is read before the node that holds it is freed.
        PGM_CURSORNODE* child = node->child;
        pgm_heap_free(task, node, sizeof(PGM_CURSORNODE));
        node = child;
    }
    pgm_heap_free(task, block, sizeof(PGM_EDITBLOCK));
    task->editBlock = nullptr;
}

void pgm_cursor_clear(PGM_TASK* task)
{
    // The nodes themselves stay allocated; with no current level the next push starts again at the
    // first node.
    edit_block(task)->current = nullptr;
    edit_block(task)->expression = nullptr;
}

// Puts a new level under the current one. Callers hand over a place that belongs to the current
// object, or to the module list when there is no current level.
int pgm_cursor_push(PGM_TASK* task, int32_t part, PGM_INFWORD* slot, PGM_SYMBOL* holder, PGM_INFCELL* listHead,
                    PGM_INFCELL* predecessor)
{
    PGM_EDITBLOCK* block = edit_block(task);
    PGM_CURSORNODE* parent = block->current;
    // A level left behind by an earlier step out is used again, and memory is requested only where
    // the chain ends.
    PGM_CURSORNODE* node = parent != nullptr ? parent->child : block->first;
    if (node == nullptr)
        node = node_new(task, parent);
    if (node == nullptr)
        return PGM_TELL_MEMFULL;
    // The parent link and the zeroed class come before the fill, since classification reads the
    // parent and may leave the class as it finds it.
    node->parent = parent;
    node->objectClass = 0;
    node->placeholder = 0;
    fill(task, node, PartPlace {part, slot, holder, listHead, predecessor});
    block->current = node;
    return 0;
}

int pgm_cursor_step(PGM_TASK* task, int32_t direction, const PGM_CURSORLIMIT* limits, int count)
{
    PGM_CURSORNODE* node = edit_block(task)->current;
    if (node == nullptr)
        return PGM_TELL_NOOBJ;
    // Limits are tested before anything moves, so a refused step leaves the cursor in place.
    if (outside_window(task, node, direction, limits, count))
        return PGM_TELL_OUTWINDOW;
    switch (direction) {
    case PGM_CURSOR_IN:
        return step_in(task, node);
    case PGM_CURSOR_OUT:
        if (node->parent == nullptr)
            return PGM_TELL_CANTSTEP;
        // The level left behind keeps its node in the chain, but its contents no longer belong to
        // the cursor.
        edit_block(task)->current = node->parent;
        return 0;
    case PGM_CURSOR_PREV:
    case PGM_CURSOR_NEXT:
        return step_along(task, node, direction == PGM_CURSOR_NEXT);
    default:
        return PGM_TELL_CANTSTEP;
    }
}

// Goes to the next object in pre-order: into the object, else to its next sibling, else out until
// a level has a next sibling. From the last place in a routine this climbs to the routine and goes
// on to the one after it.
int pgm_cursor_next_obj(PGM_TASK* task, const PGM_CURSORLIMIT* limits, int count)
{
    if (edit_block(task)->current == nullptr)
        return PGM_TELL_NOOBJ;
    // A step that fails does not move the cursor, so the second attempt starts from the same place
    // as the first.
    if (pgm_cursor_step(task, PGM_CURSOR_IN, limits, count) == 0 ||
        pgm_cursor_step(task, PGM_CURSOR_NEXT, limits, count) == 0)
        return 0;
    const std::vector<PGM_CURSORNODE> start = remember(task);
    while (pgm_cursor_step(task, PGM_CURSOR_OUT, limits, count) == 0) {
        if (pgm_cursor_step(task, PGM_CURSOR_NEXT, limits, count) == 0)
            return 0;
    }
    // The climb has ended at the top or at a window's edge without finding a successor, so the
    // starting place is put back.
    restore(task, start);
    return PGM_TELL_CANTSTEP;
}

int pgm_cursor_prev_obj(PGM_TASK* task, const PGM_CURSORLIMIT* limits, int count)
{
    if (edit_block(task)->current == nullptr)
        return PGM_TELL_NOOBJ;
    // With no earlier sibling the enclosing object is the one before in pre-order.
    if (pgm_cursor_step(task, PGM_CURSOR_PREV, limits, count) != 0)
        return pgm_cursor_step(task, PGM_CURSOR_OUT, limits, count);
    // The object before is the last one in pre-order within the previous sibling.
    while (pgm_cursor_step(task, PGM_CURSOR_IN, limits, count) == 0) {
        // The condition does the work: it runs to the last sibling, and the outer loop then goes
        // one level deeper. For a sibling with nested statements this ends on the last and deepest
        // place.
        while (pgm_cursor_step(task, PGM_CURSOR_NEXT, limits, count) == 0) {
        }
    }
    return 0;
}

int pgm_cursor_find(PGM_TASK* task, int backward, const char* name, const PGM_CURSORLIMIT* limits, int count)
{
    if (edit_block(task)->current == nullptr)
        return PGM_TELL_NOOBJ;
    const std::vector<PGM_CURSORNODE> start = remember(task);
    // The starting place is not compared itself, so a repeated search goes on to the next match.
    // The search ends at the program's or window's edge and does not wrap around.
    while ((backward ? pgm_cursor_prev_obj(task, limits, count) : pgm_cursor_next_obj(task, limits, count)) == 0) {
        if (matches_name(task, edit_block(task)->current, name))
            return 0;
    }
    restore(task, start);
    return PGM_TELL_NAMNOTFND;
}

int pgm_cursor_to_module(PGM_TASK* task, const PGM_SYMREF* name)
{
    PGM_SYMBOL* module = nullptr;
    if (int status = pgmsym_find_mod(task, name, &module); status < 0)
        return status;
    // Refused before the cursor is touched, as is an unknown module below, so both failures keep
    // the old position.
    if (module->module.attribute[MODULE_NOVIEW_ATTRIBUTE] != 0)
        return PGM_TELL_MODNOVIEW;
    PartPlace place {};
    if (int status = module_place(task, static_cast<const PGM_INFNODE*>(module->node), &place))
        return status;
    pgm_cursor_clear(task);
    return pgm_cursor_push(task, place.part, place.slot, place.holder, place.listHead, place.predecessor);
}

int pgm_cursor_set_mark(PGM_TASK* task, int32_t mark)
{
    if (mark < 1 || mark > PGM_MARKS)
        return PGM_TELL_NOSUCHMARK;
    // The old mark goes in any case. Without a current level nothing is added, and the mark then
    // counts as not set.
    pgm_namlist_clear(task, mark);
    // Innermost first, so that reading the mark (newest first) goes from the module inwards.
    for (const PGM_CURSORNODE* node = edit_block(task)->current; node != nullptr; node = node->parent) {
        const char* name = node->holder != nullptr ? node->holder->name : "";
        if (pgm_namlist_add(task, mark, node->part, mark_object(task, node), name) == nullptr) {
            // Half a path could not be replayed from the module, so the mark is left empty
            // instead.
            pgm_namlist_clear(task, mark);
            return PGM_TELL_MEMFULL;
        }
    }
    return 0;
}

int pgm_cursor_to_mark(PGM_TASK* task, int32_t mark)
{
    if (mark < 1 || mark > PGM_MARKS)
        return PGM_TELL_NOSUCHMARK;
    if (!pgm_namlist_any(task, mark))
        return PGM_TELL_MARKNOTSET;
    pgm_cursor_clear(task);
    const int status = replay_path(task, mark);
    // A path that can no longer be followed leaves no cursor at all; the position before the call
    // is not brought back.
    if (status != 0)
        pgm_cursor_clear(task);
    return status;
}

int pgm_cursor_to_error(PGM_TASK* task)
{
    if (!pgm_objlist_any(task))
        return PGM_TELL_NOERR;
    PGM_OBJNODE* newest = nullptr;
    int part = 0;
    void* object = nullptr;
    // This reads the newest entry with an iterator of its own, so the replay below starts from the
    // beginning again.
    pgm_objlist_next(task, &newest, &part, &object);
    // A position in a routine of a system scope starts at the routine, not at a module of the task.
    if (part != MODULE_LIST_PART)
        return PGM_TELL_SYSRTNERR;
    pgm_cursor_clear(task);
    const int status = replay_path(task, 0);
    if (status != 0)
        pgm_cursor_clear(task);
    return status;
}

int pgm_cursor_to_part(PGM_TASK* task, int32_t part, const char* name)
{
    PGM_CURSORNODE* node = edit_block(task)->current;
    if (node == nullptr)
        return PGM_TELL_NOOBJ;
    PGM_INFNODE* object = node_object(task, node);
    // The tests run from the general to the particular, each with its own status: an object
    // without parts, a part foreign to the class, a part that is no object place, and at last a
    // part that is absent or empty.
    if (object == nullptr || pgm_obj_part_table(task, node->objectClass).count == 0)
        return PGM_TELL_ATOMICOBJ;
    if (pgm_obj_part_index(task, node->objectClass, part) < 0)
        return PGM_TELL_NOTOBJCHD;
    const PGM_PARTDEF def = part_def(task, node->objectClass, part);
    if ((def.flags & PGM_PART_ATTRIBUTE) != 0 || part == CLOSING_PART)
        return PGM_TELL_CHDNOTOBJ;
    PartPlace place {};
    // A part switched off is not present; a list switched on (an ERROR or ELSE keyword) may still hold nothing.
    if (!held_place(task, object, def, true, &place))
        return pgm_obj_has_part(task, object, part) != 0 ? PGM_TELL_EMPTYCHD : PGM_TELL_CHDNOTPRES;
    if ((def.flags & PGM_PART_BYNAME) != 0) {
        // An unknown name returns before the push, so the cursor does not move.
        if (int status = choose_by_name(part, name, &place))
            return status;
    }
    return pgm_cursor_push(task, place.part, place.slot, place.holder, place.listHead, place.predecessor);
}

PGM_INFNODE* pgm_cursor_object(PGM_TASK* task, const PGM_CURSORNODE* node)
{
    return node_object(task, node);
}

const char* pgm_cursor_name(PGM_TASK* task, const PGM_CURSORNODE* node)
{
    return place_name(task, node);
}

const PGM_CURSORNODE* pgm_cursor_current(PGM_TASK* task)
{
    // The node belongs to the chain and is refilled by later moves, so holding the pointer does
    // not preserve a position.
    return edit_block(task)->current;
}

int pgmpos_current(PGM_TASK* task, PGM_INFNODE** object, PGM_SYMBOL** holder, int32_t* part)
{
    const PGM_CURSORNODE* node = edit_block(task)->current;
    *object = node != nullptr ? node_object(task, node) : nullptr;
    *holder = node != nullptr ? node->holder : nullptr;
    *part = node != nullptr ? node->part : 0;
    // Part 0 also stands for the module list, so the return value, not the part, tells whether
    // there is a cursor.
    return node != nullptr ? 1 : 0;
}

// Finds the innermost enclosing object that has a scope symbol in word 0. Inside a FOR statement
// of a function this is the symbol of the FOR statement, not of the function.
PGM_SYMBOL* pgmpos_block(PGM_TASK* task)
{
    for (const PGM_CURSORNODE* node = edit_block(task)->current; node != nullptr; node = node->parent) {
        const PGM_INFNODE* object = node_object(task, node);
        // Names and closing keywords have no object, so the search goes on with the level that
        // holds them.
        if (object == nullptr)
            continue;
        switch (object->kind) {
        case PGMINF_FORSMT:
        case PGMINF_FUNRDN:
        case PGMINF_PRCRDN:
        case PGMINF_TRPRDN:
        case PGMINF_RECTDN:
        case PGMINF_MOD: return object->word[0].sym;
        default: break;
        }
    }
    return nullptr;
}


int pgm_cursor_to_window(PGM_TASK* task, int first)
{
    const PGM_VIEWPORT& vp = task->vpBlock->viewport[task->vpBlock->current];
    if (vp.kind == PGM_WINDOW_NONE)
        return PGM_TELL_NOWIN;
    if (vp.kind == PGM_WINDOW_CUTBUF)
        return PGM_TELL_TOCUTBUF;
    // A negative top line marks a window that shows nothing.
    if (vp.top < 0)
        return PGM_TELL_EMPTYWIN;
    const std::vector<PGM_CURSORNODE> start = remember(task);
    const int status = place_in_window(task, vp, first != 0);
    // Placing may fail after the module or routine was already pushed, so the remembered levels
    // are put back.
    if (status != 0)
        restore(task, start);
    return status;
}

int pgm_cursor_to_pc(PGM_TASK* task, int32_t frame)
{
    PGM_INFNODE* statement = nullptr;
    PGM_SYMBOL* routine = nullptr;
    if (int status = pgmexe_frame_pc(task, frame, &statement, &routine))
        return status;
    PGM_SYMBOL* module = pgmsym_parent(task, routine);
    // A routine that does not stand directly under a module, or has no node, belongs to a system
    // scope and cannot be shown.
    if (module == nullptr || module->kind != PGM_SYM_MODULE || routine->node == nullptr)
        return PGM_TELL_SYSRTNFRM;
    if (module->module.attribute[MODULE_NOVIEW_ATTRIBUTE] != 0)
        return PGM_TELL_MODNOVIEW;
    const std::vector<PGM_CURSORNODE> start = remember(task);
    const auto* routineNode = static_cast<const PGM_INFNODE*>(routine->node);
    int status = place_on_routine(task, static_cast<const PGM_INFNODE*>(module->node), routineNode);
    // A frame without a statement, or one whose statement is the routine node itself, leaves the
    // cursor on the routine. Otherwise the statement is searched for below the routine.
    if (status == 0 && statement != nullptr && statement != routineNode && !walk_to(task, statement))
        status = PGM_TELL_NOOBJ;
    if (status != 0)
        restore(task, start);
    return status;
}

int pgm_cursor_to_prevpc(PGM_TASK* task, int32_t level)
{
    int32_t list = 0;
    if (int status = pgmexe_getprevpcid(task, level, &list))
        return status;
    if (!pgm_objlist_any_n(task, list))
        return PGM_TELL_NOPPC;
    PGM_OBJNODE* newest = nullptr;
    int part = 0;
    void* object = nullptr;
    pgm_objlist_next_n(task, list, &newest, &part, &object);
    // The path of a routine of a system scope starts at the routine, not at a module of the task.
    if (part != MODULE_LIST_PART)
        return PGM_TELL_SYSRTNFRM;
    // The newest entry of the path is the module, and word 0 of its node holds the module's
    // symbol. This allows the view attribute to be tested before the cursor moves.
    const PGM_SYMBOL* module = static_cast<const PGM_INFNODE*>(object)->word[0].sym;
    if (module != nullptr && module->module.attribute[MODULE_NOVIEW_ATTRIBUTE] != 0)
        return PGM_TELL_MODNOVIEW;
    const std::vector<PGM_CURSORNODE> start = remember(task);
    pgm_cursor_clear(task);
    const int status = replay_path(task, list, true);
    if (status != 0)
        restore(task, start);
    return status;
}

namespace {

// The cursor on what a viewport line shows: an object, or a part of the object given.
int place_on_shown(PGM_TASK* task, const void* object, const void* partObject, int32_t partCode)
{
    // With no object given, the line shows a part, and the walk looks for the object that owns
    // this part.
    const auto* target = static_cast<const PGM_INFNODE*>(object != nullptr ? object : partObject);
    const PGM_VIEWPORT& vp = task->vpBlock->viewport[task->vpBlock->current];
    const std::vector<PGM_CURSORNODE> start = remember(task);
    int status = place_on_module(task, vp.module);
    // Searching from the viewport's module also makes sure that the target belongs to that module.
    if (status == 0 && target != vp.module && !walk_to(task, target))
        status = PGM_TELL_FNDNOTINWIN;
    // A line or column on a closing keyword names the object the keyword closes.
    if (status == 0 && object == nullptr && partCode != CLOSING_PART)
        status = pgm_cursor_to_part(task, partCode, nullptr);
    // The walk or the step to the part may have moved the cursor already, so any failure puts it
    // back.
    if (status != 0)
        restore(task, start);
    return status;
}

} // namespace

int pgm_cursor_to_line(PGM_TASK* task, int32_t line)
{
    const void* object = nullptr;
    const void* partObject = nullptr;
    int32_t partCode = 0;
    if (int status = pgmvpt_line_object(task, line, &object, &partObject, &partCode))
        return status;
    return place_on_shown(task, object, partObject, partCode);
}

int pgm_cursor_to_position(PGM_TASK* task, int32_t line, int32_t column)
{
    const void* object = nullptr;
    const void* partObject = nullptr;
    int32_t partCode = 0;
    if (int status = pgmvpt_object_at(task, line, column, &object, &partObject, &partCode))
        return status;
    return place_on_shown(task, object, partObject, partCode);
}

// Collects the levels of a position, outermost first, for the cursor itself or for another target.
// Other targets are reached by moving the cursor there and back, and the levels are copied out in
// between.
int pgmpos_target(PGM_TASK* task, int32_t target, int32_t argument, std::vector<PGM_POSLEVEL>* levels)
{
    levels->clear();
    auto readLevels = [&] {
        PGM_POSITER iterator {};
        PGM_POSLEVEL level {};
        while (pgmpos_prev(task, &iterator, &level))
            levels->push_back(level);
    };
    if (target == PGM_POSTARGET_OBJECT) {
        readLevels();
        return levels->empty() ? PGM_TELL_NOOBJ : 0;
    }
    // The cursor and the expression a client inspects stay as they were.
    const std::vector<PGM_CURSORNODE> start = remember(task);
    // Kept apart from the levels, since moving and restoring the cursor both clear it.
    const PGM_INFNODE* expression = edit_block(task)->expression;
    int status = 0;
    switch (target) {
    case PGM_POSTARGET_FRAME: status = pgm_cursor_to_pc(task, argument); break;
    case PGM_POSTARGET_PREVPC: status = pgm_cursor_to_prevpc(task, argument); break;
    // Any target other than the three named ones is treated as the error position.
    default: status = pgm_cursor_to_error(task); break;
    }
    if (status == 0)
        readLevels();
    restore(task, start);
    // This must follow the restore, which would clear the expression again.
    edit_block(task)->expression = expression;
    return status;
}

namespace {

// These codes tell where in a routine a position stands; 0 remains for a position outside any
// routine.
constexpr int32_t BACKWARD_CODE = 2;
constexpr int32_t ERROR_CODE = 3;
constexpr int32_t ROUTINE_CODE = 1;

bool is_routine_node(const PGM_INFNODE* object)
{
    return object != nullptr &&
           (object->kind == PGMINF_FUNRDN || object->kind == PGMINF_PRCRDN || object->kind == PGMINF_TRPRDN);
}

// Describes the cursor's position: its object, the routine or else the module or record type that owns it, and
// where in a routine it stands.
void describe_position(PGM_TASK* task, PGM_POSITION* position)
{
    *position = PGM_POSITION {};
    const PGM_CURSORNODE* current = edit_block(task)->current;
    for (const PGM_CURSORNODE* node = edit_block(task)->first; node != nullptr; node = node->child) {
        const PGM_INFNODE* object = node_object(task, node);
        if (is_routine_node(object)) {
            position->owner = object;
            position->code = ROUTINE_CODE;
        } else if (object != nullptr && (object->kind == PGMINF_MOD || object->kind == PGMINF_RECTDN) &&
                   position->code == 0) {
            position->owner = object;
        } else if (node->parent != nullptr && is_routine_node(node_object(task, node->parent))) {
            // The level directly below the routine decides the code, and deeper levels leave it
            // alone. A statement nested in the error part therefore keeps code 3.
            position->code = node->part == BACKWARD_PART ? BACKWARD_CODE
                                                         : (node->part == ERROR_PART ? ERROR_CODE : ROUTINE_CODE);
        }
        // Levels past the current one are left over from earlier positions and must not be
        // described.
        if (node == current)
            break;
    }
    if (current != nullptr) {
        position->object = node_object(task, current);
        position->holder = current->holder;
        position->part = current->part;
    }
}

// Replays a list's path on the cursor, lets the visitor see it and puts the cursor back as it was.
template <typename Visit>
int with_replayed(PGM_TASK* task, int32_t list, bool numbered, Visit visit)
{
    const std::vector<PGM_CURSORNODE> start = remember(task);
    pgm_cursor_clear(task);
    int status = replay_path(task, list, numbered);
    // The visitor runs only on a completely replayed path, while the old position is brought back
    // in either case.
    if (status == 0)
        visit();
    restore(task, start);
    return status;
}

bool list_any(PGM_TASK* task, int32_t list, bool numbered)
{
    if (numbered)
        return pgm_objlist_any_n(task, list) != 0;
    // List 0 is the main list, other numbers without the numbered flag are marks.
    return list == 0 ? pgm_objlist_any(task) != 0 : pgm_namlist_any(task, list) != 0;
}

int walk_list(PGM_TASK* task, int32_t list, bool numbered, PGM_POSVISIT visit, void* context)
{
    // Replaying needs at least one entry. An empty list returns 0 without a visit, the same value
    // as a completed walk.
    if (!list_any(task, list, numbered))
        return 0;
    return with_replayed(task, list, numbered, [&] {
        PGM_POSITER iterator {};
        PGM_POSLEVEL level {};
        while (pgmpos_prev(task, &iterator, &level))
            visit(context, level);
    });
}

int describe_list(PGM_TASK* task, int32_t list, bool numbered, PGM_POSITION* position)
{
    *position = PGM_POSITION {};
    if (!list_any(task, list, numbered))
        return 0;
    const int status = with_replayed(task, list, numbered, [&] { describe_position(task, position); });
    // The result is 1 for a described position and 0 for an empty list; anything else is the
    // status of the failed replay.
    return status == 0 ? 1 : status;
}

} // namespace

int pgmpos_prev(PGM_TASK* task, PGM_POSITER* iterator, PGM_POSLEVEL* level)
{
    const PGM_CURSORNODE* current = edit_block(task)->current;
    if (current == nullptr || iterator->done)
        return 0;
    // A value-initialized iterator starts at the outermost level, so the levels come from the
    // module inwards.
    const PGM_CURSORNODE* node = iterator->next != nullptr ? iterator->next : edit_block(task)->first;
    *level = PGM_POSLEVEL {node->part, node_object(task, node), node->holder, node->listHead, node->predecessor};
    // The flag ends the walk, not the child link. Past the current level there may be old nodes,
    // and a null link would make the next call start from the first level again.
    iterator->done = node == current;
    iterator->next = node->child;
    return 1;
}

int pgmpos_find(PGM_TASK* task, PGM_POSITION* position)
{
    // The position is filled in either way; the result tells whether there was a cursor to
    // describe.
    describe_position(task, position);
    return edit_block(task)->current != nullptr ? 1 : 0;
}

int pgmpos_walk(PGM_TASK* task, PGM_POSVISIT visit, void* context)
{
    return walk_list(task, 0, false, visit, context);
}

int pgmpos_walk_set(PGM_TASK* task, int32_t list, PGM_POSVISIT visit, void* context)
{
    return walk_list(task, list, true, visit, context);
}

int pgmpos_walk_obj(PGM_TASK* task, int32_t mark, PGM_POSVISIT visit, void* context)
{
    // Without this test mark 0 would pass as the main list and walk the error path instead.
    if (mark < 1 || mark > PGM_MARKS)
        return PGM_TELL_NOSUCHMARK;
    return walk_list(task, mark, false, visit, context);
}

int pgmpos_walk_pc(PGM_TASK* task, int32_t list, PGM_POSITION* position)
{
    return describe_list(task, list, true, position);
}

int pgmpos_walk_error(PGM_TASK* task, PGM_POSITION* position)
{
    return describe_list(task, 0, false, position);
}

} // namespace vq7
