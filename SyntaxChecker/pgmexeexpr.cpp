/*
 * Evaluates expression trees without recursing over them, using two stacks: execution entries say
 * what is still to do, and the evaluation stack holds the values. An entry that needs operands
 * pushes itself back in its next state with the operands above it, and finds their values on the
 * evaluation stack when it runs again. Names, components and indexed elements go through a
 * PGM_DATAREF, which load_data turns into a value or passes on as a reference. Before an
 * expression starts, its whole tree is searched once for unresolved names. Errors go through
 * pgmexe_raise, which changes the execution stack itself, so much of this code returns OK after
 * raising.
 */
#include "SyntaxChecker/pgmexe.h"

#include "SyntaxChecker/pgmorient.h"
#include "SyntaxChecker/pgmstack.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/sdb.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vq7 {

namespace {

// Entries that the evaluator pushes for parts of an expression whose names were already looked at.
constexpr int32_t kWalked = 1;

// Bytes of the largest operator result: an orient.
constexpr int kResultBytes = 16;
// A num is one float; bool flags are handled as four bytes too.
constexpr int kNumBytes = 4;
constexpr int kPosBytes = 12;

bool is_type(PGM_TASK* task, PGM_SYMBOL* type, int32_t code)
{
    return type != nullptr && type == pgmtyp_predefined(task, code);
}

// Reads the num k elements below the top of the evaluation stack, so k = 0 is the top itself. The
// copy avoids reading a float through a pointer of another type.
float num_at(PGM_TASK* task, int32_t k)
{
    float value = 0;
    memcpy(&value, pgm_stack_elem(task, -k), sizeof value);
    return value;
}

// Returns OK on purpose: by then pgmexe_raise has put a handler list or a stop on the execution
// stack, and the run goes on from there. A caller must return at once, because the value it was to
// produce is not on the evaluation stack.
int raise_program(PGM_TASK* task, const PGM_MSG* message)
{
    pgmexe_raise(task, message->number, message, PGMEXE_RECOVER_PROGRAM);
    return OK;
}

int raise_named(PGM_TASK* task, int number, const char* name)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, number, 1, PGM_PARTYPE_STRING, name);
    return raise_program(task, &message);
}

// The mark records the height of the evaluation stack before the child adds its value. A false
// result means that the execution stack is full, which callers turn into pgmexe_raise_full.
int push_child(PGM_TASK* task, PGM_INFNODE* node, int32_t access)
{
    PGM_EXENTRY entry{};
    entry.kind = PGMEXE_EXPR;
    entry.object = node;
    entry.access = access;
    entry.mark = pgmexe_stack_mark(task);
    entry.spare = kWalked;
    return pgmexe_push(task, &entry);
}

int push_bytes(PGM_TASK* task, const void* bytes, int32_t size)
{
    // The bytes must not lie in stack room that was just popped, since the new element may take
    // that same room; pgmexe_binary builds its result in a local buffer for this reason.
    void* top = pgm_stack_push(task, size);
    if (top == nullptr)
        return pgmexe_raise_full(task, PGM_MSGNUM_EVALSTFULL);
    memcpy(top, bytes, static_cast<size_t>(size));
    return OK;
}

// The nodes still to look at: a small expression needs no heap.
class PendingNodes {
public:
    void push_back(PGM_INFNODE* node)
    {
        // The 33rd pending node is the first to go to the vector. While the vector holds nodes the
        // inline array stays full, so taking from the vector first keeps the order last in, first
        // out.
        if (m_count < kInline)
            m_inline[m_count++] = node;
        else
            m_more.push_back(node);
    }
    bool empty() const { return m_count == 0 && m_more.empty(); }
    PGM_INFNODE* take()
    {
        if (!m_more.empty()) {
            PGM_INFNODE* node = m_more.back();
            m_more.pop_back();
            return node;
        }
        // Must not be reached with nothing pending, as the count would go below zero; the caller
        // tests empty() first.
        return m_inline[--m_count];
    }

private:
    static constexpr int kInline = 32;
    PGM_INFNODE* m_inline[kInline];
    int m_count = 0;
    std::vector<PGM_INFNODE*> m_more;
};

// The names the linker left unresolved in the expression, looked at once for the whole tree.
int check_unresolved(PGM_TASK* task, PGM_INFNODE* root)
{
    PendingNodes pending;
    pending.push_back(root);
    auto add_list = [&](PGM_INFCELL* cell) {
        for (; cell != nullptr; cell = cell->next)
            pending.push_back(cell->item);
    };
    while (!pending.empty()) {
        PGM_INFNODE* node = pending.take();
        if (node == nullptr)
            continue;
        const PGM_INFWORD* w = node->word;
        if (node->kind <= PGMINF_NE) {
            // The right operand goes in first so that the left one is taken first; of two
            // unresolved names in a + b, the one in a is reported.
            pending.push_back(w[2].node);
            pending.push_back(w[1].node);
        } else if (node->kind <= PGMINF_NOT || node->kind == PGMINF_SUBEXP || node->kind == PGMINF_REQARG ||
                   node->kind == PGMINF_OPTARG) {
            pending.push_back(w[1].node);
        } else if (node->kind == PGMINF_AGG) {
            add_list(w[2].list);
        } else if (node->kind == PGMINF_NAM && w[1].sym != nullptr && w[1].sym->kind == PGM_SYM_REFERENCE) {
            return raise_named(task, ERR_REFUNKDAT, w[1].sym->name);
        } else if (node->kind == PGMINF_IDX) {
            pending.push_back(w[1].node);
            add_list(w[2].list);
        } else if (node->kind == PGMINF_COMP) {
            pending.push_back(w[1].node);
        } else if (node->kind == PGMINF_FCALL) {
            if (w[1].sym != nullptr && w[1].sym->kind == PGM_SYM_REFERENCE)
                return raise_named(task, ERR_REFUNKFUN, w[1].sym->name);
            add_list(w[2].list);
        }
    }
    return 1;
}

