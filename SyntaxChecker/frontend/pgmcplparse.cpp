#include "SyntaxChecker/frontend/pgmcplparse.h"

#include "SyntaxChecker/elog.h"
#include "SyntaxChecker/frontend/pgmcpllex.h"
#include "SyntaxChecker/frontend/pgmcplmsg.h"
#include "SyntaxChecker/frontend/pgmcpltab.h"
#include "SyntaxChecker/pgmstatus.h"

#include <array>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace vq7 {
namespace {

// Tokens a local repair looks at: the error token and the five after it.
constexpr int WINDOW_SIZE = 6;
// A trial parse stops after this many shifts; an accept counts as all of them.
constexpr int TRIAL_SHIFTS = 5;
// Local repairs are taken only when cheaper than this; the search starts at the worst trial's penalty.
constexpr int LOCAL_REPAIR_LIMIT = 10;
constexpr int FIRST_BEST_COST = 25;
// More deleted tokens than this are followed by a note where parsing resumes.
constexpr int DELETIONS_BEFORE_RESUME_NOTE = 3;
// Names listed in one repair message before " ...".
constexpr int LISTED_NAMES = 3;
// Continuation steps of one recovery attempt: far more than any path to acceptance within the stack's depth.
constexpr int CONTINUATION_STEPS = 4 * PGMCPL_STACK_ENTRIES * PGMCPL_RULE_COUNT;

enum TrialResult { TRIAL_ERROR, TRIAL_SHIFTED, TRIAL_ACCEPTED };

// The states of a parse stack, for simulations on a copy.
struct StateStack {
    int height = 0;
    std::array<int, PGMCPL_STACK_ENTRIES + 1> states{};
};

struct Parser {
    PGMCPL_STREAM* stream;
    StateStack stack;
    std::array<PGM_TOKEN, PGMCPL_STACK_ENTRIES + 2> values;
    std::array<int, PGMCPL_LAST_LEXER_CODE + 1> terminalOf{};
    PGM_TOKEN current;
    std::deque<PGM_TOKEN> ahead;
    std::vector<int> expected;
    std::vector<int> found;
    int deleted = 0;
    bool failed = false;
};

int terminal_of(const Parser& parser, int code)
{
    return code >= 0 && code <= PGMCPL_LAST_LEXER_CODE ? parser.terminalOf[code] : 0;
}

void build_terminal_map(Parser* parser)
{
    for (int terminal = 1; terminal <= PGMCPL_TERMINAL_COUNT; ++terminal)
        parser->terminalOf[pgmcpl_token_table[terminal].lexerCode] = terminal;
}

const char* task_name(const Parser& parser)
{
    return parser.stream->task != nullptr ? parser.stream->task->name : "";
}

void internal_error(Parser* parser, const char* text)
{
    pgmcpl_message(parser->stream, PGM_CPLLOG_SYSTEM, parser->current.messageLine, parser->current.messageColumn,
                   "%s", text);
    elog_writef("pgmcplpa", __LINE__, "Task %s: Internal error in %s - %s", task_name(*parser),
                "pgmcpl_parse", "To complex program");
    parser->failed = true;
}

// The next token from the lexer, which ends the source when the stack is nearly full; a character that starts no
// token is reported and skipped.
void read_from_lexer(Parser* parser, PGM_TOKEN* token)
{
    parser->stream->parseHeight = parser->stack.height;
    for (;;) {
        pgmcpl_lex(parser->stream, token);
        if (terminal_of(*parser, token->code) != 0)
            return;
        pgmcpl_message(parser->stream, PGM_CPLLOG_FATAL, token->messageLine, token->messageColumn, "Unexpected %s",
                       "unknown token");
    }
}

// The next token from the window, else from the lexer.
void read_token(Parser* parser)
{
    if (!parser->ahead.empty()) {
        parser->current = std::move(parser->ahead.front());
        parser->ahead.pop_front();
        return;
    }
    read_from_lexer(parser, &parser->current);
}

bool sim_push(StateStack* stack, int state)
{
    if (stack->height >= PGMCPL_STACK_ENTRIES)
        return false;
    stack->states[++stack->height] = state;
    return true;
}

// Reduces a copy of the stack by a rule and the reductions its goto asks for.
bool sim_reduce(StateStack* stack, int rule)
{
    for (;;) {
        stack->height -= pgmcpl_rule_length[rule];
        const int word = pgmcpl_goto(stack->states[stack->height], pgmcpl_rule_lhs[rule]);
        if (!sim_push(stack, stack->states[stack->height]))
            return false;
        if (pgmcpl_word_kind(word) == PGMCPL_GOTO_STATE) {
            stack->states[stack->height] = pgmcpl_word_target(word);
            return true;
        }
        rule = pgmcpl_word_target(word);
    }
}

TrialResult sim_shift(StateStack* stack, int terminal)
{
    for (;;) {
        const int word = pgmcpl_action(stack->states[stack->height], terminal);
        const int target = pgmcpl_word_target(word);
        switch (pgmcpl_word_kind(word)) {
        case PGMCPL_SHIFT:
            return sim_push(stack, target) ? TRIAL_SHIFTED : TRIAL_ERROR;
        case PGMCPL_SHIFT_REDUCE:
            return sim_push(stack, stack->states[stack->height]) && sim_reduce(stack, target) ? TRIAL_SHIFTED
                                                                                              : TRIAL_ERROR;
        case PGMCPL_REDUCE:
            if (!sim_reduce(stack, target))
                return TRIAL_ERROR;
            break;
        case PGMCPL_ACCEPT:
            return TRIAL_ACCEPTED;
        default:
            return TRIAL_ERROR;
        }
    }
}

bool is_acceptable(const StateStack& stack, int terminal)
{
    StateStack copy = stack;
    return sim_shift(&copy, terminal) != TRIAL_ERROR;
}

// 5 x (5 - shifts) for a trial parse of the terminals from a copy of the stack; past the end, end of text.
int trial_penalty(const StateStack& stack, const std::vector<int>& terminals)
{
    StateStack copy = stack;
    int shifts = 0;
    for (size_t i = 0; shifts < TRIAL_SHIFTS; ++i) {
        const TrialResult result = sim_shift(&copy, i < terminals.size() ? terminals[i] : PGMCPL_END_OF_TEXT);
        if (result == TRIAL_ERROR)
            break;
        if (result == TRIAL_ACCEPTED) {
            shifts = TRIAL_SHIFTS;
            break;
        }
        ++shifts;
    }
    return TRIAL_SHIFTS * (TRIAL_SHIFTS - shifts);
}

// Pushes a state whose value the caller has placed; false after an overflow.
bool push_state(Parser* parser, int state)
{
    if (parser->stack.height >= PGMCPL_STACK_ENTRIES) {
        internal_error(parser, "Parse stack overflow, parsing terminated");
        return false;
    }
    parser->stack.states[++parser->stack.height] = state;
    return true;
}

// Pushes a state with a token; the token is taken only when it is pushed.
bool push(Parser* parser, int state, PGM_TOKEN&& value)
{
    if (!push_state(parser, state))
        return false;
    parser->values[parser->stack.height] = std::move(value);
    return true;
}

int top_state(const Parser& parser)
{
    return parser.stack.states[parser.stack.height];
}

// Reduces by a rule and by the rules that its gotos reduce by at once; the parse fails on an overflow. Inline:
// reduce_before() runs it for most tokens, and the call cost more than half as much as the reduction.
inline void reduce(Parser* parser, int rule)
{
    StateStack& stack = parser->stack;
    PGMCPL_STREAM* stream = parser->stream;
    for (;;) {
        stack.height -= pgmcpl_rule_length[rule];
        // A rule without an action hands on the value of its one nonterminal, which already stands in its slot.
        if (stream->reduce != nullptr && !pgmcpl_rule_passes_value[rule])
            stream->reduce(stream->reduceContext, rule, stack.height, parser->values.data());
        // The left side's value is already in the entry that the push makes.
        const int word = pgmcpl_goto(top_state(*parser), pgmcpl_rule_lhs[rule]);
        if (!push_state(parser, top_state(*parser)))
            return;
        if (pgmcpl_word_kind(word) == PGMCPL_GOTO_STATE) {
            stack.states[stack.height] = pgmcpl_word_target(word);
            return;
        }
        rule = pgmcpl_word_target(word);
    }
}

// Takes the reductions that a terminal selects; the action after them (an error when the parse failed).
int reduce_before(Parser* parser, int terminal)
{
    for (;;) {
        const int word = pgmcpl_action(top_state(*parser), terminal);
        if (pgmcpl_word_kind(word) != PGMCPL_REDUCE)
            return word;
        reduce(parser, pgmcpl_word_target(word));
        if (parser->failed)
            return PGMCPL_ERROR;
    }
}

// Shifts one token, with the reductions before it; false when its action is an error or an accept.
bool shift_token(Parser* parser, PGM_TOKEN&& token)
{
    const int word = reduce_before(parser, terminal_of(*parser, token.code));
    const int target = pgmcpl_word_target(word);
    switch (pgmcpl_word_kind(word)) {
    case PGMCPL_SHIFT:
        return push(parser, target, std::move(token));
    case PGMCPL_SHIFT_REDUCE:
        if (push(parser, top_state(*parser), std::move(token)))
            reduce(parser, target);
        return !parser->failed;
    default:
        return false;
    }
}

PGM_TOKEN dummy_token(Parser* parser, int terminal, const PGM_TOKEN& at)
{
    PGM_TOKEN token;
    pgmcpl_token_dummy(parser->stream, pgmcpl_token_table[terminal].lexerCode, &token);
    token.line = at.line;
    token.column = at.column;
    token.messageLine = at.messageLine;
    token.messageColumn = at.messageColumn;
    return token;
}

std::string name_list(const std::vector<int>& terminals, bool expectedText)
{
    std::string text;
    for (size_t i = 0; i < terminals.size() && i < LISTED_NAMES; ++i) {
        if (i > 0)
            text += ' ';
        if (terminals[i] == 0)
            text += "Unknown Token";
        else if (terminals[i] == PGMCPL_END_OF_TEXT && expectedText)
            text += "End Of File";
        else
            text += pgmcpl_token_table[terminals[i]].name;
    }
    if (terminals.size() > LISTED_NAMES)
        text += " ...";
    return text;
}

void report_recovery(Parser* parser, const PGM_TOKEN& errorToken)
{
    PGMCPL_STREAM* stream = parser->stream;
    const std::string expected = name_list(parser->expected, true);
    const std::string found = name_list(parser->found, false);
    const int line = errorToken.messageLine;
    const int column = errorToken.messageColumn;
    if (!parser->expected.empty() && !parser->found.empty())
        pgmcpl_message(stream, PGM_CPLLOG_ERROR, line, column, "Expected %s but found %s", expected.c_str(),
                       found.c_str());
    else if (!parser->expected.empty())
        pgmcpl_message(stream, PGM_CPLLOG_ERROR, line, column, "Expected %s", expected.c_str());
    else if (!parser->found.empty())
        pgmcpl_message(stream, PGM_CPLLOG_ERROR, line, column, "Unexpected %s", found.c_str());
    if (parser->deleted > DELETIONS_BEFORE_RESUME_NOTE)
        pgmcpl_message(stream, PGM_CPLLOG_INFO, parser->current.messageLine, parser->current.messageColumn,
                       "Parsing resumed");
    parser->expected.clear();
    parser->found.clear();
    parser->deleted = 0;
}

void delete_current(Parser* parser)
{
    parser->found.push_back(terminal_of(*parser, parser->current.code));
    ++parser->deleted;
    read_token(parser);
}

// The error token and up to five tokens after it, stopping after end of text.
std::vector<int> fill_window(Parser* parser)
{
    std::vector<int> window{terminal_of(*parser, parser->current.code)};
    size_t known = 0;
    while (window.size() < WINDOW_SIZE && window.back() != PGMCPL_END_OF_TEXT) {
        if (known == parser->ahead.size())
            read_from_lexer(parser, &parser->ahead.emplace_back());
        window.push_back(terminal_of(*parser, parser->ahead[known++].code));
    }
    return window;
}

enum RepairKind { REPAIR_NONE, REPAIR_INSERT, REPAIR_REPLACE, REPAIR_DELETE };

struct Repair {
    RepairKind kind = REPAIR_NONE;
    int terminal = 0;
    int cost = FIRST_BEST_COST;
};

void consider(Repair* best, RepairKind kind, int terminal, int cost)
{
    if (cost < best->cost)
        *best = Repair{kind, terminal, cost};
}

Repair find_local_repair(Parser* parser)
{
    const std::vector<int> window = fill_window(parser);
    const std::vector<int> rest(window.begin() + 1, window.end());
    std::vector<int> acceptable;
    for (int terminal = 1; terminal <= PGMCPL_TERMINAL_COUNT; ++terminal) {
        if (is_acceptable(parser->stack, terminal))
            acceptable.push_back(terminal);
    }
    Repair best;
    for (int terminal : acceptable) {
        std::vector<int> trial{terminal};
        trial.insert(trial.end(), window.begin(), window.end());
        consider(&best, REPAIR_INSERT, terminal,
                 pgmcpl_token_table[terminal].insertCost + trial_penalty(parser->stack, trial));
    }
    const int deleteCost = pgmcpl_token_table[window[0]].deleteCost;
    for (int terminal : acceptable) {
        const int base = ((deleteCost + pgmcpl_token_table[terminal].insertCost) >> 1) + 1;
        if (base >= best.cost)
            continue;
        std::vector<int> trial{terminal};
        trial.insert(trial.end(), rest.begin(), rest.end());
        consider(&best, REPAIR_REPLACE, terminal, base + trial_penalty(parser->stack, trial));
    }
    if (deleteCost < best.cost)
        consider(&best, REPAIR_DELETE, 0, deleteCost + trial_penalty(parser->stack, rest));
    return best;
}

void apply_local_repair(Parser* parser, const Repair& repair)
{
    const PGM_TOKEN errorToken = parser->current;
    if (repair.kind != REPAIR_INSERT)
        delete_current(parser);
    if (repair.kind != REPAIR_DELETE) {
        parser->ahead.push_front(std::move(parser->current));
        parser->current = dummy_token(parser, repair.terminal, errorToken);
        parser->expected.push_back(repair.terminal);
    }
}

// One step along the continuations: the shift of a continuation terminal, or a reduction that it selects.
struct ContinuationStep {
    int terminal;
    int rule; // 0 for a shift
};

// The steps from the stack to a configuration that accepts the current token; false when completion reaches
// acceptance first. A reduction is taken as its own step, so that the state it leads to chooses the next one.
bool find_continuation(Parser* parser, std::vector<ContinuationStep>* steps)
{
    StateStack copy = parser->stack;
    const int terminal = terminal_of(*parser, parser->current.code);
    for (int count = 0; count < CONTINUATION_STEPS; ++count) {
        if (is_acceptable(copy, terminal))
            return true;
        const int continuation = pgmcpl_continuation(copy.states[copy.height]);
        const int word = pgmcpl_action(copy.states[copy.height], continuation);
        const int target = pgmcpl_word_target(word);
        bool stepped = false;
        switch (pgmcpl_word_kind(word)) {
        case PGMCPL_ACCEPT:
            return false;
        case PGMCPL_REDUCE:
            stepped = sim_reduce(&copy, target);
            steps->push_back({continuation, target});
            break;
        case PGMCPL_SHIFT:
        case PGMCPL_SHIFT_REDUCE:
            stepped = sim_shift(&copy, continuation) == TRIAL_SHIFTED;
            steps->push_back({continuation, 0});
            break;
        default:
            break;
        }
        if (!stepped)
            break;
    }
    internal_error(parser, "Parse table error, parsing terminated");
    return false;
}

void recover_by_continuation(Parser* parser)
{
    for (;;) {
        std::vector<ContinuationStep> steps;
        if (find_continuation(parser, &steps)) {
            for (const ContinuationStep& step : steps) {
                if (step.rule != 0) {
                    reduce(parser, step.rule);
                } else {
                    if (!shift_token(parser, dummy_token(parser, step.terminal, parser->current)))
                        return;
                    parser->expected.push_back(step.terminal);
                }
                if (parser->failed)
                    return;
            }
            return;
        }
        if (parser->failed)
            return;
        delete_current(parser);
    }
}

void recover(Parser* parser)
{
    const PGM_TOKEN errorToken = parser->current;
    const Repair repair = find_local_repair(parser);
    if (repair.kind != REPAIR_NONE && repair.cost <= LOCAL_REPAIR_LIMIT)
        apply_local_repair(parser, repair);
    else
        recover_by_continuation(parser);
    if (!parser->failed)
        report_recovery(parser, errorToken);
}

// One token's step of the parse loop: the reductions it selects, then its shift; false when the parse has ended.
bool parse_step(Parser* parser)
{
    const int word = reduce_before(parser, terminal_of(*parser, parser->current.code));
    if (parser->failed)
        return false;
    const int target = pgmcpl_word_target(word);
    switch (pgmcpl_word_kind(word)) {
    case PGMCPL_SHIFT:
        if (push(parser, target, std::move(parser->current)))
            read_token(parser);
        break;
    case PGMCPL_SHIFT_REDUCE:
        if (push(parser, top_state(*parser), std::move(parser->current))) {
            read_token(parser);
            reduce(parser, target);
        }
        break;
    case PGMCPL_ACCEPT:
        return false;
    default:
        recover(parser);
        return !parser->failed && parser->stack.height > 0;
    }
    return !parser->failed;
}

} // namespace

int pgmcpl_parse(PGMCPL_STREAM* stream)
{
    std::unique_ptr<Parser> parser(new (std::nothrow) Parser);
    if (parser == nullptr)
        return PGM_TELL_MEMFULL;
    parser->stream = stream;
    build_terminal_map(parser.get());
    parser->stack.height = 1;
    parser->stack.states[1] = PGMCPL_START_STATE;
    read_token(parser.get());
    while (parse_step(parser.get())) {
    }
    stream->parseHeight = 0;
    return parser->failed ? ERROR : 0;
}

} // namespace vq7
