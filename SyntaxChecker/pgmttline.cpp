/*
 * Turns modules, routines and compound statements in internal form into lines of program text, and
 * writes whole modules to a stream. Layout walks the tree and hands a sink one PGM_LINE at a time;
 * it decides order, indentation and blank lines but formats no text. LineList keeps those
 * descriptors, while ModuleWriter formats and writes each at once. pgmtt_put_line formats one
 * descriptor through the task's PGM_TEXTSTATE and reuses the aggregate mode and recording table
 * already there, so they must be set first. In reference mode aggregates queue in that state and
 * are written as the AGGDEF section just before the module's closing line.
 */
#include "SyntaxChecker/pgmttline.h"

#include "SyntaxChecker/pgmcpl.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtt.h"

#include <vector>

namespace vq7 {

namespace {

// Row numbers for pgmtt_put_keyword and pgm_keyword_text. FUNC, PROC and TRAP have no constant for
// their closing keyword: closing_row takes the row after each, so 15 gives 16, 17 gives 18 and 19
// gives 20.
constexpr int ROW_MODULE = 11;
constexpr int ROW_ENDMODULE = 12;
constexpr int ROW_LOCAL = 13;
constexpr int ROW_FUNC = 15;
constexpr int ROW_PROC = 17;
constexpr int ROW_TRAP = 19;
constexpr int ROW_BACKWARD = 21;
constexpr int ROW_ERROR = 22;
constexpr int ROW_RECORD = 26;
constexpr int ROW_ENDRECORD = 27;
constexpr int ROW_IF = 46;
constexpr int ROW_THEN = 47;
constexpr int ROW_ELSE = 48;
constexpr int ROW_ELSEIF = 50;
constexpr int ROW_ENDIF = 51;
constexpr int ROW_FOR = 52;
constexpr int ROW_FROM = 53;
constexpr int ROW_TO = 54;
constexpr int ROW_STEP = 55;
constexpr int ROW_DO = 56;
constexpr int ROW_ENDFOR = 57;
constexpr int ROW_WHILE = 58;
constexpr int ROW_ENDWHILE = 59;
constexpr int ROW_TEST = 60;
constexpr int ROW_CASE = 62;
constexpr int ROW_DEFAULT = 63;
constexpr int ROW_ENDTEST = 64;
constexpr int ROW_SYSMODULE = 76;
constexpr int ROW_NOVIEW = 77;
// Rows 78 to 80 must keep the order of attribute words 2 to 4, because put_module_header computes
// the row from the word index.
constexpr int ROW_NOSTEPIN = 78;
constexpr int ROW_AGGDEF = 81;
constexpr int ROW_ENDAGGDEF = 82;

constexpr intptr_t PHR_OWN_NAME = 14;
constexpr intptr_t PHR_TYPE_DECL = 16;

// Module attribute words: system module, no-view, no-step-in, view-only, read-only.
constexpr int ATTR_SYSMODULE = 0;
constexpr int ATTR_NOSTEPIN = 2;
constexpr int ATTR_READONLY = 4;

// Words of the compound nodes.
constexpr int MOD_TYPES = 1;
constexpr int MOD_DATA = 2;
constexpr int MOD_ROUTINES = 3;
constexpr int ITE_THEN = 1;
constexpr int ITE_ELSEIFS = 2;
// put_for_header reads the words in between by number: 2 is the FROM value, 3 the TO value and 4
// the optional STEP value.
constexpr int FOR_VARIABLE = 1;
constexpr int FOR_STATEMENTS = 5;
constexpr int TST_CASES = 2;

// Lines of a file are written through a buffer of this size; a longer line is cut.
constexpr int32_t FILE_LINE_BYTES = 10000;
constexpr const char* LINE_TOO_LONG = "*** Line too long: line truncated ***";

// A part is present when its flag is set or its list has a cell. An ELSE with its flag set and no
// statements therefore still gets its keyword line.
bool has_part(const PGM_INFNODE* node, int flagWord, int listWord)
{
    return node->word[flagWord].integer != 0 || node->word[listWord].list != nullptr;
}

// Must stay in step with the switch in Layout::element: a kind added here without a case there
// falls into its default and has its words read as those of a routine. A label is listed although
// it is a single line, because it needs a header line and its own indentation.
bool is_compound(const PGM_INFNODE* node)
{
    switch (node->kind) {
    case PGMINF_LABSMT:
    case PGMINF_ITESMT:
    case PGMINF_FORSMT:
    case PGMINF_WHLSMT:
    case PGMINF_TSTSMT:
    case PGMINF_RECTDN:
    case PGMINF_FUNRDN:
    case PGMINF_PRCRDN:
    case PGMINF_TRPRDN:
    case PGMINF_MOD:
        return true;
    default:
        return false;
    }
}

// Each method that lays out lines returns false once the sink refuses one, and its callers pass
// that up at once, so nothing is emitted after a refusal. The level g is that of the object's own
// first line; bodies are laid out at g + 1. The sink is borrowed and must outlive the layout.
class Layout {
public:
    explicit Layout(PGM_LINESINK* sink)
        : m_sink(sink)
    {
    }

