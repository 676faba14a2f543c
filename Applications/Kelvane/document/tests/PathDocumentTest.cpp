#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/paths/CWizardLinearToPath2.h"
#include "Applications/Kelvane/document/tests/OpenDocumentTest.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Shared/LomarModel/tests/ModelTestDoubles.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using kelvane::CKelvaneDoc;

using kelvane_testing::Robtarget;

// Five targets on a line along Y and a contour through them.
std::vector<std::string> ContourProgram(const std::vector<std::string>& extraRoutine = {})
{
    std::vector<std::string> lines = {"MODULE M"};
    // Target c1 lies at Y 100 and c5 at Y 500, so a stroke's direction can be read from the Y of
    // its first move.
    for (int index = 1; index <= 5; ++index)
        lines.push_back(Robtarget("c" + std::to_string(index), "0," + std::to_string(100 * index) + ",0"));
    // The extra routine stands between the targets and the contour, where routines may follow the
    // declarations.
    lines.insert(lines.end(), extraRoutine.begin(), extraRoutine.end());
    lines.push_back("  PROC contour()");
    for (int index = 1; index <= 5; ++index)
        lines.push_back("    PaintL c" + std::to_string(index) + ",v500,z10,tool0;");
    lines.insert(lines.end(), {"  ENDPROC", "ENDMODULE"});
    return lines;
}

// Adds lookups in the document's model to the fixture that opens the text. The tests look a
// routine up after the write they check, since a write changes the model.
class PathDocumentTest : public kelvane_testing::OpenDocumentTest {
protected:
    const kelvane::CLomar_Routine& Routine(const std::string& name)
    {
        const kelvane::CLomar_Routine* routine = document.GetProgram().FindRoutine(name);
        // Throwing ends the test with the missing name instead of dereferencing null in the
        // caller.
        if (routine == nullptr)
            throw std::runtime_error("no routine " + name);
        return *routine;
    }

    kvmath::CVector3 MoveTarget(const kelvane::CLomar_Routine& routine, int index)
    {
        // The target is resolved through the program because a move may name a declared robtarget;
        // only its position is compared, not its rotation.
        return kelvane::LomarTargetMatrix::Position(routine.GetMoveAt(index)->GetToPointInWorld(document.GetProgram()));
    }

    kelvane::PathSectionWriter& Sections() { return document.GetPathWriter().Sections(); }
};

TEST_F(PathDocumentTest, GeneratedLinesStandInTheModelAsAFullParseReadsThem)
{
    // Writers update the model piece by piece as they insert lines, while opening a file parses
    // the whole text. Both ways must give the same model, or later edits would work on something
    // the text does not say. The cases differ in what gets generated around the path: targets,
    // main, an error handler or a replaced section.
    struct Case {
        const char* what;
        int machineType;
        std::vector<std::string> before;
        bool contour;
    };
    const Case cases[] = {
        {"a new routine on a robot", CKelvaneDoc::kMachineRobot, {}, false},
        {"synchronisation targets, moves and main", CKelvaneDoc::kMachineSide, {}, false},
        {"a collision handler, after a blank line", CKelvaneDoc::kMachineNonTrackingTop3, {""}, false},
        {"a section replaced in its routine", CKelvaneDoc::kMachineRobot,
         {"  PROC mvPath1()", "    ! Wizard [line]", "    WaitTime 1;", "  ENDPROC"}, false},
        {"a robot contour", CKelvaneDoc::kMachineRobot, {}, true},
    };
    for (const Case& item : cases) {
        // More digits than a generated declaration writes: the model must hold what its text reads as.
        std::vector<std::string> program = {"MODULE M", Robtarget("p1", "0,0,0"),
                                            Robtarget("p2", "250.123456789,0.000123456789,-33.3333333"),
                                            Robtarget("p3", "250,300,0")};
        program.insert(program.end(), item.before.begin(), item.before.end());
        program.insert(program.end(), {"  PROC line()", "    PaintL p1,v500,z10,tool0;",
                                       "    PaintL p2,v500\\E1:=[0,50,4],z10,tool0;", "    PaintL p3,v500,z10,tool0;",
                                       "  ENDPROC", "ENDMODULE"});
        // Opening again discards what the case before generated, so mvPath1 exists beforehand only
        // where the case itself declares it.
        Open(program);
        document.m_nMachineType = item.machineType;
        if (item.contour) {
            kelvane::ContourPathInput input;
            input.routine = "line";
            input.pathWidth = 1000;
            input.offsetX = 0;
            input.offsetZ = 300;
            ASSERT_EQ(document.GetPathWriter().WriteContourPath(input), 1) << item.what;
        } else {
            kelvane::LinearPathInput input;
            input.routine = "line";
            // Names the routine that the section case already contains; its section [line] matches
            // the input routine, so that section is replaced instead of a new routine being made.
            input.pathName = "mvPath1";
            ASSERT_EQ(document.GetPathWriter().WriteLinearPath(input), 1) << item.what;
        }
        // Both dumps have to be taken before ParseAll, which rebuilds the model from the text and
        // would hide a difference. Values are dumped separately from the program to catch a
        // coordinate that is kept with more digits than its text has.
        const std::string generated = model_testing::DumpProgram(document.GetProgram());
        const std::string generatedValues = model_testing::DumpRobtargetValues(document.GetProgram());
        document.ParseAll(kelvane::HintOrigin::document);
        EXPECT_EQ(generated, model_testing::DumpProgram(document.GetProgram())) << item.what;
        EXPECT_EQ(generatedValues, model_testing::DumpRobtargetValues(document.GetProgram())) << item.what;
    }
}

