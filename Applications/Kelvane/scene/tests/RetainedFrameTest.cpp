// A frame draws each routine from what its nodes draw, kept in arrays between frames: the same picture, names and
// markers included, as the same nodes drawn one by one, with no bitmap and a few array draws rather than a line
// strip a segment; after an edit the kept arrays follow the program, and a pick still names the movement.

// Before Coin's headers, which make TRUE and FALSE macros: the scene's headers speak in the platform's own.
#include "Platform/WinTypes.h"

#include "Applications/Kelvane/scene/CRobarget_Offset.h"
#include "Applications/Kelvane/scene/PickCulledSeparator.h"
#include "Applications/Kelvane/scene/SceneDisplayFlags.h"
#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Applications/Kelvane/scene/tests/GLCallCount.h"
#include "Applications/Kelvane/scene/tests/OffscreenFrame.h"
#include "Applications/Kelvane/scene/tests/TestSceneDocument.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoPath.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTransform.h>

#include <QApplication>

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using scene_test::GLCallCount;
using scene_test::TestSceneDocument;

const SbViewportRegion window(480, 360);

// Straight, painted (path events with their markers and brush numbers) and circular movements in two routines.
std::vector<std::string> ProgramLines()
{
    std::vector<std::string> lines = {"MODULE M"};
    const char* points[] = {"p1:=[[0,0,0]", "p2:=[[500,0,0]", "p3:=[[500,400,0]", "p4:=[[0,400,100]",
                            "p5:=[[250,600,50]"};
    for (const char* point : points)
        lines.push_back(std::string("  CONST robtarget ") + point +
                        ",[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];");
    lines.insert(lines.end(), {"  PROC main()", "    MoveL p1,v100,z10,tool0;",
                               "    PaintL p2,v100\\E1:=[0,100,3]\\E2:=[0,400,4],z10,tool0;",
                               "    MoveC p3,p4,v100,z10,tool0;", "    MoveL p5,v100,fine,tool0;", "  ENDPROC",
                               "  PROC back()", "    MoveJ p5,v100,z10,tool0;", "    MoveL p2,v100,z10,tool0;",
                               "  ENDPROC", "ENDMODULE"});
    return lines;
}

struct Frame {
    std::vector<unsigned char> pixels;
    GLCallCount calls;
};

