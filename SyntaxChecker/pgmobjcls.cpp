/*
 * Answers which parts an object of the program tree has, where its node stores them and what a
 * placeholder can become. A node kind is first turned into a class, and the class picks an ordered
 * row of parts. Whether an object holds a part is decided from its words or its symbol, and the
 * word number comes from a separate list keyed by class and part code. Rows, presence rules and
 * word list must agree, so a change to a part has to be carried through all three. Rows and menus
 * are expanded once into tables that later calls only read.
 */
#include "SyntaxChecker/pgmobjcls.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace vq7 {

namespace {

constexpr int CLASSES = 46;
constexpr int PLACEHOLDER_KINDS = 21;
constexpr int32_t FIRST_MENU_TEXT = 10000;

constexpr uint8_t A = PGM_PART_ATTRIBUTE;
constexpr uint8_t L = PGM_PART_LIST;
constexpr uint8_t LE = PGM_PART_LIST | PGM_PART_EMPTY;
constexpr uint8_t LEN = PGM_PART_LIST | PGM_PART_EMPTY | PGM_PART_BYNAME;

// Classes of node kinds 0 to 61.
constexpr int8_t CLASS_OF_KIND[PGMINF_KINDS] = {
    33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, // 0..24
    13, 21, 20, 14, 15, 16, 17, 18, 19, 28, 22, 23, 25, 24, 29, 26, 27, 42, 30, 31, 45, 44, 43,         // 25..47
    4, 5, 6, 40, 10, 12, 11, 7, 8, 9, 3, 0, 41, 1};                                                     // 48..61

struct RawPart {
    int16_t code;
    int16_t variant;
    int16_t placeholder;
    uint8_t flags;
};

struct RawClass {
    int objectClass;
    std::initializer_list<RawPart> parts;
};

// The order inside a row is data, because a part's position gives its text number. Class 3 has
// base 400, so part 32, sixth in its row, gets 406; a part put before it would move it to 407.
const RawClass RAW_PARTS[] = {
    {3, {{2, 0, 0, A}, {3, 0, 0, A}, {4, 1, 0, A}, {5, 2, 0, A}, {6, 0, 14, 0}, {32, 0, 20, LEN}, {7, 0, 1, LEN},
         {8, 0, 2, LEN}, {1, 0, 0, 0}}},
    {4, {{9, 0, 0, A}, {10, 0, 16, 0}, {6, 0, 14, 0}, {11, 0, 10, L}, {12, 0, 10, 0}}},
    {5, {{9, 0, 0, A}, {10, 0, 17, 0}, {6, 0, 14, 0}, {11, 0, 10, L}, {12, 0, 10, 0}}},
    {6, {{9, 0, 0, A}, {10, 0, 16, 0}, {6, 0, 14, 0}, {11, 0, 10, L}, {12, 0, 12, 0}}},
    {7, {{9, 0, 0, A}, {10, 0, 16, 0}, {6, 0, 14, 0}, {13, 0, 3, LE}, {7, 0, 1, LEN}, {14, 0, 5, LE}, {16, 0, 5, LE},
         {1, 0, 0, 0}}},
    {8, {{9, 0, 0, A}, {6, 0, 14, 0}, {13, 0, 3, LE}, {7, 0, 1, LEN}, {14, 0, 5, LE}, {15, 0, 5, LE}, {16, 0, 5, LE},
         {1, 0, 0, 0}}},
    {9, {{9, 0, 0, A}, {6, 0, 14, 0}, {7, 0, 1, LEN}, {14, 0, 5, LE}, {16, 0, 5, LE}, {1, 0, 0, 0}}},
    {10, {{17, 1, 0, A}, {18, 2, 0, A}, {19, 3, 0, A}, {10, 0, 17, 0}, {6, 0, 14, 0}, {20, 0, 18, 0}}},
    {11, {{13, 0, 4, L}}},
    {12, {{17, 1, 0, A}, {18, 2, 0, A}, {19, 3, 0, A}, {10, 0, 17, 0}, {6, 0, 14, 0}, {20, 0, 18, 0}}},
    {13, {{6, 0, 14, 0}}},
    {14, {{12, 0, 11, 0}}},
    {15, {{12, 0, 11, 0}}},
    {18, {{22, 0, 13, 0}, {21, 0, 15, 0}}},
    {20, {{21, 0, 15, 0}}},
    {21, {{22, 0, 13, 0}, {12, 0, 11, 0}}},
    {22, {{12, 0, 11, 0}, {23, 0, 5, LE}, {25, 0, 7, LE}, {16, 0, 5, LE}, {1, 0, 0, 0}}},
    {23, {{12, 0, 11, 0}, {24, 0, 6, 0}}},
    {24, {{12, 0, 11, 0}, {14, 0, 5, LE}, {1, 0, 0, 0}}},
    {25, {{6, 0, 14, 0}, {26, 0, 11, 0}, {27, 0, 11, 0}, {28, 0, 11, 0}, {14, 0, 5, LE}, {1, 0, 0, 0}}},
    {26, {{12, 0, 11, 0}, {29, 0, 8, LE}, {14, 0, 5, LE}, {1, 0, 0, 0}}},
    {27, {{21, 0, 15, 0}, {31, 0, 9, LEN}}},
    {28, {{12, 0, 11, 0}, {14, 0, 5, LE}}},
    {29, {{30, 0, 11, L}, {14, 0, 5, LE}}},
    {30, {{21, 0, 15, 0}, {12, 0, 11, 0}}},
    {31, {{21, 0, 15, 0}, {12, 1, 11, 0}, {22, 2, 13, 0}}},
    {42, {{12, 0, 11, 0}, {31, 0, 9, LE}}},
    {43, {{9, 0, 0, A}, {10, 0, 16, 0}, {6, 0, 14, 0}}},
    {44, {{9, 0, 0, A}, {6, 0, 14, 0}, {33, 0, 19, L}, {1, 0, 0, 0}}},
    {45, {{10, 0, 16, 0}, {6, 0, 14, 0}}},
};

// The row number is the placeholder kind, and text numbers run on from row to row. Kind 1 has four
// entries and takes 10000 to 10003, so kind 2 starts at 10004; an entry added in the middle shifts
// every later number. Class 41 stands in several rows and has a different text in each.
const std::initializer_list<int16_t> RAW_MENUS[PLACEHOLDER_KINDS] = {
    {},
    {4, 5, 6, 41},
    {7, 8, 9, 41},
    {10, 11},
    {12},
    {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 42, 41},
    {14, 15, 16, 17, 18, 19, 20, 21, 27, 42},
    {28},
    {29},
    {30, 31},
    {32},
    {33},
    {34},
    {35},
    {36},
    {37},
    {38},
    {39},
    {40},
    {45},
    {44, 43, 41},
};

int32_t class_text(int objectClass)
{
    // Up to class 16 the base is one hundred above the class number's own hundred, so 16 gives
    // 1700 while 18 gives 1800. That leaves no hundred for 17, which gets 4200, after 41 with
    // 4100. Classes 43 to 45 have base 0, so their parts have bare positions from 1 up as text
    // numbers.
    if (objectClass <= 16)
        return 100 * objectClass + 100;
    if (objectClass == 17)
        return 4200;
    if (objectClass <= 41)
        return 100 * objectClass;
    return objectClass == 42 ? 4300 : 0;
}

struct Tables {
    std::array<std::vector<PGM_PARTDEF>, CLASSES> parts;
    std::array<std::vector<PGM_EXPDEF>, PLACEHOLDER_KINDS> menus;
};

Tables build_tables()
{
    Tables tables;
    for (const RawClass& raw : RAW_PARTS) {
        int32_t position = 0;
        for (const RawPart& part : raw.parts) {
            tables.parts[raw.objectClass].push_back(
                {part.code, part.variant, part.placeholder, part.flags, class_text(raw.objectClass) + ++position});
        }
    }
    int32_t text = FIRST_MENU_TEXT;
    for (int kind = 0; kind < PLACEHOLDER_KINDS; ++kind) {
        for (int16_t objectClass : RAW_MENUS[kind])
            tables.menus[kind].push_back({objectClass, text++});
    }
    return tables;
}

const Tables& tables()
{
    // Built on the first call and const from then on, so the pointers into the vectors that the
    // table functions hand out stay valid while the program runs.
    static const Tables built = build_tables();
    return built;
}

bool holds(const PGM_INFWORD& word)
{
    // The integer member is tested also for words that are read elsewhere as a symbol or a list.
    return word.integer != 0;
}

int module_attribute_of(int32_t partCode)
{
    return partCode - 2;
}

// Parts held only sometimes; every other part of the class's table is always there.
bool holds_optional_part(const PGM_INFNODE* node, int objectClass, int32_t code)
{
    const PGM_INFWORD* w = node->word;
    switch (objectClass) {
    case 3:
        if (code >= 2 && code <= 5) {
            const PGM_SYMBOL* module = w[0].sym;
            // Part 5 stands for two attributes, 3 and 4: either one being set is enough.
            return module != nullptr && (module->module.attribute[module_attribute_of(code)] != 0 ||
                                         (code == 5 && module->module.attribute[4] != 0));
        }
        return code == 7 ? holds(w[2]) : code == 8 ? holds(w[3]) : code == 32 ? holds(w[1]) : true;
    case 4:
    case 6:
        return code == 9 ? holds(w[1]) : code == 11 ? holds(w[2]) : true;
    case 5:
        return code == 9 ? holds(w[1]) : code == 11 ? holds(w[2]) : code == 12 ? holds(w[3]) : true;
    case 7:
    case 8:
    case 9:
        // Three classes share these cases although not each has all the codes; part 15, for one,
        // is only in class 8. pgm_obj_has_part looks in the class's table first, so a foreign code
        // does not get here.
        switch (code) {
        case 7: return holds(w[3]);
        case 9: return holds(w[1]);
        case 13: return holds(w[2]);
        case 14: return holds(w[4]);
        // Two words can make the part present, but word_of_part names only word 8. With word 7 set
        // and word 8 zero the part is held, yet its slot shows an empty list.
        case 15: return holds(w[7]) || holds(w[8]);
        case 16: return holds(w[5]) || holds(w[6]);
        default: return true;
        }
    case 10:
    case 12: {
        // One mode value is compared with 2, 4 and 8, so at most one of the three attribute parts
        // is held. Without a symbol the mode is 0 and none is.
        const intptr_t mode = w[0].sym != nullptr ? w[0].sym->param.mode : 0;
        switch (code) {
        case 17: return mode == 2;
        case 18: return mode == 4;
        case 19: return mode == 8;
        case 20: return holds(w[1]);
        default: return true;
        }
    }
    case 11: return holds(w[0]);
    case 14:
    case 15: return holds(w[0]);
    case 22:
        return code == 16 ? holds(w[3]) || holds(w[4]) : code == 23 ? holds(w[1]) : code == 25 ? holds(w[2]) : true;
    case 24: return code == 14 ? holds(w[1]) : true;
    case 25: return code == 14 ? holds(w[5]) : code == 28 ? holds(w[4]) : true;
    case 26: return code == 14 ? holds(w[5]) || holds(w[6]) : code == 29 ? holds(w[2]) : true;
    case 27: return code == 31 ? holds(w[1]) : true;
    case 28:
    case 29: return code == 14 ? holds(w[1]) : true;
    // Part 21 is stored in word 0, but its presence is told by word 2.
    case 30: return code == 21 ? holds(w[2]) : true;
    case 31:
        // Parts 12 and 22 share word 1, and word 2 tells which of them it is: zero means part 12,
        // nonzero part 22. With word 1 at zero the object has neither.
        if (code == 22)
            return holds(w[1]) && holds(w[2]);
        return code == 12 ? holds(w[1]) && !holds(w[2]) : true;
    case 42: return code == 31 ? holds(w[0]) : true;
    case 43:
    case 44: return code == 9 ? holds(w[1]) : true;
    default: return true;
    }
}

// The word that holds a part, by class and part code; -1 for none.
int word_of_part(int objectClass, int32_t code)
{
    struct Entry {
        int8_t objectClass;
        int8_t code;
        int8_t word;
    };
    // Parts 6 and 10 name the same word in classes 4 to 7, for example, because one symbol
    // supplies both. Attribute parts kept in a symbol (2 to 5, 17 to 19) and part 1 have no entry,
    // so they give -1 even when the object holds them.
    static constexpr Entry WORDS[] = {
        {3, 6, 0},   {3, 32, 1},  {3, 7, 2},   {3, 8, 3},   {4, 10, 0},  {4, 6, 0},   {4, 9, 1},   {4, 11, 2},
        {4, 12, 3},  {5, 10, 0},  {5, 6, 0},   {5, 9, 1},   {5, 11, 2},  {5, 12, 3},  {6, 10, 0},  {6, 6, 0},
        {6, 9, 1},   {6, 11, 2},  {6, 12, 3},  {7, 6, 0},   {7, 10, 0},  {7, 9, 1},   {7, 13, 2},  {7, 7, 3},
        {7, 14, 4},  {7, 16, 6},  {8, 6, 0},   {8, 9, 1},   {8, 13, 2},  {8, 7, 3},   {8, 14, 4},  {8, 16, 6},
        {8, 15, 8},  {9, 6, 0},   {9, 9, 1},   {9, 7, 3},   {9, 14, 4},  {9, 16, 6},  {10, 6, 0},  {10, 10, 0},
        {10, 20, 1}, {12, 6, 0},  {12, 10, 0}, {12, 20, 1}, {11, 13, 0}, {13, 6, 0},  {14, 12, 0}, {15, 12, 0},
        {18, 22, 0}, {18, 21, 1}, {20, 21, 0}, {21, 22, 0}, {21, 12, 2}, {22, 12, 0}, {22, 23, 1}, {22, 25, 2},
        {22, 16, 4}, {23, 12, 0}, {23, 24, 1}, {24, 12, 0}, {24, 14, 1}, {25, 6, 1},  {25, 26, 2}, {25, 27, 3},
        {25, 28, 4}, {25, 14, 5}, {26, 12, 0}, {26, 29, 2}, {26, 14, 6}, {27, 21, 0}, {27, 31, 1}, {28, 12, 0},
        {28, 14, 1}, {29, 30, 0}, {29, 14, 1}, {30, 21, 0}, {30, 12, 1}, {31, 21, 0}, {31, 12, 1}, {31, 22, 1},
        {42, 12, 1}, {42, 31, 0}, {43, 10, 0}, {43, 6, 0},  {43, 9, 1},  {44, 6, 0},  {44, 9, 1},  {44, 33, 2},
        {45, 10, 0}, {45, 6, 0}};
    for (const Entry& entry : WORDS) {
        if (entry.objectClass == objectClass && entry.code == code)
            return entry.word;
    }
    return -1;
}

} // namespace

