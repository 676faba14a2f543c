#include "Applications/Kelvane/scene/HoverPickAction.h"
#include "Applications/Kelvane/scene/LeanSeparator.h"
#include "Applications/Kelvane/scene/PickCulledSeparator.h"
#include "Applications/Kelvane/scene/SceneLabel.h"
#include "Applications/Kelvane/scene/tests/ActionCount.h"
#include "Applications/Kelvane/scene/tests/SceneTestApplication.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoOutput.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoHandleEventAction.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoText2.h>
#include <Inventor/nodes/SoTranslation.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace kelvane;

constexpr int kMovementCount = 3 * PickCulledSeparator::kRunLength + 5;
const SbViewportRegion window(400, 400);

// A row of short lines across y one unit apart along x, as a routine's movements draw their strokes, in separators
// below the culled group, seen from above.
class KelvanePickCulledSeparator : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SoDB::init();
        PickCulledSeparator::initClass();
    }

    KelvanePickCulledSeparator()
    {
        root->ref();
        for (int index = 0; index < kMovementCount; ++index) {
            auto* movement = new SoSeparator;
            auto* place = new SoTranslation;
            place->translation.setValue(float(index), 0, 0);
            movement->addChild(place);
            auto* ends = new SoCoordinate3;
            ends->point.set1Value(0, 0, -0.1f, 0);
            ends->point.set1Value(1, 0, 0.1f, 0);
            movement->addChild(ends);
            movement->addChild(new SoLineSet);
            group->addChild(movement);
        }
        camera->position.setValue(0, 0, 10);
        camera->height = 4;
        root->addChild(camera);
        root->addChild(group);
    }
    ~KelvanePickCulledSeparator() override { root->unref(); }

    // The indices in the group of the children picked with the camera centred over x.
    std::vector<int> PickedOver(float x)
    {
        camera->position.setValue(x, 0, 10);
        return PickedAtTheCentre();
    }

    std::vector<int> PickedAtTheCentre()
    {
        SoRayPickAction pick(window);
        pick.setPoint(SbVec2s(200, 200));
        pick.setRadius(2);
        pick.setPickAll(TRUE);
        pick.apply(root);
        std::vector<int> picked;
        for (int index = 0; index < pick.getPickedPointList().getLength(); ++index) {
            const SoPath* path = pick.getPickedPointList()[index]->getPath();
            picked.push_back(path->getIndex(path->findNode(group) + 1));
        }
        return picked;
    }

    SoSeparator* root = new SoSeparator;
    SoOrthographicCamera* camera = new SoOrthographicCamera;
    PickCulledSeparator* group = new PickCulledSeparator;
};

TEST_F(KelvanePickCulledSeparator, APickFindsTheChildUnderTheCursorByItsIndexInEveryRun)
{
    for (const int wanted : {0, PickCulledSeparator::kRunLength - 1, PickCulledSeparator::kRunLength,
                             2 * PickCulledSeparator::kRunLength + 7, kMovementCount - 1})
        EXPECT_EQ(PickedOver(float(wanted)), std::vector<int>{wanted}) << wanted;
}

TEST_F(KelvanePickCulledSeparator, AChildMovedIntoAnotherRunsPlaceIsPickedThereAfterTheChange)
{
    ASSERT_EQ(PickedOver(300.5f), std::vector<int>{});
    auto* place = static_cast<SoTranslation*>(static_cast<SoSeparator*>(group->getChild(3))->getChild(0));
    place->translation.setValue(300.5f, 0, 0);
    EXPECT_EQ(PickedOver(300.5f), std::vector<int>{3});
    EXPECT_EQ(PickedOver(3.0f), std::vector<int>{});
}

// A name in a run (a text of a size on the screen, which a ray beside the run's box may still meet) has itself looked
// into by a pick beside the run, not every movement of its run with it.
TEST_F(KelvanePickCulledSeparator, APickBesideARunLooksIntoItsNameAloneNotItsMovements)
{
    scene_test::ActionCount namePicks(SoRayPickAction::getClassTypeId());
    scene_test::ActionCount movementPicks(SoRayPickAction::getClassTypeId());
    // As the scene's movement groups are: a group holding text keeps no box, and is looked into whenever reached.
    LeanSeparator* named = LeanSeparator::New();
    named->addChild(namePicks.NewNode());
    named->addChild(new SoText2);
    group->replaceChild(0, named);
    // A movement that a pick reaching it looks into.
    auto* movement = static_cast<SoSeparator*>(group->getChild(5));
    movement->pickCulling = SoSeparator::OFF;
    movement->addChild(movementPicks.NewNode());

    EXPECT_EQ(PickedOver(2.0f * PickCulledSeparator::kRunLength), std::vector<int>{2 * PickCulledSeparator::kRunLength});

    EXPECT_GT(namePicks.count, 0);
    EXPECT_EQ(movementPicks.count, 0);
}