TEST_F(PathDocumentTest, ANewPathRoutineAndItsTargetsAreOneStepToUndo)
{
    const std::vector<std::string> lines = {"MODULE M", Robtarget("p1", "0,0,0"), Robtarget("p2", "250,0,0"),
                                            "  PROC line()", "    PaintL p1,v500,z10,tool0;",
                                            "    PaintL p2,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"};
    Open(lines);
    kelvane::LinearPathInput input;
    input.routine = "line";
    ASSERT_EQ(document.GetPathWriter().WriteLinearPath(input), 1);
    // Makes sure that something was written; otherwise the comparison after Undo would hold
    // trivially.
    ASSERT_NE(Lines(), lines);
    // A single call has to take back the declarations and the routine together, though they are
    // inserted in different places.
    ASSERT_EQ(document.GetTextpane().GetSourceDocument()->Undo(), S_OK);
    EXPECT_EQ(Lines(), lines);
}

TEST_F(PathDocumentTest, NewRoutineNameTakesTheFirstFreeNumber)
{
    // Numbers 1 and 3 are taken, so the gap at 2 is filled rather than 4 being used.
    Open({"MODULE M", "  PROC mvPath1()", "  ENDPROC", "  PROC mvPath3()", "  ENDPROC", "ENDMODULE"});
    EXPECT_EQ(document.GetNewRoutineName(), "mvPath2");
}

TEST_F(PathDocumentTest, SectionsAreReplacedInPlaceAndNewOnesGoBeforeTheHandler)
{
    Open({"MODULE M", "  PROC path()", "    ! Wizard [a]", "    ! old a", "    ! Wizard [b]", "    ! old b",
          "    ! old b too", "  ERROR(ERR_X)", "    RETRY;", "  ENDPROC", "  PROC bare()", "  ENDPROC", "ENDMODULE"});
    // A section reaches from its Wizard line to the next Wizard line, the error handler or the end
    // of the routine; its Wizard line stays and the lines below it are exchanged. Here two lines
    // replace one, which moves section b down by a line, so the next call must find it at its new
    // place.
    EXPECT_EQ(Sections().WriteRoutineHeader("path", "a", "    ! new a\r\n    ! more a\r\n"), 1);
    EXPECT_EQ(Sections().WriteRoutineHeader("path", "b", "    ! new b\r\n"), 1);
    // There is no section c yet. It has to go above the ERROR line, because code below that line
    // would belong to the handler.
    EXPECT_EQ(Sections().WriteRoutineHeader("path", "c", "    ! new c\r\n"), 1);
    EXPECT_EQ(Sections().WriteRoutineHeader("bare", "a", "    ! bare a\r\n"), 1);
    // A routine that does not exist is created ahead of the first routine, with its ENDPROC and a
    // blank line after it.
    EXPECT_EQ(Sections().WriteRoutineHeader("made", "a", "    ! made a\r\n"), 1);
    const std::vector<std::string> expected = {
        "MODULE M", "  PROC made()", "    ! Wizard [a]", "    ! made a", "  ENDPROC", "", "  PROC path()",
        "    ! Wizard [a]", "    ! new a", "    ! more a", "    ! Wizard [b]", "    ! new b", "    ! Wizard [c]",
        "    ! new c", "  ERROR(ERR_X)", "    RETRY;", "  ENDPROC", "  PROC bare()", "    ! Wizard [a]",
        "    ! bare a", "  ENDPROC", "ENDMODULE"};
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(Sections().IsFirstWizardSection("path", "a"), 1);
    EXPECT_EQ(Sections().IsFirstWizardSection("path", "b"), 0);
    EXPECT_EQ(Sections().IsLastWizardSection("path", "b"), 0);
    EXPECT_EQ(Sections().IsLastWizardSection("path", "c"), 1);
    // A section that does not exist yet counts as the last one, which is where it would be added.
    EXPECT_EQ(Sections().IsLastWizardSection("path", "new"), 1);
}

