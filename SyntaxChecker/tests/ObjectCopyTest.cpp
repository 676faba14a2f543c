/*
 * Cuts, copies and pastes objects of a loaded program, then checks the printed module text and
 * often the outcome of running main. A test loads source, moves the current position to an object,
 * fills a numbered buffer with cut, moves to a placeholder and pastes there. A second argument of
 * 1 makes cut copy and leave the source in place; a third argument of 0 appends to the buffer.
 * Each call starts from the position the previous one left, so the order of steps matters.
 */
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tests/ObjectEditFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vq7::testing_support {
namespace {

class ObjectCopy : public ObjectEditFixture { };

// With x at 1 this takes the first branch and adds 10, so each extra copy that runs shows up in
// the final x.
const std::string kIf = "    IF x>0 THEN\n"
                        "      x:=x+10;\n"
                        "    ELSEIF x<0 THEN\n"
                        "      x:=0;\n"
                        "    ENDIF\n";
// The value of hidden differs by module, 5 in m and 100 in n, so a run shows where a pasted bump
// was bound.
const std::string kBump = "  LOCAL PROC bump()\n"
                          "    x:=x+hidden;\n"
                          "  ENDPROC\n";
// Left open without ENDPROC so that a test can append statements to the expected body before
// closing it.
const std::string kCallN = "  PROC callN()\n"
                           "    x:=x+1;\n";
// Module m as it is printed, with blank lines around the routines; kCopiedProgram holds the same
// module as input without them. Both are built from the strings above, which must stay defined
// earlier because initialization follows definition order.
const std::string kProgramM = "MODULE m\n  VAR num x:=0;\n  LOCAL VAR num hidden:=5;\n\n  PROC main()\n    x:=1;\n" +
                              kIf + "    callN;\n  ENDPROC\n\n" + kBump + "ENDMODULE\n";
// Run unchanged, main leaves x at 12: 1 from the assignment, 10 from the IF and 1 from callN in
// module n.
const std::string kCopiedProgram = "MODULE m\n"
                             "  VAR num x:=0;\n"
                             "  LOCAL VAR num hidden:=5;\n"
                             "  PROC main()\n"
                             "    x:=1;\n" +
                             kIf + "    callN;\n  ENDPROC\n" + kBump + "ENDMODULE\n" +
                             "MODULE n\n  LOCAL VAR num hidden:=100;\n" + kCallN + "  ENDPROC\nENDMODULE\n";

TEST_F(ObjectCopy, ACopiedCompoundStatementIsPastedWholeAndRuns)
{
    ASSERT_NO_FATAL_FAILURE(load(kCopiedProgram));
    // Statement indexes start at zero, so 1 is the IF; index 2 further down is its first pasted
    // copy.
    ASSERT_NO_FATAL_FAILURE(toElement("m", "main", PGM_CHD_SMTS, 1));
    ASSERT_EQ(kindHere(), PGM_OBJ_ITESMT);
    ASSERT_EQ(cut(1, 1), OK);
    ASSERT_NO_FATAL_FAILURE(placeholderAfter());
    ASSERT_EQ(paste(1), OK);
    EXPECT_EQ(kindHere(), PGM_OBJ_ITESMT);
    ASSERT_NO_FATAL_FAILURE(toElement("m", "main", PGM_CHD_SMTS, 2));
    ASSERT_NO_FATAL_FAILURE(placeholderAfter());
    // A paste does not empty the buffer, so the same copy can be used again. The run then gives 1
    // + 3 * 10 + 1 = 32.
    ASSERT_EQ(paste(1), OK);
    EXPECT_EQ(moduleText("m"), "MODULE m\n  VAR num x:=0;\n  LOCAL VAR num hidden:=5;\n\n  PROC main()\n    x:=1;\n" +
                                   kIf + kIf + kIf + "    callN;\n  ENDPROC\n\n" + kBump + "ENDMODULE\n");
    ASSERT_NO_FATAL_FAILURE(runMain());
    EXPECT_EQ(numValue("x"), 32.0f);
}

// Objects appended to a buffer fill the target list in order, each written whole.
TEST_F(ObjectCopy, AppendedObjectsArePastedInOrder)
{
    ASSERT_NO_FATAL_FAILURE(load(kCopiedProgram));
    ASSERT_NO_FATAL_FAILURE(toElement("m", "main", PGM_CHD_SMTS, 1));
    ASSERT_EQ(cut(1, 1), OK);
    ASSERT_EQ(position(PGM_OBJDEST_STEPPREV), OK);
    ASSERT_NO_FATAL_FAILURE(placeholderAfter());
    // The placeholder itself is copied as the second entry, which is why an unfilled statement
    // stands between the IF and the assignment in the result.
    ASSERT_EQ(cut(1, 1, 0), OK);
    // This statement comes first in main but is taken last, so the result shows that buffer order
    // counts and not source order.
    ASSERT_NO_FATAL_FAILURE(toElement("m", "main", PGM_CHD_SMTS));
    ASSERT_EQ(cut(1, 1, 0), OK);
    ASSERT_NO_FATAL_FAILURE(toElement("n", "callN", PGM_CHD_SMTS));
    ASSERT_NO_FATAL_FAILURE(placeholderAfter());
    ASSERT_EQ(paste(1), OK);
    EXPECT_EQ(moduleText("n"), "MODULE n\n  LOCAL VAR num hidden:=100;\n\n" + kCallN + kIf +
                                   "    <SMT>\n    x:=1;\n  ENDPROC\nENDMODULE\n");
}

// A routine pasted into another module refers to what that module sees: its local data, not the source's.
TEST_F(ObjectCopy, ARoutinePastedIntoAnotherModuleBindsItsNamesThere)
{
    ASSERT_NO_FATAL_FAILURE(load(kCopiedProgram));
    ASSERT_NO_FATAL_FAILURE(toElement("m", nullptr, PGM_CHD_RDNS, 0, "bump"));
    ASSERT_EQ(cut(2, 1), OK);
    ASSERT_NO_FATAL_FAILURE(toElement("n", "callN", PGM_CHD_SMTS));
    PGM_OBJSETREQ text {};
    text.code = PGM_OBJSET_EXPAND_TEXT;
    ASSERT_NO_FATAL_FAILURE(placeholderAfter());
    std::snprintf(text.text, sizeof text.text, "bump;");
    // The call is entered while n has no bump of its own and the one in m is LOCAL; the paste
    // below supplies the routine before the program runs.
    ASSERT_EQ(pgm_obj_set(m_task, &text), OK);
    ASSERT_NO_FATAL_FAILURE(toElement("n", nullptr, PGM_CHD_RDNS, 0, "callN"));
    ASSERT_NO_FATAL_FAILURE(placeholderAfter());
    ASSERT_EQ(paste(2), OK);
    EXPECT_EQ(kindHere(), PGM_OBJ_PRCRDN);
    EXPECT_EQ(moduleText("n"), "MODULE n\n  LOCAL VAR num hidden:=100;\n\n" + kCallN + "    bump;\n  ENDPROC\n\n" +
                                   kBump + "ENDMODULE\n");
    ASSERT_NO_FATAL_FAILURE(runMain());
    // 1 + 10 + 1 + 100: the pasted bump adds the hidden of n. Bound to the one in m, it would have
    // given 17.
    EXPECT_EQ(numValue("x"), 112.0f);
}

// The copy in the buffer shares no symbol with its source (the source still links) and is declared anew where it is
// pasted.
TEST_F(ObjectCopy, ACopiedDeclarationIsDeclaredAgainWhereItIsPasted)
{
    ASSERT_NO_FATAL_FAILURE(load(kCopiedProgram));
    ASSERT_NO_FATAL_FAILURE(toElement("m", nullptr, PGM_CHD_DDNS, 0, "hidden"));
    ASSERT_EQ(cut(3, 1), OK);
    ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
    ASSERT_NO_FATAL_FAILURE(toElement("n", nullptr, PGM_CHD_DDNS, 0, "hidden"));
    ASSERT_NO_FATAL_FAILURE(placeholderAfter());
    // The placeholder goes in first and the position moves back, so that removing the old
    // declaration steps forward onto the placeholder. The paste then lands there, and n never
    // holds two declarations of hidden.
    ASSERT_EQ(position(PGM_OBJDEST_STEPPREV), OK);
    ASSERT_EQ(cut(4, 0), PGM_SUCC_STEPNEXT);
    ASSERT_EQ(paste(3), OK);
    EXPECT_EQ(moduleText("n"), "MODULE n\n  LOCAL VAR num hidden:=5;\n\n" + kCallN + "  ENDPROC\nENDMODULE\n");
    ASSERT_NO_FATAL_FAILURE(runMain());
    // callN does not read hidden, so x stays at 12; the module text is what shows the new value.
    EXPECT_EQ(numValue("x"), 12.0f);
}

// In p, b and c are alternatives that form one element of the parameter list, with an inner list
// of their own. Index 1 therefore addresses both together, and main can call p with a alone.
const std::string kDeclarations = "MODULE d\n"
                                  "  RECORD pair\n"
                                  "    num a;\n"
                                  "    string b;\n"
                                  "  ENDRECORD\n"
                                  "  RECORD other\n"
                                  "    bool c;\n"
                                  "  ENDRECORD\n"
                                  "  VAR num x:=0;\n"
                                  "  PROC p(num a, \\num b | num c)\n"
                                  "    x:=a;\n"
                                  "  ENDPROC\n"
                                  "  PROC q(num d)\n"
                                  "    x:=x+d;\n"
                                  "  ENDPROC\n"
                                  "  PROC main()\n"
                                  "    p 1;\n"
                                  "  ENDPROC\n"
                                  "ENDMODULE\n";

TEST_F(ObjectCopy, ComponentsAndParametersAreCopiedIntoTheirTarget)
{
    ASSERT_NO_FATAL_FAILURE(load(kDeclarations));
    ASSERT_NO_FATAL_FAILURE(toElement("d", nullptr, PGM_CHD_TDNS, 0, "pair"));
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_RCPS), OK);
    ASSERT_EQ(position(PGM_OBJDEST_STEPNEXT), OK);
    ASSERT_EQ(cut(1, 1), OK);
    ASSERT_NO_FATAL_FAILURE(toElement("d", nullptr, PGM_CHD_TDNS, 0, "other"));
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_RCPS), OK);
    ASSERT_NO_FATAL_FAILURE(placeholderAfter());
    ASSERT_EQ(paste(1), OK);
    ASSERT_NO_FATAL_FAILURE(toElement("d", "p", PGM_CHD_PDNS, 1));
    ASSERT_EQ(cut(2, 1), OK);
    ASSERT_NO_FATAL_FAILURE(toElement("d", "q", PGM_CHD_PDNS));
    ASSERT_NO_FATAL_FAILURE(placeholderAfter());
    ASSERT_EQ(paste(2), OK);
    ASSERT_NO_FATAL_FAILURE(toElement("d", "p", PGM_CHD_PDNS, 1));
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_PDNS), OK);
    ASSERT_EQ(position(PGM_OBJDEST_STEPNEXT), OK);
    // The position is on c, the second alternative. It has no successor, so cutting it steps back
    // to b, and the placeholder is then added after b, where c stood.
    ASSERT_EQ(cut(3), PGM_SUCC_STEPPREV);
    ASSERT_NO_FATAL_FAILURE(placeholderAfter());
    ASSERT_EQ(paste(3), OK);
    // Both routines must end their parameters with this text: p because c was cut and pasted back,
    // q because it received the copied group.
    const std::string group = "    \\num b\n    |num c)\n\n";
    EXPECT_EQ(moduleText("d"), "MODULE d\n  RECORD pair\n    num a;\n    string b;\n  ENDRECORD\n"
                               "  RECORD other\n    bool c;\n    string b;\n  ENDRECORD\n\n  VAR num x:=0;\n\n"
                               "  PROC p(\n    num a\n" +
                                   group + "    x:=a;\n  ENDPROC\n\n  PROC q(\n    num d\n" + group +
                                   "    x:=x+d;\n  ENDPROC\n\n  PROC main()\n    p 1;\n  ENDPROC\nENDMODULE\n");
    PGM_SYMBOL* q = pgmsym_lookup_scope(m_task, moduleNamed("d")->word[0].sym, "q");
    ASSERT_NE(q, nullptr);
    // The printed text would not show whether the pasted parameter was also declared as a symbol
    // of q.
    EXPECT_NE(pgmsym_lookup_param(m_task, q, "c"), nullptr);
    ASSERT_NO_FATAL_FAILURE(runMain());
}