// A ray near the middle of a dense view meets most runs of a large program, and the boxes of many strokes that run
// across the view: within a run it meets, only the movements whose lines come near the ray are looked into.
TEST_F(KelvanePickCulledSeparator, APickInARunLooksIntoTheMovementsWhoseLinesComeNearItsRay)
{
    scene_test::ActionCount movementPicks(SoRayPickAction::getClassTypeId());
    // A movement in the run of the one picked that a pick reaching it looks into: its stroke bends round the picked
    // one at a hundred pixels, its box over it.
    auto* movement = static_cast<SoSeparator*>(group->getChild(5));
    movement->pickCulling = SoSeparator::OFF;
    movement->addChild(movementPicks.NewNode());
    const SbVec3f bend[] = {SbVec3f(-1, -1, 0), SbVec3f(5, -1, 0), SbVec3f(5, 1, 0)};
    static_cast<SoCoordinate3*>(movement->getChild(1))->point.setValues(0, 3, bend);

    EXPECT_EQ(PickedOver(7.0f), std::vector<int>{7});

    EXPECT_EQ(movementPicks.count, 0);
}

// A movement with a name, whose letters take a size on the screen, or with a shape drawn through its node (a direction
// arrow's cone) is looked into where they come near the ray, not by every pick.
TEST_F(KelvanePickCulledSeparator, AMovementWithANameOrAFilledShapeIsLookedIntoWhereTheyComeNearTheRay)
{
    // The name's letters are laid out from the application's font.
    scene_test::EnsureApplication();
    scene_test::ActionCount namedPicks(SoRayPickAction::getClassTypeId());
    scene_test::ActionCount conePicks(SoRayPickAction::getClassTypeId());
    auto* named = static_cast<SoSeparator*>(group->getChild(20));
    named->pickCulling = SoSeparator::OFF;
    named->addChild(namedPicks.NewNode());
    named->addChild(SceneLabel::New("  Target_20"));
    auto* coned = static_cast<SoSeparator*>(group->getChild(40));
    coned->pickCulling = SoSeparator::OFF;
    coned->addChild(conePicks.NewNode());
    auto* cone = new SoCone;
    cone->bottomRadius = 0.3f;
    cone->height = 0.3f;
    coned->addChild(cone);

    EXPECT_EQ(PickedOver(7.0f), std::vector<int>{7});
    EXPECT_EQ(namedPicks.count, 0);
    EXPECT_EQ(conePicks.count, 0);
    // Half a unit (50 pixels) right of the name's point, on its letters; a tenth right of the cone's axis, on it.
    EXPECT_EQ(PickedOver(20.5f), std::vector<int>{20});
    EXPECT_EQ(PickedOver(40.1f), std::vector<int>{40});
}

// A routine's name follows its movements, with the place and the colour it is drawn in: those are looked into where the
// name's letters come near the ray, not by every pick.
TEST_F(KelvanePickCulledSeparator, TheNameAfterTheMovementsIsLookedIntoWhereItsLettersComeNearTheRay)
{
    scene_test::EnsureApplication();
    scene_test::ActionCount namePicks(SoRayPickAction::getClassTypeId());
    auto* place = new SoTranslation;
    place->translation.setValue(100, 0, 0);
    group->addChild(place);
    group->addChild(namePicks.NewNode());
    group->addChild(SceneLabel::New("  Path_In_The_Booth"));

    EXPECT_EQ(PickedOver(7.0f), std::vector<int>{7});
    EXPECT_EQ(namePicks.count, 0);
    // Half a unit (50 pixels) right of the name's point, on its letters.
    EXPECT_EQ(PickedOver(100.5f), std::vector<int>{kMovementCount + 2});
}

// Routines' names in one place under the pointer, as a large program's crowd where its strokes begin: of them the
// hover, which reads nothing of a name, meets the first alone, at each pick again.
TEST_F(KelvanePickCulledSeparator, AHoverMeetsTheFirstOfTheRoutinesNamesUnderThePointer)
{
    scene_test::EnsureApplication();
    root->removeChild(group);
    for (int routine = 0; routine < 3; ++routine) {
        auto* named = new PickCulledSeparator;
        named->addChild(new SoSeparator);
        auto* place = new SoTranslation;
        place->translation.setValue(100, 0, 0);
        named->addChild(place);
        named->addChild(SceneLabel::New("  Path_In_The_Booth"));
        root->addChild(named);
    }
    camera->position.setValue(100.5f, 0, 10);
    const auto namesMet = [this](SoRayPickAction& pick) {
        pick.setPoint(SbVec2s(200, 200));
        pick.setRadius(2);
        pick.setPickAll(TRUE);
        pick.apply(root);
        return pick.getPickedPointList().getLength();
    };

    SoRayPickAction everything(window);
    EXPECT_EQ(namesMet(everything), 3);
    HoverPickAction hover(window);
    for (int pick = 0; pick < 2; ++pick)
        EXPECT_EQ(namesMet(hover), 1) << pick;
}