// The innermost frame holds the data of the routine running; anything else has no storage here.
PGM_RTNFRAME* frame_of(PGM_TASK* task, PGM_SYMBOL* symbol)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    PGM_SYMBOL* owner = symbol->parent;
    // A symbol declared within FOR blocks has the FOR as its parent; climbing past nested ones
    // reaches the routine that owns the frame.
    while (owner != nullptr && owner->kind == PGM_SYM_FOR)
        owner = owner->parent;
    return frame != nullptr && frame->routine == owner ? frame : nullptr;
}

// The slot is a byte position, so dividing by the slot size gives the index into params. What
// comes back is the reference held in the frame, so loading or storing through it reaches the data
// behind the parameter.
PGM_DATAREF routine_parameter(PGM_TASK* task, PGM_SYMBOL* symbol)
{
    PGM_RTNFRAME* frame = frame_of(task, symbol);
    return frame != nullptr ? frame->params[symbol->param.slot / PGMEXE_PARAM_SLOT_BYTES] : PGM_DATAREF{};
}

char* routine_datum(PGM_TASK* task, PGM_SYMBOL* symbol)
{
    PGM_RTNFRAME* frame = frame_of(task, symbol);
    return frame != nullptr ? frame->data + symbol->data.framePosition : nullptr;
}

// The room of a loop variable belongs to its running FOR statement, so a routine that calls itself inside the loop
// has a variable of its own in each call.
char* loop_variable(PGM_TASK* task, PGM_SYMBOL* symbol)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    // The search stops at the call entry of the running routine, so a loop in its caller is not
    // found. Going down from the top, the innermost matching FOR wins.
    const int32_t bottom = frame != nullptr ? frame->callIndex : 0;
    for (int32_t i = pgmexe_top(task); i >= bottom; --i) {
        PGM_EXENTRY* entry = pgmexe_entry_at(task, i);
        if (entry->kind == PGMEXE_STATEMENT && entry->object->kind == PGMINF_FORSMT && entry->buffer != nullptr &&
            entry->object->word[1].sym == symbol)
            return entry->buffer;
    }
    return nullptr;
}

// Finds the name to show in an error by stripping indexes and components: for a{2}.x it is a. When
// no plain name lies at the bottom the text is empty.
const char* data_name(PGM_INFNODE* node)
{
    PGM_INFNODE* name = node;
    while (name != nullptr && (name->kind == PGMINF_IDX || name->kind == PGMINF_COMP))
        name = name->word[1].node;
    return name != nullptr && name->kind == PGMINF_NAM && name->word[1].sym != nullptr ? name->word[1].sym->name : "";
}

// Hides where the data lives, so callers can read an array header or a value the same way from
// memory or from a persistent. The reference must not be an absent one.
int copy_data(const PGM_DATAREF& ref, int32_t offset, int32_t size, void* destination)
{
    if (ref.kind == PGMEXE_REF_MEMORY) {
        memcpy(destination, ref.address + offset, static_cast<size_t>(size));
        return OK;
    }
    return sdb_variable_offset_read(ref.sdbid, ref.perid, destination, ref.offset + offset, size) == 0 ? OK : ERROR;
}

// The bytes of a value of the type at the reference: an open array's size is read from its header.
int32_t value_size(PGM_TASK* task, PGM_SYMBOL* type, const PGM_DATAREF& ref, int32_t offset)
{
    PGM_SYMBOL* resolved = pgmtyp_resolve(task, type);
    // Other types have a fixed size. 0 stands for an unresolved type, an unreadable header or a
    // size outside 1 to INT32_MAX, and load_data then pushes nothing.
    if (resolved == nullptr || resolved->kind != PGM_SYM_OPENARRAY)
        return resolved != nullptr ? resolved->size : 0;
    PGM_ARRVAL header{};
    if (copy_data(ref, offset, sizeof header, &header) != OK)
        return 0;
    const int64_t size = iktval_arrsize(header.ndim, header.dim, header.elementSize);
    return size > 0 && size <= INT32_MAX ? static_cast<int32_t>(size) : 0;
}

