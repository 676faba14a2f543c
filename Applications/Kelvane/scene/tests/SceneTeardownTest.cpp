// A scene that a Cancel or a closed graphic window takes down leaves the document at once and is freed between the
// window's events; a new scene built meanwhile is whole and disturbs none of the old nodes.

#include "Applications/Kelvane/scene/SceneTeardown.h"
#include "Applications/Kelvane/scene/tests/SceneTestApplication.h"
#include "Applications/Kelvane/scene/tests/TestSceneDocument.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/Testing/BenchProgram.h"

#include <Inventor/SoPath.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/sensors/SoNodeSensor.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <malloc.h>
#include <string>
#include <vector>

namespace kelvanetest {

namespace {

using kelvane::SceneTeardown;
using scene_test::TestSceneDocument;

// A bound that only a teardown that never ends reaches.
constexpr std::chrono::seconds teardownWait{60};

// The window's events served until done says so, or the bound has passed.
bool EventsUntil(const std::function<bool()>& done)
{
    const std::chrono::steady_clock::time_point bound = std::chrono::steady_clock::now() + teardownWait;
    while (!done() && std::chrono::steady_clock::now() < bound)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    return done();
}

// The benchmarks' program of so many lines: a module of taught targets and routines of moves, paint strokes and brush
// changes, a few nodes a movement and a frame glyph a target.
constexpr int programLines = 1500;

// The target markers below the program's node: the groups that hold the frame glyph.
std::vector<SoNode*> FrameGlyphHolders(SoNode& program)
{
    SoSearchAction search;
    search.setName("Frame");
    search.setInterest(SoSearchAction::ALL);
    search.apply(&program);
    std::vector<SoNode*> holders;
    for (int index = 0; index < search.getPaths().getLength(); ++index)
        holders.push_back(search.getPaths()[index]->getNodeFromTail(1));
    return holders;
}

// Tells when its node is notified of a change, at once, and when the node is freed.
struct NodeWatch {
    explicit NodeWatch(SoNode& node) : sensor(&NodeWatch::Changed, this)
    {
        sensor.setPriority(0);
        sensor.setDeleteCallback(&NodeWatch::Freed, this);
        sensor.attach(&node);
    }
    static void Changed(void* watch, SoSensor*) { ++static_cast<NodeWatch*>(watch)->changes; }
    static void Freed(void* watch, SoSensor*) { static_cast<NodeWatch*>(watch)->freed = true; }
    SoNodeSensor sensor;
    int changes = 0;
    bool freed = false;
};

class SceneTeardownTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scene_test::EnsureApplication(); }

    // The program parsed, its scene built once and freed: what a first build makes for good is made.
    SceneTeardownTest()
    {
        document.ParseAll(kelvane::HintOrigin::document);
        document.StopProgramScene();
        SceneTeardown::OfProgram().FreeAll();
        // One node, or one movement's group, a slice: the small scene is taken down in many slices, as a large
        // one is on any machine.
        SceneTeardown::OfProgram().SetSliceTime(std::chrono::steady_clock::duration::zero());
    }
    ~SceneTeardownTest() override
    {
        WaitForTheTeardown();
        SceneTeardown::OfProgram().SetSliceTime(SceneTeardown::defaultSliceTime);
    }

    static bool WaitForTheTeardown()
    {
        return EventsUntil([] { return !SceneTeardown::OfProgram().IsBusy(); });
    }

    // The group of the program's first movement, which the teardown frees last.
    SoNode& FirstMovement() const
    {
        SoGroup* node = document.GetProgramNode();
        for (int depth = 0; depth < 3; ++depth)
            node = static_cast<SoGroup*>(node->getChild(0));
        return *node;
    }

    platform::ScriptedPromptService prompts;
    TestSceneDocument document{bench_program::Lines(programLines)};
};

