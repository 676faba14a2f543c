/*
 * Checks what cut, paste, insert, expand, replace and modify requests do to a loaded program, to
 * the cursor and to the task's state. A test loads a small program, walks the cursor to an
 * element, sends a request and compares the status with what the cursor then reports. The status
 * of a successful cut tells where the cursor went, so it is checked together with the data there.
 * Several tests then link, initialise and run main, so that an edit is judged by the values it
 * computes as well.
 */
#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tests/ObjectEditFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace vq7::testing_support {
namespace {

// Bounds the execute loop: a program that never ends leaves run with PGM_SUCC_POLL, which fails
// the comparison instead of hanging the test.
constexpr int kStepLimit = 1000;

// Adds to the fixture the state, text and run helpers that these tests need. The void ones use
// ASSERT and must be wrapped like those of the base class.
class ObjectEdit : public ObjectEditFixture {
protected:
    // The cursor on a routine's first statement.
    void toBody(const char* module, const char* routine)
    {
        ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, module), OK);
        ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_RDNS, routine), OK);
        ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_SMTS), OK);
    }

    // Replaces the expression at the cursor with one compiled from text. The cursor has to be on
    // the expression itself, not on its statement, and it stays on the new expression afterwards.
    int replaceExpression(const char* text)
    {
        PGM_OBJSETREQ request {};
        request.code = PGM_OBJSET_REPLACE;
        request.objectKind = PGM_OBJ_EXP;
        request.dataKind = PGM_OBJDATA_STR;
        request.overlay = 1;
        std::snprintf(request.text, sizeof request.text, "%s", text);
        return pgm_obj_set(m_task, &request);
    }

    // The states request answers with an array; the program's state is its second entry.
    int32_t programState()
    {
        PGM_TASKGETREQ request {PGM_TASKGET_STATES, 0, {}, nullptr, nullptr};
        EXPECT_EQ(pgm_task_get(m_task, &request), OK);
        return request.out[1];
    }

    // Returns the text of whatever is at the cursor: a whole statement such as "x:=1;" or, with
    // the cursor on an expression, just "6".
    std::string statementText()
    {
        PGM_OBJGETREQ request {};
        request.code = PGM_OBJGET_EXP;
        EXPECT_EQ(pgm_obj_get(m_task, &request), OK);
        return request.text;
    }

    void linkAndInit()
    {
        ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
        ASSERT_EQ(pgm_task_init(m_task, nullptr), OK);
    }

    void onMain()
    {
        const PGM_TASKSETREQ request {PGM_TASKSET_PC, PGM_PCDEST_MAINRTN, "main"};
        ASSERT_EQ(pgm_task_set(m_task, &request), OK);
    }

    // Executes for as long as the task answers PGM_SUCC_POLL and returns the first other status,
    // which is PGM_SUCC_EOMAIN when main has run to its end.
    int run()
    {
        int result = PGM_SUCC_POLL;
        for (int step = 0; step < kStepLimit && result == PGM_SUCC_POLL; ++step)
            result = pgm_task_execute(m_task);
        return result;
    }
};

// The tests rely on the counts here: main has two statements, lone has one, and pair has one
// component. In other, a block IF comes first, then a compact IF and an assignment. Adding to or
// reordering the lists changes the element numbers and cut statuses expected below.
const char* const kEditedProgram = "MODULE m\n"
                             "  RECORD pair\n"
                             "    num a;\n"
                             "  ENDRECORD\n"
                             "  VAR num x:=0;\n"
                             "  VAR num y:=0;\n"
                             "  PROC main()\n"
                             "    x:=1;\n"
                             "    y:=x+1;\n"
                             "  ENDPROC\n"
                             "  PROC lone()\n"
                             "    x:=7;\n"
                             "  ENDPROC\n"
                             "  PROC other()\n"
                             "    IF x>1 THEN\n"
                             "      x:=2;\n"
                             "    ENDIF\n"
                             "    IF x>1 x:=3;\n"
                             "    y:=4;\n"
                             "  ENDPROC\n"
                             "ENDMODULE\n";

