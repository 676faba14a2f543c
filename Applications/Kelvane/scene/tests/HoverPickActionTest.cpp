#include "Applications/Kelvane/scene/HoverPickAction.h"
#include "Applications/Kelvane/scene/PickCulledSeparator.h"
#include "Applications/Kelvane/scene/SceneGroup.h"
#include "Applications/Kelvane/scene/tests/ActionCount.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace kelvane;

const SbViewportRegion hoverWindow(400, 400);

// Movements' parts stacked under the pointer, as a dense view holds them: paths one above the other, a target among
// them, seen from above.
class KelvaneHoverPickAction : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SoDB::init();
        SceneGroup::initClass();
    }

    KelvaneHoverPickAction()
    {
        root->ref();
        auto* camera = new SoOrthographicCamera;
        camera->position.setValue(0, 0, 10);
        camera->height = 4;
        root->addChild(camera);
        // Two targets drawn in one place, as the movements to one taught point draw them.
        using Part = SceneGroup::Part;
        for (const auto& [part, depth] : {std::pair{Part::kPath, 1.0f}, {Part::kTarget, 2.0f}, {Part::kPath, 3.0f},
                                          {Part::kTarget, 2.0f}, {Part::kTarget, 2.5f}, {Part::kPath, 4.0f}})
            root->addChild(LineAcrossTheCursor(SceneGroup::New(part), depth));
    }
    ~KelvaneHoverPickAction() override { root->unref(); }

    static SoGroup* LineAcrossTheCursor(SoGroup* group, float depth)
    {
        auto* ends = new SoCoordinate3;
        ends->point.set1Value(0, -1, 0, depth);
        ends->point.set1Value(1, 1, 0, depth);
        group->addChild(ends);
        group->addChild(new SoLineSet);
        return group;
    }

    // The parts met, nearest first.
    static std::vector<SceneGroup::Part> PartsMet(SoRayPickAction& pick, SoNode* scene)
    {
        pick.setPoint(SbVec2s(200, 200));
        pick.setRadius(2);
        pick.setPickAll(TRUE);
        pick.apply(scene);
        std::vector<SceneGroup::Part> parts;
        for (int index = 0; index < pick.getPickedPointList().getLength(); ++index) {
            const SoPath* path = pick.getPickedPointList()[index]->getPath();
            parts.push_back(static_cast<const SceneGroup*>(path->getNodeFromTail(1))->GetPart());
        }
        return parts;
    }

    SoSeparator* root = new SoSeparator;
};

TEST_F(KelvaneHoverPickAction, MeetsTheFirstPathAndOfTargetsInOnePlaceTheFirstAgainAtEachPick)
{
    using Part = SceneGroup::Part;
    // As the view measures its scene.
    SoGetBoundingBoxAction(hoverWindow).apply(root);
    SoRayPickAction everything(hoverWindow);
    EXPECT_EQ(PartsMet(everything, root),
              (std::vector<Part>{Part::kPath, Part::kPath, Part::kTarget, Part::kTarget, Part::kTarget, Part::kPath}));

    HoverPickAction hover(hoverWindow);
    for (int pick = 0; pick < 2; ++pick)
        EXPECT_EQ(PartsMet(hover, root), (std::vector<Part>{Part::kTarget, Part::kTarget, Part::kPath})) << pick;
}

// A routine's movements whose strokes pass under the pointer, as in a dense view, the last with its target there too:
// once the hover has met a path line, it looks into a movement only for what lies beside its path.
TEST_F(KelvaneHoverPickAction, AfterAPathLineLooksIntoTheMovementsOnlyForWhatLiesBesideTheirPaths)
{
    using Part = SceneGroup::Part;
    PickCulledSeparator::initClass();
    scene_test::ActionCount looks(SoRayPickAction::getClassTypeId());
    auto* routine = new PickCulledSeparator;
    for (const Part part : {Part::kPath, Part::kPath, Part::kTarget}) {
        auto* movement = new SoSeparator;
        movement->addChild(looks.NewNode());
        movement->addChild(LineAcrossTheCursor(SceneGroup::New(Part::kPath), 3.0f));
        if (part == Part::kTarget)
            movement->addChild(LineAcrossTheCursor(SceneGroup::New(part), 2.0f));
        routine->addChild(movement);
    }
    // In place of the fixture's parts, under its camera.
    while (root->getNumChildren() > 1)
        root->removeChild(1);
    root->addChild(routine);

    SoRayPickAction everything(hoverWindow);
    EXPECT_EQ(PartsMet(everything, root), (std::vector<Part>{Part::kPath, Part::kPath, Part::kPath, Part::kTarget}));
    EXPECT_EQ(looks.count, 3);
    looks.count = 0;
    HoverPickAction hover(hoverWindow);
    EXPECT_EQ(PartsMet(hover, root), (std::vector<Part>{Part::kPath, Part::kTarget}));
    EXPECT_EQ(looks.count, 2) << "the movement whose path alone lies there was looked into";
}

} // namespace
