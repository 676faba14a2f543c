/*
 * Switches optional parts of a program element on and off with PGM_OBJSET_MODIFY requests and
 * checks the returned status and the module text written afterwards. A request acts on the current
 * position in m_task, so a program must be loaded and an element positioned on before one is sent.
 * The parameterised cases send one request to a freshly loaded program, while the ModifiedProgram
 * tests chain requests that build on one another.
 */
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tests/ObjectEditFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vq7::testing_support {
namespace {

// The cases reach statements of bump by counting: 0 steps is the assignment, 1 the IF, 2 the FOR.
// Reordering them would send the ELSE and STEP cases to the wrong statement.
const char* const kModifiedProgram = "MODULE m\n"
                             "  VAR num x:=0;\n"
                             "  VAR num y:=1;\n"
                             "  LOCAL PROC bump(num a)\n"
                             "    x:=x+a;\n"
                             "    IF x>0 THEN\n"
                             "      x:=1;\n"
                             "    ENDIF\n"
                             "    FOR i FROM 1 TO 3 DO\n"
                             "      x:=x+i;\n"
                             "    ENDFOR\n"
                             "  ENDPROC\n"
                             "  PROC main()\n"
                             "    bump 2;\n"
                             "  ENDPROC\n"
                             "ENDMODULE\n";

struct ModifyCase {
    const char* routine; // the path: a routine of module m, then a part of it (none: the module itself)
    int32_t part;
    const char* name;
    // How many elements to step on from the one first reached; used for statements, which have no
    // name to find them by.
    int steps;
    int32_t child; // the request
    const char* childName;
    int on;
    int status;
    // Searched as a substring; a leading newline pins the start of the line, so a LOCAL left in
    // front is noticed.
    const char* line; // a line of the module's text afterwards
};

class ObjectModify : public ObjectEditFixture, public ::testing::WithParamInterface<ModifyCase> { };

TEST_P(ObjectModify, SwitchesThePartAndWritesIt)
{
    const ModifyCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(load(kModifiedProgram));
    if (c.part != 0) {
        ASSERT_NO_FATAL_FAILURE(toElement("m", c.routine, c.part, c.steps, c.name));
    } else {
        ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, "m"), OK);
    }
    // Switching a part must leave the position on an element of the same kind, so the kind is
    // noted before the request and compared after it.
    const int32_t kind = kindHere();
    PGM_OBJSETREQ request {};
    request.code = PGM_OBJSET_MODIFY;
    request.child = c.child;
    request.flag = c.on;
    std::snprintf(request.childName.name, sizeof request.childName.name, "%s", c.childName);
    EXPECT_EQ(pgm_obj_set(m_task, &request), c.status);
    EXPECT_EQ(kindHere(), kind);
    // This status means that content was removed and kept, so buffer 1 must report a child for it.
    if (c.status == PGM_SUCC_TOKILLBUF) {
        PGM_OBJGETREQ kill {};
        kill.code = PGM_OBJGET_CUTBUF;
        kill.buffer = 1;
        ASSERT_EQ(pgm_obj_get(m_task, &kill), OK);
        EXPECT_GT(kill.outChild, 0);
    }
    const std::string text = moduleText("m");
    EXPECT_NE(text.find(c.line), std::string::npos) << text;
}

