#pragma once

#include "SyntaxChecker/pgmstatus.h"

#include <cstdint>

// Values of the language whose storage is more than a number: strings of at most 80 characters, arrays of one to
// three dimensions, and integers held in num values. Every operation returns 0 or an IKTVAL_TELL_ status.

namespace vq7 {

// A string value holds at most 80 characters, whatever its text.
constexpr int32_t IKTVAL_STR_CAPACITY = 80;

// Arrays have one to three dimensions of at most 2^23 elements each.
constexpr int32_t IKTVAL_ARR_MAXNDIM = 3;
constexpr int32_t IKTVAL_ARR_MAXDIM = 8388608;

// The integers a num (single-precision float) holds exactly.
constexpr float IKTVAL_INT_MIN = -8388607.0f;
constexpr float IKTVAL_INT_MAX = 8388608.0f;

// The built-in type string: 88 bytes.
struct PGM_STRVAL {
    int32_t capacity;
    int32_t length;
    char text[IKTVAL_STR_CAPACITY];
};

// The header of an array value; the elements follow the ndim dimension sizes (row-major, indexes from 1), so only
// dim[0] .. dim[ndim - 1] belong to the header.
struct PGM_ARRVAL {
    int32_t elementSize;
    int32_t ndim;
    int32_t dim[IKTVAL_ARR_MAXNDIM];
};

int iktval_chkintval(float num);

void iktval_strinit(PGM_STRVAL* str);
int iktval_getstrlen(const PGM_STRVAL* str, int32_t* length);
int iktval_setstrlen(PGM_STRVAL* str, int32_t length);
int iktval_setstrval(PGM_STRVAL* str, int32_t count, int32_t offset, const char* source);
int iktval_getstrval(const PGM_STRVAL* str, int32_t count, int32_t offset, char* target);
int iktval_strcmp(const PGM_STRVAL* a, const PGM_STRVAL* b, int32_t* result);
// The character as a string literal writes it; text needs room for 3 characters and the terminator.
void iktval_chartolit(unsigned char c, char* text);

int iktval_arrinit(PGM_ARRVAL* arr, int32_t ndim, const int32_t* sizes, int32_t elementSize);
int64_t iktval_arrsize(int32_t ndim, const int32_t* sizes, int32_t elementSize);
int iktval_getarrndim(const PGM_ARRVAL* arr, int32_t* ndim);
int iktval_getarrdim(const PGM_ARRVAL* arr, int32_t* ndim, int32_t* sizes);
int iktval_getarrelsize(const PGM_ARRVAL* arr, int32_t* elementSize);
int iktval_arrcompat(const PGM_ARRVAL* arr, int32_t ndim, const int32_t* sizes, int32_t elementSize);
int iktval_chkindex(const PGM_ARRVAL* arr, const int32_t* indexes);
int iktval_arroffset(const PGM_ARRVAL* arr, const int32_t* indexes, int64_t* offset);
int iktval_setarrval(PGM_ARRVAL* arr, const int32_t* indexes, int32_t count, int32_t offset, const void* source);

} // namespace vq7
