/*
 * Checks how edits of a linked program affect its bindings, its values, its marks and its
 * persistents, and how argument lists of late-bound calls are copied. Most tests load a small
 * program, link and initialise it, move the edit position down from the module, apply one edit and
 * read variables or object text back. A value written straight into a variable shows whether an
 * edit led to a full relink, because that would reset it. The edit position is shared state: each
 * request acts where the one before it left off, so tests return to the module before walking down
 * again.
 */
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/sdb.h"
#include "SyntaxChecker/tests/ObjectEditFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

namespace vq7::testing_support {
namespace {

// The number the queued warning must carry when a persistent is cut and its current value cannot
// be had.
constexpr int kMsgPersistentValueLost = 352;

// Builds the edit requests and reads the information tree directly, so that a test can look at
// symbols and values without running the program.
class EditRelink : public ObjectEditFixture {
public:
    using ObjectEditFixture::position;

    // The flag is also stored as the mark number, so set(PGM_OBJSET_MARK, 2) sets mark 2. The
    // object and data kinds are filled in for every code, which lets one helper serve cuts,
    // inserts, replacements and marks. Text that does not fit the request is cut off.
    int set(int32_t code, int32_t flag = 0, int32_t buffer = 1, int copy = 0, const char* text = "")
    {
        PGM_OBJSETREQ request {};
        request.code = code;
        request.flag = flag;
        request.buffer = buffer;
        request.copy = copy;
        request.mark = flag;
        request.objectKind = PGM_OBJ_EXP;
        request.dataKind = PGM_OBJDATA_STR;
        request.overlay = 1;
        std::snprintf(request.text, sizeof request.text, "%s", text);
        return pgm_obj_set(m_task, &request);
    }

    // Uses buffer 1. The result tells where the position went: to the next object, to the previous
    // one if the last was cut, or out of the list if it was the only one. A copy gives plain OK.
    int cut(int copy = 0) { return set(PGM_OBJSET_CUT, 1, 1, copy); }

    // Gives the text of the object at the current position, which may be a whole statement such as
    // x:=7; and not only an expression. The check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    std::string expressionText()
    {
        PGM_OBJGETREQ request {};
        request.code = PGM_OBJGET_EXP;
        EXPECT_EQ(pgm_obj_get(m_task, &request), OK);
        return request.text;
    }

    // Walks the module node's data list and compares symbol names. A name that is not found is
    // reported and gives null, which the callers use without a test, so they must ask only for
    // declared variables.
    PGM_SYMBOL* variable(const char* name)
    {
        for (PGM_INFCELL* cell = module(1)->word[2].list; cell != nullptr; cell = cell->next) {
            PGM_SYMBOL* symbol = cell->item->word[0].sym;
            if (std::strcmp(symbol->name, name) == 0)
                return symbol;
        }
        ADD_FAILURE() << "no variable " << name;
        return nullptr;
    }

    // Writes into the variable's storage without running a statement. It works only for a num,
    // which is held as a float, and only once the variable has been given its storage.
    void setNum(const char* name, float value) { *static_cast<float*>(variable(name)->data.value) = value; }

    // Linking comes first, since the initialisation works on bound declarations. It also sets
    // variables to their initial values, so anything a test writes by hand has to come afterwards.
    void linkAndInit()
    {
        ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
        ASSERT_EQ(pgm_task_init(m_task, nullptr), OK);
    }

    // Main's statement replaced by the text, then the task made ready and run again.
    void runMainAgainAfter(const char* statement)
    {
        // The task has just finished a run and is made ready before its program is edited.
        ASSERT_EQ(pgm_task_ready(m_task, 0), OK);
        ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, "m"), OK);
        ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "main"), OK);
        // Going down to the statements lands on the first one, which is the statement that gets
        // replaced.
        ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_SMTS), OK);
        ASSERT_EQ(set(PGM_OBJSET_REPLACE_TEXT, 0, 1, 0, statement), OK);
        ASSERT_NO_FATAL_FAILURE(linkAndInit());
        ASSERT_EQ(ConfiguredTask::runMain(), PGM_SUCC_EOMAIN);
    }
};