// Ends the evaluation of a name, component or element. With reference access it pushes the
// PGM_DATAREF moved on by offset, so a parent component or index can move it further; with value
// access it pushes the bytes. An absent reference raises ERR_NOTPRES unless the entry's access
// allows it.
int load_data(PGM_TASK* task, int32_t access, PGM_INFNODE* node, PGM_DATAREF ref, int32_t offset)
{
    if (ref.kind == PGMEXE_REF_ABSENT && access != PGMEXE_REFERENCE_OR_ABSENT)
        return raise_named(task, ERR_NOTPRES, data_name(node));
    if (access != PGMEXE_VALUE) {
        if (ref.kind == PGMEXE_REF_MEMORY)
            ref.address += offset;
        else
            ref.offset += offset;
        return push_bytes(task, &ref, sizeof ref);
    }
    PGM_SYMBOL* type = node->word[0].sym;
    PGM_SYMBOL* resolved = pgmtyp_value_base(task, type);
    if (resolved == nullptr || (resolved->valtyp != PGM_SYMVALTYP_VAL && resolved->valtyp != PGM_SYMVALTYP_SEMIVAL))
        return raise_named(task, PGM_MSGNUM_UNUSABLE_TYPE, data_name(node));
    const int32_t size = value_size(task, type, ref, offset);
    // The room is reserved first and the data copied straight into it, so a large array needs no
    // second buffer.
    void* top = size > 0 ? pgm_stack_push(task, size) : nullptr;
    if (top == nullptr)
        return pgmexe_raise_full(task, PGM_MSGNUM_EVALSTFULL);
    // The element is on the stack already, so a failed read fills it with zeros instead of leaving
    // old stack bytes in it.
    if (copy_data(ref, offset, size, top) != OK)
        memset(top, 0, static_cast<size_t>(size));
    return OK;
}

int eval_literal(PGM_TASK* task, PGM_INFNODE* node)
{
    uint32_t size = 0;
    // Types with a value block keep the literal outside the node; other literals sit in the node's
    // word itself and take four bytes.
    if (pgminf_value_block(task, node->word[0].sym, &size))
        return push_bytes(task, node->word[1].block, static_cast<int32_t>(size));
    return push_bytes(task, &node->word[1], kNumBytes);
}

// Reserves room for the complete value and leaves an entry that fills it.
// pgmexe_aggregate_elements then evaluates the elements one at a time and copies each into place,
// so the finished value is already where the parent looks for it.
int eval_aggregate(PGM_TASK* task, PGM_INFNODE* node)
{
    PGM_SYMBOL* type = pgmtyp_resolve(task, node->word[0].sym);
    const int32_t size = type != nullptr ? type->size : 0;
    auto* room = static_cast<char*>(size > 0 ? pgm_stack_push(task, size) : nullptr);
    if (room == nullptr)
        return pgmexe_raise_full(task, PGM_MSGNUM_EVALSTFULL);
    memset(room, 0, static_cast<size_t>(size));
    char* first = room;
    // An outermost array starts with a header and one four-byte size per dimension, so with two
    // dimensions the elements begin 8 bytes after the fixed header. Inner dimensions have no
    // header of their own and start filling at the room's first byte.
    if (type->kind == PGM_SYM_ARRAY && type->array.outermost) {
        iktval_init_typed(task, type, PGM_FORM_VALUE, room);
        first += PGM_TYP_ARRAY_HEADER + 4 * type->array.ndim;
    }
    PGM_EXENTRY entry{};
    entry.kind = PGMEXE_AGGELEM;
    entry.object = node;
    // Points into the evaluation stack itself, so the room must stay in place until the last
    // element is stored.
    entry.buffer = first;
    entry.next = node->word[2].list;
    // Taken after the room was pushed, so going back to this mark keeps the room.
    entry.mark = pgmexe_stack_mark(task);
    return pgmexe_push(task, &entry) ? OK : pgmexe_raise_full(task, PGM_MSGNUM_EXSTFULL);
}

// Pushes the entry back in its next state with a child below it to evaluate first.
int evaluate_first(PGM_TASK* task, PGM_EXENTRY* entry, int32_t state, PGM_INFNODE* child, int32_t access)
{
    // The entry goes in first because the top of the stack runs first: the child leaves its value,
    // then the entry comes up again in the given state.
    if (!pgmexe_push_again(task, entry, state) || !push_child(task, child, access))
        return pgmexe_raise_full(task, PGM_MSGNUM_EXSTFULL);
    return OK;
}

// A literal, or a name of plain bytes in memory, loads without failing: it needs no entry of its own.
bool is_simple_operand(PGM_TASK* task, PGM_INFNODE* node)
{
    if (node->kind == PGMINF_LIT)
        return true;
    if (node->kind != PGMINF_NAM)
        return false;
    PGM_SYMBOL* type = pgmtyp_value_base(task, node->word[0].sym);
    // An open array is left out because its size must be read from its header. Data in a
    // persistent is left out because it takes a read that can fail.
    return type != nullptr && type->valtyp == PGM_SYMVALTYP_VAL && type->kind != PGM_SYM_OPENARRAY &&
           pgmexe_data_ref(task, node->word[1].sym).kind == PGMEXE_REF_MEMORY;
}

