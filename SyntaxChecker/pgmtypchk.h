#pragma once

#include "SyntaxChecker/pgminf.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtask.h"

#include <cstdint>

// The type checker: expressions, call arguments, data declarations and statements of the internal form. Checks
// never report by themselves; they make a message and return -1201, and the declaration and statement checks
// report it through pgmtyp_report unless they run silently.

namespace vq7 {

// Error part codes of the error object list.
constexpr int PGM_CHD_NAME = 6;
constexpr int PGM_CHD_TYPE = 10;
constexpr int PGM_CHD_DIM = 11;
constexpr int PGM_CHD_VALUE = 12;
constexpr int PGM_CHD_STATEMENTS = 14;
constexpr int PGM_CHD_ELSE = 16;
constexpr int PGM_CHD_REF = 21;
constexpr int PGM_CHD_TARGET = 22;
constexpr int PGM_CHD_THEN = 23;
constexpr int PGM_CHD_CIFSTMT = 24;
constexpr int PGM_CHD_ELSEIF = 25;
constexpr int PGM_CHD_FROM = 26;
constexpr int PGM_CHD_TO = 27;
constexpr int PGM_CHD_STEP = 28;
constexpr int PGM_CHD_CASE = 29;
constexpr int PGM_CHD_CASEVALUE = 30;
constexpr int PGM_CHD_ARGUMENT = 31;

// The message of an aggregate whose type cannot be known.
constexpr int PGM_MSGNUM_UNKNOWN_AGGREGATE = 108;

// Passes of the declaration and statement checks.
constexpr int PGMTYP_PASS_RESET = 4;
constexpr int PGMTYP_PASS_RESOLVE = 5;
constexpr int PGMTYP_PASS_BODY = 9;
constexpr int PGMTYP_PASS_ERROR = 10;
constexpr int PGMTYP_PASS_GOTO = 11;

// The last round of the resolve pass, which reports what is still unsettled.
constexpr int PGMTYP_LAST_ROUND = 10;

// Parameter access modes.
constexpr int32_t PGM_ACCESS_VALUE = 1;
constexpr int32_t PGM_ACCESS_VARREF = 2;
constexpr int32_t PGM_ACCESS_PERSREF = 4;
constexpr int32_t PGM_ACCESS_INOUTREF = 8;
constexpr int32_t PGM_ACCESS_ANYREF = 16;

struct PGM_TYPCHK {
    PGM_TASK* task;
    int silent;
    PGM_SYMBOL* scope;
    PGM_SYMBOL* expected;
    PGM_INFNODE** slot;
    int constRequired;
    int strictNames;
    int* constant;
    int* known;
    PGM_MSG* message;
};

// Stores the symbol in a node's word: a reference on the new one first, then the old one released.
void pgmtyp_store_symbol(PGM_TASK* task, PGM_SYMBOL** word, PGM_SYMBOL* symbol);
// The word becomes the reference symbol of its name in the system scope.
void pgmtyp_make_reference(PGM_TASK* task, PGM_SYMBOL** word);

int pgmtyp_check(PGM_TYPCHK context);
int pgmtyp_check_typed(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_SYMBOL* expected, int equalStrict,
                       PGM_INFNODE** slot, int constRequired, int strictNames, int* constant, int* known,
                       PGM_MSG* message);
int pgmtyp_check_expr(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* expected, int equalStrict, PGM_INFNODE** slot,
                      int constRequired, PGM_MSG* message);
int pgmtyp_check_operands(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_SYMBOL* expected, PGM_INFNODE** left,
                          PGM_INFNODE** right, int32_t kind, int retry, int constRequired, int strictNames,
                          int* constant, int* known, PGM_MSG* message);
int pgmtyp_check_args_quiet(PGM_TASK* task, PGM_SYMBOL* scope, PGM_INFCELL* arguments);

// Call arguments.
int pgmtyp_match_call(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_SYMBOL* routine, PGM_INFCELL* arguments,
                      int strictNames, int* hasPlaceholder, int* known, PGM_MSG* message, PGM_INFNODE** errorArgument,
                      int* errorPart);
int pgmtyp_access_ok(PGM_TASK* task, PGM_INFNODE* expression, int32_t mode);
PGM_SYMBOL* pgminf_data_symbol(PGM_TASK* task, PGM_INFNODE* expression, int* assignable);
int pgmtyp_check_args_late(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_INFCELL* arguments, int strictNames,
                           PGM_MSG* message, PGM_INFNODE** errorArgument, int* errorPart);

// Array types of declarations and aggregates.
PGM_SYMBOL* pgmtyp_build_array(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* element, const int32_t* sizes,
                               int ndim, PGM_SYMBOL* reuse);
void pgmtyp_drop_generated(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL** slot);

// Data declarations.
void pgmtyp_report(PGM_TASK* task, const PGM_MSG* message, int part, void* object);
int pgmtyp_decl_compile(PGM_TASK* task, PGM_SYMBOL* scope, PGM_INFNODE* declaration);
int pgmtyp_decl_pass(PGM_TASK* task, int silent, int pass, PGM_SYMBOL* scope, PGM_INFNODE* declaration,
                     int32_t* offset, int iteration, int* known);
int pgmtyp_resolve_decl(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_SYMBOL** typeSlot, int valueRequired,
                        PGM_INFCELL* dimensions, PGM_SYMBOL** newType, int* unchanged, int* known,
                        PGM_INFNODE** errorNode);
int pgmtyp_check_dims(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_INFCELL* dimensions, int32_t* sizes,
                      int16_t* count, int* known, PGM_INFNODE** errorNode);
int pgmtyp_dim_value(PGM_TASK* task, PGM_INFNODE* expression, int32_t* value, PGM_MSG* message);
int pgmtyp_resolve_typeref(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_SYMBOL** typeSlot, int valueRequired,
                           int allowCode4, PGM_SYMBOL** type, int* known);

// Statements.
int pgmtyp_stmt_check(PGM_TASK* task, int silent, int pass, PGM_SYMBOL* scope, int strictNames, PGM_SYMBOL* routine,
                      PGM_INFCELL* list, PGM_INFNODE* statement);
int pgmtyp_stmt_list(PGM_TASK* task, int silent, int pass, PGM_SYMBOL* scope, int strictNames, PGM_SYMBOL* routine,
                     PGM_INFCELL* list, int part);
int pgmtyp_stmt_compile(PGM_TASK* task, PGM_SYMBOL* scope, PGM_INFNODE* statement);
int pgmtyp_label_push(PGM_TASK* task, PGM_SYMBOL* label, PGM_INFCELL* list);
int pgmtyp_list_holds(PGM_INFCELL* list, PGM_INFNODE* statement);
int pgmtyp_is_intvar(PGM_TASK* task, PGM_SYMBOL* datum);
int pgmtyp_is_shared_datum(PGM_TASK* task, PGM_SYMBOL* datum);

} // namespace vq7
