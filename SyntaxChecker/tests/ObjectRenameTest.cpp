/*
 * Renames program elements by replacing the name at the current position, then checks the written
 * text, the old name kept in the edit block and whether the task still links. A test walks from
 * module m down to an element's name and sends the replacement there. Further tests stop the
 * program inside main and check which edits of routine names, including cut, paste and LOCAL
 * changes, are refused while that routine is active.
 */
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tests/ObjectEditFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace vq7::testing_support {
namespace {

// Running main gives 60: the loop sums 1+2+3 to 6, GOTO skips x:=100, and lone multiplies by 10.
// other is called by nobody, which makes it the routine that may be renamed while main runs.
const char* const kRenamedProgram = "MODULE m\n"
                             "  RECORD pair\n"
                             "    num a;\n"
                             "  ENDRECORD\n"
                             "\n"
                             "  VAR num x:=0;\n"
                             "\n"
                             "  PROC main()\n"
                             "    FOR i FROM 1 TO 3 DO\n"
                             "      x:=x+i;\n"
                             "    ENDFOR\n"
                             "    GOTO done;\n"
                             "    x:=100;\n"
                             "    done:\n"
                             "    lone;\n"
                             "  ENDPROC\n"
                             "\n"
                             "  PROC lone()\n"
                             "    x:=x*10;\n"
                             "  ENDPROC\n"
                             "\n"
                             "  PROC other()\n"
                             "    x:=0;\n"
                             "  ENDPROC\n"
                             "ENDMODULE\n";

struct RenamePathStep {
    int32_t destination;
    int32_t child;
    const char* name;
};

class ObjectRename : public ObjectEditFixture {
protected:
    // Restarts at module m on each call, so a path never depends on the previous position, but it
    // cannot be used once m itself is renamed. A failed ASSERT only leaves this helper, hence the
    // ASSERT_NO_FATAL_FAILURE around its calls.
    void walk(const std::vector<RenamePathStep>& steps)
    {
        ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, "m"), OK);
        for (const RenamePathStep& step : steps)
            ASSERT_EQ(position(step.destination, step.child, step.name), OK) << step.child << " " << step.name;
    }

    // Needs the position to be on a name already. The status is returned rather than asserted,
    // because some tests expect a refusal.
    int replaceName(const char* name)
    {
        PGM_OBJSETREQ request {};
        request.code = PGM_OBJSET_REPLACE;
        request.objectKind = PGM_OBJ_NAM;
        request.dataKind = PGM_OBJDATA_ID;
        request.overlay = 1;
        std::snprintf(request.text, sizeof request.text, "%s", name);
        return pgm_obj_set(m_task, &request);
    }

    // The capture is ended before returning, since googletest allows only one stdout capture at a
    // time.
    int linkQuietly()
    {
        ::testing::internal::CaptureStdout();
        const int status = pgm_task_link(m_task, 0, nullptr);
        ::testing::internal::GetCapturedStdout();
        return status;
    }

    const char* killedName()
    {
        return m_task->editBlock->cut[0].name;
    }
};

struct OwnNameCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* what;
    std::vector<RenamePathStep> path;
    const char* oldName;
    const char* newName;
    // The module to read back, under its name after the edit: n in the case that renames m.
    const char* moduleName;
    const char* written;
    bool linksAfter;
};

// Found by googletest through argument-dependent lookup, so it has to stay in the namespace of
// OwnNameCase; without it a failure would dump the struct's raw bytes.
void PrintTo(const OwnNameCase& each, std::ostream* out)
{
    *out << each.what;
}

class OwnNames : public ObjectRename, public ::testing::WithParamInterface<OwnNameCase> {};

// A loop variable's uses lie inside its loop and follow it; a label or a routine leaves its old name to the code
// that names it, which then no longer links.
TEST_P(OwnNames, TakeTheNewNameAndLeaveTheOldOneToTheKillBuffer)
{
    const OwnNameCase& each = GetParam();
    ASSERT_NO_FATAL_FAILURE(load(kRenamedProgram));
    ASSERT_NO_FATAL_FAILURE(walk(each.path));
    ASSERT_EQ(replaceName(each.newName), OK);
    EXPECT_EQ(std::string(killedName()), each.oldName);
    const std::string text = moduleText(each.moduleName);
    EXPECT_NE(text.find(each.written), std::string::npos) << text;
    EXPECT_EQ(linkQuietly() == OK, each.linksAfter);
}

// The label is the fourth statement of main, so three steps lead from the FOR past GOTO and x:=100
// to it. Renaming it leaves GOTO done without a target, and renaming lone leaves its call unbound,
// so those two no longer link. Nothing refers to pair or to m by name, so these renames do no harm
// to the link.
INSTANTIATE_TEST_SUITE_P(
    Edits, OwnNames,
    ::testing::Values(
        OwnNameCase {"loop",
                     {{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "main"}, {PGM_OBJDEST_CHILD, PGM_CHD_SMTS, ""},
                      {PGM_OBJDEST_CHILD, PGM_CHD_NAM, ""}},
                     "i", "k", "m", "    FOR k FROM 1 TO 3 DO\n      x:=x+k;\n", true},
        OwnNameCase {"label",
                     {{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "main"}, {PGM_OBJDEST_CHILD, PGM_CHD_SMTS, ""},
                      {PGM_OBJDEST_STEPNEXT, 0, ""}, {PGM_OBJDEST_STEPNEXT, 0, ""}, {PGM_OBJDEST_STEPNEXT, 0, ""},
                      {PGM_OBJDEST_CHILD, PGM_CHD_NAM, ""}},
                     "done", "fin", "m", "    GOTO done;\n    x:=100;\nfin:\n", false},
        OwnNameCase {"routine",
                     {{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "lone"}, {PGM_OBJDEST_CHILD, PGM_CHD_NAM, ""}}, "lone",
                     "solo", "m", "    lone;\n  ENDPROC\n\n  PROC solo()\n    x:=x*10;\n", false},
        OwnNameCase {"record",
                     {{PGM_OBJDEST_CHILD, PGM_CHD_TDNS, "pair"}, {PGM_OBJDEST_CHILD, PGM_CHD_NAM, ""}}, "pair",
                     "couple", "m", "  RECORD couple\n    num a;\n  ENDRECORD\n", true},
        OwnNameCase {"module", {{PGM_OBJDEST_CHILD, PGM_CHD_NAM, ""}}, "m", "n", "n", "MODULE n\n", true}),
    [](const ::testing::TestParamInfo<OwnNameCase>& info) { return std::string(info.param.what); });