int push_simple_operand(PGM_TASK* task, PGM_INFNODE* node)
{
    if (node->kind == PGMINF_LIT)
        return eval_literal(task, node);
    return load_data(task, PGMEXE_VALUE, node, pgmexe_data_ref(task, node->word[1].sym), 0);
}

// Short path: two simple operands are pushed and combined in the same call. Otherwise the entry
// waits in state 1 while both are evaluated. Either way the left value ends up one below the top
// and the right value on top, as pgmexe_binary expects.
int eval_binary(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* node = entry->object;
    if (entry->state == 0 && is_simple_operand(task, node->word[1].node) &&
        is_simple_operand(task, node->word[2].node)) {
        int status = push_simple_operand(task, node->word[1].node);
        if (status == OK)
            status = push_simple_operand(task, node->word[2].node);
        if (status != OK)
            return status;
    } else if (entry->state == 0) {
        // Pushed in reverse: the left operand is on top of the execution stack and so is evaluated
        // first.
        if (!pgmexe_push_again(task, entry, 1) || !push_child(task, node->word[2].node, PGMEXE_VALUE) ||
            !push_child(task, node->word[1].node, PGMEXE_VALUE))
            return pgmexe_raise_full(task, PGM_MSGNUM_EXSTFULL);
        return OK;
    }
    PGM_MSG message;
    const int status = pgmexe_binary(task, node, &message);
    // This status means that the message is filled but not yet raised. Other failures were raised
    // where they happened and pass through unchanged.
    if (status == PGM_TELL_IKTERROR)
        return raise_program(task, &message);
    return status;
}

int eval_shortcut(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* node = entry->object;
    if (entry->state == 0)
        return evaluate_first(task, entry, 1, node->word[1].node, PGMEXE_VALUE);
    int32_t left = 0;
    memcpy(&left, pgm_stack_elem(task, 0), sizeof left);
    // True when the left value decides: OR with a true left or AND with a false one. That value
    // stays on the stack as the result and the right side is not evaluated.
    if ((node->kind == PGMINF_OR) == (left != 0))
        return OK;
    pgm_stack_pop(task, 1);
    // The right value alone is now the result, so this entry is not pushed back.
    return push_child(task, node->word[2].node, PGMEXE_VALUE) ? OK : pgmexe_raise_full(task, PGM_MSGNUM_EXSTFULL);
}

int eval_unary(PGM_TASK* task, PGM_EXENTRY* entry)
{
    if (entry->state == 0)
        return evaluate_first(task, entry, 1, entry->object->word[1].node, PGMEXE_VALUE);
    return pgmexe_unary(task, entry->object);
}

int eval_name(PGM_TASK* task, PGM_EXENTRY* entry)
{
    return load_data(task, entry->access, entry->object, pgmexe_data_ref(task, entry->object->word[1].sym), 0);
}

// Copies the reference but leaves it on the stack, with below values above it; callers do the
// popping.
PGM_DATAREF pop_ref(PGM_TASK* task, int32_t below)
{
    PGM_DATAREF ref{};
    memcpy(&ref, pgm_stack_elem(task, -below), sizeof ref);
    return ref;
}

// Asks for the record as a reference, so the whole record is not loaded to get one component. For
// a.b.c the outer node asks for a.b by reference, and the offsets of b and c are added one after
// the other.
int eval_component(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* node = entry->object;
    if (entry->state == 0)
        return evaluate_first(task, entry, 1, node->word[1].node, PGMEXE_REFERENCE);
    const PGM_DATAREF ref = pop_ref(task, 0);
    pgm_stack_pop(task, 1);
    PGM_SYMBOL* component = node->word[2].sym;
    // A persistent and a value in memory can place the same component differently, so the offset
    // follows from where the reference points.
    const int32_t offset = ref.kind == PGMEXE_REF_PERSISTENT ? component->comp.storedOffset : component->comp.offset;
    return load_data(task, entry->access, node, ref, offset);
}

int raise_index(PGM_TASK* task, int32_t index, int32_t dimension, int32_t size)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, ERR_OUTOFBND, 3, PGM_PARTYPE_INT, index, PGM_PARTYPE_INT, dimension, PGM_PARTYPE_INT,
                 size);
    return raise_program(task, &message);
}

// Runs when the array reference and its indexes are on the stack, the last index on top. The
// bounds come from the header of the array itself, not from its type, so open arrays work as well.
int finish_index(PGM_TASK* task, PGM_EXENTRY* entry)
{
    const int32_t count = entry->counter;
    if (count < 1 || count > PGM_TYP_MAXDIMS)
        return ERROR;
    int32_t indexes[PGM_TYP_MAXDIMS] = {};
    for (int32_t i = 0; i < count; ++i) {
        // The first index lies deepest. For a{2,3} count is 2, so i = 0 reads one below the top
        // and gets 2, and i = 1 reads the top and gets 3.
        const float value = num_at(task, count - 1 - i);
        PGM_MSG message;
        // Checked before the cast, which would otherwise cut 2.5 to 2 without an error.
        if (pgmexe_check_int(task, value, &message) != OK)
            return raise_program(task, &message);
        indexes[i] = static_cast<int32_t>(value);
    }
    const PGM_DATAREF ref = pop_ref(task, count);
    PGM_ARRVAL header{};
    if (copy_data(ref, 0, sizeof header, &header) != OK || header.ndim != count)
        return ERROR;
    for (int32_t d = 0; d < count; ++d) {
        // Indexes start at 1, and so does the dimension number in the message, hence d + 1.
        if (indexes[d] < 1 || indexes[d] > header.dim[d])
            return raise_index(task, indexes[d], d + 1, header.dim[d]);
    }
    int64_t offset = 0;
    if (iktval_arroffset(&header, indexes, &offset) != OK)
        return ERROR;
    // Removes the indexes and the reference below them before the result is pushed; ref is a local
    // copy and remains usable.
    pgm_stack_pop(task, count + 1);
    return load_data(task, entry->access, entry->object, ref, static_cast<int32_t>(offset));
}