class RetainedFrame : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "KelvaneGraphicViewTests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }

    RetainedFrame()
    {
        document.m_nDisplayFlags = kelvane::SceneDisplayFlags::kDefault | kelvane::SceneDisplayFlags::kTargetNames;
        document.ParseAll(kelvane::HintOrigin::document);
        document.RebuildProgramNode();
        camera->ref();
        camera->viewAll(document.GetProgramNode(), window);
    }
    ~RetainedFrame() override { camera->unref(); }

    // The scene under the camera and a head light, as the viewer draws it.
    Frame Draw(SoNode* scene) const
    {
        auto* root = new SoSeparator;
        root->ref();
        root->addChild(camera);
        root->addChild(new SoDirectionalLight);
        root->addChild(scene);
        scene_test::OffscreenFrame target(window, SbColor(1, 1, 1));
        EXPECT_TRUE(target.Ready());
        const GLCallCount before = GLCallCount::Now();
        target.Draw(root);
        Frame frame{target.Pixels(), GLCallCount::Now() - before};
        root->unref();
        return frame;
    }

    // The program's nodes, each routine's children under a plain separator: Coin draws them one by one, and a pick
    // looks into every module and routine, whatever its box.
    SoSeparator* NodeByNode() const
    {
        auto* program = new SoSeparator;
        SoSeparator* source = document.GetProgramNode();
        program->pickCulling = SoSeparator::OFF;
        for (int module = 0; module < source->getNumChildren(); ++module) {
            auto* moduleCopy = new SoSeparator;
            moduleCopy->pickCulling = SoSeparator::OFF;
            auto* moduleGroup = static_cast<SoGroup*>(source->getChild(module));
            for (int routine = 0; routine < moduleGroup->getNumChildren(); ++routine) {
                auto* routineCopy = new SoSeparator;
                routineCopy->pickCulling = SoSeparator::OFF;
                auto* routineGroup = static_cast<SoGroup*>(moduleGroup->getChild(routine));
                for (int child = 0; child < routineGroup->getNumChildren(); ++child)
                    routineCopy->addChild(routineGroup->getChild(child));
                moduleCopy->addChild(routineCopy);
            }
            program->addChild(moduleCopy);
        }
        return program;
    }

    // Pixels of the frame that differ from the picture the nodes draw one by one.
    std::size_t DifferingPixels(const Frame& kept, const Frame& nodeByNode) const
    {
        std::size_t differing = 0;
        for (std::size_t pixel = 0; pixel + 2 < kept.pixels.size() && pixel + 2 < nodeByNode.pixels.size(); pixel += 3)
            if (kept.pixels[pixel] != nodeByNode.pixels[pixel] || kept.pixels[pixel + 1] != nodeByNode.pixels[pixel + 1] ||
                kept.pixels[pixel + 2] != nodeByNode.pixels[pixel + 2])
                ++differing;
        return differing;
    }

    static std::size_t PixelsOf(const Frame& frame, unsigned char red, unsigned char green, unsigned char blue)
    {
        std::size_t count = 0;
        for (std::size_t pixel = 0; pixel + 2 < frame.pixels.size(); pixel += 3)
            count += frame.pixels[pixel] == red && frame.pixels[pixel + 1] == green && frame.pixels[pixel + 2] == blue;
        return count;
    }

    void ExpectSamePictureFromArrays()
    {
        const Frame kept = Draw(document.GetProgramNode());
        const Frame nodeByNode = Draw(NodeByNode());
        ASSERT_EQ(kept.pixels.size(), nodeByNode.pixels.size());
        EXPECT_EQ(DifferingPixels(kept, nodeByNode), 0u);
        // The names' grey and the markers' black are in the picture.
        EXPECT_GT(PixelsOf(kept, 77, 77, 77), 100u);
        EXPECT_GT(PixelsOf(kept, 0, 0, 0), 10u);
        EXPECT_EQ(kept.calls.bitmaps, 0u);
        EXPECT_LT(kept.calls.primitives, 10u);
        EXPECT_LT(kept.calls.arrayDraws, 40u);
        // The counter sees the nodes' own drawing: a line strip a segment.
        EXPECT_GT(nodeByNode.calls.primitives, 30u);
    }

    // What a pick of everything within 3 pixels of the window point meets, nearest first: each hit as its path's
    // indices below the program's group.
    std::vector<std::vector<int>> PickedAt(SoNode* program, const SbVec2s& point) const
    {
        auto* root = new SoSeparator;
        root->ref();
        root->addChild(camera);
        root->addChild(program);
        SoRayPickAction pick(window);
        pick.setPoint(point);
        pick.setRadius(3);
        pick.setPickAll(TRUE);
        pick.apply(root);
        std::vector<std::vector<int>> picked;
        for (int hit = 0; hit < pick.getPickedPointList().getLength(); ++hit) {
            const SoPath& path = *pick.getPickedPointList()[hit]->getPath();
            std::vector<int> below;
            for (int node = path.findNode(program) + 1; node < path.getLength(); ++node)
                below.push_back(path.getIndex(node));
            picked.push_back(below);
        }
        root->unref();
        return picked;
    }

    TestSceneDocument document{ProgramLines()};
    SoPerspectiveCamera* camera = NewCamera();

private:
    static SoPerspectiveCamera* NewCamera()
    {
        SoDB::init();
        return new SoPerspectiveCamera;
    }
};

TEST_F(RetainedFrame, IsThePictureTheNodesDrawOneByOne)
{
    ExpectSamePictureFromArrays();
}

// The names and markers of all routines are drawn with one call. (A circular movement's arc, with its names, is
// drawn through its nodes.)
TEST_F(RetainedFrame, TheNamesAndMarkersOfAllRoutinesAreOneDraw)
{
    document.ReplaceProgramLine(document.GetProgram().FindRoutine("main")->GetMoveAt(2)->GetLine(),
                                "    MoveL p3,v100,z10,tool0;");
    EXPECT_EQ(Draw(document.GetProgramNode()).calls.quadDraws, 1u);
}

// A shape a routine draws through its nodes, transparent and standing across the view, blends over the names and
// markers of the routine before it, as when the nodes are drawn one by one; it does not hide them.
TEST_F(RetainedFrame, AFaceDrawnThroughItsNodesBlendsOverTheNamesBeforeIt)
{
    auto* pane = new SoSeparator;
    auto* material = new SoMaterial;
    material->diffuseColor.setValue(1, 0, 0);
    material->transparency = 0.5f;
    auto* placement = new SoTransform;
    SbVec3f towards;
    camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), towards);
    placement->translation = camera->position.getValue() + towards * camera->focalDistance.getValue();
    placement->rotation = camera->orientation.getValue();
    auto* face = new SoCube;
    face->width = face->height = 10 * camera->focalDistance.getValue();
    face->depth = 0;
    pane->addChild(material);
    pane->addChild(placement);
    pane->addChild(face);
    auto* module = static_cast<SoGroup*>(document.GetProgramNode()->getChild(0));
    static_cast<SoGroup*>(module->getChild(1))->addChild(pane);
    EXPECT_EQ(DifferingPixels(Draw(document.GetProgramNode()), Draw(NodeByNode())), 0u);
}