// Neither procedure is run by the relink cases, so x and y change only through linking,
// initialising or the edit itself. The procedure lone has one statement, which makes cutting its
// only statement possible.
const char* const kRelinkedProgram = "MODULE m\n"
                             "  VAR num x:=0;\n"
                             "  VAR num y:=0;\n"
                             "  PROC main()\n"
                             "    x:=1;\n"
                             "    y:=x+1;\n"
                             "  ENDPROC\n"
                             "  PROC lone()\n"
                             "    VAR num k:=1;\n"
                             "    x:=7;\n"
                             "  ENDPROC\n"
                             "ENDMODULE\n";

// The edit took the variable out.
constexpr float kGone = -1.0f;

// A full relink would set x back to its initial value 0; an edit that re-binds only what it touched leaves it.
struct RelinkCase {
    // Used as the test name, so it has to be unique and without spaces.
    const char* name;
    std::function<void(EditRelink*)> edit;
    float x;
    float y;
};

// Lets GoogleTest print the case by its name, since it cannot show the function inside.
void PrintTo(const RelinkCase& c, std::ostream* os)
{
    *os << c.name;
}

// Keeps the parameter apart from EditRelink, so that the plain TEST_F tests below can use the same
// helpers without one.
class EditRelinkCases : public EditRelink, public ::testing::WithParamInterface<RelinkCase> {};

TEST_P(EditRelinkCases, OnlyWhatTheEditTouchedIsBoundAgain)
{
    ASSERT_NO_FATAL_FAILURE(load(kRelinkedProgram));
    ASSERT_NO_FATAL_FAILURE(linkAndInit());
    // 42 occurs nowhere in the program, so finding it afterwards proves that x was not initialised
    // again.
    setNum("x", 42.0f);
    // The edits walk down from here and rely on starting at the module.
    ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, "m"), OK);
    ASSERT_NO_FATAL_FAILURE(GetParam().edit(this));
    EXPECT_EQ(numValue("x"), GetParam().x);
    // When the edit has cut y there is no variable left to read.
    if (GetParam().y != kGone) {
        EXPECT_EQ(numValue("y"), GetParam().y);
    }
}