// State 0 asks for the array by reference. State 1 then repeats once for each index: next walks
// the index list and counter counts the values pushed, until the list runs out and finish_index
// takes over.
int eval_indexed(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* node = entry->object;
    if (entry->state == 0) {
        entry->next = node->word[2].list;
        entry->counter = 0;
        return evaluate_first(task, entry, 1, node->word[1].node, PGMEXE_REFERENCE);
    }
    PGM_INFCELL* index = entry->next;
    if (index == nullptr)
        return finish_index(task, entry);
    // Must move on before the entry is pushed back, or the same index would be evaluated again.
    entry->next = index->next;
    ++entry->counter;
    return evaluate_first(task, entry, 1, index->item, PGMEXE_VALUE);
}

float read_num(const char* bytes, int i = 0)
{
    float value = 0;
    memcpy(&value, bytes + kNumBytes * i, sizeof value);
    return value;
}

void write_num(char* bytes, float value, int i = 0)
{
    memcpy(bytes + kNumBytes * i, &value, sizeof value);
}

int make_int_message(PGM_TASK* task, PGM_MSG* message, int number, float value)
{
    pgm_msg_make(task, message, number, 1, PGM_PARTYPE_INT, static_cast<int>(value));
    return PGM_TELL_IKTERROR;
}

// DIV and MOD demand whole operands, which are tested before the zero divisor. On failure the
// message is filled and the caller raises it.
int divide(PGM_TASK* task, int32_t kind, float left, float right, float* result, PGM_MSG* message)
{
    if (kind != PGMINF_DIV && (pgmexe_check_int(task, left, message) != OK ||
                               pgmexe_check_int(task, right, message) != OK))
        return PGM_TELL_IKTERROR;
    // Also catches minus zero, which compares equal to 0.
    if (right == 0) {
        pgm_msg_make(task, message, ERR_DIVZERO, 0);
        return PGM_TELL_IKTERROR;
    }
    if (kind == PGMINF_DIV) {
        *result = left / right;
        return OK;
    }
    // Rounds toward zero: -7 DIV 2 is -3.5 and gives -3.
    if (kind == PGMINF_INTDIV) {
        *result = std::trunc(left / right);
        return OK;
    }
    // MOD takes no negative operand. With both negative, the message names the right one. 7 MOD 3
    // gives 1.
    if (right < 0)
        return make_int_message(task, message, ERR_NEGARG, right);
    if (left < 0)
        return make_int_message(task, message, ERR_NEGARG, left);
    *result = std::fmod(left, right);
    return OK;
}

int concat(PGM_TASK* task, const char* left, const char* right, PGM_MSG* message, char* result)
{
    PGM_STRVAL* scratch = task->exeState->scratch;
    const auto* a = reinterpret_cast<const PGM_STRVAL*>(left);
    const auto* b = reinterpret_cast<const PGM_STRVAL*>(right);
    // A result that does not fit is an error, not a shortened string.
    if (a->length + b->length > IKTVAL_STR_CAPACITY) {
        pgm_msg_make(task, message, ERR_STRTOOLNG, 0);
        return PGM_TELL_IKTERROR;
    }
    iktval_strinit(scratch);
    iktval_setstrlen(scratch, a->length + b->length);
    iktval_setstrval(scratch, a->length, 0, a->text);
    // The right text starts where the left one ends: "ab" + "cde" has length 5, and "cde" goes in
    // at position 2. The scratch string is shared by the execution state, so its content is copied
    // out at once.
    iktval_setstrval(scratch, b->length, a->length, b->text);
    memcpy(result, scratch, sizeof(PGM_STRVAL));
    return OK;
}

// out must not overlap a or b, since they are still read after its first number is written.
// [1,0,0] with [0,1,0] gives [0,0,1].
void cross(const char* a, const char* b, char* out)
{
    write_num(out, read_num(a, 1) * read_num(b, 2) - read_num(a, 2) * read_num(b, 1), 0);
    write_num(out, read_num(a, 2) * read_num(b, 0) - read_num(a, 0) * read_num(b, 2), 1);
    write_num(out, read_num(a, 0) * read_num(b, 1) - read_num(a, 1) * read_num(b, 0), 2);
}

