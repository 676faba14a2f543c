/*
 * Checks and edits two value layouts in caller-owned memory, strings of fixed capacity and arrays
 * behind a header of varying length, and tests whether a float holds an integer. A string must
 * pass through iktval_strinit and an array through iktval_arrinit first, because the other
 * operations check those header fields before they use the contents. Writing an element runs from
 * iktval_setarrval through iktval_arroffset to iktval_chkindex, and a refusal travels back
 * unchanged. No state is kept between calls.
 */
#include "SyntaxChecker/iktval.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vq7 {

namespace {

// A length beyond the capacity can only come from a damaged value; it is refused like a wrong capacity.
bool iktval_is_string(const PGM_STRVAL* str)
{
    return str->capacity == IKTVAL_STR_CAPACITY && str->length >= 0 && str->length <= IKTVAL_STR_CAPACITY;
}

int iktval_check_part(const PGM_STRVAL* str, int32_t count, int32_t offset)
{
    if (!iktval_is_string(str))
        return IKTVAL_TELL_NOTSTR;
    if (count < 0 || count > str->length)
        return IKTVAL_TELL_ILLSTRLEN;
    if (offset < 0 || offset > str->length)
        return IKTVAL_TELL_ILLSTROFF;
    // Both numbers are within the length by now, so the sum cannot overflow. With length 10, count
    // 4 at offset 7 is refused since 11 > 10, while count 0 at offset 10 passes.
    if (offset + count > str->length)
        return IKTVAL_TELL_ILLSTRPART;
    return OK;
}

bool iktval_valid_element_size(int32_t elementSize)
{
    return elementSize > 0 && elementSize % 4 == 0;
}

bool iktval_valid_ndim(int32_t ndim)
{
    return ndim >= 1 && ndim <= IKTVAL_ARR_MAXNDIM;
}

bool iktval_valid_dim(int32_t size)
{
    return size >= 1 && size <= IKTVAL_ARR_MAXDIM;
}

bool iktval_is_array(const PGM_ARRVAL* arr)
{
    if (!iktval_valid_element_size(arr->elementSize) || !iktval_valid_ndim(arr->ndim))
        return false;
    for (int32_t k = 0; k < arr->ndim; ++k) {
        if (!iktval_valid_dim(arr->dim[k]))
            return false;
    }
    return true;
}

// Counts only the dimensions in use: two give 4 * 2 + 8 = 16 bytes. Elements of a one- or
// two-dimensional array therefore start inside the space PGM_ARRVAL declares for dim.
int64_t iktval_header_size(int32_t ndim)
{
    return 4 * static_cast<int64_t>(ndim) + 8;
}

} // namespace

int iktval_chkintval(float num)
{
    if (num < IKTVAL_INT_MIN || num > IKTVAL_INT_MAX)
        return IKTVAL_TELL_MAXINTVAL;
    // NaN passes both range comparisons, which are false for it, and is caught here because it is
    // unequal even to itself.
    if (num != std::trunc(num))
        return IKTVAL_TELL_NOTINTVAL;
    return OK;
}

void iktval_strinit(PGM_STRVAL* str)
{
    str->capacity = IKTVAL_STR_CAPACITY;
    str->length = 0;
}

int iktval_getstrlen(const PGM_STRVAL* str, int32_t* length)
{
    if (!iktval_is_string(str))
        return IKTVAL_TELL_NOTSTR;
    *length = str->length;
    return OK;
}

int iktval_setstrlen(PGM_STRVAL* str, int32_t length)
{
    if (!iktval_is_string(str))
        return IKTVAL_TELL_NOTSTR;
    if (length < 0 || length > IKTVAL_STR_CAPACITY)
        return IKTVAL_TELL_ILLSTRLEN;
    // Characters that become visible by growing are zeroed, so old bytes do not reappear: going
    // from 3 to 5 clears text[3] and text[4].
    if (length > str->length)
        memset(str->text + str->length, 0, static_cast<size_t>(length - str->length));
    str->length = length;
    return OK;
}

// Overwrites characters within the present length and cannot lengthen the string; call
// iktval_setstrlen first to make room.
int iktval_setstrval(PGM_STRVAL* str, int32_t count, int32_t offset, const char* source)
{
    const int status = iktval_check_part(str, count, offset);
    if (status == OK)
        memcpy(str->text + offset, source, static_cast<size_t>(count));
    return status;
}

int iktval_getstrval(const PGM_STRVAL* str, int32_t count, int32_t offset, char* target)
{
    const int status = iktval_check_part(str, count, offset);
    if (status == OK)
        memcpy(target, str->text + offset, static_cast<size_t>(count));
    return status;
}

int iktval_strcmp(const PGM_STRVAL* a, const PGM_STRVAL* b, int32_t* result)
{
    if (!iktval_is_string(a) || !iktval_is_string(b))
        return IKTVAL_TELL_NOTSTR;
    const int32_t common = a->length < b->length ? a->length : b->length;
    // Bytes compare as unsigned. When the common part is equal the shorter string comes first, so
    // "ab" against "abc" gives -1.
    const int order = memcmp(a->text, b->text, static_cast<size_t>(common));
    if (order != 0)
        *result = order < 0 ? -1 : 1;
    else
        *result = a->length == b->length ? 0 : (a->length < b->length ? -1 : 1);
    return OK;
}