    bool emit(PGM_LINEKIND kind, int32_t indent, const PGM_INFNODE* object)
    {
        return m_sink->line(PGM_LINE{kind, indent, object, nullptr, nullptr, 0});
    }

    bool element(const PGM_INFNODE* node, int32_t g)
    {
        // An empty cell gives no line and does not stop the layout.
        if (node == nullptr)
            return true;
        if (!is_compound(node))
            return emit(PGMTT_LINE_LEAF, g, node);
        switch (node->kind) {
        // A label ignores g and stands at the left margin, however deeply its statement list is
        // nested.
        case PGMINF_LABSMT: return emit(PGMTT_LINE_HEADER, 0, node);
        case PGMINF_ITESMT: return ifStatement(node, g);
        case PGMINF_FORSMT: return block(node, g, PGMTT_LINE_HEADER, node->word[FOR_STATEMENTS].list);
        case PGMINF_WHLSMT: return block(node, g, PGMTT_LINE_CONDITION, node->word[1].list);
        case PGMINF_TSTSMT: return testStatement(node, g);
        case PGMINF_RECTDN: return block(node, g, PGMTT_LINE_HEADER, node->word[2].list);
        case PGMINF_MOD: return module(node, g);
        // Only FUNRDN, PRCRDN and TRPRDN get here, since is_compound has already turned away the
        // kinds without a case.
        default: return routine(node, g);
        }
    }

    // Bodies come back here through element, so the recursion goes as deep as the program's
    // nesting.
    bool list(const PGM_INFCELL* cell, int32_t g)
    {
        for (; cell != nullptr; cell = cell->next) {
            if (!element(cell->item, g))
                return false;
        }
        return true;
    }

    bool module(const PGM_INFNODE* node, int32_t g)
    {
        const PGM_INFCELL* types = node->word[MOD_TYPES].list;
        const PGM_INFCELL* data = node->word[MOD_DATA].list;
        const PGM_INFCELL* routines = node->word[MOD_ROUTINES].list;
        if (!emit(PGMTT_LINE_HEADER, g, node) || !list(types, g + 1))
            return false;
        // A blank line separates two neighbouring lists only when both have cells, so an empty
        // section leaves no gap behind.
        if (types != nullptr && data != nullptr && !emit(PGMTT_LINE_BLANK, 0, node))
            return false;
        if (!list(data, g + 1))
            return false;
        if (data != nullptr && routines != nullptr && !emit(PGMTT_LINE_BLANK, 0, node))
            return false;
        return routineList(routines, g + 1) && emit(PGMTT_LINE_CLOSING, g, node);
    }

    // A blank line between two elements unless the upper one is a comment.
    bool routineList(const PGM_INFCELL* cell, int32_t g)
    {
        // A comment stays attached to the routine below it: the elements comment, PROC a, PROC b
        // come out as comment, a, blank, b. The last element gets no blank line, so the closing
        // line follows it directly.
        for (; cell != nullptr; cell = cell->next) {
            if (!element(cell->item, g))
                return false;
            const bool comment = cell->item != nullptr && cell->item->kind == PGMINF_COM;
            if (cell->next != nullptr && !comment && !emit(PGMTT_LINE_BLANK, 0, cell->item))
                return false;
        }
        return true;
    }

    // Flattens groups of alternative parameters into one line per member. For A, a group of B and
    // C, then D, the lines are A (first 1), B (first 1, next C), C (first 0, next D) and D (first
    // 1, no next). Only a line without a next parameter closes the parenthesis opened by the
    // routine header.
    bool parameters(const PGM_INFCELL* cell, int32_t g)
    {
        for (; cell != nullptr; cell = cell->next) {
            // When a group follows, this is the ALTPAR node itself and not its first member.
            const PGM_INFNODE* after = cell->next != nullptr ? cell->next->item : nullptr;
            const PGM_INFNODE* parameter = cell->item;
            if (parameter == nullptr)
                continue;
            if (parameter->kind != PGMINF_ALTPAR) {
                if (!m_sink->line(PGM_LINE{PGMTT_LINE_PARAMETER, g, parameter, after, nullptr, 1}))
                    return false;
                continue;
            }
            for (const PGM_INFCELL* member = parameter->word[0].list; member != nullptr; member = member->next) {
                // The last member of a group looks past the group to the parameter after it; with
                // null here instead, the list would be closed too early.
                const PGM_INFNODE* next = member->next != nullptr ? member->next->item : after;
                const int32_t first = member == parameter->word[0].list ? 1 : 0;
                if (!m_sink->line(PGM_LINE{PGMTT_LINE_PARAMETER, g, member->item, next, nullptr, first}))
                    return false;
            }
        }
        return true;
    }