int orient_product(PGM_TASK* task, const char* a, const char* b, char* out, PGM_MSG* message)
{
    PGM_ORIENT qa;
    PGM_ORIENT qb;
    memcpy(&qa, a, sizeof qa);
    memcpy(&qb, b, sizeof qb);
    if (pgm_orient_check(&qa) != 0 || pgm_orient_check(&qb) != 0) {
        char text[4 * PGM_MSG_MAXTEXT];
        snprintf(text, sizeof text, "[%G,%G,%G,%G]", qa.q1, qa.q2, qa.q3, qa.q4);
        pgm_msg_make(task, message, ERR_ILLQUAT, 1, PGM_PARTYPE_STRING, text);
        return PGM_TELL_IKTERROR;
    }
    PGM_ORIENT product;
    pgm_orient_mult(&product, &qa, &qb);
    memcpy(out, &product, sizeof product);
    return OK;
}

// The types are those of the operand expressions, reduced to their value base. The two pointers
// lead into the evaluation stack and hold only until the operands are popped.
struct Operands {
    PGM_SYMBOL* left;
    PGM_SYMBOL* right;
    const char* a;
    const char* b;
};

// Arithmetic of num, pos, string and orient values into the result; its size out.
int arithmetic(PGM_TASK* task, int32_t kind, const Operands& op, char* result, int32_t* size, PGM_MSG* message)
{
    const bool leftNum = is_type(task, op.left, PGM_SYMIKTTYP_NUM);
    const bool rightNum = is_type(task, op.right, PGM_SYMIKTTYP_NUM);
    const bool leftPos = is_type(task, op.left, PGM_SYMIKTTYP_POS);
    const bool rightPos = is_type(task, op.right, PGM_SYMIKTTYP_POS);
    // Lets addition and subtraction share one formula, a + sign * b.
    const float sign = kind == PGMINF_SUB ? -1.0f : 1.0f;
    *size = kNumBytes;
    if (leftNum && rightNum) {
        const float a = read_num(op.a);
        const float b = read_num(op.b);
        float value = kind == PGMINF_MUL ? a * b : a + sign * b;
        if (kind == PGMINF_DIV || kind == PGMINF_INTDIV || kind == PGMINF_MODULO) {
            const int status = divide(task, kind, a, b, &value, message);
            if (status != OK)
                return status;
        }
        write_num(result, value);
        return OK;
    }
    if (is_type(task, op.left, PGM_SYMIKTTYP_STRING)) {
        *size = static_cast<int32_t>(sizeof(PGM_STRVAL));
        return concat(task, op.a, op.b, message, result);
    }
    if (is_type(task, op.left, PGM_SYMIKTTYP_ORIENT)) {
        *size = sizeof(PGM_ORIENT);
        return orient_product(task, op.a, op.b, result, message);
    }
    *size = kPosBytes;
    // Tested before the loop, because pos times pos is a vector product and not a product number
    // by number.
    if (leftPos && rightPos && kind == PGMINF_MUL) {
        cross(op.a, op.b, result);
        return OK;
    }
    for (int i = 0; i < 3; ++i) {
        if (kind != PGMINF_MUL)
            write_num(result, read_num(op.a, i) + sign * read_num(op.b, i), i);
        else
            write_num(result, leftPos ? read_num(op.a, i) * read_num(op.b) : read_num(op.a) * read_num(op.b, i), i);
    }
    return OK;
}

int32_t compare(PGM_TASK* task, int32_t kind, const Operands& op)
{
    const float a = read_num(op.a);
    const float b = read_num(op.b);
    switch (kind) {
    case PGMINF_LT:
        // Written as the opposite of GE, and LE as the opposite of GT. The pairs therefore stay
        // opposite even when an operand is NaN.
        return !(a >= b);
    case PGMINF_LE:
        return !(a > b);
    case PGMINF_GT:
        return a > b;
    case PGMINF_GE:
        return a >= b;
    case PGMINF_XOR: {
        int32_t x = 0;
        int32_t y = 0;
        memcpy(&x, op.a, sizeof x);
        memcpy(&y, op.b, sizeof y);
        // Compares truth and not bytes, so two different nonzero flags count as the same.
        return (x != 0) != (y != 0);
    }
    default: {
        const int equal = pgmexe_equal(task, op.left, op.a, op.b);
        return kind == PGMINF_EQ ? equal : !equal;
    }
    }
}

// Arrays with different dimensions are unequal and their elements are not compared. The bounds on
// ndim come first because it limits the reads from dim.
int equal_elements(PGM_TASK* task, PGM_SYMBOL* type, const char* left, const char* right)
{
    const auto* a = reinterpret_cast<const PGM_ARRVAL*>(left);
    const auto* b = reinterpret_cast<const PGM_ARRVAL*>(right);
    if (a->ndim != b->ndim || a->ndim < 1 || a->ndim > IKTVAL_ARR_MAXNDIM)
        return 0;
    int64_t count = 1;
    for (int32_t d = 0; d < a->ndim; ++d) {
        if (a->dim[d] != b->dim[d])
            return 0;
        // For dimensions 2 and 3 the elements are compared as one run of 6. A dimension of 0 gives
        // count 0, and the arrays are equal.
        count *= a->dim[d];
    }
    const int32_t header = PGM_TYP_ARRAY_HEADER + 4 * a->ndim;
    PGM_SYMBOL* element = pgmtyp_elem_type(task, type);
    for (int64_t i = 0; i < count; ++i) {
        const int64_t offset = header + i * a->elementSize;
        if (!pgmexe_equal(task, element, left + offset, right + offset))
            return 0;
    }
    return 1;
}

} // namespace

