#include "SyntaxChecker/pgmexe.h"

#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmtyp.h"

#include <cstring>

namespace vq7 {

namespace {

bool is_param(const PGM_SYMBOL* symbol)
{
    return symbol->kind == PGM_SYM_REQPAR || symbol->kind == PGM_SYM_OPTPAR;
}

// The entries that run in the frame: from its call entry up to its current statement.
int32_t frame_top(PGM_TASK* task, const PGM_RTNFRAME* frame)
{
    const int32_t top = pgmexe_top(task);
    return frame->smtIndex >= frame->callIndex && frame->smtIndex <= top ? frame->smtIndex : top;
}

// The running FOR statement of the frame whose loop variable is the symbol, or, without a symbol, the innermost
// one whose body holds the frame's statement (a FOR statement that is itself the statement has not entered it).
PGM_EXENTRY* loop_entry(PGM_TASK* task, const PGM_RTNFRAME* frame, const PGM_SYMBOL* variable)
{
    const int32_t top = frame_top(task, frame);
    for (int32_t i = variable != nullptr ? top : top - 1; i > frame->callIndex; --i) {
        PGM_EXENTRY* entry = pgmexe_entry_at(task, i);
        if (entry->kind != PGMEXE_STATEMENT || entry->object == nullptr || entry->object->kind != PGMINF_FORSMT ||
            entry->buffer == nullptr)
            continue;
        if (variable == nullptr || entry->object->word[1].sym == variable)
            return entry;
    }
    return nullptr;
}

// A parameter of an alternative group hangs under the group, which hangs under the routine.
PGM_SYMBOL* owning_routine(PGM_TASK* task, const PGM_SYMBOL* symbol)
{
    PGM_SYMBOL* holder = pgmsym_parent(task, const_cast<PGM_SYMBOL*>(symbol));
    while (holder != nullptr && holder->kind == PGM_SYM_GROUP)
        holder = pgmsym_parent(task, holder);
    return holder;
}

// Where the datum lives in the frame; absent when the frame does not hold it.
PGM_DATAREF frame_ref(PGM_TASK* task, const PGM_RTNFRAME* frame, const PGM_SYMBOL* symbol)
{
    PGM_DATAREF ref {};
    if (is_param(symbol)) {
        if (symbol->param.slot >= 0 && owning_routine(task, symbol) == frame->routine)
            ref = frame->params[symbol->param.slot / PGMEXE_PARAM_SLOT_BYTES];
        return ref;
    }
    if (symbol->kind == PGM_SYM_LOOPVAR) {
        const PGM_EXENTRY* entry = loop_entry(task, frame, symbol);
        ref.address = entry != nullptr ? entry->buffer : nullptr;
    } else if (symbol->kind == PGM_SYM_VAR && symbol->data.frame && frame->data != nullptr) {
        ref.address = frame->data + symbol->data.framePosition;
    }
    ref.kind = ref.address != nullptr ? PGMEXE_REF_MEMORY : PGMEXE_REF_ABSENT;
    return ref;
}

// Frame data the caller may move: a frame variable or a parameter of frame n.
int frame_datum(PGM_TASK* task, int n, const PGM_SYMBOL* symbol, PGM_DATAREF* ref)
{
    PGM_RTNFRAME* frame = pgmexe_frame_n(task, n);
    if (frame == nullptr)
        return PGM_TELL_NOSUCHFRM;
    if (!is_param(symbol) && symbol->kind != PGM_SYM_VAR && symbol->kind != PGM_SYM_LOOPVAR)
        return -1;
    *ref = frame_ref(task, frame, symbol);
    if (ref->kind == PGMEXE_REF_ABSENT)
        return is_param(symbol) ? PGM_TELL_OPTNOTPRES : -1;
    return 0;
}

// The 12 bytes that stand for an argument passed by persistent reference.
void persistent_reference(const PGM_DATAREF& ref, int32_t words[3])
{
    words[0] = ref.sdbid;
    words[1] = ref.perid;
    words[2] = ref.offset;
}

} // namespace

PGM_RTNFRAME* pgmexe_frame_n(PGM_TASK* task, int n)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    while (frame != nullptr && frame->system)
        frame = frame->outer;
    for (int i = 1; frame != nullptr && i < n; ++i)
        frame = frame->outer;
    return n > 0 ? frame : nullptr;
}

int pgmexe_frame_block(PGM_TASK* task, int n, PGM_SYMBOL** block)
{
    PGM_RTNFRAME* frame = pgmexe_frame_n(task, n);
    if (frame == nullptr)
        return PGM_TELL_NOSUCHFRM;
    const PGM_EXENTRY* loop = loop_entry(task, frame, nullptr);
    *block = loop != nullptr ? loop->object->word[0].sym : frame->routine;
    return 0;
}

int pgmexe_data_is_set(PGM_TASK* task, int n, PGM_SYMBOL* symbol, int* persistent)
{
    PGM_DATAREF ref {};
    if (int status = frame_datum(task, n, symbol, &ref))
        return status;
    *persistent = ref.kind == PGMEXE_REF_PERSISTENT ? 1 : 0;
    return 0;
}

int pgmexe_data_size(PGM_TASK* task, int n, PGM_SYMBOL* symbol, int32_t* size)
{
    PGM_DATAREF ref {};
    if (int status = frame_datum(task, n, symbol, &ref))
        return status;
    if (ref.kind == PGMEXE_REF_PERSISTENT) {
        *size = PGMEXE_PERSISTENT_REF_BYTES;
        return 0;
    }
    PGM_SYMBOL* type = pgmtyp_resolve(task, symbol->type);
    if (type == nullptr)
        return -1;
    if (type->kind != PGM_SYM_OPENARRAY) {
        *size = type->size;
        return 0;
    }
    // An open array takes the shape of its argument, which its header tells.
    PGM_ARRVAL header {};
    memcpy(&header, ref.address, PGM_TYP_ARRAY_HEADER);
    if (header.ndim < 1 || header.ndim > PGM_TYP_MAXDIMS)
        return -1;
    memcpy(&header, ref.address, static_cast<size_t>(PGM_TYP_ARRAY_HEADER + 4 * header.ndim));
    const int64_t whole = iktval_arrsize(header.ndim, header.dim, header.elementSize);
    if (whole < 0 || whole > INT32_MAX)
        return -1;
    *size = static_cast<int32_t>(whole);
    return 0;
}

int pgmexe_read_data(PGM_TASK* task, int n, PGM_SYMBOL* symbol, int32_t offset, int32_t size, void* out)
{
    PGM_DATAREF ref {};
    if (int status = frame_datum(task, n, symbol, &ref))
        return status;
    if (ref.kind == PGMEXE_REF_PERSISTENT) {
        int32_t words[3] = {};
        persistent_reference(ref, words);
        memcpy(out, reinterpret_cast<const char*>(words) + offset, static_cast<size_t>(size));
        return 0;
    }
    memcpy(out, ref.address + offset, static_cast<size_t>(size));
    return 0;
}

int pgmexe_write_data(PGM_TASK* task, int n, PGM_SYMBOL* symbol, int32_t offset, int32_t size, const void* in)
{
    PGM_DATAREF ref {};
    if (int status = frame_datum(task, n, symbol, &ref))
        return status;
    if (ref.kind != PGMEXE_REF_MEMORY)
        return -1;
    memcpy(ref.address + offset, in, static_cast<size_t>(size));
    return 0;
}

} // namespace vq7
