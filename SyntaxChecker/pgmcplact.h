#pragma once

#include "SyntaxChecker/frontend/pgmcplstream.h"
#include "SyntaxChecker/pgminf.h"

#include <array>
#include <cstdint>
#include <vector>

// The reduction actions: on every reduction of the parser they build the internal form, create the symbols of
// declarations in the current scope, resolve names where they can and leave the pass's result for the driver.

namespace vq7 {

// Routine calls being parsed whose routine is remembered; deeper nesting is counted only.
constexpr int PGMCPL_CALL_DEPTH = 9;

// Module attribute flags, in the order of the module's attribute words.
constexpr int PGMCPL_MODULE_FLAGS = 5;

// Lists a value carries: a list, or the declarations of a module (types, data, routines), or the parts of a
// routine body (data, statements, error handler, backward handler).
constexpr int PGMCPL_VALUE_LISTS = 4;

struct PGMCPL_LIST {
    PGM_INFCELL* head;
    PGM_INFCELL* tail;
};

// What a nonterminal's rule produced; stands beside the parser's token stack, entry for entry.
struct PGMCPL_VALUE {
    PGM_INFNODE* node;
    PGMCPL_LIST list[PGMCPL_VALUE_LISTS];
    PGM_SYMBOL* sym;   // a declared symbol, or a counted type or name reference
    PGM_SYMBOL* carry; // the type a data reference carries on for component look-up
    intptr_t number;   // operator code, count, flags, language, version
    int32_t txid;
    int32_t aggregate; // aggregate number of an expression, -1 for none
    int32_t placeholder;
    char name[PGMCPL_NAME_LENGTH + 1];
};

// A use of an aggregate reference waiting for its AGGDEF entry, with the declaration or procedure call that is
// checked again when the entry comes (none for other statements; a call argument's call is filled in when the
// call is built).
struct PGMCPL_AGGREF {
    int32_t number;
    PGM_INFNODE** slot;
    PGM_INFNODE* owner;
    PGM_SYMBOL* scope;
    int32_t argument;
};

// The compile state of one pass; its value stack points into its own pool, so it is never copied.
struct PGMCPL_ACTIONS {
    PGMCPL_ACTIONS() = default;
    PGMCPL_ACTIONS(const PGMCPL_ACTIONS&) = delete;
    PGMCPL_ACTIONS& operator=(const PGMCPL_ACTIONS&) = delete;

    PGM_TASK* task;
    PGMCPL_STREAM* stream;
    int resolve;      // names are looked up while parsing
    int headerWanted; // a header pass
    int declarationsOnly; // a check's pass: a module keeps only its declarations once it is done
    PGM_SYMBOL* scope;
    PGM_SYMBOL* passScope;
    PGM_SYMBOL* routine;
    std::array<PGM_SYMBOL*, PGMCPL_CALL_DEPTH> calls;
    int callDepth;
    std::vector<PGMCPL_AGGREF> aggregates;
    // The entries' values stand in a pool that has one more: a reduction builds its left side's value in the spare
    // one and swaps it into the entry, whose value becomes the spare. A value built aside was copied into its entry
    // right after the action's narrower stores, and the first loads of that copy took a third of a reduction's time.
    std::array<PGMCPL_VALUE, PGMCPL_STACK_ENTRIES + 3> valuePool;
    std::array<PGMCPL_VALUE*, PGMCPL_STACK_ENTRIES + 2> values;
    PGMCPL_VALUE* spareValue;
    // The value every action starts from, copied from here: a value made afresh for each reduction was zeroed by
    // a string store whose start-up cost was the largest single cost of a reduction.
    PGMCPL_VALUE emptyValue;

    int hasHeader;
    int32_t headerVersion;
    int32_t headerLanguage;
    PGM_INFNODE* module;
    PGM_INFCELL* modules;
    PGM_INFNODE* fragment;
    PGM_INFCELL* fragmentList;
};

// Makes the state of a pass that puts new modules under the scope (the task's system scope).
void pgmcpl_actions_init(PGMCPL_ACTIONS* actions, PGM_TASK* task, PGMCPL_STREAM* stream, PGM_SYMBOL* scope,
                         int headerWanted);
// The reduce hook of the parser, for a rule with an action; the context is a PGMCPL_ACTIONS.
void pgmcpl_reduce(void* context, int rule, int height, PGM_TOKEN* tokens);

} // namespace vq7