TEST_F(PathDocumentTest, ASectionFoundTwiceIsNotWritten)
{
    // With two sections of one name, the writer can't tell which to replace, so it leaves both,
    // reports the name and returns 0.
    const std::vector<std::string> lines = {"MODULE M",         "  PROC mvPath1()", "    ! Wizard [R1]", "    ! one",
                                            "    ! Wizard [R1]", "    ! two",         "  ENDPROC",         "ENDMODULE"};
    Open(lines);
    prompts.answerMessageBox(IDOK);
    EXPECT_EQ(Sections().WriteRoutineHeader("mvPath1", "R1", "    ! three\r\n"), 0);
    EXPECT_EQ(Lines(), lines);
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].text, "Can't add section [R1] to routine [mvPath1]. The section exists twice.");
}

TEST_F(PathDocumentTest, SyncCodeWritesMainLineForLine)
{
    // A new main is placed before the first routine. The handler lines are expected for one of the
    // two machine types only, after the synchronisation code and before ENDPROC.
    struct Case {
        int machineType;
        std::vector<std::string> handler;
    };
    const Case cases[] = {
        {CKelvaneDoc::kMachineSide, {}},
        {CKelvaneDoc::kMachineNonTrackingTop3, {"  ERROR(ERR_PHCELL_COLL)", "    if ERRNO = ERR_PHCELL_COLL retry;"}},
    };
    for (const Case& item : cases) {
        Open({"MODULE M", "  PROC other()", "  ENDPROC", "ENDMODULE"});
        document.m_nMachineType = item.machineType;
        // The distance of 1000 appears as 1 in main: ProceedCC gets 0.1 more and MoveCCPos 0.2
        // more, hence 1.1 and 1.2.
        Sections().WritePathSyncCode("tool1", 1000, "mvPath1");
        std::vector<std::string> expected = {"MODULE M",          "  PROC main()",     "    PaintL pStart,v500,z80,tool1;",
                                             "    WaitSensor CSync;", "    mvPath1;", "    ProceedCC 1.1;",
                                             "    MoveCCPos 1.2;",    "    DropSensor CSync;"};
        expected.insert(expected.end(), item.handler.begin(), item.handler.end());
        expected.insert(expected.end(), {"  ENDPROC", "", "  PROC other()", "  ENDPROC", "ENDMODULE"});
        EXPECT_EQ(Lines(), expected) << item.machineType;
    }
}

TEST_F(PathDocumentTest, SyncCodeRaisesTheColourChangeOfAnExistingMain)
{
    Open({"MODULE M", "  PROC main()", "    ProceedCC 0.5;", "    MoveCCPos 0.6;", "  ENDPROC", "ENDMODULE"});
    // A distance of 800 gives 0.8 + 0.1 = 0.9 and 0.8 + 0.2 = 1, the latter written without
    // decimals. Both replace the smaller values in place.
    Sections().WritePathSyncCode("tool0", 800, "mvPath1");
    EXPECT_EQ(document.GetLine(2), "    ProceedCC 0.9;");
    EXPECT_EQ(document.GetLine(3), "    MoveCCPos 1;");
    document.ParseAll(kelvane::HintOrigin::document);
    // The second call runs on a model freshly read from the changed text and must leave the values
    // alone: the distance is not added again.
    Sections().WritePathSyncCode("tool0", 800, "mvPath1");
    EXPECT_EQ(document.GetLine(2), "    ProceedCC 0.9;");
    EXPECT_EQ(document.GetLine(3), "    MoveCCPos 1;");
}