// Returns the number of objects in a buffer, which this request delivers in outChild. The check is
// an EXPECT because the fatal ASSERT macros work only in functions that return void.
int32_t bufferCount(PGM_TASK* task, int32_t number)
{
    PGM_OBJGETREQ request {};
    request.code = PGM_OBJGET_CUTBUF;
    request.buffer = number;
    EXPECT_EQ(pgm_obj_get(task, &request), OK);
    return request.outChild;
}

// A declared name cut out leaves a placeholder name on a new symbol, so the code that used the old name no longer
// links; pasted back, the name is declared again and the code links and runs.
TEST_F(ObjectCopy, ACutNameLeavesAPlaceholderNameUntilItIsPastedBack)
{
    ASSERT_NO_FATAL_FAILURE(load(kCopiedProgram));
    ASSERT_NO_FATAL_FAILURE(toElement("m", nullptr, PGM_CHD_DDNS, 0, "hidden"));
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_NAM), OK);
    EXPECT_EQ(cut(5, 1), OK);
    // A name is not a list element, so appending it is refused and the buffer keeps the single
    // copy made before.
    EXPECT_EQ(cut(5, 1, 0), PGM_TELL_NOTLSTOBJ);
    EXPECT_EQ(bufferCount(m_task, 5), 1);
    EXPECT_EQ(moduleText("m"), kProgramM);
    EXPECT_EQ(cut(6), PGM_SUCC_SETTOPHR);
    const PGM_OBJGETREQ here = data();
    EXPECT_EQ(here.outKind, PGM_OBJ_PHR);
    EXPECT_EQ(here.outPlaceholder, PGM_PHR_NAM);
    // The position now stands on a name that is already a placeholder, so the cut is turned down
    // and the text below stays as the previous cut left it.
    EXPECT_EQ(cut(7), PGM_TELL_REQISPHR);
    EXPECT_EQ(moduleText("m"), "MODULE m\n  VAR num x:=0;\n  LOCAL VAR num <ID>:=5;\n\n  PROC main()\n    x:=1;\n" +
                                   kIf + "    callN;\n  ENDPROC\n\n" + kBump + "ENDMODULE\n");
    EXPECT_EQ(pgmsym_lookup_scope(m_task, moduleNamed("m")->word[0].sym, "hidden"), nullptr);
    ::testing::internal::CaptureStdout();
    // bump still uses the lost name, so linking must fail. Standard output is captured around the
    // call to keep its messages out of the test log.
    EXPECT_NE(pgm_task_link(m_task, 0, nullptr), OK);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(paste(6), OK);
    EXPECT_EQ(moduleText("m"), kProgramM);
    ASSERT_NO_FATAL_FAILURE(runMain());
}