TEST_F(ObjectRename, ARenamedRoutineRunsAgainOnceItsCallsNameIt)
{
    ASSERT_NO_FATAL_FAILURE(load(kRenamedProgram));
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "lone"}, {PGM_OBJDEST_CHILD, PGM_CHD_NAM, ""}}));
    ASSERT_EQ(replaceName("solo"), OK);
    EXPECT_NE(linkQuietly(), OK);
    // The routine is now found only under its new name, so the path has to say solo.
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "solo"}, {PGM_OBJDEST_CHILD, PGM_CHD_NAM, ""}}));
    ASSERT_EQ(replaceName("lone"), OK);
    ASSERT_NO_FATAL_FAILURE(runMain());
    EXPECT_EQ(numValue("x"), 60.0f);
}

// While main runs, a routine name that main names may neither be taken away nor given, by a replaced name, a
// routine text, a pasted routine or a pasted name; nothing changes when it is refused.
TEST_F(ObjectRename, ARoutineNameThatARunningRoutineUsesStaysAsItIs)
{
    ASSERT_NO_FATAL_FAILURE(load(kRenamedProgram));
    ASSERT_NO_FATAL_FAILURE(stoppedOnMain());
    const std::string before = moduleText("m");

    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "lone"}, {PGM_OBJDEST_CHILD, PGM_CHD_NAM, ""}}));
    EXPECT_EQ(replaceName("solo"), PGM_TELL_ACTRTNNAM);
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "other"}, {PGM_OBJDEST_CHILD, PGM_CHD_NAM, ""}}));
    // The clash is not limited to routines: main uses x as a variable, and a routine of that name
    // is refused too.
    EXPECT_EQ(replaceName("x"), PGM_TELL_ACTRTNNAM);
    EXPECT_EQ(moduleText("m"), before);

    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "lone"}}));
    // With 1 as second argument the cut copies: the next walk still finds lone. Buffer 2 now holds
    // the routine and buffer 3 its name alone, ready for the two refused pastes below.
    ASSERT_EQ(cut(2, 1), OK);
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "lone"}, {PGM_OBJDEST_CHILD, PGM_CHD_NAM, ""}}));
    ASSERT_EQ(cut(3, 1), OK);
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "other"}}));
    ASSERT_NO_FATAL_FAILURE(placeholderAfter());
    const std::string withPlaceholder = moduleText("m");
    // i is main's loop variable, so it counts as a name that main uses. The refusal leaves the
    // placeholder in place, and the routine fresh, which main does not mention, then fills it.
    EXPECT_EQ(fromText("PROC i()\nENDPROC"), PGM_TELL_ACTRTNNAM);
    EXPECT_EQ(paste(2), PGM_TELL_ACTRTNNAM);
    EXPECT_EQ(moduleText("m"), withPlaceholder);
    EXPECT_EQ(fromText("PROC fresh()\n  x:=7;\nENDPROC"), OK);

    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "other"}, {PGM_OBJDEST_CHILD, PGM_CHD_NAM, ""}}));
    // Without the second argument the name is really taken out and a placeholder stays. That is
    // allowed because main does not name other; putting lone there is not, while spare is accepted
    // at the same position.
    ASSERT_EQ(cut(4), PGM_SUCC_SETTOPHR);
    EXPECT_EQ(paste(3), PGM_TELL_ACTRTNNAM);
    ASSERT_EQ(replaceName("spare"), OK);
    EXPECT_NE(moduleText("m").find("  PROC spare()\n    x:=0;\n"), std::string::npos);
}

TEST_F(ObjectRename, ALocalRoutineThatARunningRoutineNamesStaysLocal)
{
    std::string program = kRenamedProgram;
    for (const char* routine : {"lone", "other"}) {
        // The head includes PROC, so the search hits the declaration and not the call in main.
        // Dropping one of its two leading spaces turns "  PROC lone()" into "  LOCAL PROC lone()".
        const std::string head = std::string("  PROC ") + routine + "()";
        program.replace(program.find(head), head.size(), "  LOCAL" + head.substr(1));
    }
    ASSERT_NO_FATAL_FAILURE(load(program));
    ASSERT_NO_FATAL_FAILURE(stoppedOnMain());
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "lone"}}));
    // main calls lone, so its symbol may not move while main is active; other is not named there
    // and becomes global.
    EXPECT_EQ(modify(PGM_CHD_LOCAL, 0), PGM_TELL_ACTRTNNAM);
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "other"}}));
    EXPECT_EQ(modify(PGM_CHD_LOCAL, 0), OK);
    const std::string text = moduleText("m");
    EXPECT_NE(text.find("  LOCAL PROC lone()"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  PROC other()"), std::string::npos) << text;
}

} // namespace
} // namespace vq7::testing_support
