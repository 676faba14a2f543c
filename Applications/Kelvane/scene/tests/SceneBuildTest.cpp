#include "BudgetedSceneDocument.h"
#include "HeapRecording.h"

#include "Applications/Kelvane/scene/SceneMemoryLimit.h"
#include "Applications/Kelvane/scene/SceneTeardown.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/Testing/BenchProgram.h"

#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

using kelvane::SceneMemoryLimit;
using scene_test::BudgetedSceneDocument;

constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

std::vector<std::string> TwoRoutines()
{
    const std::string point = ":=[[1000,0,500],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];";
    return {"MODULE M",
            "  CONST robtarget p1" + point,
            "  CONST robtarget p2" + point,
            "  PROC R1()",
            "    MoveL p1,v500,z80,tool0;",
            "    MoveL p2,v500,z80,tool0;",
            "    MoveL p1,v500,z80,tool0;",
            "  ENDPROC",
            "  PROC R2()",
            "    MoveL p2,v500,z80,tool0;",
            "    MoveL p1,v500,z80,tool0;",
            "  ENDPROC",
            "ENDMODULE"};
}

int DrawnRoutinesOf(const BudgetedSceneDocument& document)
{
    int routines = 0;
    SoSeparator* program = document.GetProgramNode();
    for (int module = 0; module < program->getNumChildren(); ++module)
        routines += static_cast<SoGroup*>(program->getChild(module))->getNumChildren();
    return routines;
}

class SceneBuildTest : public ::testing::Test {
protected:
    SceneBuildTest() { document.ParseAll(kelvane::HintOrigin::document); }

    int DrawnRoutines() const { return DrawnRoutinesOf(document); }

    // The whole program built with that much memory to spare and refused before anything was built: the message
    // the last prompt showed.
    std::string RefusalWith(std::uint64_t availableBytes)
    {
        document.m_availableBytes = availableBytes;
        document.m_steps = 0;
        prompts.answerMessageBox(IDOK);
        document.RebuildProgramNode();
        EXPECT_EQ(document.m_steps, 0);
        EXPECT_EQ(document.GetProgramNode()->getNumChildren(), 0);
        return prompts.prompts().empty() ? std::string() : prompts.prompts().back().text;
    }

    // An edit of the text that the scene would follow by rebuilding.
    void EditFirstMovement()
    {
        std::vector<std::string> lines = document.Lines();
        lines[4] = "    MoveL p2,v500,z80,tool0;";
        document.ReplaceLines(lines);
        document.ParseAll(kelvane::HintOrigin::text);
    }

    platform::ScriptedPromptService prompts;
    BudgetedSceneDocument document{TwoRoutines()};
};

TEST_F(SceneBuildTest, EveryDrawnMovementIsToldToTheProgress)
{
    EXPECT_EQ(document.CountDrawnMovements(), 5);
    document.m_progressTotals.clear();
    document.m_steps = 0;
    document.m_prepared = 0;
    document.RebuildProgramNode();
    EXPECT_EQ(document.m_progressTotals, (std::vector<int>{5}));
    EXPECT_EQ(document.m_prepared, 5) << "the movements were made ready without a word to the progress";
    EXPECT_EQ(document.m_steps, 5);
    EXPECT_EQ(DrawnRoutines(), 2);
    EditFirstMovement();
    EXPECT_GT(document.m_steps, 5) << "an edit of a built scene rebuilds it";
}

TEST_F(SceneBuildTest, ACancelledBuildLeavesAnEmptySceneThatEditsDoNotRebuild)
{
    document.m_cancelAt = 2;
    document.m_steps = 0;
    document.RebuildProgramNode();
    EXPECT_EQ(document.m_steps, 2) << "the build goes on after Cancel";
    EXPECT_EQ(document.GetProgramNode()->getNumChildren(), 0);

    EditFirstMovement();
    EXPECT_EQ(document.m_steps, 2) << "an edit builds the cancelled scene again";
    EXPECT_EQ(document.GetProgramNode()->getNumChildren(), 0);

    document.m_cancelAt = 0;
    document.RebuildProgramNode();
    EXPECT_EQ(DrawnRoutines(), 2) << "asked for again, the scene is built";
    EXPECT_TRUE(prompts.faults().empty());
}

