/*
 * Prints a typed value by recursion: print resolves the type, writes an atomic value itself and
 * hands records and arrays to helpers that call print again for their parts. Offsets count from
 * the start of the byte block given to the constructor, and fits is asked before bytes are copied
 * out of it. Text goes out as the walk advances, so a false result can follow half a value.
 */
#include "SyntaxChecker/tools/TerminalValuePrinter.h"

#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmtyp.h"

#include <algorithm>
#include <cstring>

namespace vq7::terminal {

bool TerminalValuePrinter::print(int32_t offset, PGM_SYMBOL* type)
{
    type = pgmtyp_resolve(m_task, type);
    if (type == nullptr)
        return false;
    if (pgmtyp_is_array(m_task, type))
        return print_array(offset, type);
    if (type->kind == PGM_SYM_RECORD)
        return print_record(offset, type);
    if (type->kind != PGM_SYM_ATOMIC || !fits(offset, type->size))
        return false;
    const uint8_t* at = m_bytes + offset;
    if (type == pgmtyp_predefined(m_task, PGM_SYMIKTTYP_NUM)) {
        float number = 0;
        std::memcpy(&number, at, sizeof number);
        os_printf("%G", static_cast<double>(number));
    } else if (type == pgmtyp_predefined(m_task, PGM_SYMIKTTYP_BOOL)) {
        int32_t truth = 0;
        std::memcpy(&truth, at, sizeof truth);
        os_printf("%s", truth != 0 ? "TRUE" : "FALSE");
    } else if (type == pgmtyp_predefined(m_task, PGM_SYMIKTTYP_STRING)) {
        print_string(at);
    } else {
        // No zero padding: the bytes 0A 10 come out as A10.
        for (int32_t n = 0; n < type->size; ++n)
            os_printf("%X", at[n]);
    }
    return true;
}

bool TerminalValuePrinter::print_array_of(int32_t offset, PGM_SYMBOL* element)
{
    // The whole header must be there, even for an array with fewer dimensions, because it is
    // copied as one block.
    if (!fits(offset, static_cast<int32_t>(sizeof(PGM_ARRVAL))))
        return false;
    PGM_ARRVAL header{};
    std::memcpy(&header, m_bytes + offset, sizeof header);
    int32_t ndim = 0;
    int32_t sizes[IKTVAL_ARR_MAXNDIM] = {};
    if (iktval_getarrdim(&header, &ndim, sizes) != 0)
        return false;
    // The header holds the element size, the dimension count and one size per dimension.
    int32_t elements = offset + (2 + ndim) * static_cast<int32_t>(sizeof(int32_t));
    return print_dimension(&elements, sizes, ndim, element);
}

bool TerminalValuePrinter::fits(int32_t offset, int32_t length) const
{
    // Comparing with m_size - offset avoids the overflow that offset + length could have.
    return offset >= 0 && length >= 0 && offset <= m_size && length <= m_size - offset;
}

void TerminalValuePrinter::print_string(const uint8_t* at) const
{
    PGM_STRVAL text{};
    std::memcpy(&text, at, sizeof text);
    // The length comes from the bytes themselves; a negative precision would count as none given
    // and lift the limit.
    const int32_t length = std::clamp(text.length, 0, IKTVAL_STR_CAPACITY);
    os_printf("\"%.*s\"", static_cast<int>(length), text.text);
}

bool TerminalValuePrinter::print_record(int32_t offset, PGM_SYMBOL* record)
{
    os_printf("[");
    for (int comnum = 1;; ++comnum) {
        PGM_SYMBOL* component = pgmsym_component(m_task, record, comnum);
        if (component == nullptr)
            break;
        if (comnum > 1)
            os_printf(",");
        if (!print(offset + component->comp.offset, component->type))
            return false;
    }
    os_printf("]");
    return true;
}

bool TerminalValuePrinter::print_array(int32_t offset, PGM_SYMBOL* type)
{
    PGM_SYMBOL* element = type;
    // Arrays of arrays are peeled down to the innermost element, since the header alone tells the
    // number of dimensions.
    while (pgmtyp_is_array(m_task, element))
        element = pgmtyp_elem_type(m_task, element);
    return print_array_of(offset, element);
}

// The position is shared by the whole recursion and moves on one element at a time, last dimension
// fastest: sizes 2 and 3 with 4-byte elements print as [[a,b,c],[d,e,f]] and move it by 24.
bool TerminalValuePrinter::print_dimension(int32_t* at, const int32_t* sizes, int32_t ndim, PGM_SYMBOL* element)
{
    os_printf("[");
    for (int32_t n = 0; n < sizes[0]; ++n) {
        if (n > 0)
            os_printf(",");
        if (ndim > 1) {
            if (!print_dimension(at, sizes + 1, ndim - 1, element))
                return false;
        } else {
            if (element->size <= 0 || !print(*at, element))
                return false;
            *at += element->size;
        }
    }
    os_printf("]");
    return true;
}

} // namespace vq7::terminal