// A routine may have no statements, so cutting its last one removes the list and steps out to the
// procedure. A record must keep a component, so the cut leaves a placeholder in its place, and
// that placeholder cannot be cut in turn.
TEST_F(ObjectEdit, CuttingTheOnlyElementOfAListEmptiesItOrLeavesAPlaceholder)
{
    ASSERT_NO_FATAL_FAILURE(load(kEditedProgram));
    ASSERT_NO_FATAL_FAILURE(toBody("m", "lone"));
    EXPECT_EQ(cut(1), PGM_SUCC_STEPOUT);
    EXPECT_EQ(data().outKind, PGM_OBJ_PRCRDN);
    EXPECT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_SMTS), PGM_TELL_CHDNOTPRES);

    ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, "m"), OK);
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_TDNS, "pair"), OK);
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_RCPS), OK);
    EXPECT_EQ(cut(2), PGM_SUCC_SETTOPHR);
    const PGM_OBJGETREQ after = data();
    EXPECT_EQ(after.outKind, PGM_OBJ_PHR);
    EXPECT_EQ(after.outPlaceholder, PGM_PHR_RCP);
    EXPECT_EQ(after.elements, 1);
    EXPECT_EQ(cut(2), PGM_TELL_REQISPHR);
}

// Two answers are told apart: a list whose part is absent from the program, and one whose keyword
// is there with nothing under it. ERROR with no statements gives PGM_TELL_EMPTYCHD, while the
// routine's other lists give PGM_TELL_CHDNOTPRES.
TEST_F(ObjectEdit, AListSwitchedOffIsNotPresentAndAnErrorKeywordWithoutStatementsIsEmpty)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE m\n"
                                 "  PROC p()\n"
                                 "  ERROR\n"
                                 "  ENDPROC\n"
                                 "ENDMODULE\n"));
    struct PartCase {
        bool inRoutine;
        int32_t child;
        int expected;
    };
    const PartCase cases[] = {
        {false, PGM_CHD_TDNS, PGM_TELL_CHDNOTPRES}, {false, PGM_CHD_DDNS, PGM_TELL_CHDNOTPRES},
        {true, PGM_CHD_SMTS, PGM_TELL_CHDNOTPRES},  {true, PGM_CHD_BSMTS, PGM_TELL_CHDNOTPRES},
        {true, PGM_CHD_ESMTS, PGM_TELL_EMPTYCHD},
    };
    for (const PartCase& part : cases) {
        SCOPED_TRACE(part.child);
        // Each case starts again from the module, so the position left by the case before has no
        // effect.
        ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, "m"), OK);
        if (part.inRoutine) {
            ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "p"), OK);
        }
        EXPECT_EQ(position(PGM_OBJDEST_CHILD, part.child), part.expected);
    }
}

// The two new statements go between x:=1 and y:=x+1, so x becomes 1, then 3, then 9, and y becomes
// 10.
TEST_F(ObjectEdit, AStatementPlaceholderTakesTheStatementsOfATextAndAnEmptyTextRemovesIt)
{
    ASSERT_NO_FATAL_FAILURE(load(kEditedProgram));
    ASSERT_NO_FATAL_FAILURE(toBody("m", "main"));
    ASSERT_EQ(insert(0), OK);
    ASSERT_EQ(position(PGM_OBJDEST_STEPNEXT), OK);
    PGM_OBJSETREQ request {};
    request.code = PGM_OBJSET_EXPAND_TEXT;
    std::snprintf(request.text, sizeof request.text, "x:=x+;");
    ::testing::internal::CaptureStdout();
    // A text with a syntax error must leave the placeholder standing, so the same request can be
    // sent again with a corrected text.
    EXPECT_EQ(pgm_obj_set(m_task, &request), PGM_TELL_IKTSYNTAX);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(data().outKind, PGM_OBJ_PHR);
    std::snprintf(request.text, sizeof request.text, "x:=x+2;\nx:=x*3;");
    EXPECT_EQ(pgm_obj_set(m_task, &request), OK);
    const PGM_OBJGETREQ first = data();
    // The placeholder was element 2 of 3. Two statements take its one place, which makes 4
    // elements, and the cursor is on the first of the new ones.
    EXPECT_EQ(first.element, 2);
    EXPECT_EQ(first.elements, 4);
    EXPECT_EQ(statementText(), "x:=x+2;");
    ASSERT_EQ(insert(1), OK);
    ASSERT_EQ(position(PGM_OBJDEST_STEPPREV), OK);
    request.text[0] = '\0';
    EXPECT_EQ(pgm_obj_set(m_task, &request), PGM_SUCC_STEPNEXT);
    EXPECT_EQ(statementText(), "x:=x+2;");
    ASSERT_NO_FATAL_FAILURE(linkAndInit());
    ASSERT_NO_FATAL_FAILURE(onMain());
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN);
    EXPECT_EQ(numValue("x"), 9.0f);
    EXPECT_EQ(numValue("y"), 10.0f);
}