int pgm_obj_class(PGM_TASK*, int32_t nodeKind)
{
    return nodeKind >= 0 && nodeKind < PGMINF_KINDS ? CLASS_OF_KIND[nodeKind] : 0;
}

int pgm_obj_has_part(PGM_TASK* task, const PGM_INFNODE* object, int32_t partCode)
{
    if (object == nullptr)
        return 0;
    const int objectClass = pgm_obj_class(task, object->kind);
    // Class 0 has no part table, so the part code is ignored and the first word alone decides.
    if (objectClass == 0)
        return holds(object->word[0]) ? 1 : 0;
    // This must come before the presence rules, since they answer true for a code they do not
    // list.
    if (pgm_obj_part_index(task, objectClass, partCode) < 0)
        return 0;
    return holds_optional_part(object, objectClass, partCode) ? 1 : 0;
}

int pgm_obj_part_slot(PGM_TASK* task, PGM_INFNODE* object, int32_t partCode, PGM_INFWORD** slot, PGM_SYMBOL** holder,
                      PGM_INFCELL** listHead)
{
    *slot = nullptr;
    *holder = nullptr;
    *listHead = nullptr;
    if (!pgm_obj_has_part(task, object, partCode))
        return 0;
    const int objectClass = pgm_obj_class(task, object->kind);
    const int word = word_of_part(objectClass, partCode);
    if (word < 0)
        return 0;
    *slot = &object->word[word];
    // The index cannot be -1 here: class 0 has no words and has left above, and for other classes
    // pgm_obj_has_part has already found the part in the table.
    const int index = pgm_obj_part_index(task, objectClass, partCode);
    const PGM_PARTDEF& part = tables().parts[objectClass][index];
    if (part.code == 6 || part.code == 10)
        *holder = object->word[word].sym;
    if ((part.flags & PGM_PART_LIST) != 0)
        *listHead = object->word[word].list;
    return 1;
}