    // BACKWARD and ERROR stand at the level of the routine header and their statements one level
    // deeper. PGMTT_CONTENTS_BODY passes closing as false to leave out the last line.
    bool routineParts(const PGM_INFNODE* node, int32_t g, bool closing)
    {
        if (has_part(node, PGMINF_RTN_BACKWARD_FLAG, PGMINF_RTN_BACKWARD) &&
            (!emit(PGMTT_LINE_BACKWARD, g, node) || !list(node->word[PGMINF_RTN_BACKWARD].list, g + 1)))
            return false;
        if (has_part(node, PGMINF_RTN_ERROR_FLAG, PGMINF_RTN_ERROR) &&
            (!emit(PGMTT_LINE_ERROR, g, node) || !list(node->word[PGMINF_RTN_ERROR].list, g + 1)))
            return false;
        return !closing || emit(PGMTT_LINE_CLOSING, g, node);
    }

    bool routine(const PGM_INFNODE* node, int32_t g)
    {
        const PGM_INFCELL* params = node->word[PGMINF_RTN_PARAMS].list;
        const PGM_INFCELL* data = node->word[PGMINF_RTN_DATA].list;
        const PGM_INFCELL* statements = node->word[PGMINF_RTN_STATEMENTS].list;
        if (!emit(PGMTT_LINE_HEADER, g, node) || !parameters(params, g + 1))
            return false;
        if (params != nullptr && data != nullptr && !emit(PGMTT_LINE_BLANK, 0, node))
            return false;
        if (!list(data, g + 1))
            return false;
        // The blank line sets the statements off from whatever declarations stand above them. In a
        // routine with neither parameters nor data they follow the header directly.
        if (statements != nullptr && (data != nullptr || params != nullptr) && !emit(PGMTT_LINE_BLANK, 0, node))
            return false;
        return list(statements, g + 1) && routineParts(node, g, true);
    }

    bool block(const PGM_INFNODE* node, int32_t g, PGM_LINEKIND head, const PGM_INFCELL* body)
    {
        return emit(head, g, node) && list(body, g + 1) && emit(PGMTT_LINE_CLOSING, g, node);
    }

    // A part without a closing line ends with its last line.
    bool part(const PGM_INFNODE* node, int32_t g, PGM_LINEKIND head)
    {
        if (!emit(head, g, node) || !list(node->word[1].list, g + 1))
            return false;
        // Must come after the body, because the sink attaches the end to the latest line. With an
        // empty body that is the ELSEIF or CASE line itself; if the body ends in a nested IF, it
        // is that statement's ENDIF line.
        m_sink->alsoEnds(node);
        return true;
    }

    // A placeholder among the ELSEIF or CASE parts stands on a line of its own.
    bool elseifOrCase(const PGM_INFNODE* node, int32_t g, PGM_LINEKIND head)
    {
        // A placeholder goes through element as a leaf; part would read its word 1 as a statement
        // list.
        return node->kind == PGMINF_PHR ? element(node, g) : part(node, g, head);
    }

    bool ifStatement(const PGM_INFNODE* node, int32_t g)
    {
        if (!emit(PGMTT_LINE_CONDITION, g, node) || !list(node->word[ITE_THEN].list, g + 1))
            return false;
        for (const PGM_INFCELL* cell = node->word[ITE_ELSEIFS].list; cell != nullptr; cell = cell->next) {
            if (cell->item != nullptr && !elseifOrCase(cell->item, g, PGMTT_LINE_CONDITION))
                return false;
        }
        // Emitted after the ELSEIF parts, so the ELSE line always stands last before ENDIF.
        if (has_part(node, PGMINF_ITE_ELSE_FLAG, PGMINF_ITE_ELSE) &&
            (!emit(PGMTT_LINE_ELSE, g, node) || !list(node->word[PGMINF_ITE_ELSE].list, g + 1)))
            return false;
        return emit(PGMTT_LINE_CLOSING, g, node);
    }

    bool testStatement(const PGM_INFNODE* node, int32_t g)
    {
        if (!emit(PGMTT_LINE_CONDITION, g, node))
            return false;
        for (const PGM_INFCELL* cell = node->word[TST_CASES].list; cell != nullptr; cell = cell->next) {
            if (cell->item != nullptr && !elseifOrCase(cell->item, g, PGMTT_LINE_CASE))
                return false;
        }
        if (has_part(node, PGMINF_TST_DEFAULT_FLAG, PGMINF_TST_DEFAULT) &&
            (!emit(PGMTT_LINE_DEFAULT, g, node) || !list(node->word[PGMINF_TST_DEFAULT].list, g + 1)))
            return false;
        return emit(PGMTT_LINE_CLOSING, g, node);
    }

