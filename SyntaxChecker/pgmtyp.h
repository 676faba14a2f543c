#pragma once

#include "SyntaxChecker/pgmsym.h"

#include <cstdint>

// Data types as symbols: atomic, record and alias types, and arrays as chains of levels over an element type. Each
// type has the size of a value in memory and the size of its stored form, and a value class.

namespace vq7 {

constexpr int32_t PGM_SYMVALTYP_VAL = 1;
constexpr int32_t PGM_SYMVALTYP_SEMIVAL = 2;
constexpr int32_t PGM_SYMVALTYP_NONVAL = 3;
constexpr int32_t PGM_SYMVALTYP_NONE = 4;

// Codes of the predefined types of a task.
constexpr int32_t PGM_SYMIKTTYP_ANY = 1;
constexpr int32_t PGM_SYMIKTTYP_NUM = 2;
constexpr int32_t PGM_SYMIKTTYP_BOOL = 3;
constexpr int32_t PGM_SYMIKTTYP_STRING = 4;
constexpr int32_t PGM_SYMIKTTYP_SWITCH = 5;
constexpr int32_t PGM_SYMIKTTYP_POS = 6;
constexpr int32_t PGM_SYMIKTTYP_ORIENT = 7;
constexpr int32_t PGM_SYMIKTTYP_POSE = 8;
constexpr int32_t PGM_SYMIKTTYP_ERRNUM = 9;
constexpr int32_t PGM_SYMIKTTYP_INTNUM = 10;
constexpr int32_t PGM_SYMIKTTYP_TASKID = 11;

// Types have at most three dimensions.
constexpr int PGM_TYP_MAXDIMS = 3;

// Bytes of an array value's header: element size, dimension count, then one word per dimension.
constexpr int32_t PGM_TYP_ARRAY_HEADER = 8;

// Sizes of types are 32-bit. A type whose values would be larger (an array of 2 GiB or more, a record of such
// records) takes this size instead of a wrapped one: no common heap the checker makes can serve it (a heap's block
// is at most 2 GiB, header included), so its data is refused as memory full rather than given a block cut short.
constexpr int32_t PGM_TYP_SIZE_TOO_LARGE = INT32_MAX;

// The size of a type from a sum or product worked out in 64 bits.
int32_t pgmtyp_size_of(int64_t bytes);

// Form of a value that iktval_init_typed initialises.
constexpr int PGM_FORM_STORED = 0;
constexpr int PGM_FORM_VALUE = 1;

// The predefined type of a code, or none.
PGM_SYMBOL* pgmtyp_predefined(PGM_TASK* task, int32_t code);

int pgmtyp_is_array(PGM_TASK* task, PGM_SYMBOL* type);
int pgmtyp_get_dims(PGM_TASK* task, PGM_SYMBOL* type, int16_t* count, int32_t* sizes);
int pgmtyp_dims_match(PGM_TASK* task, int count, const int32_t* sizes, int otherCount, const int32_t* otherSizes);
PGM_SYMBOL* pgmtyp_make_array(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* element, int ndim, const int32_t* sizes);
int pgmtyp_free_levels(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* type);
void pgmtyp_free_array(PGM_TASK* task, PGM_SYMBOL** slot);
PGM_SYMBOL* pgmtyp_elem_type(PGM_TASK* task, PGM_SYMBOL* type);
PGM_SYMBOL* pgmtyp_resolve(PGM_TASK* task, PGM_SYMBOL* type);
PGM_SYMBOL* pgmtyp_semival_base(PGM_TASK* task, PGM_SYMBOL* type);
// The type resolved through aliases and semi-value types down to an atomic or record type.
PGM_SYMBOL* pgmtyp_value_base(PGM_TASK* task, PGM_SYMBOL* type);
int pgmtyp_match(PGM_TASK* task, PGM_SYMBOL* wanted, PGM_SYMBOL* type, int throughAlias, int exact);

int pgmtyp_equal(PGM_TASK* task, PGM_SYMBOL* a, PGM_SYMBOL* b, int strict);
int pgmtyp_arrays_equal(PGM_TASK* task, PGM_SYMBOL* a, PGM_SYMBOL* b, int strict);
// The type's name cut to 16 characters, an array as its element type's name followed by "{}"; the buffer holds
// PGM_TYP_TEXTSIZE bytes.
char* pgmtyp_type_text(PGM_TASK* task, PGM_SYMBOL* type, char* buffer);

// Texts of message arguments: a buffer of this many bytes holds any of them.
constexpr int PGM_TYP_TEXTSIZE = PGM_NAME_MAXLEN + 3;

struct PGM_INFNODE;

// The text of an expression in a message: a name, an indexed name as "name{}", a component as ".name"; empty for
// any other node.
char* pgmtyp_expr_text(PGM_TASK* task, const PGM_INFNODE* node, char* buffer);

// Sizes, offsets and class of a record from its components, numbered from 1.
void pgmtyp_record_layout(PGM_TASK* task, PGM_SYMBOL* record);

int iktval_init_typed(PGM_TASK* task, PGM_SYMBOL* type, int form, void* value);
int pgmsym_alloc_task_value(PGM_TASK* task, PGM_SYMBOL* variable);
void pgmsym_free_task_value(PGM_TASK* task, PGM_SYMBOL* variable);

} // namespace vq7