// main has two statements and the inserted placeholder makes three. Cutting the first moves the
// cursor forward to the placeholder; cutting the last has nothing after it and moves back.
TEST_F(ObjectEdit, CuttingFromALongerListMovesToTheNextOrPreviousElement)
{
    ASSERT_NO_FATAL_FAILURE(load(kEditedProgram));
    ASSERT_NO_FATAL_FAILURE(toBody("m", "main"));
    ASSERT_EQ(insert(0), OK);
    EXPECT_EQ(cut(1), PGM_SUCC_STEPNEXT);
    EXPECT_EQ(data().outKind, PGM_OBJ_PHR);
    EXPECT_EQ(position(PGM_OBJDEST_STEPNEXT), OK);
    EXPECT_EQ(cut(1, 0, 0), PGM_SUCC_STEPPREV);
    const PGM_OBJGETREQ last = data();
    EXPECT_EQ(last.outKind, PGM_OBJ_PHR);
    EXPECT_EQ(last.element, 1);
    EXPECT_EQ(last.elements, 1);
    PGM_OBJGETREQ buffer {};
    buffer.code = PGM_OBJGET_CUTBUF;
    buffer.buffer = 1;
    ASSERT_EQ(pgm_obj_get(m_task, &buffer), OK);
    // The second cut passed initialise 0, so buffer 1 holds both statements. With the default of 1
    // it would hold just the second.
    EXPECT_EQ(buffer.outChild, 2);
}

// y is the last data declaration, so the cut moves the cursor back to x. The name must be gone
// from the module's scope and from a lookup that starts at the task, while x stays declared.
TEST_F(ObjectEdit, ACutDeclarationLeavesItsScopeAndTheCodeThatUsesItNoLongerLinks)
{
    ASSERT_NO_FATAL_FAILURE(load(kEditedProgram));
    ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, "m"), OK);
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_DDNS, "y"), OK);
    EXPECT_EQ(cut(1), PGM_SUCC_STEPPREV);
    PGM_SYMBOL* first = module(1)->word[0].sym;
    EXPECT_EQ(pgmsym_lookup_scope(m_task, first, "y"), nullptr);
    EXPECT_EQ(pgmsym_lookup(m_task, m_task->taskSymbol, "y"), nullptr);
    EXPECT_NE(pgmsym_lookup_scope(m_task, first, "x"), nullptr);
    PGM_OBJSETREQ clear {};
    clear.code = PGM_OBJSET_CLEARBUF;
    clear.buffer = 1;
    EXPECT_EQ(pgm_obj_set(m_task, &clear), OK);
    ::testing::internal::CaptureStdout();
    // main and other still assign to y, so the link must fail, also after the buffer that held the
    // declaration has been cleared.
    EXPECT_NE(pgm_task_link(m_task, 0, nullptr), OK);
    ::testing::internal::GetCapturedStdout();
}