// Freeing the scene of the million-line program held the program for minutes after its Cancel or the close of its
// window: the scene leaves the document at once, and the window's events are served before it has all gone. Once
// the last node has gone, the heap holds what it held before the scene was built.
TEST_F(SceneTeardownTest, TheWindowsEventsAreServedBeforeATakenDownSceneHasGoneAndItsMemoryComesBackAfter)
{
    const std::vector<std::pair<const char*, std::function<void(TestSceneDocument&)>>> ways = {
        {"Cancel", [](TestSceneDocument& taken) { taken.StopProgramScene(); }},
        {"close", [](TestSceneDocument& taken) { taken.ReleaseProgramScene(); }},
    };
    for (const auto& [way, takeDown] : ways) {
        const struct mallinfo2 before = mallinfo2();
        document.RebuildProgramNode();
        ASSERT_EQ(document.GetProgramNode()->getNumChildren(), 1);
        NodeWatch lastFreed(FirstMovement());
        bool freedWhenServed = true;
        QTimer::singleShot(0, [&] { freedWhenServed = lastFreed.freed; });

        takeDown(document);

        EXPECT_EQ(document.GetProgramNode()->getNumChildren(), 0) << way;
        ASSERT_TRUE(EventsUntil([&] { return lastFreed.freed; })) << way;
        EXPECT_FALSE(freedWhenServed) << way << ": the scene had gone before the event was served";
#if !defined(__SANITIZE_ADDRESS__)
        ASSERT_TRUE(WaitForTheTeardown());
        const struct mallinfo2 after = mallinfo2();
        EXPECT_LE(after.uordblks + after.hblkhd, before.uordblks + before.hblkhd + 64 * 1024)
            << way << ": the heap holds what the scene took";
#endif
    }
}

// A graphic window opened while the scene of the one closed before is still being freed builds its scene whole. The
// old scene's target markers hold the frame glyph that the new build makes again: told of it, a million-line
// program's markers would have held the program for minutes, as Coin tells a node's parents in a time that grows with
// the square of their number.
TEST_F(SceneTeardownTest, ASceneBuiltWhileTheOldOneIsFreedIsWholeAndTellsNoOldNode)
{
    document.RebuildProgramNode();
    const int nodesOfAModule = static_cast<SoGroup*>(document.GetProgramNode()->getChild(0))->getNumChildren();
    const std::vector<SoNode*> markers = FrameGlyphHolders(*document.GetProgramNode());
    ASSERT_GT(markers.size(), 100u);
    NodeWatch oldMarker(*markers.front());
    document.ReleaseProgramScene();
    ASSERT_TRUE(SceneTeardown::OfProgram().IsBusy());

    document.RebuildProgramNode();

    EXPECT_EQ(oldMarker.changes, 0) << "the new build told the old scene's markers of the glyph";
    ASSERT_TRUE(WaitForTheTeardown());
    EXPECT_TRUE(oldMarker.freed);
    ASSERT_EQ(document.GetProgramNode()->getNumChildren(), 1);
    EXPECT_EQ(static_cast<SoGroup*>(document.GetProgramNode()->getChild(0))->getNumChildren(), nodesOfAModule);
    EXPECT_EQ(FrameGlyphHolders(*document.GetProgramNode()).size(), markers.size());
    EXPECT_TRUE(prompts.prompts().empty());
}

// The memory an old scene still holds while it is freed is memory the new one may have: a scene that fits once the old
// one has gone is built, not refused.
class MemoryHeldByTeardownDocument : public TestSceneDocument {
public:
    using TestSceneDocument::TestSceneDocument;

protected:
    std::uint64_t SceneMemoryAvailable() const override
    {
        return SceneTeardown::OfProgram().IsBusy() ? 0 : std::numeric_limits<std::uint64_t>::max();
    }
};

TEST_F(SceneTeardownTest, ASceneThatFitsOnlyOnceTheOldOneHasGoneIsBuiltNotRefused)
{
    MemoryHeldByTeardownDocument tight(bench_program::Lines(programLines));
    tight.ParseAll(kelvane::HintOrigin::document);
    tight.RebuildProgramNode();
    tight.StopProgramScene();
    ASSERT_TRUE(SceneTeardown::OfProgram().IsBusy());

    tight.RebuildProgramNode();

    EXPECT_TRUE(prompts.prompts().empty()) << prompts.prompts().front().text;
    EXPECT_EQ(tight.GetProgramNode()->getNumChildren(), 1);
}

} // namespace

} // namespace kelvanetest
