/*
 * Answers requests that copy static values, convert between values and text, and look up what a
 * symbol handle refers to. A name goes through pgmsda_resolve_static and a handle through
 * pgmsda_check_handle; for static data both paths meet in copy_static, which takes address and
 * size from pgmsda_static_value and moves the bytes. Requests aimed at a stack frame leave for the
 * frame functions instead. The two text requests share request_type, whose temporary array levels
 * have to outlive the conversion and be freed after it.
 */
#include "SyntaxChecker/pgmcpltext.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmsda.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtt.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmtypchk.h"

#include <cstring>
#include <string>

namespace vq7 {

namespace {

bool is_param_symbol(const PGM_SYMBOL* symbol)
{
    return symbol->kind == PGM_SYM_REQPAR || symbol->kind == PGM_SYM_OPTPAR;
}

// Kinds that only stand for other symbols in a lookup; pgmsda_static_value answers -1 for them
// rather than PGM_TELL_NOTVALOBJ.
bool is_entry_only(const PGM_SYMBOL* symbol)
{
    return symbol->kind == PGM_SYM_ALIASENTRY || symbol->kind == PGM_SYM_GROUP || symbol->kind == PGM_SYM_REFERENCE;
}

// A symbol without a type pointer carries its byte count in data.valueSize. The result becomes the
// limit against which copy_static checks offset and length.
int32_t type_size(const PGM_SYMBOL* symbol)
{
    return symbol->type != nullptr ? symbol->type->size : symbol->data.valueSize;
}

} // namespace

int pgmsda_resolve_static(PGM_TASK* task, const PGM_SYMPATH* path, const PGM_SYMREF* ref, PGM_SYMBOL** symbol)
{
    PGM_SYMBOL* block = nullptr;
    // Only a negative status ends the request; a positive one still goes on with the block.
    if (int status = pgmsym_find_path(task, path, &block); status < 0)
        return status;
    PGM_SYMBOL* found = pgmsym_lookup_ref_scope(task, block, ref);
    if (found == nullptr)
        return PGM_TELL_UNKSYMNAM;
    if (found->kind == PGM_SYM_GROUP)
        return PGM_TELL_AMBSYMNAM;
    // Access is judged from the block that holds the symbol, because the lookup may have ended in
    // a system scope outside the path's block. That block stands in only when the symbol has no
    // parent. An unreachable symbol gets the same status as an unknown one.
    PGM_SYMBOL* holder = pgmsym_parent(task, found);
    if (!pgmsda_accessible(task, found, holder != nullptr ? holder : block))
        return PGM_TELL_UNKSYMNAM;
    *symbol = found;
    return 0;
}

namespace {

// Moves length bytes at offset between the request's value field and the symbol's static value.
int copy_static(PGM_TASK* task, PGM_SYMBOL* symbol, int set, int32_t offset, int32_t length, uint8_t* field,
                int32_t* moved)
{
    PGM_SDAVALUE value {};
    // Parameters are turned away before pgmsda_static_value, whose default branch would report
    // PGM_TELL_NOTVALOBJ for them.
    if (is_param_symbol(symbol))
        return PGM_TELL_NOTHEAPOBJ;
    if (int status = pgmsda_static_value(task, symbol, set, &value))
        return status;
    if (offset < 0 || offset > value.size)
        return PGM_TELL_ILLVALOFF;
    if (length < 0 || length > value.size)
        return PGM_TELL_ILLVALLEN;
    // Offset and length each passed alone, but together they may still run past the end: with size
    // 12, offset 8 and length 8, 8 > 12 - 8 gives PGM_TELL_ILLVALPART. Subtracting cannot
    // overflow, since length is already within 0 to size. Offset 12 with length 0 passes and moves
    // nothing.
    if (offset > value.size - length)
        return PGM_TELL_ILLVALPART;
    if (length > 0) {
        // Writing gets this far only for variables; pgmsda_static_value has already refused
        // constants and persistents when set is given.
        if (set)
            memcpy(value.address + offset, field, static_cast<size_t>(length));
        else
            memcpy(field, value.address + offset, static_cast<size_t>(length));
    }
    *moved = length;
    return 0;
}


// The type of a value text: found by module and name, linked, of a value or semi-value class.
int valstr_type(PGM_TASK* task, const PGM_SYMREF& typmod, const PGM_SYMREF& dattyp, int16_t ndim, PGM_SYMBOL** type)
{
    if (int status = pgmsda_find_type(task, &typmod, &dattyp, type); status < 0)
        return status;
    // The linked flag is tested on the named type itself, ahead of pgmtyp_resolve, so that an
    // unlinked record and an unlinked alias each keep their own status.
    if ((*type)->kind == PGM_SYM_RECORD && !(*type)->linked)
        return PGM_TELL_RCPNOTLNK;
    if ((*type)->kind == PGM_SYM_ALIAS && !(*type)->linked)
        return PGM_TELL_ALINOTLNK;
    // The value class is judged on the resolved type, while *type stays the type as named, which
    // is what the callers go on with.
    const PGM_SYMBOL* base = pgmtyp_resolve(task, *type);
    if (base == nullptr || (base->valtyp != PGM_SYMVALTYP_VAL && base->valtyp != PGM_SYMVALTYP_SEMIVAL))
        return PGM_TELL_ILLVALTYP;
    return ndim < 0 || ndim > PGM_TYP_MAXDIMS ? PGM_TELL_ILLDIM : 0;
}

// The type of the request, with temporary array levels over it when dimensions are given; freed by the caller
// with pgmtyp_free_array when they were made.
int request_type(PGM_TASK* task, const PGM_SYMREF& typmod, const PGM_SYMREF& dattyp, int16_t ndim,
                 const int32_t* dim, PGM_SYMBOL** type, PGM_SYMBOL** array)
{
    *array = nullptr;
    if (int status = valstr_type(task, typmod, dattyp, ndim, type))
        return status;
    // Without dimensions the named type is used directly and *array stays null, which tells the
    // caller that there is nothing to free. Otherwise *type and *array both point to the temporary
    // levels, so the caller needs no separate array case.
    if (ndim == 0)
        return 0;
    *array = pgmtyp_make_array(task, task->taskSymbol, *type, ndim, dim);
    if (*array == nullptr)
        return PGM_TELL_MEMFULL;
    *type = *array;
    return 0;
}

// Compiles, checks and evaluates the text into a value of the type's stored size.
int text_value(PGM_TASK* task, const std::string& text, PGM_SYMBOL* type, uint8_t* value, PGM_MSG* message)
{
    PGM_INFNODE* expression = nullptr;
    if (int status = pgmcpl_compile_text(task, text.c_str(), task->taskSymbol, &expression))
        return status;
    // The check receives the address of the expression pointer, so the tree freed at the end is
    // the one the check leaves there.
    int status = pgmtyp_check_expr(task, task->taskSymbol, type, 0, &expression, 0, message);
    // The evaluation buffer takes the larger of the two sizes, so it has room for either form, and
    // it is zeroed so that bytes the evaluation leaves alone are defined. Only storedSize bytes
    // are copied out, and only after success: a failed text leaves the caller's value untouched.
    const int32_t size = type->storedSize > type->size ? type->storedSize : type->size;
    void* evaluated = status == OK ? pgm_heap_alloc(task, static_cast<uint32_t>(size)) : nullptr;
    if (status == OK && evaluated == nullptr)
        status = PGM_TELL_MEMFULL;
    if (evaluated != nullptr) {
        memset(evaluated, 0, static_cast<size_t>(size));
        status = pgmexe_eval(task, expression, evaluated, message);
        if (status == OK)
            memcpy(value, evaluated, static_cast<size_t>(type->storedSize));
        pgm_heap_free(task, evaluated, static_cast<uint32_t>(size));
    }
    pgminf_free(task, &expression);
    return status;
}

// An array value's header must describe the type's dimensions.
bool header_fits(PGM_TASK* task, const uint8_t* value, PGM_SYMBOL* type)
{
    int16_t count = 0;
    int32_t sizes[PGM_TYP_MAXDIMS] = {};
    pgmtyp_get_dims(task, type, &count, sizes);
    // The second integer of the header is the number of dimensions and the sizes follow it. For a
    // type of dimensions 3 by 4, count is 2, four integers (16 bytes) are copied, and header[1]
    // must be 2 with header[2] and header[3] matching 3 and 4. The first integer is not compared.
    int32_t header[2 + PGM_TYP_MAXDIMS] = {};
    memcpy(header, value, sizeof(int32_t) * static_cast<size_t>(2 + count));
    return header[1] == count && pgmtyp_dims_match(task, count, sizes, header[1], header + 2) != 0;
}

int value_text(PGM_TASK* task, PGM_SYMVALSTRGET* request, PGM_SYMBOL* type)
{
    const uint8_t* value = request->valueAddress != nullptr ? static_cast<const uint8_t*>(request->valueAddress)
                                                             : request->value;
    const int32_t valueSize = request->valueAddress != nullptr ? request->valueSize : PGM_SDA_VALUELEN;
    // This test has to precede header_fits, which copies the header from the value without
    // checking a size itself.
    if (valueSize < type->storedSize)
        return PGM_TELL_OUTBUF;
    if (pgmtyp_is_array(task, type) && !header_fits(task, value, type))
        return PGM_TELL_ILLDIM;
    char* text = request->textAddress != nullptr ? request->textAddress : request->text;
    const int32_t capacity = request->textAddress != nullptr ? request->textCapacity : PGM_SDA_TEXTLEN;
    return pgmtt_value_text(task, value, type, text, capacity);
}

} // namespace

int pgmsda_check_handle(PGM_TASK* task, const PGM_SYMHANDLE& handle)
{
    // The handle holds plain pointers, so its change count is compared before anything reads
    // through them; a symbol removed since then could leave them dangling.
    const bool current = task->systemScope != nullptr && handle.changes == task->systemScope->system.changes;
    return current && handle.symbol != nullptr && handle.block != nullptr ? 0 : PGM_SDA_INVALID_HANDLE;
}

int pgmsda_static_value(PGM_TASK* task, PGM_SYMBOL* symbol, int set, PGM_SDAVALUE* value)
{
    switch (symbol->kind) {
    case PGM_SYM_CONST:
        if (set)
            return PGM_TELL_SETCON;
        value->address = static_cast<uint8_t*>(pgmexe_data_address(task, symbol));
        value->size = type_size(symbol);
        break;
    case PGM_SYM_VAR:
    case PGM_SYM_ROVAR:
    case PGM_SYM_LOOPVAR:
        // A frame variable has no static address; its value is reached through pgmsda_frame_copy
        // with a stack frame number.
        if (symbol->data.frame)
            return PGM_TELL_NOTHEAPOBJ;
        value->address = static_cast<uint8_t*>(pgmexe_data_address(task, symbol));
        value->size = type_size(symbol);
        break;
    case PGM_SYM_PERS:
    case PGM_SYM_ROPERS:
        if (set)
            return PGM_TELL_SETPER;
        if (symbol->data.perid < 0)
            return PGM_TELL_NOOBJVAL;
        // The value handed out is the reference, not the persistent's contents: a read at offset 4
        // with length 4 yields the perid. The address points into *value itself, so it holds only
        // as long as that structure lives and does not follow a copy of it.
        value->reference[0] = task->systemScope->system.sdbid;
        value->reference[1] = symbol->data.perid;
        value->reference[2] = 0;
        value->address = reinterpret_cast<uint8_t*>(value->reference);
        value->size = static_cast<int32_t>(sizeof value->reference);
        return 0;
    default:
        return is_entry_only(symbol) ? -1 : PGM_TELL_NOTVALOBJ;
    }
    return value->address != nullptr ? 0 : PGM_TELL_NOOBJVAL;
}

int pgmsda_value_request(PGM_TASK* task, PGM_SYMVALUEREQ* request, int set)
{
    // The request's value field has PGM_SDA_VALUELEN bytes, so a longer move is refused here for
    // both paths. A negative length passes this test and is refused by the copy functions.
    if (request->vallen > PGM_SDA_VALUELEN)
        return PGM_TELL_OUTBUF;
    PGM_SYMBOL* symbol = nullptr;
    if (!request->heap) {
        if (int status = pgmsda_resolve_frame(task, request->stackframe, &request->symnam, &symbol, nullptr))
            return status;
        return pgmsda_frame_copy(task, request->stackframe, symbol, set, request->offset, request->vallen,
                                 request->value, &request->moved);
    }
    if (int status = pgmsda_resolve_static(task, &request->path, &request->symnam, &symbol))
        return status;
    return copy_static(task, symbol, set, request->offset, request->vallen, request->value, &request->moved);
}

int pgmsda_handle_value(PGM_TASK* task, PGM_SYMHANDLEVALUEREQ* request, int set)
{
    if (request->vallen > PGM_SDA_VALUELEN)
        return PGM_TELL_OUTBUF;
    if (int status = pgmsda_check_handle(task, request->handle))
        return status;
    // The handle's symbol is turned back into a reference and looked up again from the frame, so
    // it must be visible from the statement running there. With stackframe 0 or less the handle's
    // symbol is used directly as static data.
    if (request->stackframe > 0) {
        PGM_SYMREF ref {};
        pgmsym_make_ref(task, request->handle.block, request->handle.symbol, &ref);
        PGM_SYMBOL* symbol = nullptr;
        if (int status = pgmsda_resolve_frame(task, request->stackframe, &ref, &symbol, nullptr))
            return status;
        return pgmsda_frame_copy(task, request->stackframe, symbol, set, request->offset, request->vallen,
                                 request->value, &request->moved);
    }
    return copy_static(task, request->handle.symbol, set, request->offset, request->vallen, request->value,
                       &request->moved);
}

int pgmsda_handle_ref(PGM_TASK* task, PGM_SYMHANDLEREFGET* request)
{
    if (int status = pgmsda_check_handle(task, request->handle))
        return status;
    pgmsym_make_ref(task, request->handle.block, request->handle.symbol, &request->symbol);
    return 0;
}

int pgmsda_handle_block(PGM_TASK* task, PGM_SYMHANDLEBLOCKGET* request)
{
    if (int status = pgmsda_check_handle(task, request->handle))
        return status;
    pgmsym_path(task, request->handle.block, &request->path);
    return 0;
}

int pgmsda_valstr(PGM_TASK* task, PGM_SYMVALSTRGET* request)
{
    PGM_SYMBOL* type = nullptr;
    PGM_SYMBOL* array = nullptr;
    if (int status = request_type(task, request->typmod, request->dattyp, request->ndim, request->dim, &type, &array))
        return status;
    // The status is kept in a variable so that the temporary array levels are freed on failure as
    // well as on success.
    const int status = value_text(task, request, type);
    if (array != nullptr)
        pgmtyp_free_array(task, &array);
    return status;
}

int pgmsda_strval(PGM_TASK* task, PGM_SYMSTRVALGET* request)
{
    // The error record is cleared first, so that after any return without a language error it
    // holds no remains of an earlier request.
    if (request->error != nullptr)
        *request->error = PGM_ERROR {};
    PGM_SYMBOL* type = nullptr;
    PGM_SYMBOL* array = nullptr;
    if (int status = request_type(task, request->typmod, request->dattyp, request->ndim, request->dim, &type, &array))
        return status;
    uint8_t* value = request->valueAddress != nullptr ? static_cast<uint8_t*>(request->valueAddress) : request->value;
    const int32_t capacity = request->valueAddress != nullptr ? request->valueCapacity : PGM_SDA_VALUELEN;
    // This status stands when the capacity is below storedSize; the text is then not even
    // compiled.
    int status = PGM_TELL_OUTBUF;
    PGM_MSG message {};
    if (capacity >= type->storedSize) {
        const char* text = request->textAddress != nullptr ? request->textAddress : request->text;
        // Text inside the record may fill all PGM_SDA_TEXTLEN bytes without a terminator, hence
        // the bounded length. Text given by address must be terminated.
        const size_t length = request->textAddress != nullptr ? strlen(text) : strnlen(text, PGM_SDA_TEXTLEN);
        status = text_value(task, std::string(text, length), type, value, &message);
    }
    // Only PGM_TELL_IKTERROR has its message turned into an error record; other statuses speak for
    // themselves.
    if (status == PGM_TELL_IKTERROR && request->error != nullptr)
        pgm_err_fill(task, PGM_ERRCAT_ERROR, &message, request->error);
    if (array != nullptr)
        pgmtyp_free_array(task, &array);
    return status;
}

} // namespace vq7