    // Single lists start at level 0, without the indentation they have inside their module or
    // routine. The caller must pick contents that fit the node's kind, since the words are read
    // without checking it.
    bool contents(PGM_CONTENTS what, const PGM_INFNODE* node)
    {
        switch (what) {
        case PGMTT_CONTENTS_MODULE: return module(node, 0);
        case PGMTT_CONTENTS_TYPES: return list(node->word[MOD_TYPES].list, 0);
        case PGMTT_CONTENTS_MODULE_DATA: return list(node->word[MOD_DATA].list, 0);
        case PGMTT_CONTENTS_ROUTINE: return routine(node, 0);
        case PGMTT_CONTENTS_ROUTINE_DATA: return list(node->word[PGMINF_RTN_DATA].list, 0);
        case PGMTT_CONTENTS_BODY:
            // Statements start at level 1 and the BACKWARD and ERROR keywords at 0, which gives
            // them the same columns as in the whole routine.
            return list(node->word[PGMINF_RTN_STATEMENTS].list, 1) && routineParts(node, 0, false);
        case PGMTT_CONTENTS_STATEMENTS: return list(node->word[PGMINF_RTN_STATEMENTS].list, 0);
        case PGMTT_CONTENTS_BACKWARD: return list(node->word[PGMINF_RTN_BACKWARD].list, 0);
        default: return list(node->word[PGMINF_RTN_ERROR].list, 0);
        }
    }

private:
    PGM_LINESINK* m_sink;
};

// Keeps a copy of each descriptor, but the node pointers inside still refer to the tree, so the
// lines are usable only as long as those nodes exist.
class LineList : public PGM_LINESINK {
public:
    bool line(const PGM_LINE& line) override
    {
        lines.push_back(line);
        return true;
    }
    void alsoEnds(const PGM_INFNODE* part) override
    {
        // An end already noted on the line is kept. With no line collected yet there is nothing to
        // attach the end to, and it is dropped.
        if (!lines.empty() && lines.back().alsoEnds == nullptr)
            lines.back().alsoEnds = part;
    }
    std::vector<PGM_LINE> lines;
};

void put_space(PGM_TASK* task)
{
    pgmtt_put_char(task, ' ');
}

void put_keyword_then_space(PGM_TASK* task, int row)
{
    pgmtt_put_keyword(task, row);
    put_space(task);
}

void put_keyword_between_blanks(PGM_TASK* task, int row)
{
    put_space(task);
    put_keyword_then_space(task, row);
}

// The name's columns are recorded as a part of the declaring node, not of the symbol, and only
// while a table is set.
void put_declared_name(PGM_TASK* task, const PGM_INFNODE* owner, PGM_SYMBOL* symbol)
{
    const bool record = pgmtt_state(task)->table != nullptr;
    if (record)
        pgmtt_mark_part(task, owner, PGMTT_PART_NAME, 0);
    pgmtt_put_name(task, symbol, PHR_OWN_NAME);
    if (record)
        pgmtt_mark_part(task, owner, PGMTT_PART_NAME, 1);
}

void put_module_header(PGM_TASK* task, const PGM_INFNODE* node, int noView)
{
    PGM_SYMBOL* module = node->word[0].sym;
    put_keyword_then_space(task, ROW_MODULE);
    put_declared_name(task, node, module);
    // Without a symbol there are no attribute words to read, so the header ends after the name.
    if (module == nullptr)
        return;
    const int32_t* attribute = module->module.attribute;
    std::vector<int> rows;
    if (attribute[ATTR_SYSMODULE] != 0)
        rows.push_back(ROW_SYSMODULE);
    // noView replaces words 2 to 4 altogether: a system module written with it shows only
    // SYSMODULE and NOVIEW. Otherwise each word that is set adds its row, for example word 4 gives
    // 78 + 4 - 2 = 80.
    if (noView) {
        rows.push_back(ROW_NOVIEW);
    } else {
        for (int word = ATTR_NOSTEPIN; word <= ATTR_READONLY; ++word) {
            if (attribute[word] != 0)
                rows.push_back(ROW_NOSTEPIN + word - ATTR_NOSTEPIN);
        }
    }
    // Keeps a module without attributes from getting an empty pair of parentheses.
    if (rows.empty())
        return;
    pgmtt_put_char(task, '(');
    for (size_t n = 0; n < rows.size(); ++n) {
        if (n > 0)
            pgmtt_put_char(task, ',');
        pgmtt_put_keyword(task, rows[n]);
    }
    pgmtt_put_char(task, ')');
}

void put_local(PGM_TASK* task, const PGM_INFNODE* node)
{
    if (node->word[PGMINF_RTN_LOCAL].integer != 0)
        put_keyword_then_space(task, ROW_LOCAL);
}

void put_routine_header(PGM_TASK* task, const PGM_INFNODE* node)
{
    PGM_SYMBOL* routine = node->word[0].sym;
    put_local(task, node);
    if (node->kind == PGMINF_FUNRDN) {
        put_keyword_then_space(task, ROW_FUNC);
        const bool record = pgmtt_state(task)->table != nullptr;
        if (record)
            pgmtt_mark_part(task, node, PGMTT_PART_TYPE, 0);
        // A routine without a symbol passes a null type together with the placeholder kind for a
        // type declaration.
        pgmtt_put_type_name(task, routine != nullptr ? routine->type : nullptr, PHR_TYPE_DECL);
        if (record)
            pgmtt_mark_part(task, node, PGMTT_PART_TYPE, 1);
        put_space(task);
    } else {
        put_keyword_then_space(task, node->kind == PGMINF_PRCRDN ? ROW_PROC : ROW_TRAP);
    }
    put_declared_name(task, node, routine);
    // Trap routines have no parameter list, so no parentheses either.
    if (node->kind == PGMINF_TRPRDN)
        return;
    pgmtt_put_char(task, '(');
    // With parameters the header line ends in "(" and the ")" comes from the last parameter line;
    // only an empty list is closed here.
    if (node->word[PGMINF_RTN_PARAMS].list == nullptr)
        pgmtt_put_char(task, ')');
}

void put_for_header(PGM_TASK* task, const PGM_INFNODE* node)
{
    put_keyword_then_space(task, ROW_FOR);
    put_declared_name(task, node, node->word[FOR_VARIABLE].sym);
    put_keyword_between_blanks(task, ROW_FROM);
    pgmtt_put_node(task, node->word[2].node, 1);
    put_keyword_between_blanks(task, ROW_TO);
    pgmtt_put_node(task, node->word[3].node, 1);
    // STEP is optional: a null word 4 leaves out both the keyword and the value.
    if (node->word[4].node != nullptr) {
        put_keyword_between_blanks(task, ROW_STEP);
        pgmtt_put_node(task, node->word[4].node, 1);
    }
    put_space(task);
    pgmtt_put_keyword(task, ROW_DO);
}

void put_header(PGM_TASK* task, const PGM_INFNODE* node, int noView)
{
    switch (node->kind) {
    case PGMINF_MOD: put_module_header(task, node, noView); return;
    case PGMINF_LABSMT:
        put_declared_name(task, node, node->word[0].sym);
        pgmtt_put_char(task, ':');
        return;
    case PGMINF_FORSMT: put_for_header(task, node); return;
    case PGMINF_RECTDN:
        if (node->word[1].integer != 0)
            put_keyword_then_space(task, ROW_LOCAL);
        put_keyword_then_space(task, ROW_RECORD);
        put_declared_name(task, node, node->word[0].sym);
        return;
    default: put_routine_header(task, node); return;
    }
}

// IF and ELSEIF end in THEN and WHILE in DO, while TEST, handled by the default, has nothing after
// its expression.
void put_condition(PGM_TASK* task, const PGM_INFNODE* node)
{
    switch (node->kind) {
    case PGMINF_ITESMT:
    case PGMINF_EITSMP:
        put_keyword_then_space(task, node->kind == PGMINF_ITESMT ? ROW_IF : ROW_ELSEIF);
        pgmtt_put_node(task, node->word[0].node, 1);
        put_space(task);
        pgmtt_put_keyword(task, ROW_THEN);
        return;
    case PGMINF_WHLSMT:
        put_keyword_then_space(task, ROW_WHILE);
        pgmtt_put_node(task, node->word[0].node, 1);
        put_space(task);
        pgmtt_put_keyword(task, ROW_DO);
        return;
    default:
        put_keyword_then_space(task, ROW_TEST);
        pgmtt_put_node(task, node->word[0].node, 1);
        return;
    }
}

void put_case(PGM_TASK* task, const PGM_INFNODE* node)
{
    put_keyword_then_space(task, ROW_CASE);
    for (const PGM_INFCELL* cell = node->word[0].list; cell != nullptr; cell = cell->next) {
        if (cell != node->word[0].list)
            pgmtt_put_char(task, ',');
        pgmtt_put_node(task, cell->item, 1);
    }
    pgmtt_put_char(task, ':');
}

// The default stands for RECORD. Labels, ELSEIF parts and CASE parts never get here, as Layout
// emits no closing line for them.
int closing_row(const PGM_INFNODE* node)
{
    switch (node->kind) {
    case PGMINF_MOD: return ROW_ENDMODULE;
    case PGMINF_FUNRDN: return ROW_FUNC + 1;
    case PGMINF_PRCRDN: return ROW_PROC + 1;
    case PGMINF_TRPRDN: return ROW_TRAP + 1;
    case PGMINF_ITESMT: return ROW_ENDIF;
    case PGMINF_FORSMT: return ROW_ENDFOR;
    case PGMINF_WHLSMT: return ROW_ENDWHILE;
    case PGMINF_TSTSMT: return ROW_ENDTEST;
    default: return ROW_ENDRECORD;
    }
}

void put_closing(PGM_TASK* task, const PGM_INFNODE* node)
{
    const bool record = pgmtt_state(task)->table != nullptr;
    if (record)
        pgmtt_mark_part(task, node, PGMTT_PART_CLOSING, 0);
    pgmtt_put_keyword(task, closing_row(node));
    if (record)
        pgmtt_mark_part(task, node, PGMTT_PART_CLOSING, 1);
}

// ELSE, DEFAULT, BACKWARD, ERROR and closing lines belong to an object whose first line was
// already marked, so they must not start it again.
bool starts_object(PGM_LINEKIND kind)
{
    return kind == PGMTT_LINE_HEADER || kind == PGMTT_LINE_CONDITION || kind == PGMTT_LINE_CASE;
}

// A label is one line: it starts and ends there.
bool ends_object(const PGM_LINE& line)
{
    return line.kind == PGMTT_LINE_CLOSING || (line.kind == PGMTT_LINE_HEADER && line.object->kind == PGMINF_LABSMT);
}

void put_line_text(PGM_TASK* task, const PGM_LINE& line, int noView)
{
    switch (line.kind) {
    case PGMTT_LINE_LEAF: pgmtt_put_node(task, line.object, 1); return;
    case PGMTT_LINE_BLANK: return;
    case PGMTT_LINE_HEADER: put_header(task, line.object, noView); return;
    case PGMTT_LINE_CONDITION: put_condition(task, line.object); return;
    case PGMTT_LINE_CASE: put_case(task, line.object); return;
    case PGMTT_LINE_PARAMETER: pgmtt_put_param(task, line.object, line.first, line.next); return;
    case PGMTT_LINE_ELSE: pgmtt_put_keyword(task, ROW_ELSE); return;
    case PGMTT_LINE_DEFAULT:
        pgmtt_put_keyword(task, ROW_DEFAULT);
        pgmtt_put_char(task, ':');
        return;
    case PGMTT_LINE_BACKWARD: pgmtt_put_keyword(task, ROW_BACKWARD); return;
    case PGMTT_LINE_ERROR: pgmtt_put_keyword(task, ROW_ERROR); return;
    case PGMTT_LINE_CLOSING: put_closing(task, line.object); return;
    }
}

// Writes the formatted line and the line-too-long notice after it (before it inside the AGGDEF section).
bool write_line(PGM_TASK* task, PGM_FSTREAM* stream, const char* text, bool cut, bool noticeFirst)
{
    if (cut && noticeFirst && pgm_file_printf(task, stream, "%s%s", LINE_TOO_LONG, "\n") < 0)
        return false;
    // The text is passed as an argument and not as the format, so a percent sign in the program is
    // written unchanged.
    if (pgm_file_printf(task, stream, "%s%s", text, "\n") < 0)
        return false;
    return !cut || noticeFirst || pgm_file_printf(task, stream, "%s%s", LINE_TOO_LONG, "\n") >= 0;
}

// The aggregate written in full: a literal as its value, an aggregate as its text, a persistent declaration as its
// value in the data base.
void put_aggregate_definition(PGM_TASK* task, const PGM_INFNODE* node)
{
    // Relies on the declaration kinds from CONDDN to PERDDN being consecutive in the enumeration.
    // A declaration without a stored value is written from the expression in its word 3.
    if (node->kind >= PGMINF_CONDDN && node->kind <= PGMINF_PERDDN) {
        if (pgmtt_has_stored_value(task, node->word[0].sym))
            pgmtt_put_stored_value(task, node->word[0].sym, PGMTT_AGG_FULL, node);
        else
            pgmtt_put_node(task, node->word[3].node, 1);
        return;
    }
    pgmtt_put_node(task, node, 1);
}

// Writes one line per queued aggregate, numbered by its place in the queue: the first begins with
// <*1>:=, the second with <*2>:=. The queue order must therefore not change before this runs. A
// cut line is noted in the result and the loop goes on; a failed write ends it at once.
int write_aggdef(PGM_TASK* task, PGM_FSTREAM* stream, std::vector<char>& buffer)
{
    PGM_TEXTSTATE* s = pgmtt_state(task);
    if (pgm_file_printf(task, stream, "%s%s%s", "\n", "  ", pgm_keyword_text(task, ROW_AGGDEF)) < 0 ||
        pgm_file_printf(task, stream, "\n") < 0)
        return PGM_TELL_IOERROR;
    int status = OK;
    int number = 0;
    for (const PGM_AGGCELL* cell = s->aggregateHead; cell != nullptr; cell = cell->next) {
        // Full mode writes nested aggregates out in place and does not queue them, so the list
        // being walked does not grow. This call also overwrites the state's aggregate mode, which
        // the caller has to restore.
        pgmtt_begin(task, buffer.data(), FILE_LINE_BYTES, PGMTT_AGG_FULL, nullptr, 0, 0);
        pgmtt_put_text(task, "    <*");
        pgmtt_put_text(task, std::to_string(++number).c_str());
        pgmtt_put_text(task, ">:=");
        put_aggregate_definition(task, cell->node);
        pgmtt_put_char(task, ';');
        pgmtt_put_char(task, '\0');
        // Read before the next pgmtt_begin, which gives the state new room for the next line.
        const bool cut = s->room < 0;
        if (cut)
            status = PGM_TELL_LINBUFFULL;
        if (!write_line(task, stream, buffer.data(), cut, true))
            return PGM_TELL_IOERROR;
    }
    if (pgm_file_printf(task, stream, "%s%s%s", "  ", pgm_keyword_text(task, ROW_ENDAGGDEF), "\n") < 0)
        return PGM_TELL_IOERROR;
    return status;
}

struct FileTarget {
    PGM_FSTREAM* stream;
    const char* name;
    int report;
    PGM_ERROR* error;
};

// Writes each line as the layout gives it; the AGGDEF section goes before the module's closing line.
class ModuleWriter : public PGM_LINESINK {
public:
    ModuleWriter(PGM_TASK* task, const PGM_INFNODE* module, int aggregateReferences, int noView, FileTarget file)
        : m_task(task)
        , m_module(module)
        , m_references(aggregateReferences != 0)
        , m_noView(noView)
        , m_file(file)
        , m_buffer(FILE_LINE_BYTES)
    {
    }

