#include "Applications/Kelvane/scene/LeanSeparator.h"
#include "Applications/Kelvane/scene/tests/ActionCount.h"
#include "Applications/Kelvane/scene/tests/SceneText.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoPath.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoGetMatrixAction.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/elements/SoDiffuseColorElement.h>
#include <Inventor/elements/SoModelMatrixElement.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoText2.h>
#include <Inventor/nodes/SoTranslation.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

// Named, as the scene tests are compiled in batches whose unnamed namespaces meet.
namespace leanseparatortest {

using namespace kelvane;

const SbViewportRegion window(400, 400);

std::string Text(const SbVec3f& vector)
{
    char text[96];
    std::snprintf(text, sizeof text, "%g %g %g", vector[0], vector[1], vector[2]);
    return text;
}

// A camera over the origin, a group that moves and colours its own cube, and a cube after the group that a
// separator keeps at the origin in the default colour.
struct Scene {
    explicit Scene(SoGroup* isolating) : group(isolating)
    {
        root->ref();
        camera->position.setValue(0, 0, 10);
        camera->height = 4;
        root->addChild(camera);
        auto* shift = new SoTranslation;
        shift->translation.setValue(1, 0, 0);
        group->addChild(shift);
        auto* red = new SoMaterial;
        red->diffuseColor.setValue(1, 0, 0);
        group->addChild(red);
        group->addChild(inner);
        root->addChild(group);
        root->addChild(after);
    }
    ~Scene() { root->unref(); }

    SoSeparator* root = new SoSeparator;
    SoOrthographicCamera* camera = new SoOrthographicCamera;
    SoGroup* group;
    SoCube* inner = new SoCube;
    SoCube* after = new SoCube;
};

std::string PickedAt(Scene& scene, float x)
{
    SoRayPickAction pick(window);
    pick.setPoint(SbVec2s(short(200 + x * 100), 200));
    pick.setRadius(1);
    pick.apply(scene.root);
    const SoPickedPoint* picked = pick.getPickedPoint();
    if (picked == nullptr)
        return "nothing";
    return std::string(picked->getPath()->getTail() == scene.inner ? "inner" : "after") + " at " +
           Text(picked->getPoint());
}

// Where each cube is seen and in which colour, as a callback action visits it.
std::string SeenCubes(Scene& scene)
{
    std::string seen;
    SoCallbackAction visit;
    visit.addPreCallback(
        SoCube::getClassTypeId(),
        [](void* data, SoCallbackAction* action, const SoNode*) {
            SoState* state = action->getState();
            SbVec3f origin;
            SoModelMatrixElement::get(state).multVecMatrix(SbVec3f(0, 0, 0), origin);
            *static_cast<std::string*>(data) += Text(origin) + " colour " +
                                                Text(SoDiffuseColorElement::getInstance(state)->get(0)) + "; ";
            return SoCallbackAction::CONTINUE;
        },
        &seen);
    visit.apply(scene.root);
    return seen;
}

std::string BoundingBox(Scene& scene)
{
    SoGetBoundingBoxAction measure(window);
    measure.apply(scene.root);
    SbVec3f low;
    SbVec3f high;
    measure.getBoundingBox().getBounds(low, high);
    return Text(low) + " to " + Text(high) + " centre " + Text(measure.getCenter());
}

std::string MatrixOfInnerCube(Scene& scene)
{
    SoSearchAction search;
    search.setNode(scene.inner);
    search.apply(scene.root);
    if (search.getPath() == nullptr)
        return "not found";
    SoGetMatrixAction matrix(window);
    matrix.apply(search.getPath());
    SbVec3f origin;
    matrix.getMatrix().multVecMatrix(SbVec3f(0, 0, 0), origin);
    return Text(origin);
}

std::string FoundCubes(Scene& scene)
{
    SoSearchAction search;
    search.setType(SoCube::getClassTypeId());
    search.setInterest(SoSearchAction::ALL);
    search.apply(scene.root);
    std::string found;
    for (int index = 0; index < search.getPaths().getLength(); ++index)
        found += std::to_string(search.getPaths()[index]->getLength()) + " ";
    return found;
}

// What every action the scene uses makes of a group: the lean separator must give what Coin's separator gives,
// so that the scene it holds is drawn, picked, measured and written as before.
TEST(KelvaneLeanSeparator, EveryActionSeesWhatASeparatorWouldShow)
{
    SoDB::init();
    LeanSeparator::initClass();
    const struct {
        const char* action;
        std::function<std::string(Scene&)> result;
    } cases[] = {
        {"pick of the cube after the group", [](Scene& scene) { return PickedAt(scene, -0.5f); }},
        {"pick of the cube in the group", [](Scene& scene) { return PickedAt(scene, 1.5f); }},
        {"callback", SeenCubes},
        {"bounding box", BoundingBox},
        {"matrix along a path", MatrixOfInnerCube},
        {"search", FoundCubes},
        {"written text", [](Scene& scene) { return scene_test::WriteScene(scene.root); }},
    };
    for (const auto& action : cases) {
        Scene separator(new SoSeparator);
        Scene lean(LeanSeparator::New());
        EXPECT_EQ(action.result(lean), action.result(separator)) << action.action;
    }
}

// Once measured, a group that a pick ray misses is not looked into, as a separator's box cache spares it; a
// group whose child moved, or that holds text as large as the view makes it, is looked into again.
TEST(KelvaneLeanSeparator, APickLooksIntoTheGroupOnlyWhereItsMeasuredBoxMeetsTheRay)
{
    SoDB::init();
    const struct {
        const char* scene;
        bool withText;
        bool movedUnderTheRay;
        bool lookedInto;
    } cases[] = {
        {"measured, the ray beside it", false, false, false},
        {"measured, then its cube moved under the ray", false, true, true},
        {"holding screen-sized text", true, false, true},
    };
    for (const auto& group : cases) {
        Scene lean(LeanSeparator::New());
        scene_test::ActionCount picksSeen(SoRayPickAction::getClassTypeId());
        lean.group->insertChild(picksSeen.NewNode(), 0);
        if (group.withText)
            lean.group->addChild(new SoText2);
        BoundingBox(lean);
        if (group.movedUnderTheRay)
            static_cast<SoTranslation*>(lean.group->getChild(1))->translation.setValue(-1.5f, 0, 0);
        PickedAt(lean, -1.5f);
        EXPECT_EQ(picksSeen.count > 0, group.lookedInto) << group.scene;
    }
}

TEST(KelvaneLeanSeparator, ACopyIsLeanWithTheSameChildren)
{
    SoDB::init();
    Scene lean(LeanSeparator::New());
    SoNode* copy = lean.group->copy();
    copy->ref();
    EXPECT_TRUE(copy->isOfType(LeanSeparator::getClassTypeId()));
    EXPECT_EQ(scene_test::WriteScene(copy), scene_test::WriteScene(lean.group));
    copy->unref();
}

} // namespace leanseparatortest