// Expects the position to be on the module. The count is the number of steps after the first
// statement, so toStatement(t, "main", 1) ends on y:=x+1.
void toStatement(EditRelink* test, const char* routine, int next)
{
    ASSERT_EQ(test->position(PGM_OBJDEST_CHILD, PGM_CHD_RDNS, routine), OK);
    ASSERT_EQ(test->position(PGM_OBJDEST_CHILD, PGM_CHD_SMTS), OK);
    for (int n = 0; n < next; ++n)
        ASSERT_EQ(test->position(PGM_OBJDEST_STEPNEXT), OK);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditRelinkCases,
    ::testing::Values(
        RelinkCase {"ReplacedExpressionOfAStatement",
                    [](EditRelink* t) {
                        // Replaces x+1 in y:=x+1. Nothing is executed, so y keeps its initial 0.
                        ASSERT_NO_FATAL_FAILURE(toStatement(t, "main", 1));
                        ASSERT_EQ(t->position(PGM_OBJDEST_CHILD, PGM_CHD_EXP), OK);
                        ASSERT_EQ(t->set(PGM_OBJSET_REPLACE, 0, 1, 0, "x*10"), OK);
                    },
                    42.0f, 0.0f},
        RelinkCase {"OnlyStatementOfABodyCut",
                    [](EditRelink* t) {
                        ASSERT_NO_FATAL_FAILURE(toStatement(t, "lone", 0));
                        // With no statement left in the body the position has to move out of the
                        // list.
                        ASSERT_EQ(t->cut(), PGM_SUCC_STEPOUT);
                    },
                    42.0f, 0.0f},
        RelinkCase {"PlaceholderInsertedInABody",
                    [](EditRelink* t) {
                        ASSERT_NO_FATAL_FAILURE(toStatement(t, "main", 0));
                        ASSERT_EQ(t->set(PGM_OBJSET_INSERT, 1), OK);
                    },
                    42.0f, 0.0f},
        RelinkCase {"PlaceholderInsertedAmongTheData",
                    [](EditRelink* t) {
                        // A placeholder declares no name, so nothing that is already bound has to
                        // change.
                        ASSERT_EQ(t->position(PGM_OBJDEST_CHILD, PGM_CHD_DDNS, "y"), OK);
                        ASSERT_EQ(t->set(PGM_OBJSET_INSERT, 0), OK);
                    },
                    42.0f, 0.0f},
        RelinkCase {"ValueOfAVariableReplaced",
                    [](EditRelink* t) {
                        ASSERT_EQ(t->position(PGM_OBJDEST_CHILD, PGM_CHD_DDNS, "y"), OK);
                        ASSERT_EQ(t->position(PGM_OBJDEST_CHILD, PGM_CHD_EXP), OK);
                        // The new value reaches y at once, without a call of pgm_task_init, while
                        // x keeps its 42.
                        ASSERT_EQ(t->set(PGM_OBJSET_REPLACE_TEXT, 0, 1, 0, "5"), OK);
                    },
                    42.0f, 5.0f},
        RelinkCase {"ValueOfARoutineVariableReplaced",
                    [](EditRelink* t) {
                        // k belongs to a routine, so the data of the module must stay as it is.
                        ASSERT_EQ(t->position(PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "lone"), OK);
                        ASSERT_EQ(t->position(PGM_OBJDEST_CHILD, PGM_CHD_DDNS, "k"), OK);
                        ASSERT_EQ(t->position(PGM_OBJDEST_CHILD, PGM_CHD_EXP), OK);
                        ASSERT_EQ(t->set(PGM_OBJSET_REPLACE_TEXT, 0, 1, 0, "2"), OK);
                    },
                    42.0f, 0.0f},
        RelinkCase {"DeclarationCut",
                    [](EditRelink* t) {
                        ASSERT_EQ(t->position(PGM_OBJDEST_CHILD, PGM_CHD_DDNS, "y"), OK);
                        // y is still used in main, so taking its declaration away affects bindings
                        // outside the edited place, and x falls back to 0. The position steps back
                        // because y was the last declaration.
                        ASSERT_EQ(t->set(PGM_OBJSET_CUT, 1, 2), PGM_SUCC_STEPPREV);
                    },
                    0.0f, kGone},
        RelinkCase {"NamedDeclarationAddedFromText",
                    [](EditRelink* t) {
                        ASSERT_EQ(t->position(PGM_OBJDEST_CHILD, PGM_CHD_DDNS, "y"), OK);
                        ASSERT_EQ(t->set(PGM_OBJSET_INSERT, 0), OK);
                        // The insert leaves the position on y with the placeholder behind it, so
                        // one step is needed before the text can be expanded there. The new name z
                        // then leads to a full relink, and x is 0 again.
                        ASSERT_EQ(t->position(PGM_OBJDEST_STEPNEXT), OK);
                        ASSERT_EQ(t->set(PGM_OBJSET_EXPAND_TEXT, 0, 1, 0, "VAR num z:=3;"), OK);
                    },
                    0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<RelinkCase>& info) { return std::string(info.param.name); });

TEST_F(EditRelink, MarksThatLeadNowhereAreClearedAfterAnEditOrAnErase)
{
    // The second module gives the erase something to remove that holds a mark, while the marked
    // statement in m stays.
    ASSERT_NO_FATAL_FAILURE(load(std::string(kRelinkedProgram) + "MODULE other\n  PROC p()\n  ENDPROC\nENDMODULE\n"));
    ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, "m"), OK);
    ASSERT_NO_FATAL_FAILURE(toStatement(this, "main", 1));
    ASSERT_EQ(set(PGM_OBJSET_MARK, 1), OK);
    // Setting the mark left the position inside main, and toStatement has to start from the
    // module.
    ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, "m"), OK);
    ASSERT_NO_FATAL_FAILURE(toStatement(this, "lone", 0));
    ASSERT_EQ(set(PGM_OBJSET_MARK, 2), OK);
    ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, "other"), OK);
    ASSERT_EQ(set(PGM_OBJSET_MARK, 3), OK);

    ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, "m"), OK);
    ASSERT_NO_FATAL_FAILURE(toStatement(this, "main", 1));
    // Removes the statement that mark 1 points to. It was the last of two, so the position goes to
    // the one before.
    ASSERT_EQ(cut(), PGM_SUCC_STEPPREV);
    PGM_OBJSETREQ toMark {};
    toMark.code = PGM_OBJSET_POS;
    toMark.destination = PGM_OBJDEST_MARK;
    toMark.mark = 1;
    EXPECT_EQ(pgm_obj_set(m_task, &toMark), PGM_TELL_MARKNOTSET);
    // Mark 2 lies in another routine and must survive the cut. The text read below proves that it
    // still leads to the same statement.
    toMark.mark = 2;
    EXPECT_EQ(pgm_obj_set(m_task, &toMark), OK);
    EXPECT_EQ(expressionText(), "x:=7;");

    PGM_SYMREF other {};
    std::snprintf(other.name, sizeof other.name, "other");
    // Mark 3 was on this module and has to go with it, while mark 2 in module m stays usable.
    ASSERT_EQ(pgm_mod_erase(m_task, &other), OK);
    toMark.mark = 3;
    EXPECT_EQ(pgm_obj_set(m_task, &toMark), PGM_TELL_MARKNOTSET);
    toMark.mark = 2;
    EXPECT_EQ(pgm_obj_set(m_task, &toMark), OK);
}

