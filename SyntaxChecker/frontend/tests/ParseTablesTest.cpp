/*
 * Compares the parser's tables with fixed samples and checks rules that hold across whole tables.
 * Rules, terminals and states are counted from 1 and used directly as indexes. The samples catch a
 * shift in the numbering, while the loops catch entries out of range. The last tests look up
 * actions and gotos as a parser would, from the start state to acceptance.
 */
#include "SyntaxChecker/frontend/pgmcpltab.h"

#include <gtest/gtest.h>

#include <string>

namespace vq7 {
namespace {

struct RuleCase {
    int rule;
    int lhs;
    int length;
};

TEST(ParseTables, RulesKeepTheGrammarsNumbering)
{
    // The length is the number of symbols on the right side, which is how many entries a reduction
    // takes off the stack; the empty rule 418 therefore has 0.
    const RuleCase cases[] = {
        {1, 151, 2},   // start: '$MODHDR$' module_header
        {20, 151, 3},  // start: '$MODULE$' module_header module
        {40, 265, 4},  // module: module_head module_declarations aggregate_section 'endmodule'
        {62, 185, 5},  // module_declarations with data and routines
        {161, 248, 1}, // parameter_tail_item: optional_parameter
        {193, 222, 6}, // procedure_body with BACKWARD and ERROR
        {275, 240, 7}, // for_head
        {333, 148, 1}, // relation_operator: '<'
        {416, 295, 4}, // aggregate_definition
        {418, 144, 0}, // empty: (empty)
        {419, 177, 1}, // name: identifier
        {421, 153, 1}, // comment_item: comment
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(pgmcpl_rule_lhs[c.rule], c.lhs);
        EXPECT_EQ(pgmcpl_rule_length[c.rule], c.length);
    }
}

TEST(ParseTables, EveryRuleHasANonterminalOnItsLeft)
{
    for (int rule = 1; rule <= PGMCPL_RULE_COUNT; ++rule) {
        EXPECT_GE(pgmcpl_rule_lhs[rule], PGMCPL_FIRST_NONTERMINAL) << rule;
        EXPECT_LE(pgmcpl_rule_lhs[rule], PGMCPL_LAST_NONTERMINAL) << rule;
        // Seven is reached by rule 275, the for_head.
        EXPECT_LE(pgmcpl_rule_length[rule], 7) << rule;
    }
}

struct TokenCase {
    int terminal;
    int lexerCode;
    const char* name;
};

TEST(ParseTables, TokenTableMapsTerminalsToLexerCodesAndNames)
{
    // Terminal numbers are dense while lexer codes have gaps, so the two must not be mixed up. In
    // these rows the codes equal the terminals up to 8, lie 2 higher from 9 to 80 (9 gives 11) and
    // 19 higher from 81 on (81 gives 100).
    const TokenCase cases[] = {
        {1, 1, "EndOfText"},    {2, 2, "identifier"},  {8, 8, "aggregate"},   {9, 11, "'module'"},
        {12, 14, "'<rdn>'"},    {80, 82, "'endaggdef'"}, {81, 100, "'%%%'"},  {82, 101, "'VERSION'"},
        {93, 112, "'JAPANESE'"}, {98, 117, "';'"},     {115, 134, "'\\'"},    {118, 137, "'<>'"},
        {119, 138, "'$EXP$'"},  {139, 158, "'$CEXPLST$'"},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.terminal);
        EXPECT_EQ(pgmcpl_token_table[c.terminal].lexerCode, c.lexerCode);
        EXPECT_EQ(std::string(pgmcpl_token_table[c.terminal].name), c.name);
        EXPECT_EQ(std::string(pgmcpl_token_table[c.terminal].alternativeName), "");
    }
}

TEST(ParseTables, OnlyEndOfTextIsCostly)
{
    EXPECT_EQ(pgmcpl_token_table[1].insertCost, 255);
    EXPECT_EQ(pgmcpl_token_table[1].deleteCost, 255);
    // Starts at 2 because terminal 1 is the end of the text, checked above with its cost of 255.
    for (int terminal = 2; terminal <= PGMCPL_TERMINAL_COUNT; ++terminal) {
        EXPECT_EQ(pgmcpl_token_table[terminal].insertCost, 1) << terminal;
        EXPECT_EQ(pgmcpl_token_table[terminal].deleteCost, 1) << terminal;
    }
}

TEST(ParseTables, StartAndAcceptStatesAreWhereTheParserLooks)
{
    EXPECT_EQ(pgmcpl_state_count(), 318);
    const int startTokenModule = 126; // '$MODULE$'
    EXPECT_EQ(pgmcpl_word_kind(pgmcpl_action(PGMCPL_START_STATE, startTokenModule)), PGMCPL_SHIFT);
    EXPECT_EQ(pgmcpl_word_kind(pgmcpl_action(PGMCPL_START_STATE, 2)), PGMCPL_ERROR);
    EXPECT_EQ(pgmcpl_word_kind(pgmcpl_action(2, PGMCPL_END_OF_TEXT)), PGMCPL_ACCEPT);
    // Nonterminal 151 is the left side of the start rules. Once it is reduced, the goto leads to
    // state 2, where the end of the text is accepted.
    const int goStart = pgmcpl_goto(PGMCPL_START_STATE, 151);
    EXPECT_EQ(pgmcpl_word_kind(goStart), PGMCPL_GOTO_STATE);
    EXPECT_EQ(pgmcpl_word_target(goStart), 2);
}

TEST(ParseTables, EveryContinuationIsAnActionOfItsState)
{
    for (int state = 1; state <= pgmcpl_state_count(); ++state) {
        const int terminal = pgmcpl_continuation(state);
        // Stops the test on a bad terminal before it is used as an index into the action table.
        ASSERT_GE(terminal, 1) << state;
        EXPECT_NE(pgmcpl_word_kind(pgmcpl_action(state, terminal)), PGMCPL_ERROR) << state;
    }
}

} // namespace
} // namespace vq7