TEST_F(SceneBuildTest, AProgramTooLargeForTheMemoryIsRefusedWithItsSizeBeforeAnythingIsBuilt)
{
    const std::string message = RefusalWith(SceneMemoryLimit::EstimatedBytes(4));
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_NE(message.find(SceneMemoryLimit::MegabytesText(SceneMemoryLimit::EstimatedBytes(5))), std::string::npos)
        << message;
    EXPECT_NE(message.find("5 movements"), std::string::npos) << message;

    // Refused once, the scene does not ask again on every edit.
    EditFirstMovement();
    EXPECT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(document.GetProgramNode()->getNumChildren(), 0);

    document.m_availableBytes = SceneMemoryLimit::EstimatedBytes(5);
    document.RebuildProgramNode();
    EXPECT_EQ(DrawnRoutines(), 2);
    EXPECT_TRUE(prompts.faults().empty());
}

// The model's event tables of the paint strokes (the path events the build links to them, and their own events
// beside those) are all made before the scene's first node: made between the nodes, they kept half the pages of a
// large scene's heap from the system after its window had closed. A build cancelled at its first movement has
// linked the last routine's stroke too.
TEST(SceneBuildEventsTest, EveryPaintStrokesEventsAreLinkedBeforeTheFirstNodeIsMade)
{
    const std::string point = ":=[[1000,0,500],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];";
    BudgetedSceneDocument document({"MODULE M", "  CONST robtarget p1" + point, "  PROC R1()",
                                    "    SetBrush 3\\X:=1200;", "    PaintL p1,v300,z5,gun1;", "  ENDPROC",
                                    "  PROC R2()", "    SetBrush 4\\X:=1300;",
                                    "    PaintL p1,v300,z5,gun1\\E1:=[1,20,5];", "  ENDPROC", "ENDMODULE"});
    document.m_cancelAt = 1;
    document.ParseAll(kelvane::HintOrigin::document);
    ASSERT_EQ(document.m_steps, 1);
    const auto* lastStroke =
        dynamic_cast<const kelvane::CLomar_PaintL*>(document.GetProgram().FindRoutine("R2")->GetMoveAt(0));
    ASSERT_NE(lastStroke, nullptr);
    ASSERT_NE(lastStroke->GetEventSetBrush(0), nullptr);
    EXPECT_EQ(lastStroke->GetEventSetBrush(0)->GetBrushNumber(), 4);
    EXPECT_EQ(lastStroke->GetLinkedEventCount(), 2) << "the stroke's own event is not linked beside its path event";
}

#if !defined(__SANITIZE_ADDRESS__)
// Modules of routines named from the prefix: a paint stroke with an event of its own, a brush change that a second
// stroke triggers.
std::vector<std::string> PaintedModules(const std::string& prefix)
{
    const std::string point = ":=[[1000,0,500],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];";
    std::vector<std::string> lines;
    for (int module = 1; module <= 3; ++module) {
        const std::string name = prefix + std::to_string(module);
        lines.insert(lines.end(), {"MODULE " + name, "  CONST robtarget p" + name + point});
        for (int routine = 1; routine <= 20; ++routine)
            lines.insert(lines.end(), {"  PROC " + name + "_" + std::to_string(routine) + "()",
                                       "    MoveJ p" + name + ",v1000,z50,gun1;",
                                       "    PaintL p" + name + ",v300,z5,gun1\\E1:=[1,20,5];",
                                       "    SetBrush 3\\X:=1200;", "    PaintL p" + name + ",v300,z5,gun1;",
                                       "  ENDPROC"});
        lines.push_back("ENDMODULE");
    }
    return lines;
}

// What outlives a scene (the model's event tables, the names Coin keeps of the scene's groups for as long as the
// process runs) is made before the scene's first node. Each such block made between the nodes kept a page of the
// scene's heap from the system once the scene was gone: about 8 KB a routine, 0.37 GB of a drawn million-line
// program stayed with the process after its window had closed.
TEST(SceneBuildHeapTest, NothingThatOutlivesTheSceneIsMadeBetweenItsNodes)
{
    // A first scene, of other names, makes what a process and a document make once: Coin's node classes, the
    // document's shared nodes.
    BudgetedSceneDocument document(PaintedModules("Warm"));
    document.ParseAll(kelvane::HintOrigin::document);
    ASSERT_GT(document.m_steps, 0);
    document.StopProgramScene();
    kelvane::SceneTeardown::OfProgram().FreeAll();
    document.m_bGraphicView = false;
    document.ReplaceLines(PaintedModules("Side"));
    document.ParseAll(kelvane::HintOrigin::document);
    document.m_bGraphicView = true;

    scene_test::HeapRecording recording;
    document.RebuildProgramNode();
    ASSERT_EQ(DrawnRoutinesOf(document), 60);
    recording.Watch();
    document.StopProgramScene();
    kelvane::SceneTeardown::OfProgram().FreeAll();
    const std::vector<std::size_t> held = recording.HeldAmongFreed();

    ASSERT_FALSE(recording.Overflowed());
    std::string sizes;
    for (const std::size_t size : held)
        sizes += " " + std::to_string(size);
    EXPECT_TRUE(held.empty()) << held.size() << " blocks that outlive the scene were made between its nodes, of"
                              << sizes << " bytes";
}
#endif