// The value in the text differs from the one main assigns, so a test can tell the declared value
// from the current one.
const char* const kPersistent = "MODULE m\n"
                                "  PERS num p:=1;\n"
                                "  VAR num x:=0;\n"
                                "  PROC main()\n"
                                "    p:=5;\n"
                                "  ENDPROC\n"
                                "ENDMODULE\n";

TEST_F(EditRelink, AnEditInAPersistentStartsFromItsCurrentValue)
{
    ASSERT_NO_FATAL_FAILURE(load(kPersistent));
    ASSERT_NO_FATAL_FAILURE(linkAndInit());
    ASSERT_EQ(ConfiguredTask::runMain(), PGM_SUCC_EOMAIN);
    ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, "m"), OK);
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_DDNS, "p"), OK);
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_EXP), OK);
    // Even a copy has to bring the declaration up to date first: the run has set p to 5, while the
    // loaded text says 1.
    EXPECT_EQ(cut(1), OK);
    EXPECT_EQ(expressionText(), "5");

    ASSERT_NO_FATAL_FAILURE(runMainAgainAfter("p:=6;"));
    // The helper leaves the position in main, so the way to p starts again at the module.
    ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, "m"), OK);
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_DDNS, "p"), OK);
    // Here the edit is an insert next to p and not a change of its value. The position stays on p,
    // so the expression read next is that of p, now 6.
    EXPECT_EQ(set(PGM_OBJSET_INSERT, 0), OK);
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_EXP), OK);
    EXPECT_EQ(expressionText(), "6");
}

TEST_F(EditRelink, APersistentWhoseValueIsLostWarnsWhenItIsCut)
{
    ASSERT_NO_FATAL_FAILURE(load(kPersistent));
    ASSERT_NO_FATAL_FAILURE(linkAndInit());
    ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, "m"), OK);
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_DDNS, "p"), OK);
    // An empty queue at this point ensures that the single entry found later comes from the cut.
    ASSERT_EQ(m_task->errQueue->count, 0);
    // Drops the data base variable behind the task's back, so the cut cannot fetch a current value
    // for p.
    ASSERT_EQ(sdb_variable_unref(m_sdbid, variable("p")->data.perid), 0);
    // The loss is only a warning: the cut still succeeds and steps on to x.
    EXPECT_EQ(cut(), PGM_SUCC_STEPNEXT);
    ASSERT_EQ(m_task->errQueue->count, 1);
    EXPECT_EQ(m_task->errQueue->entry[0].number, kMsgPersistentValueLost);
    EXPECT_EQ(m_task->errQueue->entry[0].category, PGM_ERRCAT_WARNING);
}

// The procedure is named by a string, which makes the call late-bound. One argument contains a
// variable and the other is a string literal, so a copy has to deal with both names and values.
const char* const kLateCall = "MODULE m\n"
                              "  VAR num got:=0;\n"
                              "  VAR num x:=4;\n"
                              "  PROC take(num v, string s)\n"
                              "    got:=v;\n"
                              "  ENDPROC\n"
                              "  PROC main()\n"
                              "    %\"take\"% x*2, \"text\";\n"
                              "  ENDPROC\n"
                              "ENDMODULE\n";