// A copy leaves the task initialised, both statements in main and the cursor where it was; an edit
// proper would take the task back to loaded.
TEST_F(ObjectEdit, ACopyChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(load(kEditedProgram));
    ASSERT_NO_FATAL_FAILURE(linkAndInit());
    ASSERT_NO_FATAL_FAILURE(toBody("m", "main"));
    EXPECT_EQ(cut(3, 1), OK);
    EXPECT_EQ(programState(), PGM_TASK_INITED);
    EXPECT_EQ(data().elements, 2);
    EXPECT_EQ(statementText(), "x:=1;");
    PGM_OBJGETREQ buffer {};
    buffer.code = PGM_OBJGET_CUTBUF;
    buffer.buffer = 3;
    buffer.pastePlaceholder = PGM_PHR_SSMT;
    ASSERT_EQ(pgm_obj_get(m_task, &buffer), OK);
    EXPECT_EQ(buffer.outChild, 1);
    // In a cut buffer request outPlaceholder answers whether the contents suit pastePlaceholder;
    // in a data request it is the kind of placeholder at the cursor.
    EXPECT_EQ(buffer.outPlaceholder, 1);
}

// Buffer 2 gets the block IF and buffer 3 the x:=3 of the compact IF. A compact IF must have a
// statement, so the second cut leaves a PGM_PHR_SSMT placeholder, which refuses the block IF but
// takes the assignment back.
TEST_F(ObjectEdit, PastesMustSuitThePlaceholder)
{
    ASSERT_NO_FATAL_FAILURE(load(kEditedProgram));
    ASSERT_NO_FATAL_FAILURE(toBody("m", "other"));
    EXPECT_EQ(cut(2), PGM_SUCC_STEPNEXT);
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_SMT), OK);
    EXPECT_EQ(cut(3), PGM_SUCC_SETTOPHR);
    EXPECT_EQ(data().outPlaceholder, PGM_PHR_SSMT);
    EXPECT_EQ(paste(2), PGM_TELL_MISMPHRBUF);
    EXPECT_EQ(data().outKind, PGM_OBJ_PHR);
    EXPECT_EQ(paste(4), PGM_TELL_EMPTYBUF);
    EXPECT_EQ(paste(11), PGM_TELL_NOSUCHBUF);
    EXPECT_EQ(paste(3), OK);
    EXPECT_EQ(data().outKind, PGM_OBJ_ASSSMT);
    EXPECT_EQ(statementText(), "x:=3;");
}

// Modules a and b both declare q, so the name alone does not settle which one is called. The later
// requests keep the symbol data but change the object kind: one kind cannot be made from a symbol,
// the other cannot stand in a statement's place.
TEST_F(ObjectEdit, ExpandingIntoACallOfAnAmbiguousProcedureKeepsThePlaceholder)
{
    ASSERT_NO_FATAL_FAILURE(load(std::string(kEditedProgram) + "MODULE a\n  PROC q()\n  ENDPROC\nENDMODULE\n"
                                                        "MODULE b\n  PROC q()\n  ENDPROC\nENDMODULE\n"));
    ASSERT_NO_FATAL_FAILURE(toBody("m", "main"));
    ASSERT_EQ(insert(1), OK);
    ASSERT_EQ(position(PGM_OBJDEST_STEPPREV), OK);
    ASSERT_EQ(data().outKind, PGM_OBJ_PHR);
    PGM_OBJSETREQ request {};
    request.code = PGM_OBJSET_EXPAND;
    request.objectKind = PGM_OBJ_PRCSMT;
    request.dataKind = PGM_OBJDATA_SYM;
    std::snprintf(request.symbol.name, sizeof request.symbol.name, "q");
    EXPECT_EQ(pgm_obj_set(m_task, &request), PGM_TELL_AMBPRCNAM);
    EXPECT_EQ(data().outKind, PGM_OBJ_PHR);
    request.objectKind = PGM_OBJ_CNTSMT;
    EXPECT_EQ(pgm_obj_set(m_task, &request), PGM_TELL_ILLDATTYP);
    request.objectKind = PGM_OBJ_EXP;
    EXPECT_EQ(pgm_obj_set(m_task, &request), PGM_TELL_ILLOBJ);
}