// The renderer holds as much again as a large scene's nodes while it draws them (its records of the frame, its
// code and buffers): memory enough for the nodes alone is not enough for the view, which a drawing past the memory
// the program may have would end with every unsaved edit.
TEST_F(SceneBuildTest, AProgramWhoseNodesFitButWhoseDrawingWouldNotIsRefused)
{
    const std::string message = RefusalWith(SceneMemoryLimit::SceneBytes(5) * 2);
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_NE(message.find(SceneMemoryLimit::MegabytesText(SceneMemoryLimit::EstimatedBytes(5))), std::string::npos)
        << message;
}

#if !defined(__SANITIZE_ADDRESS__)
// The scene's share of the estimate the view refuses a program by holds within a quarter of the heap its build
// takes, on the kind of program the million-line benchmark opens (taught and written-out targets, offsets, paint
// strokes with events, brush changes). The sanitizer's own allocator does not count into the heap figures.
TEST(SceneMemoryLimitTest, TheEstimatedSceneHoldsWithinAQuarterOfWhatTheBuildTakes)
{
    scene_test::TestSceneDocument document(bench_program::Lines(20000));
    document.m_bGraphicView = false;
    document.ParseAll(kelvane::HintOrigin::document);
    document.m_bGraphicView = true;
    document.IvfGetDocSceneGraph();
    const int movements = document.CountDrawnMovements();
    ASSERT_GT(movements, 5000);
    const struct mallinfo2 before = mallinfo2();
    document.RebuildProgramNode();
    const struct mallinfo2 after = mallinfo2();
    ASSERT_GT(document.GetProgramNode()->getNumChildren(), 0);
    const double built = static_cast<double>(after.uordblks + after.hblkhd) -
                         static_cast<double>(before.uordblks + before.hblkhd);
    const double estimated = static_cast<double>(SceneMemoryLimit::SceneBytes(movements));
    EXPECT_LE(estimated, built * 1.25) << built / movements << " bytes a movement built";
    EXPECT_GE(estimated, built * 0.75) << built / movements << " bytes a movement built";
}
#endif

TEST(SceneMemoryLimitTest, TheFreeMemoryIsReadFromTheSystemsFiles)
{
    struct Case {
        const char* label;
        std::uint64_t found;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {"meminfo",
         SceneMemoryLimit::FreeBytesFromMeminfo("MemTotal: 16000 kB\nMemFree: 100 kB\nMemAvailable:    2048 kB\n"),
         2048 * 1024},
        {"meminfo without MemAvailable", SceneMemoryLimit::FreeBytesFromMeminfo("MemTotal: 16000 kB\n"), kNoLimit},
        {"group limit", SceneMemoryLimit::FreeBytesFromControlGroup("1000000\n", "400000\n"), 600000},
        {"group without limit", SceneMemoryLimit::FreeBytesFromControlGroup("max\n", "400000\n"), kNoLimit},
        {"group over its limit", SceneMemoryLimit::FreeBytesFromControlGroup("1000\n", "4000\n"), 0},
        {"group without files", SceneMemoryLimit::FreeBytesFromControlGroup("", ""), kNoLimit},
        {"number too large", SceneMemoryLimit::FreeBytesFromControlGroup("99999999999999999999999", ""), kNoLimit},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.found, test.expected) << test.label;
    EXPECT_GT(SceneMemoryLimit::AvailableBytes(), 0u);
    EXPECT_EQ(SceneMemoryLimit::MegabytesText(16000ull * 1024 * 1024 + 1), "16,000 MB");
    EXPECT_EQ(SceneMemoryLimit::MegabytesText(512 * 1024), "1 MB");
}

} // namespace
