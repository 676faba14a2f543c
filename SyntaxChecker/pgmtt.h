#pragma once

#include "SyntaxChecker/pgminf.h"

#include <cstdint>

// Program text regenerated from the internal form, one line at a time into caller buffers of fixed capacity, with
// keywords in the task's language and, on request, the columns where every object and part of the line stands.

namespace vq7 {

// Part codes of recorded positions.
constexpr int32_t PGMTT_PART_CLOSING = 1;
constexpr int32_t PGMTT_PART_NAME = 6;
constexpr int32_t PGMTT_PART_TYPE = 10;
constexpr int32_t PGMTT_PART_OPERAND = 21;

// Aggregate modes: in full, each top-level aggregate as "*", or as a reference queued for the AGGDEF section.
constexpr int32_t PGMTT_AGG_FULL = 0;
constexpr int32_t PGMTT_AGG_COLLAPSE = 1;
constexpr int32_t PGMTT_AGG_REFERENCE = 2;

// Sizes of the expression position table: object entries and part entries per list.
constexpr int32_t PGMTT_EXP_OBJECTS = 100;
constexpr int32_t PGMTT_EXP_PARTS = 50;

struct PGM_TEXTOBJPOS {
    const void* object;
    int32_t tag;
    int32_t column;
};

struct PGM_TEXTPARTPOS {
    const void* object;
    int32_t part;
    int32_t tag;
    int32_t column;
};

// Object starts and ends, part starts and ends; one overflow flag per pair of lists.
struct PGM_TEXTPOS {
    PGM_TEXTOBJPOS* objectStart;
    PGM_TEXTOBJPOS* objectEnd;
    int32_t objectCapacity;
    int32_t objectStarts;
    int32_t objectEnds;
    int32_t objectOverflow;
    PGM_TEXTPARTPOS* partStart;
    PGM_TEXTPARTPOS* partEnd;
    int32_t partCapacity;
    int32_t partStarts;
    int32_t partEnds;
    int32_t partOverflow;
};

struct PGM_AGGCELL {
    PGM_AGGCELL* next;
    const PGM_INFNODE* node;
};

struct PGM_TEXTSTATE {
    char* buffer;
    char* write;
    int32_t capacity;
    int32_t room; // -1 once anything did not fit
    int32_t aggregateMode;
    int32_t aggregateCounter;
    PGM_AGGCELL* aggregateHead;
    PGM_AGGCELL* aggregateTail;
    int32_t record;
    int32_t recordAll;
    PGM_TEXTPOS* table;
    int32_t tag;
};

// Tables of the given capacities from the common heap; MEMFULL leaves the table empty.
int pgmtt_textpos_alloc(PGM_TASK* task, PGM_TEXTPOS* table, int32_t objects, int32_t parts);
void pgmtt_textpos_free(PGM_TASK* task, PGM_TEXTPOS* table);
void pgmtt_textpos_clear(PGM_TEXTPOS* table);
// Whether either list pair of the table overflowed.
int pgmtt_textpos_overflow(const PGM_TEXTPOS* table);

// The formatter's state of the task (in its viewport block).
PGM_TEXTSTATE* pgmtt_state(PGM_TASK* task);
// Starts writing into a buffer: room, aggregate mode, recording into a table (none: no recording), tag.
void pgmtt_begin(PGM_TASK* task, char* buffer, int32_t capacity, int32_t aggregateMode, PGM_TEXTPOS* table,
                 int32_t recordAll, int32_t tag);
// Bytes a finished line used, its NUL included; 0 when it did not fit.
int32_t pgmtt_used(PGM_TASK* task);

void pgmtt_put_char(PGM_TASK* task, char c);
void pgmtt_put_text(PGM_TASK* task, const char* text);
void pgmtt_put_keyword(PGM_TASK* task, int row);
void pgmtt_put_placeholder(PGM_TASK* task, intptr_t placeholderKind);
void pgmtt_put_name(PGM_TASK* task, PGM_SYMBOL* symbol, intptr_t placeholderKind);
void pgmtt_put_type_name(PGM_TASK* task, PGM_SYMBOL* type, intptr_t placeholderKind);
void pgmtt_put_node(PGM_TASK* task, const PGM_INFNODE* node, int top);
void pgmtt_put_value(PGM_TASK* task, const void* value, PGM_SYMBOL* type, int32_t aggregateMode);
void pgmtt_put_stored_value(PGM_TASK* task, PGM_SYMBOL* persistent, int32_t aggregateMode, const PGM_INFNODE* node);
void pgmtt_put_aggref(PGM_TASK* task, const PGM_INFNODE* node);
void pgmtt_put_list(PGM_TASK* task, const PGM_INFCELL* list);
void pgmtt_put_args(PGM_TASK* task, const PGM_INFCELL* list, int procedureStyle);
// One parameter with its separator: the next parameter decides between "," and nothing; none closes with ")".
void pgmtt_put_param(PGM_TASK* task, const PGM_INFNODE* parameter, int firstOfGroup, const PGM_INFNODE* next);
void pgmtt_mark_object(PGM_TASK* task, const void* object, int end);
void pgmtt_mark_part(PGM_TASK* task, const void* object, int32_t part, int end);
// Empties the aggregate list and its counter.
void pgmtt_aggregates_free(PGM_TASK* task);

// Data-base value of a persistent when it has one: whether it was written.
int pgmtt_has_stored_value(PGM_TASK* task, PGM_SYMBOL* persistent);

int pgmtt_object_text(PGM_TASK* task, const PGM_INFNODE* node, char* buffer, int32_t capacity, int record);
int pgmtt_data_text(PGM_TASK* task, PGM_SYMBOL* data, const PGM_INFNODE* node, char* buffer, int32_t capacity);
int pgmtt_value_text(PGM_TASK* task, const void* value, PGM_SYMBOL* type, char* buffer, int32_t capacity);
int pgmtt_statement_text(PGM_TASK* task, const PGM_INFNODE* statement, int collapse, char* buffer,
                         int32_t capacity);
int pgmtt_object_at_column(PGM_TASK* task, int32_t column, const void** object, const void** partObject,
                           int32_t* partCode);
int pgmvpt_find_object(PGM_TASK* task, const void* object, const void* partObject, int32_t partCode,
                       int32_t* startColumn, int32_t* endColumn);

} // namespace vq7