// Searches the module's routine list by symbol name and gives null if the routine is missing. A
// routine that is found must have at least one statement, because the head of its list is read
// unchecked.
PGM_INFNODE* firstStatementOf(PGM_INFNODE* module, const char* routine)
{
    for (PGM_INFCELL* cell = module->word[3].list; cell != nullptr; cell = cell->next) {
        if (std::strcmp(cell->item->word[0].sym->name, routine) == 0)
            return cell->item->word[PGMINF_RTN_STATEMENTS].list->item;
    }
    return nullptr;
}

TEST_F(EditRelink, ACopiedArgumentListHasItsNamesUnboundAndItsOwnValues)
{
    ASSERT_NO_FATAL_FAILURE(load(kLateCall));
    ASSERT_NO_FATAL_FAILURE(linkAndInit());
    PGM_INFNODE* call = firstStatementOf(module(1), "main");
    ASSERT_EQ(call->kind, PGMINF_PRESMT);
    PGM_INFCELL* source = call->word[0].list;
    // The source list has been linked already, so its names are bound, and the copy must not take
    // those bindings over.
    PGM_INFCELL* copy = pgmlnk_copy_tree(m_task, m_task->systemScope, source);
    ASSERT_NE(copy, nullptr);
    // Two arguments in the call, so exactly two cells in the copy.
    ASSERT_NE(copy->next, nullptr);
    EXPECT_EQ(copy->next->next, nullptr);

    PGM_INFNODE* product = copy->item->word[1].node;
    ASSERT_EQ(product->kind, PGMINF_MUL);
    PGM_INFNODE* name = product->word[1].node;
    ASSERT_EQ(name->kind, PGMINF_NAM);
    // In the copy x is a mere reference by name again, while the check below shows that the source
    // still points to the variable.
    EXPECT_EQ(name->word[1].sym->kind, PGM_SYM_REFERENCE);
    EXPECT_STREQ(name->word[1].sym->name, "x");
    EXPECT_EQ(source->item->word[1].node->word[1].node->word[1].sym->kind, PGM_SYM_VAR);

    PGM_INFNODE* text = copy->next->item->word[1].node;
    PGM_INFNODE* original = source->next->item->word[1].node;
    ASSERT_EQ(text->kind, PGMINF_LIT);
    // The literal's type symbol may be shared, but its value may not. The copy needs a block of
    // its own with the same bytes, or freeing one list would take the value from the other.
    EXPECT_EQ(text->word[0].sym, original->word[0].sym);
    uint32_t size = 0;
    ASSERT_TRUE(pgminf_value_block(m_task, text->word[0].sym, &size));
    EXPECT_NE(text->word[1].block, original->word[1].block);
    EXPECT_EQ(std::memcmp(text->word[1].block, original->word[1].block, size), 0);
    // The copy was never hung into the program, so the test has to give it back itself.
    pgminf_free_list(m_task, &copy);
}

TEST_F(EditRelink, ALateBoundCallWithArgumentsPerTaskRunsWithTheTasksOwn)
{
    ASSERT_NO_FATAL_FAILURE(load(kLateCall));
    PGM_INFNODE* call = firstStatementOf(module(1), "main");
    // Runs before the link, so the names in the task's own list are bound together with the rest
    // of the program.
    ASSERT_EQ(pgmlnk_copy_late_calls(m_task, module(1)), OK);
    // Marks the call as having argument lists per task.
    EXPECT_EQ(call->word[2].integer, 1);
    // Tasks of a group share the call node and pick their slot by task number modulo the group
    // size. A number one above PGM_GROUP_TASKS therefore uses the slot after the first.
    const int slot = PGMINF_PRESMT_TASKLISTS + m_task->taskNumber % PGM_GROUP_TASKS;
    ASSERT_NE(call->word[slot].list, nullptr);
    EXPECT_NE(call->word[slot].list, call->word[0].list);
    // Without the call's own list only the task's copy can give the procedure its arguments.
    pgminf_free_list(m_task, &call->word[0].list);
    ASSERT_NO_FATAL_FAILURE(linkAndInit());
    ASSERT_EQ(ConfiguredTask::runMain(), PGM_SUCC_EOMAIN);
    // x is 4, so the argument x*2 arrives in take as 8 and is stored in got.
    EXPECT_EQ(numValue("got"), 8.0f);
}

} // namespace
} // namespace vq7::testing_support