// Tells apart a value with a fraction and one outside the integer range. The message is filled
// only on failure, and raising it is left to the caller.
int pgmexe_check_int(PGM_TASK* task, float value, PGM_MSG* message)
{
    const int status = iktval_chkintval(value);
    if (status == OK)
        return OK;
    pgm_msg_make(task, message, status == IKTVAL_TELL_NOTINTVAL ? ERR_NOTINTVAL : ERR_MAXINTVAL, 1, PGM_PARTYPE_REAL,
                 static_cast<double>(value));
    return PGM_TELL_IKTERROR;
}

// Compares by type, going down into record components and array elements until it reaches atomic
// types. A type that cannot be resolved or has no comparison gives 0, so such values are unequal
// even to themselves.
int pgmexe_equal(PGM_TASK* task, PGM_SYMBOL* type, const char* left, const char* right)
{
    type = pgmtyp_resolve(task, type);
    if (type == nullptr)
        return 0;
    switch (type->kind) {
    case PGM_SYM_ATOMIC:
        if (is_type(task, type, PGM_SYMIKTTYP_NUM))
            return !(read_num(left) < read_num(right) || read_num(left) > read_num(right));
        if (is_type(task, type, PGM_SYMIKTTYP_BOOL))
            return memcmp(left, right, kNumBytes) == 0;
        if (is_type(task, type, PGM_SYMIKTTYP_STRING)) {
            // Starts at unequal, so a comparison that sets no order does not pass as a match.
            int32_t order = 1;
            iktval_strcmp(reinterpret_cast<const PGM_STRVAL*>(left), reinterpret_cast<const PGM_STRVAL*>(right),
                          &order);
            return order == 0;
        }
        // A semivalue type is compared through the type its values are based on.
        if (type->valtyp == PGM_SYMVALTYP_SEMIVAL && type->type != nullptr)
            return pgmexe_equal(task, type->type, left, right);
        return 0;
    case PGM_SYM_RECORD:
        for (int n = 1; PGM_SYMBOL* component = pgmsym_component(task, type, n); ++n) {
            const int32_t offset = component->comp.offset;
            if (!pgmexe_equal(task, component->type, left + offset, right + offset))
                return 0;
        }
        return 1;
    case PGM_SYM_ARRAY:
    case PGM_SYM_OPENARRAY:
        return equal_elements(task, type, left, right);
    default:
        return 0;
    }
}

// Needs both operands on the evaluation stack, the left below the right, and replaces them with
// the result. If the operation fails, both operands stay where they are and the message tells why.
int pgmexe_binary(PGM_TASK* task, PGM_INFNODE* node, PGM_MSG* message)
{
    Operands op{pgmtyp_value_base(task, node->word[1].node->word[0].sym), pgmtyp_value_base(task, node->word[2].node->word[0].sym),
                static_cast<const char*>(pgm_stack_elem(task, -1)), static_cast<const char*>(pgm_stack_elem(task, 0))};
    char result[sizeof(PGM_STRVAL)] = {};
    static_assert(sizeof(PGM_STRVAL) >= kResultBytes, "a string is the largest operator result");
    int32_t size = kNumBytes;
    const int32_t kind = node->kind;
    if (kind <= PGMINF_MODULO) {
        const int status = arithmetic(task, kind, op, result, &size, message);
        if (status != OK)
            return status;
    } else {
        const int32_t flag = compare(task, kind, op);
        memcpy(result, &flag, sizeof flag);
    }
    // The operands are popped only now, because op.a and op.b pointed into them until the result
    // was complete.
    pgm_stack_pop(task, 2);
    return push_bytes(task, result, size) == OK ? OK : PGM_TELL_IKTFATAL;
}

// Works in place, since the result has the size and type of the operand. A unary plus changes
// nothing.
int pgmexe_unary(PGM_TASK* task, PGM_INFNODE* node)
{
    char* value = static_cast<char*>(pgm_stack_elem(task, 0));
    if (node->kind == PGMINF_NOT) {
        int32_t flag = 0;
        memcpy(&flag, value, sizeof flag);
        flag = flag != 0 ? 0 : 1;
        memcpy(value, &flag, sizeof flag);
    } else if (node->kind == PGMINF_NEG) {
        const bool pos = is_type(task, pgmtyp_value_base(task, node->word[1].node->word[0].sym), PGM_SYMIKTTYP_POS);
        for (int i = 0; i < (pos ? 3 : 1); ++i)
            write_num(value, -read_num(value, i), i);
    }
    return OK;
}