    bool line(const PGM_LINE& line) override
    {
        PGM_TEXTSTATE* s = pgmtt_state(m_task);
        // When the heap is not in order, the remaining aggregates are written in full in place, as
        // queueing a reference needs a new cell. Nothing turns reference mode on again during this
        // write. The notice never replaces a line-too-long status.
        if (m_references && s->aggregateMode == PGMTT_AGG_REFERENCE && !pgm_heap_ok(m_task)) {
            if (status == OK)
                status = PGM_SUCC_NOTAGGPHR;
            s->aggregateMode = PGMTT_AGG_FULL;
        }
        // The object test tells the module's closing line from those of its routines and
        // statements. The queue is tested and not the current mode, so references queued before a
        // switch to full mode still get their definitions.
        if (m_references && line.kind == PGMTT_LINE_CLOSING && line.object == m_module &&
            s->aggregateHead != nullptr && !aggdef())
            return false;
        // Comes after aggdef, which fills the same buffer and whose section must stand before
        // ENDMODULE in the file.
        const bool cut = pgmtt_put_line(m_task, line, 0, m_noView, FILE_LINE_BYTES, m_buffer.data()) == 0;
        if (cut)
            status = PGM_TELL_LINBUFFULL;
        if (!write_line(m_task, m_file.stream, m_buffer.data(), cut, false)) {
            pgm_err_file(m_task, m_file.name, m_file.report, m_file.error);
            failed = true;
            return false;
        }
        return true;
    }