// Switching on a part that needs content writes a placeholder such as <SMT> or <EXP>, while LOCAL
// and VAR are plain keywords. Switching on y, which is already declared, is refused. PGM_CHD_RDNS
// with an empty childName addresses the whole list: on puts <RDN> ahead of the existing routines,
// off removes them all, so ENDMODULE follows y directly.
INSTANTIATE_TEST_SUITE_P(
    Parts, ObjectModify,
    ::testing::Values(
        ModifyCase {nullptr, PGM_CHD_DDNS, "y", 0, PGM_CHD_LOCAL, "", 1, OK, "\n  LOCAL VAR num y:=1;\n"},
        ModifyCase {nullptr, PGM_CHD_RDNS, "bump", 0, PGM_CHD_LOCAL, "", 0, OK, "\n  PROC bump(\n    num a)\n"},
        ModifyCase {nullptr, PGM_CHD_DDNS, "x", 0, PGM_CHD_EXP, "", 0, PGM_SUCC_TOKILLBUF, "\n  VAR num x;\n"},
        ModifyCase {nullptr, PGM_CHD_RDNS, "bump", 0, PGM_CHD_ESMTS, "", 1, OK, "  ERROR\n    <SMT>\n  ENDPROC\n"},
        ModifyCase {nullptr, PGM_CHD_RDNS, "main", 0, PGM_CHD_DDNS, "", 1, OK, "  PROC main()\n    <DDN>\n"},
        ModifyCase {"bump", PGM_CHD_SMTS, "", 1, PGM_CHD_ESMTS, "", 1, OK, "    ELSE\n      <SMT>\n    ENDIF\n"},
        ModifyCase {"bump", PGM_CHD_SMTS, "", 2, PGM_CHD_SEXP, "", 1, OK, "FOR i FROM 1 TO 3 STEP <EXP> DO\n"},
        ModifyCase {"bump", PGM_CHD_PDNS, "", 0, PGM_CHD_VAR, "", 1, OK, "  LOCAL PROC bump(\n    VAR num a)\n"},
        ModifyCase {nullptr, 0, "", 0, PGM_CHD_DDNS, "y", 1, PGM_TELL_INSNAMDDN, "\n  VAR num y:=1;\n"},
        ModifyCase {nullptr, 0, "", 0, PGM_CHD_DDNS, "y", 0, PGM_SUCC_TOKILLBUF, "  VAR num x:=0;\n\n"},
        ModifyCase {nullptr, 0, "", 0, PGM_CHD_RDNS, "", 1, OK,
                    "MODULE m\n  VAR num x:=0;\n  VAR num y:=1;\n\n  <RDN>\n"},
        ModifyCase {nullptr, 0, "", 0, PGM_CHD_RDNS, "", 0, PGM_SUCC_TOKILLBUF, "  VAR num y:=1;\nENDMODULE\n"}));

class ModifiedProgram : public ObjectEditFixture { };

// LOCAL moves the routine's symbol between the module and the task: another module's call binds to it only while it is
// global.
TEST_F(ModifiedProgram, ALocalRoutineIsCalledFromAnotherModuleOnlyOnceItIsGlobal)
{
    ASSERT_NO_FATAL_FAILURE(
        load(std::string(kModifiedProgram) + "MODULE n\n  PROC callB()\n    bump 1;\n  ENDPROC\nENDMODULE\n"));
    ::testing::internal::CaptureStdout();
    // bump is still LOCAL to m, so the call in n has nothing to bind to. Stdout is captured to
    // keep whatever the failing link prints out of the test log.
    EXPECT_NE(pgm_task_link(m_task, 0, nullptr), OK);
    ::testing::internal::GetCapturedStdout();
    ASSERT_NO_FATAL_FAILURE(toElement("m", nullptr, PGM_CHD_RDNS, 0, "bump"));
    EXPECT_EQ(modify(PGM_CHD_LOCAL, 0), OK);
    EXPECT_NE(pgmsym_lookup(m_task, m_task->taskSymbol, "bump"), nullptr);
    ASSERT_NO_FATAL_FAILURE(runMain());
    // main calls bump 2: x becomes 2, the IF resets it to 1, and the loop adds 1+2+3, giving 7.
    EXPECT_EQ(numValue("x"), 7.0f);
    // The position is not set again, so this request relies on it still being on bump after the
    // run.
    EXPECT_EQ(modify(PGM_CHD_LOCAL, 1), OK);
    EXPECT_EQ(pgmsym_lookup(m_task, m_task->taskSymbol, "bump"), nullptr);
    ::testing::internal::CaptureStdout();
    EXPECT_NE(pgm_task_link(m_task, 0, nullptr), OK);
    ::testing::internal::GetCapturedStdout();
}