TEST_F(ObjectCopy, ACutReferenceLeavesAPlaceholderReferenceThatTheNameFillsAgain)
{
    ASSERT_NO_FATAL_FAILURE(load(kCopiedProgram));
    ASSERT_NO_FATAL_FAILURE(toElement("m", "main", PGM_CHD_SMTS, 2));
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_REF), OK);
    // Only the reference inside the call is taken out. The statement remains and the position
    // rests on the placeholder, so the paste needs no move.
    EXPECT_EQ(cut(1), PGM_SUCC_SETTOPHR);
    EXPECT_EQ(data().outPlaceholder, PGM_PHR_REF);
    EXPECT_EQ(moduleText("m"), "MODULE m\n  VAR num x:=0;\n  LOCAL VAR num hidden:=5;\n\n  PROC main()\n    x:=1;\n" +
                                   kIf + "    <ID>;\n  ENDPROC\n\n" + kBump + "ENDMODULE\n");
    EXPECT_EQ(paste(1), OK);
    EXPECT_EQ(moduleText("m"), kProgramM);
    ASSERT_NO_FATAL_FAILURE(runMain());
    EXPECT_EQ(numValue("x"), 12.0f);
}

TEST_F(ObjectCopy, DimensionsAreCopiedOntoAnotherParameterAndCutBack)
{
    const std::string head = "MODULE m\n  VAR num x:=0;\n\n  PROC main()\n    x:=1;\n  ENDPROC\n\n";
    // Written in the printed layout, with a line break before each parameter, so that the
    // untouched module can be compared with its own input.
    const std::string program = head + "  PROC take(\n    num grid{*,*})\n  ENDPROC\n\n  PROC give(\n    num line)\n  ENDPROC\n"
                                       "ENDMODULE\n";
    ASSERT_NO_FATAL_FAILURE(load(program));
    ASSERT_NO_FATAL_FAILURE(toElement("m", "take", PGM_CHD_PDNS));
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_PARDIM), OK);
    ASSERT_EQ(cut(2, 1), OK);
    EXPECT_EQ(moduleText("m"), program);
    ASSERT_NO_FATAL_FAILURE(toElement("m", "give", PGM_CHD_PDNS));
    // The parameter of give has no dimensions yet, so the part is added first to give the position
    // and the paste a place to go.
    ASSERT_EQ(modify(PGM_CHD_PARDIM, 1), OK);
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_PARDIM), OK);
    EXPECT_EQ(paste(2), OK);
    EXPECT_EQ(moduleText("m"), head + "  PROC take(\n    num grid{*,*})\n  ENDPROC\n\n  PROC give(\n    num line{*,*})\n"
                                      "  ENDPROC\nENDMODULE\n");
    EXPECT_EQ(cut(3), PGM_SUCC_SETTOPHR);
    EXPECT_EQ(data().outPlaceholder, PGM_PHR_DIM);
    EXPECT_EQ(paste(3), OK);
    EXPECT_EQ(moduleText("m"), head + "  PROC take(\n    num grid{*,*})\n  ENDPROC\n\n  PROC give(\n    num line{*,*})\n"
                                      "  ENDPROC\nENDMODULE\n");
    ASSERT_NO_FATAL_FAILURE(runMain());
}

