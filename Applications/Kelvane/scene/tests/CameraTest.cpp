/*
 * Drives an open graphic view through its camera text and its routed commands, then checks the
 * Inventor camera or the stored setting that results. Where exact numbers matter, a test first
 * applies one known camera text and derives its expected values from it. Cameras are read from the
 * viewer itself, so the checks see what the view draws with.
 */
#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/scene/tests/GraphicWindowFixture.h"
#include "Platform/App/CWinApp.h"

#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>

#include <gtest/gtest.h>

#include <cmath>

namespace kelvanetest {

namespace {

// The tests below count on its position (1e-5, 0, 2), a focal distance of 1 along -z, and a height
// angle of 0.785398 radians, about 45 degrees.
const std::string cameraText = "1E-005, 0, 2, 0, 0, 0, 1, 0.1, 10, 1, 1, 0.785398";

using KelvaneGraphicCamera = KelvaneGraphicWindow;

TEST_F(KelvaneGraphicCamera, OnlyACameraTextThatReadsBackExactlyApplies)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    const std::string before = view.GetCameraPosText();
    const struct {
        const char* label;
        std::string text;
        std::string applied;
    } cases[] = {
        {"as written", cameraText, cameraText},
        {"lower-case exponent", "1e-005, 0, 2, 0, 0, 0, 1, 0.1, 10, 1, 1, 0.785398", cameraText},
        {"two blanks after a comma", "1E-005,  0, 2, 0, 0, 0, 1, 0.1, 10, 1, 1, 0.785398", before},
        {"a thirteenth number", cameraText + ", 7", before},
        {"more digits than written", "1E-005, 0, 2, 0, 0, 0, 1, 0.1, 10, 1, 1, 0.7853982", before},
        {"eleven numbers", "1E-005, 0, 2, 0, 0, 0, 1, 0.1, 10, 1, 1", before},
    };

    for (const auto& given : cases) {
        // Back to the starting camera, so that a refused text reads back as before; otherwise the
        // text accepted in an earlier case would still be in place.
        view.SetCameraPosText(before);
        view.SetCameraPosText(given.text);
        EXPECT_EQ(view.GetCameraPosText(), given.applied) << given.label;
    }
}

TEST_F(KelvaneGraphicCamera, ZoomingInFourTimesFromOneTakesAQuarterOffEachTime)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    view.SetCameraPosText(cameraText);
    SoCamera* camera = view.IvfGetViewer()->getCamera();
    const SbVec3f focalPoint(1e-5f, 0, 1);

    // Each value is three quarters of the last: 1, 0.75, 0.5625 and so on. These are exact in
    // binary, so the focal distance is compared for equality, while the measured length gets a
    // tolerance.
    for (float expected : {0.75f, 0.5625f, 0.421875f, 0.31640625f}) {
        view.routeCommand(kelvane::ID_ZOOM_IN);
        EXPECT_EQ(camera->focalDistance.getValue(), expected);
        EXPECT_NEAR((camera->position.getValue() - focalPoint).length(), expected, 1e-6f);
    }
}

TEST_F(KelvaneGraphicCamera, TheFocalPointIsTheCentreOfTheWindowFromEveryStandardView)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    SoCamera* camera = view.IvfGetViewer()->getCamera();
    const SbVec2s size = view.IvfGetViewer()->getSceneManager()->getViewportRegion().getViewportSizePixels();

    for (UINT standardView : {kelvane::ID_VIEW_FRONT, kelvane::ID_VIEW_BACK, kelvane::ID_VIEW_LEFT, kelvane::ID_VIEW_RIGHT, kelvane::ID_VIEW_TOP, kelvane::ID_VIEW_BOTTOM}) {
        view.routeCommand(standardView);
        SbVec3f toFocal;
        // A camera looks along its own -z, so this vector, turned by the orientation, leads from
        // its position to the focal point.
        camera->orientation.getValue().multVec(SbVec3f(0, 0, -camera->focalDistance.getValue()), toFocal);
        const SbVec2s centre = view.WorldToWindow(camera->position.getValue() + toFocal);
        EXPECT_NEAR(centre[0], size[0] / 2, 1) << standardView;
        EXPECT_NEAR(centre[1], size[1] / 2, 1) << standardView;
    }
}

TEST_F(KelvaneGraphicCamera, BothCameraCommandsSwitchToTheOtherKindKeepingTheVisibleHeight)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    view.SetCameraPosText(cameraText);

    view.routeCommand(kelvane::ID_PARALLEL_VIEW);
    auto* orthographic = dynamic_cast<SoOrthographicCamera*>(view.IvfGetViewer()->getCamera());
    ASSERT_NE(orthographic, nullptr);
    // A perspective camera sees a height of 2 * d * tan(angle / 2) at focal distance d; with d = 1
    // that is about 0.8284.
    EXPECT_NEAR(orthographic->height.getValue(), 2 * std::tan(0.785398 / 2), 1e-5);
    view.routeCommand(kelvane::ID_PARALLEL_VIEW);
    // Fetched again because the switch puts a camera of another class in the viewer.
    auto* perspective = dynamic_cast<SoPerspectiveCamera*>(view.IvfGetViewer()->getCamera());
    ASSERT_NE(perspective, nullptr);
    EXPECT_NEAR(perspective->heightAngle.getValue(), 0.785398, 1e-5);
}

TEST_F(KelvaneGraphicCamera, EachRenderQualityIsStoredAndSetsItsTransparency)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    const struct {
        UINT command;
        int quality;
        SoGLRenderAction::TransparencyType transparency;
    } cases[] = {{kelvane::ID_QUALITY_HIGH, 2, SoGLRenderAction::SORTED_OBJECT_BLEND},
                 {kelvane::ID_QUALITY_LOW, 0, SoGLRenderAction::SCREEN_DOOR},
                 {kelvane::ID_QUALITY_MEDIUM, 1, SoGLRenderAction::DELAYED_BLEND}};

    for (const auto& chosen : cases) {
        view.routeCommand(chosen.command);
        // The default of -1 matches no quality, so a setting that was not stored fails, even for
        // low, which is 0.
        EXPECT_EQ(static_cast<int>(m_app->GetProfileInt("Settings", "RenderQuality", -1)), chosen.quality);
        EXPECT_EQ(view.IvfGetViewer()->getGLRenderAction()->getTransparencyType(), chosen.transparency);
    }
}

} // namespace

} // namespace kelvanetest