const char* const kCalls = "MODULE m\n"
                           "  VAR num x:=0;\n"
                           "  PROC p(num a, \\num b | num c, \\switch s)\n"
                           "    x:=a;\n"
                           "  ENDPROC\n"
                           "  PROC main()\n"
                           "    p 1\\b:=2;\n"
                           "  ENDPROC\n"
                           "ENDMODULE\n";

struct ArgumentStep {
    const char* parameter;
    int on;
    int status;
    const char* call; // the call's line afterwards
};

// The arguments of a call switched on and off by the name of their parameter, in one sequence.
TEST_F(ModifiedProgram, ArgumentsOfACallAreSwitchedByTheirParameter)
{
    ASSERT_NO_FATAL_FAILURE(load(kCalls));
    ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
    // The order matters, since each step starts from the call the previous one left. b is added
    // after s yet written before it, following p's parameter order. c is refused because its
    // alternative b is present, and a because it is required. The last step removes b so that no
    // <EXP> placeholder is left when main runs.
    const ArgumentStep steps[] = {
        {"b", 0, PGM_SUCC_TOKILLBUF, "    p 1;\n"},
        {"b", 0, PGM_TELL_PARNOTPRES, "    p 1;\n"},
        {"s", 1, OK, "    p 1\\s;\n"},
        {"b", 1, OK, "    p 1\\b:=<EXP>\\s;\n"},
        {"b", 1, PGM_TELL_PARPRES, "    p 1\\b:=<EXP>\\s;\n"},
        {"c", 1, PGM_TELL_ALTPARPRES, "    p 1\\b:=<EXP>\\s;\n"},
        {"a", 1, PGM_TELL_REQPAR, "    p 1\\b:=<EXP>\\s;\n"},
        {"b", 0, PGM_SUCC_TOKILLBUF, "    p 1\\s;\n"},
    };
    for (const ArgumentStep& step : steps) {
        SCOPED_TRACE(std::string(step.parameter) + (step.on ? " on" : " off"));
        ASSERT_NO_FATAL_FAILURE(toElement("m", "main", PGM_CHD_SMTS));
        PGM_OBJSETREQ request {};
        request.code = PGM_OBJSET_MODIFY;
        request.child = PGM_CHD_ARGS;
        request.flag = step.on;
        std::snprintf(request.childName.name, sizeof request.childName.name, "%s", step.parameter);
        EXPECT_EQ(pgm_obj_set(m_task, &request), step.status);
        const std::string text = moduleText("m");
        EXPECT_NE(text.find(step.call), std::string::npos) << text;
    }
    ASSERT_NO_FATAL_FAILURE(runMain());
    EXPECT_EQ(numValue("x"), 1.0f);
}

// An optional argument's value is an expression or, switched over, a variable reference.
TEST_F(ModifiedProgram, AnOptionalArgumentSwitchesBetweenExpressionAndReference)
{
    ASSERT_NO_FATAL_FAILURE(load(kCalls));
    ASSERT_NO_FATAL_FAILURE(toElement("m", "main", PGM_CHD_SMTS));
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_ARGS, "b"), OK);
    ASSERT_EQ(kindHere(), PGM_OBJ_OPTARG);
    // The value 2 is still there as an expression, and the two forms exclude each other: the
    // reference is accepted only once the expression is gone, and then blocks the expression in
    // turn.
    EXPECT_EQ(modify(PGM_CHD_VRF, 1), PGM_TELL_ALTCHDPRES);
    EXPECT_EQ(modify(PGM_CHD_EXP, 0), PGM_SUCC_TOKILLBUF);
    EXPECT_EQ(modify(PGM_CHD_VRF, 1), OK);
    EXPECT_NE(moduleText("m").find("    p 1\\b?<VAR>;\n"), std::string::npos) << moduleText("m");
    EXPECT_EQ(modify(PGM_CHD_EXP, 1), PGM_TELL_ALTCHDPRES);
}

} // namespace
} // namespace vq7::testing_support
