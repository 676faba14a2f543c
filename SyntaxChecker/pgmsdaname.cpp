#include "SyntaxChecker/pgmcpltext.h"
#include "SyntaxChecker/pgmsda.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtyp.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace vq7 {

namespace {

// The walk's state: the part's type, the byte offset counted so far, and a semi-value part once crossed; the
// named symbol and, for frame data, its frame, where an open array's header is read.
struct DataRefPart {
    PGM_SYMBOL* type;
    int32_t offset;
    PGM_SYMBOL* semival;
    int32_t semivalOffset;
    PGM_SYMBOL* symbol;
    int32_t stackframe;
};

bool is_data_symbol(const PGM_SYMBOL* symbol)
{
    if (symbol->kind >= PGM_SYM_CONST && symbol->kind <= PGM_SYM_ROPERS)
        return true;
    const bool param = symbol->kind == PGM_SYM_REQPAR || symbol->kind == PGM_SYM_OPTPAR;
    return param && symbol->type != nullptr && symbol->type->kind != PGM_SYM_REFERENCE;
}

// A num literal holding a whole number within the integer range.
bool whole_number(PGM_TASK* task, const PGM_INFNODE* node, int32_t* out)
{
    if (node == nullptr || node->kind != PGMINF_LIT || node->word[0].sym != pgmtyp_predefined(task, PGM_SYMIKTTYP_NUM))
        return false;
    const double value = node->word[1].num;
    if (value != std::floor(value) || value < INT_MIN || value > INT_MAX)
        return false;
    *out = static_cast<int32_t>(value);
    return true;
}

// The dimensions of an array part: from its type, or for an open array (a parameter) from the header of the value
// its frame holds.
bool part_dims(PGM_TASK* task, const DataRefPart& part, PGM_SYMBOL* array, int16_t* count, int32_t* sizes)
{
    if (array == nullptr || array->kind != PGM_SYM_OPENARRAY)
        return pgmtyp_get_dims(task, array, count, sizes) != 0;
    PGM_ARRVAL header {};
    if (part.stackframe <= 0 || part.offset != 0 ||
        pgmsda_argument_header(task, part.stackframe, part.symbol, &header) != 0)
        return false;
    *count = static_cast<int16_t>(header.ndim);
    std::memcpy(sizes, header.dim, sizeof(int32_t) * static_cast<size_t>(header.ndim));
    return true;
}

// An index list on the part: as many whole numbers as the array has dimensions, each within its size.
int index_part(PGM_TASK* task, const PGM_INFCELL* indices, DataRefPart* part)
{
    PGM_SYMBOL* array = pgmtyp_semival_base(task, pgmtyp_resolve(task, part->type));
    int16_t count = 0;
    int32_t sizes[PGM_TYP_MAXDIMS] = {};
    if (!part_dims(task, *part, array, &count, sizes))
        return PGM_TELL_DRFERR;
    int32_t element = 0;
    for (int16_t n = 0; n < count; ++n, indices = indices->next) {
        int32_t index = 0;
        if (indices == nullptr || !whole_number(task, indices->item, &index) || index < 1 || index > sizes[n])
            return PGM_TELL_DRFERR;
        element = element * sizes[n] + (index - 1);
    }
    if (indices != nullptr)
        return PGM_TELL_DRFERR;
    PGM_SYMBOL* elementType = pgmtyp_elem_type(task, array);
    part->offset += PGM_TYP_ARRAY_HEADER + 4 * count + element * elementType->size;
    part->type = elementType;
    return 0;
}

int component_part(PGM_TASK* task, const char* name, DataRefPart* part)
{
    PGM_SYMBOL* own = pgmtyp_resolve(task, part->type);
    PGM_SYMBOL* record = pgmtyp_value_base(task, part->type);
    if (record == nullptr || record->kind != PGM_SYM_RECORD)
        return PGM_TELL_DRFERR;
    PGM_SYMBOL* component = pgmsym_table_lookup(record->scope, name);
    if (component == nullptr || component->kind != PGM_SYM_COMP)
        return PGM_TELL_DRFERR;
    if (own != record && own->kind == PGM_SYM_ATOMIC) {
        part->semival = own;
        part->semivalOffset = part->offset;
        part->offset = 0;
    }
    part->offset += component->comp.offset;
    part->type = component->type;
    return 0;
}

// The module in which the type's name resolves, or the empty name for a type of a system scope.
void type_origin(PGM_TASK* task, PGM_SYMBOL* type, PGM_SYMREF* origin)
{
    *origin = PGM_SYMREF {};
    PGM_SYMBOL* parent = type != nullptr ? pgmsym_parent(task, type) : nullptr;
    if (parent != nullptr && parent->kind == PGM_SYM_MODULE)
        pgmsym_make_ref(task, task->taskSymbol, parent, origin);
}


void give_result(PGM_TASK* task, const DataRefPart& part, PGM_SYMNAMEGET* request)
{
    PGM_SYMBOL* type = pgmtyp_resolve(task, part.type);
    int32_t sizes[PGM_TYP_MAXDIMS] = {};
    pgmtyp_get_dims(task, type, &request->ndim, sizes);
    pgmsda_type_name(task, pgmtyp_elem_type(task, type), &request->dattyp, &request->origin);
    if (part.semival != nullptr) {
        pgmsda_type_name(task, part.semival, &request->semivalType, &request->semivalOrigin);
        request->offset = part.semivalOffset;
        request->storedOffset = part.offset;
    } else {
        request->semivalType = PGM_SYMREF {};
        request->semivalOrigin = PGM_SYMREF {};
        request->offset = part.offset;
        request->storedOffset = 0;
    }
}

const char* symbol_name(const PGM_SYMBOL* symbol)
{
    return symbol != nullptr ? symbol->name : "";
}

// The named symbol of the reference's innermost part, then its index lists and components outwards.
int walk(PGM_TASK* task, const PGM_INFNODE* node, const PGM_SYMNAMEGET* request, PGM_SYMBOL** symbol,
         DataRefPart* part)
{
    switch (node != nullptr ? node->kind : -1) {
    case PGMINF_NAM: {
        PGM_SYMREF ref {};
        std::snprintf(ref.name, sizeof ref.name, "%s", symbol_name(node->word[1].sym));
        ref.member = request->number;
        const int status = request->heap ? pgmsda_resolve_static(task, &request->path, &ref, symbol)
                                         : pgmsda_resolve_frame(task, request->stackframe, &ref, symbol, nullptr);
        if (status != 0)
            return status == PGM_TELL_AMBSYMNAM ? -1 : status;
        if (!is_data_symbol(*symbol))
            return PGM_TELL_DRFERR;
        part->type = (*symbol)->type;
        part->symbol = *symbol;
        part->stackframe = request->heap ? 0 : request->stackframe;
        return 0;
    }
    case PGMINF_IDX: {
        const int status = walk(task, node->word[1].node, request, symbol, part);
        return status != 0 ? status : index_part(task, node->word[2].list, part);
    }
    case PGMINF_COMP: {
        const int status = walk(task, node->word[1].node, request, symbol, part);
        return status != 0 ? status : component_part(task, symbol_name(node->word[2].sym), part);
    }
    default:
        return PGM_TELL_DRFERR;
    }
}

} // namespace

void pgmsda_type_name(PGM_TASK* task, PGM_SYMBOL* type, PGM_SYMREF* name, PGM_SYMREF* origin)
{
    *name = PGM_SYMREF {};
    type_origin(task, type, origin);
    if (type != nullptr)
        std::snprintf(name->name, sizeof name->name, "%s", type->name);
}

int pgmsda_get_name(PGM_TASK* task, PGM_SYMNAMEGET* request)
{
    // The names are looked up by the walk in the request's block or frame; the parser only gives the shape.
    PGM_INFNODE* reference = nullptr;
    const std::string text(request->dataref, strnlen(request->dataref, sizeof request->dataref));
    if (pgmcpl_compile_dataref(task, text.c_str(), task->systemScope, &reference) != 0)
        return PGM_TELL_DRFERR;
    DataRefPart part {nullptr, 0, nullptr, 0, nullptr, 0};
    PGM_SYMBOL* symbol = nullptr;
    const int status = walk(task, reference, request, &symbol, &part);
    pgminf_free(task, &reference);
    if (status != 0)
        return status;
    pgmsym_make_ref(task, pgmsym_parent(task, symbol), symbol, &request->symbol);
    give_result(task, part, request);
    return 0;
}

} // namespace vq7