// One attempt to switch a part of a module on (on = 1) or off (on = 0), with the module's
// attributes as written in its header and the status expected.
struct ModuleFlagCase {
    const char* attributes;
    int32_t child;
    int on;
    int expected;
};

class ModuleFlags : public ObjectEdit, public ::testing::WithParamInterface<ModuleFlagCase> {};

TEST_P(ModuleFlags, ViewOnlyAndReadOnlyModulesRefuseEdits)
{
    const ModuleFlagCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(load(std::string("MODULE f") + c.attributes + "\n  VAR num x:=0;\nENDMODULE\n"));
    ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, "f"), OK);
    EXPECT_EQ(modify(c.child, c.on), c.expected);
}

// A view-only module refuses even the removal of its own attribute, while a read-only one allows
// exactly that. The protection is checked before the part: taking away the name gives
// PGM_TELL_MODRO in a read-only module and PGM_TELL_REQCHD in an open one.
INSTANTIATE_TEST_SUITE_P(
    Modules, ModuleFlags,
    ::testing::Values(ModuleFlagCase {"(VIEWONLY)", PGM_CHD_SYS, 1, PGM_TELL_MODVO},
                      ModuleFlagCase {"(VIEWONLY)", PGM_CHD_VO, 0, PGM_TELL_MODVO},
                      ModuleFlagCase {"(READONLY)", PGM_CHD_SYS, 1, PGM_TELL_MODRO},
                      ModuleFlagCase {"(READONLY)", PGM_CHD_VO, 1, PGM_TELL_MODRO},
                      ModuleFlagCase {"(READONLY)", PGM_CHD_RO, 0, OK},
                      ModuleFlagCase {"", PGM_CHD_VO, 1, OK},
                      ModuleFlagCase {"(READONLY)", PGM_CHD_NAM, 0, PGM_TELL_MODRO},
                      ModuleFlagCase {"", PGM_CHD_NAM, 0, PGM_TELL_REQCHD},
                      ModuleFlagCase {"", PGM_CHD_SYS, 0, PGM_TELL_CHDNOTPRES},
                      ModuleFlagCase {"(SYSMODULE)", PGM_CHD_SYS, 1, PGM_TELL_CHDPRES},
                      ModuleFlagCase {"", PGM_CHD_SMTS, 1, PGM_TELL_NOTOBJCHD}));

// Copying out of a read-only module is allowed because it changes nothing. Once the attribute is
// off the same cut succeeds, and x:=2 is there to step on to.
TEST_F(ObjectEdit, AReadOnlyModuleTakesNoCutUntilItsReadOnlyPartIsOff)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE r(READONLY)\n  VAR num x:=0;\n  PROC p()\n    x:=1;\n    x:=2;\n  ENDPROC\n"
                                 "ENDMODULE\n"));
    ASSERT_NO_FATAL_FAILURE(toBody("r", "p"));
    EXPECT_EQ(cut(1), PGM_TELL_MODRO);
    EXPECT_EQ(insert(0), PGM_TELL_MODRO);
    EXPECT_EQ(cut(1, 1), OK);
    ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, "r"), OK);
    EXPECT_EQ(modify(PGM_CHD_RO, 0), OK);
    ASSERT_NO_FATAL_FAILURE(toBody("r", "p"));
    EXPECT_EQ(cut(1), PGM_SUCC_STEPNEXT);
}