TEST_F(PathDocumentTest, OneMoveReversesToOnePaintLWithoutEvents)
{
    Open({"MODULE M", Robtarget("p1", "10,20,30"), "  PROC one()", "    MoveL p1,v500,z10,tool0;", "  ENDPROC",
          "ENDMODULE"});
    // The last argument is the brush active before the routine starts; with no events in the input
    // it does not come into play.
    std::unique_ptr<kelvane::CLomar_Routine> reversed =
        kelvane::ProgramPathWriter::BuildReversedPaintRoutine(&Routine("one"), &document.GetProgram(), 0);
    ASSERT_TRUE(reversed);
    ASSERT_EQ(reversed->GetMoveCount(), 1);
    // The input is a MoveL, yet the reversed move is a PaintL.
    auto* move = dynamic_cast<kelvane::CLomar_PaintL*>(reversed->GetMoveAt(0));
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->GetEventCount(), 0);
    EXPECT_DOUBLE_EQ(kelvane::LomarTargetMatrix::Position(move->GetToPointInWorld(document.GetProgram())).GetY(), 20);
    // Without a routine there is nothing to reverse and the result is null.
    EXPECT_FALSE(kelvane::ProgramPathWriter::BuildReversedPaintRoutine(nullptr, &document.GetProgram(), 0));
}

TEST_F(PathDocumentTest, ReversedEventsTakeTheBrushActiveBeforeThem)
{
    // An event reads [axis, position, brush]. Going forward, brush 7 is active up to 50, brush 3
    // from 50 to 80 and brush 5 after 80.
    Open({"MODULE M", Robtarget("p1", "-100,0,0"), Robtarget("p2", "0,0,0"), Robtarget("p3", "100,0,0"),
          "  PROC events()", "    PaintL p1,v500,z10,tool0;", "    PaintL p2,v500,z10,tool0;",
          "    PaintL p3,v500\\E1:=[0,50,3]\\E2:=[0,80,5],z10,tool0;", "  ENDPROC", "ENDMODULE"});
    std::unique_ptr<kelvane::CLomar_Routine> reversed =
        kelvane::ProgramPathWriter::BuildReversedPaintRoutine(&Routine("events"), &document.GetProgram(), 7);
    ASSERT_TRUE(reversed);
    ASSERT_EQ(reversed->GetMoveCount(), 3);
    // The events of p3 apply on the way from p2 to p3. Reversed, that stretch is driven by the
    // move to p2, the second one, so they have to change moves.
    auto* over = dynamic_cast<kelvane::CLomar_PaintL*>(reversed->GetMoveAt(1));
    ASSERT_EQ(over->GetEventCount(), 2);
    // Going back from p3, position 80 is met first and brings back brush 3; position 50 then
    // brings back brush 7, the one passed in. The positions stay as they are, since they are
    // places on the axis and not distances along the move.
    const std::pair<double, int> expected[] = {{80, 3}, {50, 7}};
    for (int slot = 0; slot < 2; ++slot) {
        std::unique_ptr<kelvane::CLomarEventData> event = over->GetEventValue(slot, &document.GetProgram());
        ASSERT_TRUE(event) << slot;
        EXPECT_DOUBLE_EQ(event->GetEventPos().GetValue(), expected[slot].first) << slot;
        EXPECT_DOUBLE_EQ(event->GetBrushNo().GetValue(), expected[slot].second) << slot;
    }
    // The stretch from p2 to p1 had no events going forward and gets none in reverse.
    EXPECT_EQ(dynamic_cast<kelvane::CLomar_PaintL*>(reversed->GetMoveAt(2))->GetEventCount(), 0);
}