TEST_F(RetainedFrame, FollowsAnEditAfterAFrame)
{
    ExpectSamePictureFromArrays();
    kelvane::CRobarget_Offset offset;
    offset.SetOffset(0, 150, 80);
    document.ModifyRoutineRobtargets("main", offset);
    ExpectSamePictureFromArrays();
    document.ReplaceProgramLine(document.GetProgram().FindRoutine("back")->GetMoveAt(1)->GetLine(),
                                "    MoveL p1,v100,z10,tool0;");
    ExpectSamePictureFromArrays();
    // A movement's own nodes changed in place, as the update of one movement changes them.
    ExpectSamePictureFromArrays();
    SoSearchAction search;
    search.setType(SoCoordinate3::getClassTypeId());
    search.setInterest(SoSearchAction::LAST);
    search.apply(document.GetProgramNode());
    ASSERT_NE(search.getPath(), nullptr);
    static_cast<SoCoordinate3*>(search.getPath()->getTail())->point.set1Value(0, SbVec3f(0.1f, 0.5f, 0.2f));
    ExpectSamePictureFromArrays();
}

// The scene's box is the same under every camera and in every window: the names count with their points alone, so
// the boxes the groups keep hold through a turn of the view, and the viewer's measure before a frame stays quick.
TEST_F(RetainedFrame, TheScenesBoxIsTheSameUnderEveryCamera)
{
    const auto boxSeenBy = [this](const SbViewportRegion& region, float zoom) {
        auto* root = new SoSeparator;
        root->ref();
        auto* seeing = new SoPerspectiveCamera;
        seeing->copyFieldValues(camera);
        seeing->heightAngle = camera->heightAngle.getValue() * zoom;
        root->addChild(seeing);
        root->addChild(document.GetProgramNode());
        SoGetBoundingBoxAction measure(region);
        measure.apply(root);
        const SbBox3f box = measure.getBoundingBox();
        root->unref();
        return box;
    };
    const SbBox3f whole = boxSeenBy(window, 1.0f);
    const SbBox3f zoomed = boxSeenBy(SbViewportRegion(200, 900), 0.25f);
    ASSERT_FALSE(whole.isEmpty());
    EXPECT_TRUE(whole.getMin() == zoomed.getMin() && whole.getMax() == zoomed.getMax());
}

// A pick at a target's place on the screen, after a frame drawn from the arrays, reaches that movement's group.
TEST_F(RetainedFrame, APickStillReachesTheMovement)
{
    Draw(document.GetProgramNode());
    const kelvane::CLomar_Routine& routine = *document.GetProgram().FindRoutine("main");
    for (int index = 0; index < routine.GetMoveCount(); ++index) {
        const SbVec3f target = kelvane::SceneMarkers::ToScene(
            kelvane::LomarTargetMatrix::Position(routine.GetMoveAt(index)->GetToPointInWorld(document.GetProgram())));
        SbVec3f screen;
        camera->getViewVolume(window.getViewportAspectRatio()).projectToScreen(target, screen);
        SoRayPickAction pick(window);
        pick.setNormalizedPoint(SbVec2f(screen[0], screen[1]));
        pick.setRadius(3);
        auto* root = new SoSeparator;
        root->ref();
        root->addChild(camera);
        root->addChild(document.GetProgramNode());
        pick.apply(root);
        const SoPickedPoint* picked = pick.getPickedPoint();
        ASSERT_NE(picked, nullptr) << index;
        const SoPath* path = picked->getPath();
        int movement = -1;
        for (int node = 0; node + 1 < path->getLength(); ++node)
            if (path->getNode(node)->isOfType(kelvane::PickCulledSeparator::getClassTypeId()))
                movement = path->getIndex(node + 1);
        root->unref();
        EXPECT_EQ(movement, index);
    }
}

// A pick passes the movements whose kept lines and markers come nowhere near its ray on the window: at every point of
// a grid over the view it meets what a pick through every movement's nodes meets, in the same order.
TEST_F(RetainedFrame, APickMeetsWhatAPickThroughEveryNodeMeets)
{
    // Without the targets' names, which a pick always looks into.
    document.m_nDisplayFlags = kelvane::SceneDisplayFlags::kDefault;
    document.RebuildProgramNode();
    SoSeparator* nodeByNode = NodeByNode();
    nodeByNode->ref();
    int pointsWithHits = 0;
    const SbVec2s size = window.getViewportSizePixels();
    for (short x = 0; x < size[0]; x += 6)
        for (short y = 0; y < size[1]; y += 6) {
            const std::vector<std::vector<int>> throughEveryNode = PickedAt(nodeByNode, SbVec2s(x, y));
            EXPECT_EQ(PickedAt(document.GetProgramNode(), SbVec2s(x, y)), throughEveryNode) << x << ", " << y;
            pointsWithHits += throughEveryNode.empty() ? 0 : 1;
        }
    nodeByNode->unref();
    EXPECT_GT(pointsWithHits, 100);
}

} // namespace