// Lines to a point just behind the camera, as a large program's strokes to one taught point its view is turned from,
// run across the window to no bound: a pick looks only into those that pass the pointer, and still meets them.
TEST_F(KelvanePickCulledSeparator, APickLooksIntoTheLinesFromBehindTheCameraThatPassTheCursorAlone)
{
    auto* perspective = new SoPerspectiveCamera;
    perspective->position.setValue(7, 0, 10);
    perspective->farDistance = 100;
    root->replaceChild(camera, perspective);
    camera = nullptr;
    scene_test::ActionCount movementPicks(SoRayPickAction::getClassTypeId());
    const auto strokeFromBehind = [this](int index, const SbVec3f& behind, const SbVec3f& inFront) {
        auto* movement = static_cast<SoSeparator*>(group->getChild(index));
        movement->pickCulling = SoSeparator::OFF;
        // In the movement's own space, after its place along x.
        const SbVec3f ends[] = {behind - SbVec3f(float(index), 0, 0), inFront - SbVec3f(float(index), 0, 0)};
        static_cast<SoCoordinate3*>(movement->getChild(1))->point.setValues(0, 2, ends);
        return movement;
    };
    // Above the pointer from behind the eye to the floor: on the window, a line that ends above the cursor.
    strokeFromBehind(5, SbVec3f(7, 3, 12), SbVec3f(7, 3, 0))->addChild(movementPicks.NewNode());
    // Through the ray halfway down.
    strokeFromBehind(6, SbVec3f(7, -3, 12), SbVec3f(7, 3, -2));

    EXPECT_EQ(PickedAtTheCentre(), (std::vector<int>{6, 7}));
    EXPECT_EQ(movementPicks.count, 0);
}

// A click's pick keeps the nearest point it meets: a movement wholly behind one met before is not looked into, one in
// front of it still is, under either camera; a pick that keeps every point still meets them all.
TEST_F(KelvanePickCulledSeparator, AClicksPickLooksNoMoreIntoAMovementWhollyBehindTheNearestItMet)
{
    const auto placeUnderTheCursor = [this](int index, float depth) {
        auto* movement = static_cast<SoSeparator*>(group->getChild(index));
        static_cast<SoTranslation*>(movement->getChild(0))->translation.setValue(7, 0, depth);
        return movement;
    };
    const int behind = PickCulledSeparator::kRunLength + 4;
    const int inFront = 2 * PickCulledSeparator::kRunLength + 8;
    scene_test::ActionCount behindPicks(SoRayPickAction::getClassTypeId());
    placeUnderTheCursor(behind, -2)->addChild(behindPicks.NewNode());
    placeUnderTheCursor(inFront, 3);
    const auto clickedAtTheCentre = [this] {
        SoRayPickAction click(window);
        click.setPoint(SbVec2s(200, 200));
        click.apply(root);
        const SoPath* path = click.getPickedPoint() != nullptr ? click.getPickedPoint()->getPath() : nullptr;
        return path != nullptr ? path->getIndex(path->findNode(group) + 1) : -1;
    };
    camera->position.setValue(7, 0, 10);
    camera->farDistance = 20;
    auto* perspective = new SoPerspectiveCamera;
    perspective->position.setValue(7, 0, 10);
    perspective->farDistance = 20;

    EXPECT_EQ(clickedAtTheCentre(), inFront);
    EXPECT_EQ(behindPicks.count, 0);
    root->replaceChild(camera, perspective);
    camera = nullptr;
    EXPECT_EQ(clickedAtTheCentre(), inFront);
    EXPECT_EQ(behindPicks.count, 0);

    EXPECT_EQ(PickedAtTheCentre(), (std::vector<int>{inFront, 7, behind}));
    EXPECT_GT(behindPicks.count, 0);
}

// An event over the view (a mouse move, a click, a wheel step) is not taken through every movement: none of them
// takes events.
TEST_F(KelvanePickCulledSeparator, AnEventOverTheViewDoesNotGoThroughTheMovements)
{
    scene_test::ActionCount events(SoHandleEventAction::getClassTypeId());
    static_cast<SoSeparator*>(group->getChild(kMovementCount / 2))->addChild(events.NewNode());
    SoLocation2Event motion;
    motion.setPosition(SbVec2s(200, 200));
    SoHandleEventAction handle(window);
    handle.setEvent(&motion);

    handle.apply(root);

    EXPECT_EQ(events.count, 0);
}

TEST_F(KelvanePickCulledSeparator, TheGroupIsWrittenAsAPlainSeparator)
{
    SoOutput output;
    output.setBuffer(nullptr, 0, &std::realloc);
    SoWriteAction(&output).apply(group);
    void* buffer = nullptr;
    std::size_t size = 0;
    output.getBuffer(buffer, size);
    const std::string text(static_cast<const char*>(buffer), size);
    EXPECT_EQ(text.find("PickCulledSeparator"), std::string::npos);
    EXPECT_EQ(text.find("fields"), std::string::npos);
    EXPECT_NE(text.find("\nSeparator {"), std::string::npos);
}

} // namespace
