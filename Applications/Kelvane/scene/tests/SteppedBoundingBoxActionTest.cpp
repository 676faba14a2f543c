#include "Applications/Kelvane/scene/SteppedBoundingBoxAction.h"

#include "Applications/Kelvane/scene/LeanSeparator.h"
#include "Applications/Kelvane/scene/PickCulledSeparator.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoRotation.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <string>

// Named, as the scene tests are compiled in batches whose unnamed namespaces meet.
namespace steppedboundingboxactiontest {

using kelvane::SteppedBoundingBoxAction;

const SbViewportRegion window(400, 400);
constexpr auto noTimeLimit = std::chrono::hours(1);
constexpr int movementCount = 12;
const SbRotation movementTurn(SbVec3f(1, 1, 0), 0.3f);

std::string Text(const SbBox3f& box)
{
    if (box.isEmpty())
        return "empty";
    char text[160];
    std::snprintf(text, sizeof text, "%g %g %g .. %g %g %g", box.getMin()[0], box.getMin()[1], box.getMin()[2],
                  box.getMax()[0], box.getMax()[1], box.getMax()[2]);
    return text;
}

// The same box but for the rounding of the order in which its parts were united.
bool SameBox(const SbBox3f& measured, const SbBox3f& expected)
{
    if (measured.isEmpty() || expected.isEmpty())
        return measured.isEmpty() == expected.isEmpty();
    const float tolerance = 1e-5f * (expected.getMax() - expected.getMin()).length();
    return (measured.getMin() - expected.getMin()).length() <= tolerance &&
           (measured.getMax() - expected.getMax()).length() <= tolerance;
}

// A program's scene in small: a material and a move that reach the nodes after them, a routine's separator holding
// the movements' small groups (each two turned cubes, moved apart inside it) with a move between them that reaches the
// movements after it, and a separator after the routine. Each is new: a separator measured once keeps its box.
class Scene {
public:
    Scene()
    {
        m_root->ref();
        m_root->addChild(new SoMaterial);
        m_root->addChild(Move(0, 0, -5));
        auto* routine = new kelvane::PickCulledSeparator;
        for (int movement = 0; movement < movementCount; ++movement) {
            routine->addChild(Movement(movement));
            if (movement == movementCount / 2)
                routine->addChild(Move(0, 20, 0));
        }
        m_root->addChild(routine);
        auto* after = new SoSeparator;
        after->addChild(Move(-30, 0, 0));
        after->addChild(new SoCube);
        m_root->addChild(after);
    }
    ~Scene() { m_root->unref(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SbBox3f WholeBox() const
    {
        SoGetBoundingBoxAction measure(window);
        measure.apply(m_root);
        return measure.getBoundingBox();
    }

    // The box measured in steps of so many nodes, and how many steps it took.
    SbBox3f SteppedBox(unsigned nodesPerStep, int& steps) const
    {
        SteppedBoundingBoxAction measure(window);
        steps = 1;
        while (!measure.MeasureStep(m_root, noTimeLimit, nodesPerStep) && steps < 1000)
            ++steps;
        return measure.MeasuredBox();
    }

    SoNode* Root() const { return m_root; }

private:
    static SoSeparator* NewRoot()
    {
        SoDB::init();
        kelvane::PickCulledSeparator::initClass();
        return new SoSeparator;
    }

    static SoTranslation* Move(float x, float y, float z)
    {
        auto* move = new SoTranslation;
        move->translation.setValue(x, y, z);
        return move;
    }

    // Two cubes of a movement, turned as a target's frame is: one at its place, one three units above it.
    static SoGroup* Movement(int movement)
    {
        SoGroup* group = kelvane::LeanSeparator::New();
        group->addChild(Move(float(movement) * 4, 0, 0));
        auto* turn = new SoRotation;
        turn->rotation.setValue(movementTurn);
        group->addChild(turn);
        group->addChild(new SoCube);
        group->addChild(Move(0, 3, 0));
        group->addChild(new SoCube);
        return group;
    }

    SoSeparator* m_root = NewRoot();
};

// However small the steps, what they measure adds up to what one traversal of the scene measures: the moves before a
// stop still move what comes after it, and no separator keeps the box of a step as its own.
TEST(SteppedBoundingBoxActionTest, TheStepsMeasureTheBoxOneTraversalMeasures)
{
    const SbBox3f whole = Scene().WholeBox();
    for (const unsigned nodesPerStep : {1u, 2u, 3u, 5u, std::numeric_limits<unsigned>::max()}) {
        const Scene scene;
        int steps = 0;
        const SbBox3f stepped = scene.SteppedBox(nodesPerStep, steps);
        EXPECT_TRUE(SameBox(stepped, whole)) << Text(stepped) << " measured, " << Text(whole) << " whole, "
                                             << nodesPerStep << " nodes a step";
        if (nodesPerStep < movementCount) {
            EXPECT_GT(steps, movementCount / int(nodesPerStep)) << nodesPerStep << " nodes a step";
        }
        EXPECT_TRUE(SameBox(scene.WholeBox(), whole))
            << "a separator kept a step's box, after " << nodesPerStep << " nodes a step";
    }
}

// A movement's small group keeps the box of its children for picks: the steps stop only between such groups, so
// that none keeps a part of its box and loses the picks of the rest.
TEST(SteppedBoundingBoxActionTest, APickStillFindsEveryCubeOfEveryMovementAfterTheSteps)
{
    const Scene scene;
    int steps = 0;
    scene.SteppedBox(1, steps);
    for (int movement = 0; movement < movementCount; ++movement) {
        const SbVec3f place(float(movement) * 4, movement > movementCount / 2 ? 20.0f : 0.0f, -5);
        SbVec3f above;
        movementTurn.multVec(SbVec3f(0, 3, 0), above);
        for (const SbVec3f& cube : {place, place + above}) {
            SoRayPickAction pick(window);
            pick.setRay(SbVec3f(cube[0], cube[1], 50), SbVec3f(0, 0, -1));
            pick.apply(scene.Root());
            EXPECT_NE(pick.getPickedPoint(), nullptr) << "movement " << movement << ", cube at " << cube[1];
        }
    }
}

} // namespace steppedboundingboxactiontest
