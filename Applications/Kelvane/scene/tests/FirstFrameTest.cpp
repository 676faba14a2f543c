// The graphic window shows its scene by itself: at start, after its windows change size and after the scene
// changes, what it shows equals what it draws when asked to draw again.

#include "Applications/Kelvane/scene/tests/GraphicWindowFixture.h"
#include "Shared/Ivf/tests/ViewerScreen.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace kelvanetest {

namespace {

using ivftest::ViewerScreen;

inline const std::filesystem::path paintingExample = std::filesystem::path(KELVANE_EXAMPLES) / "painting";
constexpr int startCount = 20;

class KelvaneFirstFrame : public KelvaneGraphicWindow {
protected:
    // Kelvane as `Kelvane DOOR.PRG /G` starts it, on a copy of the painting example.
    SoQtViewer& StartOnTheDoor()
    {
        const std::string program = writeFile("DOOR.PRG");
        std::filesystem::copy_file(paintingExample / "DOOR.PRG", program,
                                   std::filesystem::copy_options::overwrite_existing);
        EXPECT_TRUE(initInstance({program, "/G"}));
        m_document = dynamic_cast<kelvane::CKelvaneDoc*>(m_app->mainFrame()->GetActiveDocument());
        m_graphicFrame = m_app->mainFrame()->MDIGetActive();
        return *m_document->GetGraphicViews().front()->IvfGetViewer();
    }
};

TEST_F(KelvaneFirstFrame, StartedOnTheDoorWithTheGraphicSwitchTheViewShowsItsSceneAtOnce)
{
    ViewerScreen::expectEachStartShowsWhatItRedraws([this]() -> SoQtViewer& { return StartOnTheDoor(); }, startCount);
}

// Without a window manager on the virtual display, a maximise is what a window manager makes of it: the main
// window takes the whole screen, and a restore gives it its old place back.
TEST_F(KelvaneFirstFrame, AfterItsWindowsAreMaximisedAndRestoredTheViewShowsItsSceneAtOnce)
{
    SoQtViewer& viewer = StartOnTheDoor();
    QMainWindow* mainWindow = m_app->mainFrame();
    const QRect restored = mainWindow->geometry();
    const QRect maximised = QGuiApplication::primaryScreen()->availableGeometry();

    ViewerScreen::expectShowsWhatItRedrawsAfterEach(
        viewer, {{"main window maximised", [&] { mainWindow->setGeometry(maximised); }},
                 {"main window restored", [&] { mainWindow->setGeometry(restored); }},
                 {"graphic window restored", [&] { m_graphicFrame->showNormal(); }},
                 {"graphic window maximised", [&] { m_graphicFrame->showMaximized(); }}});
}

TEST_F(KelvaneFirstFrame, AfterTheSceneChangesTheViewShowsTheNewSceneAtOnce)
{
    SoQtViewer& viewer = StartOnTheDoor();
    ASSERT_TRUE(ViewerScreen::waitForDrawnFrame(viewer));
    const QImage before = ViewerScreen::shown(viewer);

    AddCubeAt(m_document->GetFloorNode(), SbVec3f(0, 0, 0));

    ViewerScreen::expectShowsWhatItRedraws(viewer, "cube added");
    EXPECT_NE(ViewerScreen::differingPixels(before, ViewerScreen::shown(viewer)), 0);
}

} // namespace

} // namespace kelvanetest