TEST_F(PathDocumentTest, OnlyAnUncommentedErrorLineIsAHandler)
{
    Open({"MODULE M", "  PROC commented()", "    !  ERROR(ERR_X)", "  ENDPROC", "  PROC handled()", "    WaitTime 1;",
          "  ERROR(ERR_X)", "    RETRY;", "  ENDPROC", "ENDMODULE"});
    EXPECT_FALSE(Sections().HasErrorHandler(&Routine("commented")));
    // Without a handler the result is the line of ENDPROC, so a caller can insert above the
    // returned line in either case; HasErrorHandler tells the two apart.
    EXPECT_EQ(Sections().GetErrorHandlerLine(&Routine("commented")), 3);
    EXPECT_TRUE(Sections().HasErrorHandler(&Routine("handled")));
    // With a handler it is the ERROR line itself: MODULE is 0, PROC handled is 4 and ERROR is 6.
    EXPECT_EQ(Sections().GetErrorHandlerLine(&Routine("handled")), 6);
    EXPECT_EQ(Sections().GetErrorHandlerLine(nullptr), -1);
}

TEST_F(PathDocumentTest, ConsecutiveSpeedLinesAllGo)
{
    // Removing a line moves the next one into its place, so a scan that simply stepped on would
    // miss the second of two neighbours. The name is matched without regard to case, and a
    // commented line stays.
    Open({"MODULE M", "  PROC fast()", "    vRoZi.v_tcp:=100;", "    VROZI.V_TCP:=200;", "    ! vRoZi.v_tcp:=1;",
          "  ENDPROC", "ENDMODULE"});
    document.RemoveToolSpeedLines();
    const std::vector<std::string> expected = {"MODULE M", "  PROC fast()", "    ! vRoZi.v_tcp:=1;", "  ENDPROC",
                                               "ENDMODULE"};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(PathDocumentTest, ContourStrokesFollowTheOffset)
{
    struct Case {
        double offsetZ;
        int startAtTop;
        int strokes;
    };
    // The strokes are the whole offsets that fit into the path width of 1000: 1000 / 300 gives 3
    // and 1000 / 400 gives 2. Where the path starts does not change the number.
    const Case cases[] = {{300, 0, 3}, {400, 0, 2}, {300, 1, 3}};
    for (const Case& item : cases) {
        // Opening again removes the mvPath1 of the case before, so the name is free for this one.
        Open(ContourProgram());
        kelvane::ContourPathInput input;
        input.routine = "contour";
        input.pathWidth = 1000;
        input.offsetX = 0;
        input.offsetZ = item.offsetZ;
        input.startAtTop = item.startAtTop;
        ASSERT_EQ(document.GetPathWriter().WriteContourPath(input), 1);
        const kelvane::CLomar_Routine& path = Routine("mvPath1");
        ASSERT_EQ(path.GetMoveCount(), 5 * item.strokes) << item.offsetZ;
        for (int index = 0; index < path.GetMoveCount(); ++index)
            EXPECT_EQ(path.GetMoveAt(index)->GetType(), kelvane::LomarItemType::kPaintL);
        const std::string comment = "    ! Contour [contour], PathWidth [1000], OffsetX [0], OffsetY [0], OffsetZ [" +
                                    std::to_string(static_cast<int>(item.offsetZ)) + "], StartAtTop [" +
                                    std::to_string(item.startAtTop) + "]";
        // The parameters stand directly below the PROC line; a contour path has no Wizard line
        // above them, unlike the linear and pattern paths.
        EXPECT_EQ(document.GetLine(path.GetFirstLine() + 1), comment);
        // The first stroke runs backwards from the top; the second is raised by one offset.
        const double firstY = item.startAtTop ? 500 : 100;
        EXPECT_DOUBLE_EQ(MoveTarget(path, 0).GetY(), firstY);
        // Move 5 is the first of the second stroke, which runs the other way. It starts at the
        // opposite end of the contour, and 600 - Y swaps the ends 100 and 500.
        EXPECT_DOUBLE_EQ(MoveTarget(path, 5).GetY(), 600 - firstY);
        EXPECT_DOUBLE_EQ(MoveTarget(path, 5).GetZ(), item.offsetZ);
    }
}

// A path being created shows its progress in the status bar under its own label, per target written, and the
// indicator goes when the path is written.
TEST_F(PathDocumentTest, AContourPathShowsItsProgressUntilItIsWritten)
{
    Open(ContourProgram());
    // Drops whatever opening the document reported, so that the first entry below belongs to the
    // path.
    frame->progress.clear();
    kelvane::ContourPathInput input;
    input.routine = "contour";
    input.pathWidth = 900;
    input.offsetX = 0;
    input.offsetZ = 300;
    ASSERT_EQ(document.GetPathWriter().WriteContourPath(input), 1);
    // Checked with ASSERT because front and back must not be called on an empty list.
    ASSERT_FALSE(frame->progress.empty());
    EXPECT_EQ(frame->progress.front(), "Creating path: 0");
    // Three strokes of five targets: the thirteenth target is 80 percent on.
    EXPECT_NE(std::find(frame->progress.begin(), frame->progress.end(), "Creating path: 80"), frame->progress.end());
    EXPECT_EQ(frame->progress.back(), "removed");
}

TEST_F(PathDocumentTest, ContourPathNeverDeletesAModuleOrDeclarationOfItsName)
{
    // M is the module and c1 a declared target. Unlike a routine of that name, neither may be
    // replaced, so the message offers no choice and the writer returns 0.
    for (const char* name : {"M", "c1"}) {
        const std::vector<std::string> lines = ContourProgram();
        Open(lines);
        prompts.answerMessageBox(IDOK);
        kelvane::ContourPathInput input;
        input.routine = "contour";
        input.pathName = name;
        EXPECT_EQ(document.GetPathWriter().WriteContourPath(input), 0);
        EXPECT_EQ(Lines(), lines);
        EXPECT_EQ(prompts.prompts().back().text,
                  std::string("Object '") + name + "' already exists. Please use a different name.");
    }
}

TEST_F(PathDocumentTest, ContourPathReplacesARoutineOnlyAfterYes)
{
    const std::vector<std::string> lines = ContourProgram({"  PROC old()", "    WaitTime 1;", "  ENDPROC"});
    Open(lines);
    kelvane::ContourPathInput input;
    input.routine = "contour";
    input.pathName = "old";
    input.offsetX = 0;
    input.offsetZ = 500;
    // After No the call returns 0 and the text is untouched, so the same input can be used again
    // for the Yes below.
    prompts.answerMessageBox(IDNO);
    EXPECT_EQ(document.GetPathWriter().WriteContourPath(input), 0);
    EXPECT_EQ(Lines(), lines);
    prompts.answerMessageBox(IDYES);
    EXPECT_EQ(document.GetPathWriter().WriteContourPath(input), 1);
    // Ten moves are two strokes of five targets; the old WaitTime is gone because the body is
    // replaced, not extended.
    EXPECT_EQ(Routine("old").GetMoveCount(), 10);
    EXPECT_EQ(Routine("old").CountInstructionsNamed("WaitTime"), 0);
}

TEST_F(PathDocumentTest, LinearPathSplitsTheInputWithItsBrushLines)
{
    Open({"MODULE M", Robtarget("p1", "0,0,0"), Robtarget("p2", "250,0,0"), "  PROC line()",
          "    PaintL p1,v500,z10,tool0;", "    PaintL p2,v500\\E1:=[0,50,4],z10,tool0;", "  ENDPROC",
          "ENDMODULE"});
    kelvane::LinearPathInput input;
    input.routine = "line";
    // From X 0 to X 250 in steps of 100 gives moves at 0, 100 and 200; the remaining 50 is less
    // than a step and adds no move.
    input.splitUpSize = 100;
    ASSERT_EQ(document.GetPathWriter().WriteLinearPath(input), 1);
    const kelvane::CLomar_Routine& path = Routine("mvPath1");
    ASSERT_EQ(path.GetMoveCount(), 3);
    for (int index = 0; index < 3; ++index) {
        EXPECT_DOUBLE_EQ(MoveTarget(path, index).GetX(), 100.0 * index);
        // Speed and zone are the writer's own, not the v500 and z10 of the input.
        EXPECT_EQ(path.GetMoveAt(index)->GetSpeed(), "vRoZi");
        EXPECT_EQ(path.GetMoveAt(index)->GetZone(), "z5");
    }
    const int head = path.GetFirstLine();
    EXPECT_EQ(document.GetLine(head + 1), "    ! Wizard [line]");
    EXPECT_EQ(document.GetLine(head + 2), "    ! Linear [line], SplitUp [1], SplitUpSize [100]");
    // The event at X 50 lies between the moves to 0 and 100, so its brush line stands directly
    // above the move to 100. Its axis 0 becomes X and its brush 4 the number of SetBrush.
    EXPECT_EQ(document.GetLine(path.GetMoveAt(1)->GetLine() - 1), "    SetBrush 4\\X:=50;");
}

TEST_F(PathDocumentTest, ContourPatternRoundsItsStrokesAndEndsWhereTheyEnd)
{
    Open({"MODULE M", Robtarget("c1", "0,100,0"), Robtarget("c2", "0,200,0"), Robtarget("c3", "0,300,0"),
          Robtarget("c4", "0,400,0"), "  PROC contour()", "    PaintL c1,v500,z10,tool0;",
          "    PaintL c2,v500,z10,tool0;", "    PaintL c3,v500,z10,tool0;", "    PaintL c4,v500,z10,tool0;",
          "  ENDPROC", "ENDMODULE"});
    document.m_nMachineType = CKelvaneDoc::kMachineSide;
    // Pattern width, overlap and the start side are left at their defaults, which the parameter
    // comment checked below spells out.
    kelvane::PatternPathInput input;
    input.routine = "contour";
    input.start = 0;
    input.end = 1000;
    ASSERT_EQ(document.GetPathWriter().WriteContourPatternPath(input), 1);
    const kelvane::CLomar_Routine& path = Routine("mvPath1");
    // Seven strokes of three moves between pStart and pEnd.
    ASSERT_EQ(path.GetMoveCount(), 23);
    EXPECT_EQ(path.GetMoveAt(0)->GetToPointText(), "pStart");
    EXPECT_EQ(path.GetMoveAt(22)->GetToPointText(), "pEnd");
    // The requested end of 1000 is moved to 1050 so that the last stroke is complete: seven
    // strokes of 150. The comment holds the end reached, not the one asked for.
    EXPECT_EQ(document.GetLine(path.GetFirstLine() + 2),
              "    ! Contour [contour], Start [0], End [1050], PatternWidth [300], Overlap [50], StartAtTop [0], "
              "CanStopInContour [0], OffsetY [0], OffsetZ [0]");
    // The contour's last point turns the stroke: it stops there; the point between does not.
    EXPECT_EQ(path.GetMoveAt(2)->Format(), "PaintLCSync " + path.GetMoveAt(2)->GetToPointText() + ",vRoZi,z10,tool0");
    EXPECT_EQ(path.GetMoveAt(3)->Format(),
              "PaintLCSync " + path.GetMoveAt(3)->GetToPointText() + ",vRoZi,z5,tool0\\Wait");
    // Writing the pattern also created main with the synchronisation code, as the program had
    // none.
    EXPECT_EQ(Routine("main").CountInstructionsNamed("ProceedCC"), 1);
    // The wizard's values move on for the next path: it starts at 1050, where this one ended, and
    // has the same length, so it ends at 2100.
    EXPECT_DOUBLE_EQ(document.GetPathWriter().GetPathWizardValues().start, 1050);
    EXPECT_DOUBLE_EQ(document.GetPathWriter().GetPathWizardValues().end, 2100);
}

TEST_F(PathDocumentTest, EnvelopeZigzagsAcrossItsPath)
{
    // The moves name a work object, which a side machine requires of an envelope.
    Open({"MODULE M", Robtarget("e1", "0,0,0"), Robtarget("e2", "1000,0,0"), "  PROC envelope()",
          "    PaintL e1,v500,z10,tool0\\WObj:=wobj0;", "    PaintL e2,v500,z10,tool0\\WObj:=wobj0;", "  ENDPROC",
          "ENDMODULE"});
    document.m_nMachineType = CKelvaneDoc::kMachineSide;
    kelvane::PatternPathInput input;
    input.routine = "envelope";
    input.patternWidth = 200;
    input.overlap = 50;
    input.start = 0;
    input.end = 2000;
    ASSERT_EQ(document.GetPathWriter().WriteEnvelopePath(input), 1);
    const kelvane::CLomar_Routine& path = Routine("mvPath1");
    ASSERT_EQ(path.GetMoveCount(), 22);
    // Moves 0 and 21 lie outside the zigzag and are left out.
    for (int point = 1; point <= 20; ++point) {
        // The side repeats after four points: point 1 is at -250, 2 on the path, 3 at +250, 4 on
        // the path again, and 5 at -250. The tolerance allows for rounding in the computed
        // positions.
        const double side = point % 4 == 1 ? -250 : point % 4 == 3 ? 250 : 0;
        EXPECT_NEAR(MoveTarget(path, point).GetY(), side, 1e-9) << point;
    }
    // The end of 2000 needed no rounding, so the next range is 2000 to 4000.
    EXPECT_DOUBLE_EQ(document.GetPathWriter().GetPathWizardValues().start, 2000);
    EXPECT_DOUBLE_EQ(document.GetPathWriter().GetPathWizardValues().end, 4000);
}

TEST_F(PathDocumentTest, EnvelopeWithoutWorkObjectIsRefusedOnASideMachine)
{
    const std::vector<std::string> lines = {"MODULE M", Robtarget("e1", "0,0,0"), Robtarget("e2", "1000,0,0"),
                                            "  PROC envelope()", "    PaintL e1,v500,z10,tool0;",
                                            "    PaintL e2,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"};
    Open(lines);
    document.m_nMachineType = CKelvaneDoc::kMachineSide;
    kelvane::PatternPathInput input;
    input.routine = "envelope";
    prompts.answerMessageBox(IDOK);
    // The check comes before any writing, so neither targets nor a main are left behind.
    EXPECT_EQ(document.GetPathWriter().WriteEnvelopePath(input), 0);
    EXPECT_EQ(prompts.prompts().back().text, "Input envelope teached without wobj.");
    EXPECT_EQ(Lines(), lines);
}

TEST_F(PathDocumentTest, TooShortInputsWriteNothing)
{
    // A contour, pattern or envelope needs more than the one move of routine one, since a single
    // point gives no direction. The linear path is given routine none, which has no move at all.
    const std::vector<std::string> lines = {"MODULE M", Robtarget("p1", "0,0,0"), "  PROC one()",
                                            "    PaintLCSync p1,v500,z10,tool0;", "  ENDPROC", "  PROC none()",
                                            "    WaitTime 1;", "  ENDPROC", "ENDMODULE"};
    Open(lines);
    document.m_nMachineType = CKelvaneDoc::kMachineSide;
    kelvane::ContourPathInput contour;
    contour.routine = "one";
    EXPECT_EQ(document.GetPathWriter().WriteContourPath(contour), 0);
    kelvane::PatternPathInput pattern;
    pattern.routine = "one";
    EXPECT_EQ(document.GetPathWriter().WriteContourPatternPath(pattern), 0);
    EXPECT_EQ(document.GetPathWriter().WriteEnvelopePath(pattern), 0);
    kelvane::LinearPathInput linear;
    linear.routine = "none";
    EXPECT_EQ(document.GetPathWriter().WriteLinearPath(linear), 0);
    // One comparison after the four calls is enough, as a change by an earlier one would still be
    // in the text.
    EXPECT_EQ(Lines(), lines);
}

TEST_F(PathDocumentTest, TheSectionsCommentPresetsTheLinearPage)
{
    // R1 is the name of a section and of a routine, and R0 stands before it with other values, so
    // taking the first parameter comment of the routine would give 100 instead of 250.
    Open({"MODULE M", "  PROC mvPath1()", "    ! Wizard [R0]", "    ! Linear [R0], SplitUp [1], SplitUpSize [100]",
          "    ! Wizard [R1]", "    ! Linear [R1], SplitUp [0], SplitUpSize [250]", "  ENDPROC", "  PROC R1()",
          "  ENDPROC", "ENDMODULE"});
    const std::string comment = Sections().GetPathParameterComment("mvPath1", "R1", true);
    // The page starts from the default input and ReadBack overwrites it with the values in the
    // comment.
    kelvane::CWizardLinearToPath2 page{kelvane::LinearPathInput()};
    page.ReadBack(comment);
    EXPECT_FALSE(page.SplitUp()->isChecked());
    EXPECT_EQ(page.SplitUpSize()->text(), "250");
    // Routine R1 exists but has no sections, and mvPath1 has no section R2; both give an empty
    // text rather than the parameters of another section.
    EXPECT_EQ(Sections().GetPathParameterComment("R1", "R1", true), "");
    EXPECT_EQ(Sections().GetPathParameterComment("mvPath1", "R2", true), "");
}

} // namespace
