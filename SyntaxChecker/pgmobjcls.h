#pragma once

#include "SyntaxChecker/pgminf.h"

#include <cstdint>

// The program as a tree of objects for the editing and reading operations: every node kind belongs to an object
// class, each class has an ordered set of parts (child places) with the placeholder kind that stands in an empty
// one, and every placeholder kind has a menu of the classes it can be expanded into.

namespace vq7 {

// Flags of a part: an attribute switch, a list, a list that may be empty, a list whose elements are chosen by name.
constexpr uint8_t PGM_PART_ATTRIBUTE = 1;
constexpr uint8_t PGM_PART_LIST = 2;
constexpr uint8_t PGM_PART_EMPTY = 4;
constexpr uint8_t PGM_PART_BYNAME = 8;

struct PGM_PARTDEF {
    int16_t code;
    int16_t variant;
    int16_t placeholder;
    uint8_t flags;
    int32_t text; // the class's text number plus the part's position from 1
};

struct PGM_PARTTABLE {
    int32_t text; // the class's text number, 0 for none
    int32_t count;
    const PGM_PARTDEF* parts;
};

struct PGM_EXPDEF {
    int16_t objectClass;
    int32_t text;
};

struct PGM_EXPTABLE {
    int32_t count;
    const PGM_EXPDEF* classes;
};

int pgm_obj_class(PGM_TASK* task, int32_t nodeKind);
// Whether the object's class has the part and, for a part held only sometimes, the object holds it.
int pgm_obj_has_part(PGM_TASK* task, const PGM_INFNODE* object, int32_t partCode);
// The word of the node that holds the part, the symbol of a name or type part, and a list part's head; 0 when the
// class has no such part.
int pgm_obj_part_slot(PGM_TASK* task, PGM_INFNODE* object, int32_t partCode, PGM_INFWORD** slot, PGM_SYMBOL** holder,
                      PGM_INFCELL** listHead);
// The word of a node of the class that holds the part (also while the part is absent); -1 for none.
int pgm_obj_part_word(PGM_TASK* task, int32_t objectClass, int32_t partCode);
// The class's parts in layout order (none for a class without parts) and a part's position in them, -1 if absent.
PGM_PARTTABLE pgm_obj_part_table(PGM_TASK* task, int32_t objectClass);
int pgm_obj_part_index(PGM_TASK* task, int32_t objectClass, int32_t partCode);
// The expansion menu of a placeholder kind and a class's position in it, -1 if absent.
PGM_EXPTABLE pgm_obj_exp_part_table(PGM_TASK* task, int32_t placeholderKind);
int pgm_obj_exp_part_index(PGM_TASK* task, int32_t placeholderKind, int32_t objectClass);

} // namespace vq7
