/*
 * Reads and writes data that live in a stack frame, and describes the arguments passed to a
 * routine's parameters. pgmsda_resolve_frame turns a name into a frame symbol, searching from the
 * block of the frame's statement; the copy, comparison and header functions then work on that
 * symbol through the pgmexe calls. An argument passed by persistent appears in the frame as a
 * reference, so it cannot be written here, and its array header is fetched from the shared data
 * base.
 */
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmsda.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/sdb.h"

#include <cstring>

namespace vq7 {

namespace {

bool is_frame_param(const PGM_SYMBOL* symbol)
{
    return symbol->kind == PGM_SYM_REQPAR || symbol->kind == PGM_SYM_OPTPAR;
}

// A loop variable counts whatever its frame flag says, whereas an ordinary variable needs the
// flag.
bool is_frame_data(const PGM_SYMBOL* symbol)
{
    const bool frameVariable = (symbol->kind == PGM_SYM_VAR && symbol->data.frame) || symbol->kind == PGM_SYM_LOOPVAR;
    return frameVariable || is_frame_param(symbol);
}

// The size of a frame datum: its type's, the 12-byte reference of an argument passed by persistent reference, or
// the whole value of an open array's argument.
int frame_size(PGM_TASK* task, int32_t stackframe, PGM_SYMBOL* symbol, int set, int32_t* size)
{
    // For parameters the argument's state is queried first, so a failing query ends the request
    // before any size is asked for. Writing to an argument passed by persistent is refused, as the
    // bytes in the frame are its reference and not its value.
    if (is_frame_param(symbol)) {
        int persistent = 0;
        if (int status = pgmexe_data_is_set(task, stackframe, symbol, &persistent))
            return status;
        if (set && persistent)
            return PGM_TELL_SETPER;
    }
    return pgmexe_data_size(task, stackframe, symbol, size);
}

} // namespace

int pgmsda_resolve_frame(PGM_TASK* task, int32_t stackframe, const PGM_SYMREF* ref, PGM_SYMBOL** symbol,
                         PGM_SYMBOL** block)
{
    PGM_SYMBOL* scope = nullptr;
    if (int status = pgmexe_frame_block(task, stackframe, &scope))
        return status;
    PGM_SYMBOL* found = pgmsym_lookup_ref_scope(task, scope, ref);
    // A loop variable's block lies inside its routine; the routine's own data are found one block out.
    while (found == nullptr && scope->kind == PGM_SYM_FOR) {
        // Each step moves one block out, and the search ends after the first block that is not a
        // FOR block. With two nested loops in a routine, the inner loop, the outer loop and the
        // routine are tried in that order.
        scope = pgmsym_parent(task, scope);
        if (scope == nullptr)
            break;
        found = pgmsym_lookup_ref(task, scope, ref);
    }
    if (found == nullptr)
        return PGM_TELL_UNKSYMNAM;
    if (found->kind == PGM_SYM_GROUP)
        return PGM_TELL_AMBSYMNAM;
    PGM_SYMBOL* holder = pgmsym_parent(task, found);
    if (!pgmsda_accessible(task, found, holder != nullptr ? holder : scope))
        return PGM_TELL_UNKSYMNAM;
    if (!is_frame_data(found))
        return PGM_TELL_NOTSTKOBJ;
    *symbol = found;
    // A symbol held by a group is reported with the block around the group, since the group is
    // only a container for symbols within that block.
    if (block != nullptr)
        *block = holder != nullptr && holder->kind == PGM_SYM_GROUP ? pgmsym_parent(task, holder) : holder;
    return 0;
}

int pgmsda_frame_copy(PGM_TASK* task, int32_t stackframe, PGM_SYMBOL* symbol, int set, int32_t offset,
                      int32_t length, uint8_t* field, int32_t* moved)
{
    int32_t size = 0;
    if (int status = frame_size(task, stackframe, symbol, set, &size))
        return status;
    if (offset < 0 || offset > size)
        return PGM_TELL_ILLVALOFF;
    if (length < 0 || length > size)
        return PGM_TELL_ILLVALLEN;
    // Checked by subtraction after both single limits: with size 12, offset 10 and length 4, 10 >
    // 8 is refused although each number alone would fit.
    if (offset > size - length)
        return PGM_TELL_ILLVALPART;
    if (length > 0) {
        const int status = set ? pgmexe_write_data(task, stackframe, symbol, offset, length, field)
                               : pgmexe_read_data(task, stackframe, symbol, offset, length, field);
        if (status != 0)
            return status;
    }
    *moved = length;
    return 0;
}

int pgmsda_frame_value_matches(PGM_TASK* task, int32_t stackframe, PGM_SYMBOL* symbol, int32_t offset,
                               int32_t length, const uint8_t* expected)
{
    // The length is limited to the local buffer before the copy. A negative length is refused by
    // pgmsda_frame_copy, so it never reaches memcmp; any failure counts as no match.
    if (!is_frame_data(symbol) || length > PGM_SDA_VALUELEN)
        return 0;
    uint8_t bytes[PGM_SDA_VALUELEN] = {};
    int32_t moved = 0;
    if (pgmsda_frame_copy(task, stackframe, symbol, 0, offset, length, bytes, &moved) != 0)
        return 0;
    return memcmp(bytes, expected, static_cast<size_t>(length)) == 0 ? 1 : 0;
}

// Reads the header of an open array's argument from its start: the fixed part first, then one size per dimension.
int pgmsda_argument_header(PGM_TASK* task, int32_t stackframe, PGM_SYMBOL* symbol, PGM_ARRVAL* header)
{
    int persistent = 0;
    if (int status = pgmexe_data_is_set(task, stackframe, symbol, &persistent))
        return status;
    int32_t reference[3] = {};
    // For a persistent the frame holds three integers: data base id, perid and the offset of the
    // value within that variable.
    if (persistent) {
        if (int status = pgmexe_read_data(task, stackframe, symbol, 0, sizeof reference, reference))
            return status;
    }
    // Both sources are read from the start of the array value, so the second, longer read fetches
    // the fixed part again along with the sizes.
    auto read = [&](int32_t bytes) {
        return persistent ? sdb_variable_offset_read(reference[0], reference[1], header, reference[2], bytes)
                          : pgmexe_read_data(task, stackframe, symbol, 0, bytes, header);
    };
    if (int status = read(PGM_TYP_ARRAY_HEADER))
        return status;
    // The dimension count comes from the data and sets the length of the next read, so it must be
    // in range first. With ndim 2 that read covers the fixed part plus 8 bytes.
    if (header->ndim < 1 || header->ndim > PGM_TYP_MAXDIMS)
        return PGM_TELL_ILLDIM;
    return read(PGM_TYP_ARRAY_HEADER + 4 * header->ndim);
}

int pgmsda_get_block(PGM_TASK* task, PGM_SYMBLOCKGET* request)
{
    PGM_SYMBOL* symbol = nullptr;
    PGM_SYMBOL* block = nullptr;
    if (int status = pgmsda_resolve_frame(task, request->stackframe, &request->symnam, &symbol, &block))
        return status;
    pgmsym_path(task, block, &request->path);
    return 0;
}

int pgmsda_get_arg(PGM_TASK* task, PGM_SYMARGGET* request)
{
    PGM_SYMBOL* symbol = nullptr;
    if (int status = pgmsda_resolve_frame(task, request->stackframe, &request->symnam, &symbol, nullptr))
        return status;
    if (!is_frame_param(symbol))
        return PGM_TELL_NOTPARNAM;
    int persistent = 0;
    if (int status = pgmexe_data_is_set(task, request->stackframe, symbol, &persistent))
        return status;
    request->persistent = persistent;
    // The sizes are cleared before the type is examined, so an argument that is no open array
    // succeeds with all three at 0, and unused dimensions of an open array stay 0.
    std::memset(request->dim, 0, sizeof request->dim);
    PGM_SYMBOL* type = pgmtyp_resolve(task, symbol->type);
    if (type == nullptr || type->kind != PGM_SYM_OPENARRAY)
        return 0;
    PGM_ARRVAL header {};
    if (int status = pgmsda_argument_header(task, request->stackframe, symbol, &header))
        return status;
    for (int32_t d = 0; d < header.ndim && d < PGM_TYP_MAXDIMS; ++d)
        request->dim[d] = header.dim[d];
    return 0;
}

} // namespace vq7
