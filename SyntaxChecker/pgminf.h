#pragma once

#include "SyntaxChecker/pgmsym.h"

#include <cstdint>

// The internal form: the tree of small records that the compiler builds for every module, declaration, statement
// and expression. A node begins with its kind; its words follow in the order of its kind. Nodes own their children
// and list cells and hold counted references to symbols.

namespace vq7 {

constexpr int32_t PGMINF_ADD = 0;
constexpr int32_t PGMINF_SUB = 1;
constexpr int32_t PGMINF_MUL = 2;
constexpr int32_t PGMINF_DIV = 3;
constexpr int32_t PGMINF_INTDIV = 4;
constexpr int32_t PGMINF_MODULO = 5;
constexpr int32_t PGMINF_OR = 6;
constexpr int32_t PGMINF_XOR = 7;
constexpr int32_t PGMINF_AND = 8;
constexpr int32_t PGMINF_LT = 9;
constexpr int32_t PGMINF_LE = 10;
constexpr int32_t PGMINF_EQ = 11;
constexpr int32_t PGMINF_GT = 12;
constexpr int32_t PGMINF_GE = 13;
constexpr int32_t PGMINF_NE = 14;
constexpr int32_t PGMINF_PLUS = 15;
constexpr int32_t PGMINF_NEG = 16;
constexpr int32_t PGMINF_NOT = 17;
constexpr int32_t PGMINF_LIT = 18;
constexpr int32_t PGMINF_AGG = 19;
constexpr int32_t PGMINF_NAM = 20;
constexpr int32_t PGMINF_IDX = 21;
constexpr int32_t PGMINF_COMP = 22;
constexpr int32_t PGMINF_FCALL = 23;
constexpr int32_t PGMINF_SUBEXP = 24;
constexpr int32_t PGMINF_LABSMT = 25;
constexpr int32_t PGMINF_ASSSMT = 26;
constexpr int32_t PGMINF_GTOSMT = 27;
constexpr int32_t PGMINF_RETSMT = 28;
constexpr int32_t PGMINF_RSESMT = 29;
constexpr int32_t PGMINF_RTYSMT = 30;
constexpr int32_t PGMINF_TNXSMT = 31;
constexpr int32_t PGMINF_CNTSMT = 32;
constexpr int32_t PGMINF_EXTSMT = 33;
constexpr int32_t PGMINF_EITSMP = 34;
constexpr int32_t PGMINF_ITESMT = 35;
constexpr int32_t PGMINF_CIFSMT = 36;
constexpr int32_t PGMINF_FORSMT = 37;
constexpr int32_t PGMINF_WHLSMT = 38;
constexpr int32_t PGMINF_CSESMP = 39;
constexpr int32_t PGMINF_TSTSMT = 40;
constexpr int32_t PGMINF_PRCSMT = 41;
constexpr int32_t PGMINF_PRESMT = 42;
constexpr int32_t PGMINF_REQARG = 43;
constexpr int32_t PGMINF_OPTARG = 44;
constexpr int32_t PGMINF_RCP = 45;
constexpr int32_t PGMINF_RECTDN = 46;
constexpr int32_t PGMINF_ALITDN = 47;
constexpr int32_t PGMINF_CONDDN = 48;
constexpr int32_t PGMINF_VARDDN = 49;
constexpr int32_t PGMINF_PERDDN = 50;
constexpr int32_t PGMINF_DIMSTAR = 51;
constexpr int32_t PGMINF_REQPAR = 52;
constexpr int32_t PGMINF_OPTPAR = 53;
constexpr int32_t PGMINF_ALTPAR = 54;
constexpr int32_t PGMINF_FUNRDN = 55;
constexpr int32_t PGMINF_PRCRDN = 56;
constexpr int32_t PGMINF_TRPRDN = 57;
constexpr int32_t PGMINF_MOD = 58;
constexpr int32_t PGMINF_TASK = 59;
constexpr int32_t PGMINF_COM = 60;
constexpr int32_t PGMINF_PHR = 61;
constexpr int32_t PGMINF_KINDS = 62;

// Words of the compound nodes that the layout of program text reads: a part's flag word (the keyword was written,
// with or without statements) stands before its list.
constexpr int PGMINF_RTN_LOCAL = 1;
constexpr int PGMINF_RTN_PARAMS = 2;
constexpr int PGMINF_RTN_DATA = 3;
constexpr int PGMINF_RTN_STATEMENTS = 4;
constexpr int PGMINF_RTN_ERROR_FLAG = 5;
constexpr int PGMINF_RTN_ERROR = 6;
constexpr int PGMINF_RTN_BACKWARD_FLAG = 7;
constexpr int PGMINF_RTN_BACKWARD = 8;
constexpr int PGMINF_ITE_ELSE_FLAG = 3;
constexpr int PGMINF_ITE_ELSE = 4;
constexpr int PGMINF_TST_DEFAULT_FLAG = 5;
constexpr int PGMINF_TST_DEFAULT = 6;

// Placeholder codes.
constexpr int32_t PGM_PHR_NONE = 0;
constexpr int32_t PGM_PHR_EXP = 11;

// The most words a node has: the late-bound call with its ten per-task argument lists.
constexpr int PGMINF_MAXWORDS = 13;

// Words of the late-bound call: arguments, name, per-task flag, then the per-task lists.
constexpr int PGMINF_PRESMT_TASKLISTS = 3;

struct PGM_INFNODE;
struct PGM_INFCELL;

// One word of a node: a child node, a list, a symbol reference, a flag or count, a num or bool literal, or a heap
// block.
union PGM_INFWORD {
    intptr_t integer;
    float num;
    void* block;
    PGM_INFNODE* node;
    PGM_INFCELL* list;
    PGM_SYMBOL* sym;
};

// A node is allocated to the size of its kind; only its kind's words exist.
struct PGM_INFNODE {
    int32_t kind;
    PGM_INFWORD word[PGMINF_MAXWORDS];
};

struct PGM_INFCELL {
    PGM_INFCELL* next;
    PGM_INFNODE* item;
};

// Words of the node kind, -1 for a kind outside the table; bytes of a node of the kind, 0 outside it.
int pgminf_words(int32_t kind);
uint32_t pgminf_size(int32_t kind);

// A node of the kind with all words empty; null for a kind outside the table or when the heap has no room.
PGM_INFNODE* pgminf_new(PGM_TASK* task, int32_t kind);
PGM_INFNODE* pgminf_make3(PGM_TASK* task, int32_t kind, PGM_INFWORD a, PGM_INFWORD b, PGM_INFWORD c);
PGM_INFNODE* pgminf_make2(PGM_TASK* task, int32_t kind, PGM_INFWORD a, PGM_INFWORD b);
PGM_INFNODE* pgminf_binary(PGM_TASK* task, int32_t kind, PGM_INFNODE* left, PGM_INFNODE* right);
PGM_INFNODE* pgminf_unary(PGM_TASK* task, int32_t kind, PGM_INFNODE* operand);
// A literal takes a counted reference on its type.
PGM_INFNODE* pgminf_literal(PGM_TASK* task, PGM_SYMBOL* type, PGM_INFWORD value);
// A name node takes a counted reference on its symbol.
PGM_INFNODE* pgminf_name(PGM_TASK* task, PGM_SYMBOL* symbol);
PGM_INFCELL* pgminf_cell(PGM_TASK* task, PGM_INFNODE* item);
PGM_INFCELL* pgminf_pair(PGM_TASK* task, PGM_INFCELL* next, PGM_INFNODE* item);
// Appends the item at the end of the list in the slot; null when the heap has no room.
PGM_INFCELL* pgminf_append(PGM_TASK* task, PGM_INFCELL** list, PGM_INFNODE* item);

void pgminf_free(PGM_TASK* task, PGM_INFNODE** slot);
void pgminf_free_list(PGM_TASK* task, PGM_INFCELL** list);
void pgminf_free_cell(PGM_TASK* task, PGM_INFCELL** slot);

// Whether a literal of the type keeps its value in a heap block, and that block's size.
int pgminf_value_block(PGM_TASK* task, PGM_SYMBOL* type, uint32_t* size);

PGM_INFNODE* pgminf_from_value(PGM_TASK* task, const void* value, PGM_SYMBOL* type);
int pgminf_is_static(PGM_TASK* task, PGM_INFNODE* node);
// Whether the node declares data (CONST, VAR, PERS), and whether it declares a routine (FUNC, PROC, TRAP).
bool pgminf_is_data_declaration(const PGM_INFNODE* node);
bool pgminf_is_routine(const PGM_INFNODE* node);
int pgminf_all_static(PGM_TASK* task, PGM_INFNODE* aggregate);
PGM_INFNODE* pgminf_find_kind20(PGM_TASK* task, PGM_INFNODE* node);
PGM_INFNODE* pgminf_find_parent(PGM_TASK* task, PGM_INFNODE* root, PGM_INFNODE* node);
int pgminf_decl_uses(PGM_TASK* task, PGM_SYMBOL* owner, PGM_SYMBOL* target, int moduleOnly);
void pgminf_print(PGM_TASK* task, FILE* file);

} // namespace vq7