// Expects the target's reference on top and the value right below it, and leaves both on the
// stack. The size is that of the value's stack element, so the target needs at least as much room.
// An absent target gives ERROR.
int pgmexe_store(PGM_TASK* task)
{
    PGM_DATAREF ref{};
    memcpy(&ref, pgm_stack_elem(task, 0), sizeof ref);
    const void* value = pgm_stack_elem(task, -1);
    const int32_t size = pgm_stack_elem_size(task, -1);
    if (ref.kind == PGMEXE_REF_MEMORY) {
        memcpy(ref.address, value, static_cast<size_t>(size));
        return OK;
    }
    if (ref.kind == PGMEXE_REF_PERSISTENT && sdb_variable_offset_write(ref.sdbid, ref.perid, value, ref.offset, size) == 0)
        return OK;
    return ERROR;
}

// Finds where a symbol's data is at this moment. The answer depends on the running frame and
// loops, so it must be asked for again on each use rather than kept in the tree.
PGM_DATAREF pgmexe_data_ref(PGM_TASK* task, PGM_SYMBOL* symbol)
{
    PGM_DATAREF ref{};
    if (symbol == nullptr)
        return ref;
    if (symbol->kind == PGM_SYM_PERS || symbol->kind == PGM_SYM_ROPERS) {
        // A negative perid means that there is no stored data behind the symbol.
        ref.kind = symbol->data.perid >= 0 ? PGMEXE_REF_PERSISTENT : PGMEXE_REF_ABSENT;
        ref.sdbid = task->systemScope->system.sdbid;
        ref.perid = symbol->data.perid;
        return ref;
    }
    if (symbol->kind == PGM_SYM_REQPAR || symbol->kind == PGM_SYM_OPTPAR)
        return routine_parameter(task, symbol);
    if (symbol->kind == PGM_SYM_LOOPVAR)
        ref.address = loop_variable(task, symbol);
    else if (symbol->kind >= PGM_SYM_CONST && symbol->kind <= PGM_SYM_ROVAR)
        ref.address = symbol->data.frame ? routine_datum(task, symbol) : static_cast<char*>(pgmexe_data_address(task, symbol));
    ref.kind = ref.address != nullptr ? PGMEXE_REF_MEMORY : PGMEXE_REF_ABSENT;
    return ref;
}

int pgmexe_aggregate_elements(PGM_TASK* task, PGM_EXENTRY* entry)
{
    // State 1 means that the value of the current element is on top. For a pos the numbers go to
    // bytes 0, 4 and 8 of the room, as buffer moves on by 4 after each.
    if (entry->state == 1) {
        PGM_SYMBOL* type = entry->next->item->word[0].sym;
        const int32_t size = type != nullptr ? pgmtyp_resolve(task, type)->size : 0;
        memcpy(entry->buffer, pgm_stack_elem(task, 0), static_cast<size_t>(size));
        // Uncovers the room again, so after the last element the aggregate itself is the top
        // value.
        pgm_stack_pop(task, 1);
        entry->buffer += size;
        entry->next = entry->next->next;
    }
    if (entry->next == nullptr)
        return OK;
    if (!pgmexe_push_again(task, entry, 1) || !push_child(task, entry->next->item, PGMEXE_VALUE))
        return pgmexe_raise_full(task, PGM_MSGNUM_EXSTFULL);
    return OK;
}

// Runs one step of an expression entry. Unless the entry or a child above it was pushed, the
// node's value or reference is on the evaluation stack when this returns OK without an error
// raised.
int pgmexe_eval_expr(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* node = entry->object;
    // Children are pushed as walked, so the search is made at the root and not again at each
    // level.
    if (entry->state == 0 && entry->spare != kWalked) {
        if (check_unresolved(task, node) != 1)
            return OK;
        entry->spare = kWalked;
    }
    switch (node->kind) {
    case PGMINF_OR:
    case PGMINF_AND:
        return eval_shortcut(task, entry);
    case PGMINF_PLUS:
    case PGMINF_NEG:
    case PGMINF_NOT:
        return eval_unary(task, entry);
    case PGMINF_LIT:
        return eval_literal(task, node);
    case PGMINF_AGG:
        return eval_aggregate(task, node);
    case PGMINF_NAM:
        return eval_name(task, entry);
    case PGMINF_IDX:
        return eval_indexed(task, entry);
    case PGMINF_COMP:
        return eval_component(task, entry);
    case PGMINF_FCALL:
        // The same entry becomes the call, so the state starts over at 0 for the steps of
        // pgmexe_call.
        entry->kind = PGMEXE_FUNCCALL;
        entry->state = 0;
        return pgmexe_call(task, entry);
    case PGMINF_SUBEXP:
        // Parentheses add nothing: the inner expression gets the same access and its result stands
        // for this node.
        return push_child(task, node->word[1].node, entry->access) ? OK
                                                                    : pgmexe_raise_full(task, PGM_MSGNUM_EXSTFULL);
    case PGMINF_PHR:
        return raise_named(task, ERR_EXECPHR, "");
    default:
        // AND and OR are caught above, so their right side is not evaluated before it is needed.
        // The other operators up to NE take both operands.
        return node->kind <= PGMINF_NE ? eval_binary(task, entry) : ERROR;
    }
}

} // namespace vq7