    // OK may become PGM_SUCC_NOTAGGPHR, and either may become PGM_TELL_LINBUFFULL, but never the
    // other way. A failed write is kept apart in failed, which pgmtt_write_module puts first.
    int status = OK;
    bool failed = false;

private:
    // The write keeps its worst status: a line cut before a clean section stays reported.
    bool aggdef()
    {
        PGM_TEXTSTATE* s = pgmtt_state(m_task);
        // Saved because write_aggdef leaves the state in full mode, while the closing line is
        // still formatted with the mode set here.
        const int32_t mode = s->aggregateMode;
        const int result = write_aggdef(m_task, m_file.stream, m_buffer);
        pgmtt_aggregates_free(m_task);
        s->aggregateMode = mode;
        if (result == PGM_TELL_IOERROR) {
            pgm_err_file(m_task, m_file.name, 1, nullptr);
            failed = true;
            return false;
        }
        if (result == PGM_TELL_LINBUFFULL)
            status = result;
        return true;
    }

    PGM_TASK* m_task;
    const PGM_INFNODE* m_module;
    bool m_references;
    int m_noView;
    FileTarget m_file;
    std::vector<char> m_buffer;
};

} // namespace

// A null object counts as an empty layout: no lines and success.
bool pgmtt_layout(PGM_TASK*, PGM_CONTENTS contents, const PGM_INFNODE* object, PGM_LINESINK* sink)
{
    return object == nullptr || Layout(sink).contents(contents, object);
}

std::vector<PGM_LINE> pgmtt_lines(PGM_TASK* task, PGM_CONTENTS contents, const PGM_INFNODE* object)
{
    LineList list;
    pgmtt_layout(task, contents, object, &list);
    return std::move(list.lines);
}

// A caller that wants other settings than the state's present ones changes the state beforehand,
// as pgmtt_statement_text does with its own pgmtt_begin.
int32_t pgmtt_put_line(PGM_TASK* task, const PGM_LINE& line, int32_t tag, int noView, int32_t capacity, char* buffer)
{
    PGM_TEXTSTATE* s = pgmtt_state(task);
    pgmtt_begin(task, buffer, capacity, s->aggregateMode, s->table, s->recordAll, tag);
    // A blank line stays empty whatever its indent; others get two spaces per level, so indent 3
    // starts the text after 6 spaces.
    if (line.kind != PGMTT_LINE_BLANK) {
        for (int32_t n = 0; n < 2 * line.indent; ++n)
            pgmtt_put_char(task, ' ');
    }
    const bool record = s->table != nullptr;
    const bool compoundStart = record && starts_object(line.kind);
    // Marked after the indentation, so the start column is that of the first keyword or name and
    // not of the margin.
    if (compoundStart)
        pgmtt_mark_object(task, line.object, 0);
    put_line_text(task, line, noView);
    if (record && ends_object(line))
        pgmtt_mark_object(task, line.object, 1);
    // The line's own object ends first and the enclosing ELSEIF or CASE part after it. Both marks
    // come before the NUL, which is not part of the text.
    if (record && line.alsoEnds != nullptr)
        pgmtt_mark_object(task, line.alsoEnds, 1);
    pgmtt_put_char(task, '\0');
    return pgmtt_used(task);
}

bool pgmtt_first_line(const PGM_INFNODE* statement, PGM_LINE* line)
{
    *line = PGM_LINE{PGMTT_LINE_LEAF, 0, statement, nullptr, nullptr, 0};
    switch (statement->kind) {
    case PGMINF_LABSMT:
    case PGMINF_FORSMT:
    case PGMINF_FUNRDN:
    case PGMINF_PRCRDN:
    case PGMINF_TRPRDN:
        line->kind = PGMTT_LINE_HEADER;
        return true;
    case PGMINF_ITESMT:
    case PGMINF_EITSMP:
    case PGMINF_WHLSMT:
    case PGMINF_TSTSMT:
        line->kind = PGMTT_LINE_CONDITION;
        return true;
    case PGMINF_CSESMP:
        line->kind = PGMTT_LINE_CASE;
        return true;
    case PGMINF_CIFSMT:
    case PGMINF_PRCSMT:
    case PGMINF_PRESMT:
    case PGMINF_COM:
    case PGMINF_PHR:
        return true;
    default:
        // Relies on the simple statements from ASSSMT to EXTSMT being consecutive in the
        // enumeration. The descriptor has been filled as a leaf even when the result is false, so
        // callers must go by the result.
        return statement->kind >= PGMINF_ASSSMT && statement->kind <= PGMINF_EXTSMT;
    }
}

// For a compound statement only the first line is produced, for example the IF line up to THEN. A
// null statement or a kind without a line gives ERROR and leaves the buffer untouched; text that
// does not fit gives PGM_SUCC_SMTBUFFULL.
int pgmtt_statement_text(PGM_TASK* task, const PGM_INFNODE* statement, int collapse, char* buffer, int32_t capacity)
{
    PGM_LINE line{};
    if (statement == nullptr || !pgmtt_first_line(statement, &line))
        return ERROR;
    // Puts the aggregate mode into the state and switches recording off; pgmtt_put_line begins
    // again with those same settings.
    pgmtt_begin(task, buffer, capacity, collapse ? PGMTT_AGG_COLLAPSE : PGMTT_AGG_FULL, nullptr, 0, 0);
    return pgmtt_put_line(task, line, 0, 0, capacity, buffer) == 0 ? PGM_SUCC_SMTBUFFULL : OK;
}

int pgmtt_write_module(PGM_TASK* task, const PGM_INFNODE* module, int aggregateReferences, int noView,
                       PGM_FSTREAM* stream, const char* fileName, int report, PGM_ERROR* error)
{
    PGM_TEXTSTATE* s = pgmtt_state(task);
    // Cells left over from earlier formatting would otherwise take the first numbers of this
    // module's AGGDEF section.
    pgmtt_aggregates_free(task);
    s->table = nullptr;
    s->record = 0;
    s->recordAll = 0;
    s->aggregateMode = aggregateReferences ? PGMTT_AGG_REFERENCE : PGMTT_AGG_FULL;
    ModuleWriter writer(task, module, aggregateReferences, noView, FileTarget{stream, fileName, report, error});
    // The result is not needed, since the writer stops the layout only after setting failed. A
    // null module writes nothing and returns OK.
    pgmtt_layout(task, PGMTT_CONTENTS_MODULE, module, &writer);
    // Also frees cells that were never written out, as when a failed write ends the layout before
    // the closing line.
    pgmtt_aggregates_free(task);
    return writer.failed ? PGM_TELL_IOERROR : writer.status;
}

} // namespace vq7