void iktval_chartolit(unsigned char c, char* text)
{
    // Control codes become a backslash and two hex digits, so 10 gives \0A; a quote or backslash
    // is doubled.
    if (c < 32 || c == 127 || (c >= 128 && c <= 159))
        snprintf(text, 4, "\\%02X", c);
    else if (c == '"' || c == '\\')
        snprintf(text, 4, "%c%c", c, c);
    else
        snprintf(text, 4, "%c", c);
}

// Every argument is checked before the first write, so a refusal leaves the header as it was. The
// elements are not initialised.
int iktval_arrinit(PGM_ARRVAL* arr, int32_t ndim, const int32_t* sizes, int32_t elementSize)
{
    if (!iktval_valid_ndim(ndim))
        return IKTVAL_TELL_ILLNDIM;
    for (int32_t k = 0; k < ndim; ++k) {
        if (!iktval_valid_dim(sizes[k]))
            return IKTVAL_TELL_ILLDIM;
    }
    if (!iktval_valid_element_size(elementSize))
        return IKTVAL_TELL_ILLARRSIZ;
    arr->elementSize = elementSize;
    arr->ndim = ndim;
    for (int32_t k = 0; k < ndim; ++k)
        arr->dim[k] = sizes[k];
    return OK;
}

int64_t iktval_arrsize(int32_t ndim, const int32_t* sizes, int32_t elementSize)
{
    // Three dimensions of the largest size over a large element would wrap even 64 bits; a body beyond any 32-bit
    // size stops growing there, still too large for every caller.
    constexpr int64_t beyondAnyValue = int64_t{INT32_MAX} + 1;
    int64_t body = elementSize;
    // Capping at 2^31 each round keeps the next product, with a dimension of at most 2^23, within
    // 2^54. A 2 by 3 array of 4-byte elements gives 24 + 16 = 40.
    for (int32_t k = 0; k < ndim; ++k)
        body = std::min(body * sizes[k], beyondAnyValue);
    return body + iktval_header_size(ndim);
}

int iktval_getarrndim(const PGM_ARRVAL* arr, int32_t* ndim)
{
    // The dimension sizes are not looked at, so this can succeed on a value that iktval_getarrdim
    // refuses.
    if (!iktval_valid_element_size(arr->elementSize) || !iktval_valid_ndim(arr->ndim))
        return IKTVAL_TELL_NOTARR;
    *ndim = arr->ndim;
    return OK;
}

int iktval_getarrdim(const PGM_ARRVAL* arr, int32_t* ndim, int32_t* sizes)
{
    if (!iktval_is_array(arr))
        return IKTVAL_TELL_NOTARR;
    *ndim = arr->ndim;
    for (int32_t k = 0; k < arr->ndim; ++k)
        sizes[k] = arr->dim[k];
    return OK;
}

int iktval_getarrelsize(const PGM_ARRVAL* arr, int32_t* elementSize)
{
    if (!iktval_is_array(arr))
        return IKTVAL_TELL_NOTARR;
    *elementSize = arr->elementSize;
    return OK;
}

int iktval_arrcompat(const PGM_ARRVAL* arr, int32_t ndim, const int32_t* sizes, int32_t elementSize)
{
    if (!iktval_is_array(arr))
        return IKTVAL_TELL_NOTARR;
    if (arr->elementSize != elementSize)
        return IKTVAL_TELL_ILLARRSIZ;
    if (arr->ndim != ndim)
        return IKTVAL_TELL_ILLNDIM;
    // The dimension counts are equal by now, so the caller's ndim is a valid bound for the header
    // too.
    for (int32_t k = 0; k < ndim; ++k) {
        if (arr->dim[k] != sizes[k])
            return IKTVAL_TELL_ILLDIM;
    }
    return OK;
}

int iktval_chkindex(const PGM_ARRVAL* arr, const int32_t* indexes)
{
    if (!iktval_is_array(arr))
        return IKTVAL_TELL_NOTARR;
    for (int32_t k = 0; k < arr->ndim; ++k) {
        if (indexes[k] < 1)
            return IKTVAL_TELL_ILLINDEX;
        if (indexes[k] > arr->dim[k])
            return IKTVAL_TELL_INDOUTARR;
    }
    return OK;
}

int iktval_arroffset(const PGM_ARRVAL* arr, const int32_t* indexes, int64_t* offset)
{
    const int status = iktval_chkindex(arr, indexes);
    if (status != OK)
        return status;
    int64_t element = 0;
    // The last index varies fastest. In a 2 by 3 array of 4-byte elements, indexes (2,3) give 1,
    // then 1 * 3 + 2 = 5, so the offset is 5 * 4 + 16 = 36.
    for (int32_t k = 0; k < arr->ndim; ++k)
        element = element * arr->dim[k] + (indexes[k] - 1);
    *offset = element * arr->elementSize + iktval_header_size(arr->ndim);
    return OK;
}

int iktval_setarrval(PGM_ARRVAL* arr, const int32_t* indexes, int32_t count, int32_t offset, const void* source)
{
    int64_t elementOffset = 0;
    const int status = iktval_arroffset(arr, indexes, &elementOffset);
    if (status != OK)
        return status;
    // Unlike the string functions, a count of zero is refused here.
    if (count <= 0 || count > arr->elementSize)
        return IKTVAL_TELL_ILLSIZE;
    if (offset < 0 || offset >= arr->elementSize)
        return IKTVAL_TELL_ILLVALOFF;
    if (offset + count > arr->elementSize)
        return IKTVAL_TELL_ILLVALPART;
    memcpy(reinterpret_cast<char*>(arr) + elementOffset + offset, source, static_cast<size_t>(count));
    return OK;
}

} // namespace vq7
