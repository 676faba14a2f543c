#pragma once

#include <cstdint>

// The parse tables of the controller language, generated from grammar.y when the library is built.

namespace vq7 {

// Terminals 1..139, nonterminals 140..333, rules 1..421, states 1..318 (their numbers are fixed by grammar.y; the
// reduction actions know the rules by the names of the generated pgmcplrules.h).
constexpr int PGMCPL_TERMINAL_COUNT = 139;
constexpr int PGMCPL_FIRST_NONTERMINAL = 140;
constexpr int PGMCPL_LAST_NONTERMINAL = 333;
constexpr int PGMCPL_RULE_COUNT = 421;
constexpr int PGMCPL_START_STATE = 1;
constexpr int PGMCPL_END_OF_TEXT = 1;
// The highest lexer code; codes without a terminal map to terminal 0, the unknown token.
constexpr int PGMCPL_LAST_LEXER_CODE = 158;

// Kinds of an action word (kind in the low 3 bits, target in the rest).
constexpr int PGMCPL_ERROR = 0;
constexpr int PGMCPL_SHIFT = 1;
constexpr int PGMCPL_SHIFT_REDUCE = 2;
constexpr int PGMCPL_REDUCE = 3;
constexpr int PGMCPL_ACCEPT = 4;
// Kind of a goto word that goes to a state; every other kind reduces at once by the target rule.
constexpr int PGMCPL_GOTO_STATE = 1;

// One terminal of the token table.
struct PGMCPL_TOKENDEF {
    uint8_t lexerCode;
    uint8_t insertCost;
    uint8_t deleteCost;
    uint8_t unused;
    const char* name;
    const char* alternativeName;
};

extern const PGMCPL_TOKENDEF pgmcpl_token_table[PGMCPL_TERMINAL_COUNT + 1];
extern const uint16_t pgmcpl_rule_lhs[PGMCPL_RULE_COUNT + 1];
extern const uint8_t pgmcpl_rule_length[PGMCPL_RULE_COUNT + 1];
// 1 for a rule without a name and so without a reduction action: it hands on the value of its one nonterminal.
extern const uint8_t pgmcpl_rule_passes_value[PGMCPL_RULE_COUNT + 1];

// The compressed tables, by state (from 1), terminal (from 1) or nonterminal (from 1 for the first): row
// displacement over an error bit matrix of row and column classes. Read through the functions below, which the
// parser calls several times per token.
extern const uint16_t pgmcpl_action_table[];
extern const uint16_t pgmcpl_row_base[];
extern const uint8_t pgmcpl_column_base[];
extern const uint8_t pgmcpl_row_class[];
extern const uint8_t pgmcpl_column_class[];
extern const uint8_t pgmcpl_error_bits[];
extern const uint8_t pgmcpl_continuation_table[];
extern const uint16_t pgmcpl_goto_table[];
extern const uint16_t pgmcpl_goto_row_base[];
extern const uint8_t pgmcpl_goto_column_base[];
extern const int pgmcpl_column_class_count;
extern const int pgmcpl_states;

// The action word for a state and a terminal (0 for an error).
inline int pgmcpl_action(int state, int terminal)
{
    if (state < 1 || state > pgmcpl_states || terminal < 1 || terminal > PGMCPL_TERMINAL_COUNT)
        return PGMCPL_ERROR;
    const int bit = pgmcpl_column_class[terminal] + pgmcpl_column_class_count * pgmcpl_row_class[state];
    if (pgmcpl_error_bits[bit / 8] & (0x80 >> (bit % 8)))
        return PGMCPL_ERROR;
    return pgmcpl_action_table[pgmcpl_row_base[state] + pgmcpl_column_base[terminal]];
}

// The goto word for a state and a nonterminal.
inline int pgmcpl_goto(int state, int nonterminal)
{
    return pgmcpl_goto_table[pgmcpl_goto_row_base[state] +
                             pgmcpl_goto_column_base[nonterminal - PGMCPL_FIRST_NONTERMINAL + 1]];
}

// The terminal that continues a state towards acceptance.
inline int pgmcpl_continuation(int state)
{
    return pgmcpl_continuation_table[state];
}

inline int pgmcpl_state_count()
{
    return pgmcpl_states;
}

constexpr int pgmcpl_word_kind(int word)
{
    return word & 7;
}

constexpr int pgmcpl_word_target(int word)
{
    return word >> 3;
}

} // namespace vq7
