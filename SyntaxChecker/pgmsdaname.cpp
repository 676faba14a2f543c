#include "SyntaxChecker/pgmsda.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtyp.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vq7 {

namespace {

// A data reference text read from its start: a name, then index lists and record components.
class DataRefReader {
public:
    explicit DataRefReader(const char* text)
        : m_at(text)
    {
    }
    // A name of the language; false when there is none here.
    bool name(char* out)
    {
        skipBlanks();
        int length = 0;
        if (!std::isalpha(static_cast<unsigned char>(*m_at)))
            return false;
        while (std::isalnum(static_cast<unsigned char>(*m_at)) || *m_at == '_') {
            if (length >= PGM_NAME_MAXLEN)
                return false;
            out[length++] = *m_at++;
        }
        out[length] = '\0';
        return true;
    }
    bool take(char c)
    {
        skipBlanks();
        if (*m_at != c)
            return false;
        ++m_at;
        return true;
    }
    // A num literal holding a whole number within the integer range.
    bool wholeNumber(int32_t* out)
    {
        skipBlanks();
        char* end = nullptr;
        const double value = std::strtod(m_at, &end);
        if (end == m_at || value != std::floor(value) || value < INT_MIN || value > INT_MAX)
            return false;
        m_at = end;
        *out = static_cast<int32_t>(value);
        return true;
    }
    bool atEnd()
    {
        skipBlanks();
        return *m_at == '\0';
    }

private:
    void skipBlanks()
    {
        while (*m_at == ' ' || *m_at == '\t')
            ++m_at;
    }
    const char* m_at;
};

// The walk's state: the part's type, the byte offset counted so far, and a semi-value part once crossed.
struct DataRefPart {
    PGM_SYMBOL* type;
    int32_t offset;
    PGM_SYMBOL* semival;
    int32_t semivalOffset;
};

bool is_data_symbol(const PGM_SYMBOL* symbol)
{
    if (symbol->kind >= PGM_SYM_CONST && symbol->kind <= PGM_SYM_ROPERS)
        return true;
    const bool param = symbol->kind == PGM_SYM_REQPAR || symbol->kind == PGM_SYM_OPTPAR;
    return param && symbol->type != nullptr && symbol->type->kind != PGM_SYM_REFERENCE;
}

// An index list on the part: as many whole numbers as the array has dimensions, each within its size.
int index_part(PGM_TASK* task, DataRefReader* reader, DataRefPart* part)
{
    PGM_SYMBOL* array = pgmtyp_semival_base(task, pgmtyp_resolve(task, part->type));
    int16_t count = 0;
    int32_t sizes[PGM_TYP_MAXDIMS] = {};
    if (!pgmtyp_get_dims(task, array, &count, sizes))
        return PGM_TELL_DRFERR;
    int32_t element = 0;
    for (int16_t n = 0; n < count; ++n) {
        int32_t index = 0;
        if ((n > 0 && !reader->take(',')) || !reader->wholeNumber(&index) || index < 1 || index > sizes[n])
            return PGM_TELL_DRFERR;
        element = element * sizes[n] + (index - 1);
    }
    if (!reader->take('}'))
        return PGM_TELL_DRFERR;
    PGM_SYMBOL* elementType = pgmtyp_elem_type(task, array);
    part->offset += PGM_TYP_ARRAY_HEADER + 4 * count + element * elementType->size;
    part->type = elementType;
    return 0;
}

int component_part(PGM_TASK* task, DataRefReader* reader, DataRefPart* part)
{
    char name[PGM_NAME_MAXLEN + 1] = "";
    if (!reader->name(name))
        return PGM_TELL_DRFERR;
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
    DataRefReader reader(request->dataref);
    PGM_SYMREF ref {};
    if (!reader.name(ref.name))
        return PGM_TELL_DRFERR;
    ref.member = request->number;
    PGM_SYMBOL* symbol = nullptr;
    const int status = request->heap ? pgmsda_resolve_static(task, &request->path, &ref, &symbol)
                                     : pgmsda_resolve_frame(task, request->stackframe, &ref, &symbol, nullptr);
    if (status != 0)
        return status == PGM_TELL_AMBSYMNAM ? -1 : status;
    if (!is_data_symbol(symbol))
        return PGM_TELL_DRFERR;
    DataRefPart part {symbol->type, 0, nullptr, 0};
    while (!reader.atEnd()) {
        int status = PGM_TELL_DRFERR;
        if (reader.take('{'))
            status = index_part(task, &reader, &part);
        else if (reader.take('.'))
            status = component_part(task, &reader, &part);
        if (status != 0)
            return status;
    }
    pgmsym_make_ref(task, pgmsym_parent(task, symbol), symbol, &request->symbol);
    give_result(task, part, request);
    return 0;
}

} // namespace vq7