// An edit takes an initialised task that is not executing back to loaded, so it has to be linked
// again. An edit after the start leaves the task initialised.
TEST_F(ObjectEdit, AnEditOfAStoppedTaskLeavesItLoadedOneOfAnExecutingTaskInitialisedAgain)
{
    ASSERT_NO_FATAL_FAILURE(load(kEditedProgram));
    ASSERT_NO_FATAL_FAILURE(linkAndInit());
    ASSERT_NO_FATAL_FAILURE(onMain());
    ASSERT_NO_FATAL_FAILURE(toBody("m", "main"));
    PGM_OBJGETREQ state {};
    state.code = PGM_OBJGET_STATE;
    ASSERT_EQ(pgm_obj_get(m_task, &state), OK);
    // With the program pointer on main, the answer is 1 while the cursor is in main and 0 once it
    // is in other.
    EXPECT_EQ(state.outPlaceholder, 1);
    ASSERT_NO_FATAL_FAILURE(toBody("m", "other"));
    ASSERT_EQ(pgm_obj_get(m_task, &state), OK);
    EXPECT_EQ(state.outKind, 0);
    EXPECT_EQ(state.outPlaceholder, 0);
    ASSERT_EQ(position(PGM_OBJDEST_STEPNEXT), OK);
    ASSERT_EQ(position(PGM_OBJDEST_STEPNEXT), OK);
    // Two steps from the block IF lead past the compact IF to y:=4, whose expression is replaced.
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_EXP), OK);
    EXPECT_EQ(replaceExpression("5"), OK);
    EXPECT_EQ(programState(), PGM_TASK_LOADED);

    ASSERT_EQ(pgm_task_ready(m_task, 0), OK);
    ASSERT_NO_FATAL_FAILURE(linkAndInit());
    ASSERT_NO_FATAL_FAILURE(onMain());
    ASSERT_EQ(pgm_task_start(m_task), OK);
    // The cursor has not been moved since the first replacement, so it still stands on that
    // expression after the new link and start.
    EXPECT_EQ(replaceExpression("6"), OK);
    EXPECT_EQ(programState(), PGM_TASK_INITED);
    EXPECT_EQ(statementText(), "6");
}

// y:=x+1 becomes y:=x*10; with x = 1 the run must give 10, where the old expression would give 2.
TEST_F(ObjectEdit, AfterAReplacedExpressionTheTaskRunsTheNewValue)
{
    ASSERT_NO_FATAL_FAILURE(load(kEditedProgram));
    ASSERT_NO_FATAL_FAILURE(linkAndInit());
    ASSERT_NO_FATAL_FAILURE(toBody("m", "main"));
    ASSERT_EQ(position(PGM_OBJDEST_STEPNEXT), OK);
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_EXP), OK);
    EXPECT_EQ(replaceExpression("x*10"), OK);
    EXPECT_EQ(programState(), PGM_TASK_LOADED);
    ASSERT_NO_FATAL_FAILURE(linkAndInit());
    ASSERT_NO_FATAL_FAILURE(onMain());
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN);
    EXPECT_EQ(numValue("y"), 10.0f);
    PGM_OBJGETREQ killed {};
    killed.code = PGM_OBJGET_CUTBUF;
    killed.buffer = 1;
    ASSERT_EQ(pgm_obj_get(m_task, &killed), OK);
    // The replaced expression is kept in cut buffer 1, since replaceExpression sets overlay.
    EXPECT_EQ(killed.outChild, 1);
}

// An unknown code or destination returns -1 and logs an internal error, but leaves sys_fail at 0.
// The unknown destination has a message of its own, because the request code PGM_OBJSET_POS is
// itself valid.
TEST_F(ObjectEdit, UnknownRequestsAreInternalErrors)
{
    ASSERT_NO_FATAL_FAILURE(load(kEditedProgram));
    PGM_OBJSETREQ set {};
    set.code = 99;
    PGM_OBJGETREQ get {};
    get.code = 99;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(pgm_obj_set(m_task, &set), -1);
    EXPECT_EQ(sys_fail, 0);
    EXPECT_EQ(pgm_obj_get(m_task, &get), -1);
    set.code = PGM_OBJSET_POS;
    set.destination = 99;
    EXPECT_EQ(pgm_obj_set(m_task, &set), -1);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Internal error in pgm_obj_set - No such set function"), std::string::npos) << log;
    EXPECT_NE(log.find("Internal error in pgm_obj_get - No such get function"), std::string::npos) << log;
    EXPECT_NE(log.find("Internal error in pgm_obj_set (pos) - No such destination type"), std::string::npos) << log;
}

} // namespace
} // namespace vq7::testing_support