TEST_F(ObjectCopy, AModulesOwnNameIsCutAndPastedBack)
{
    ASSERT_NO_FATAL_FAILURE(load(kCopiedProgram));
    PGM_SYMBOL* moduleN = moduleNamed("n")->word[0].sym;
    ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, "n"), OK);
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_NAM), OK);
    EXPECT_EQ(cut(4), PGM_SUCC_SETTOPHR);
    EXPECT_EQ(data().outPlaceholder, PGM_PHR_NAM);
    EXPECT_EQ(pgmsym_lookup_scope(m_task, m_task->taskSymbol, "n"), nullptr);
    // The same symbol is found under its placeholder name. The pointer comparison shows that the
    // module was renamed in place, whereas a cut data name leaves a new symbol behind.
    EXPECT_EQ(pgmsym_lookup_scope(m_task, m_task->taskSymbol, moduleN->name), moduleN);
    EXPECT_EQ(paste(4), OK);
    EXPECT_EQ(pgmsym_lookup_scope(m_task, m_task->taskSymbol, "n"), moduleN);
    EXPECT_EQ(moduleText("n"), "MODULE n\n  LOCAL VAR num hidden:=100;\n\n" + kCallN + "  ENDPROC\nENDMODULE\n");
    ASSERT_NO_FATAL_FAILURE(runMain());
    EXPECT_EQ(numValue("x"), 12.0f);
}

} // namespace
} // namespace vq7::testing_support