int pgm_obj_part_word(PGM_TASK*, int32_t objectClass, int32_t partCode)
{
    return word_of_part(objectClass, partCode);
}

PGM_PARTTABLE pgm_obj_part_table(PGM_TASK*, int32_t objectClass)
{
    if (objectClass < 0 || objectClass >= CLASSES)
        return {0, 0, nullptr};
    const std::vector<PGM_PARTDEF>& parts = tables().parts[objectClass];
    return {class_text(objectClass), static_cast<int32_t>(parts.size()), parts.data()};
}

int pgm_obj_part_index(PGM_TASK* task, int32_t objectClass, int32_t partCode)
{
    const PGM_PARTTABLE table = pgm_obj_part_table(task, objectClass);
    // Positions count from 0 here, while text numbers count from 1: class 3's part 2 has index 0
    // and text 401.
    for (int32_t n = 0; n < table.count; ++n) {
        if (table.parts[n].code == partCode)
            return n;
    }
    return -1;
}

PGM_EXPTABLE pgm_obj_exp_part_table(PGM_TASK*, int32_t placeholderKind)
{
    if (placeholderKind < 0 || placeholderKind >= PLACEHOLDER_KINDS)
        return {0, nullptr};
    const std::vector<PGM_EXPDEF>& menu = tables().menus[placeholderKind];
    return {static_cast<int32_t>(menu.size()), menu.data()};
}

int pgm_obj_exp_part_index(PGM_TASK* task, int32_t placeholderKind, int32_t objectClass)
{
    const PGM_EXPTABLE table = pgm_obj_exp_part_table(task, placeholderKind);
    for (int32_t n = 0; n < table.count; ++n) {
        if (table.classes[n].objectClass == objectClass)
            return n;
    }
    return -1;
}

} // namespace vq7
