// The scene builder's view shows its scene by itself: at start, after its window is maximised and restored and
// after another file opens, what it shows equals what it draws when asked to draw again, with no View All.

#include "Applications/Tools/Vistagen/tests/ViewApplication.h"
#include "Applications/Tools/Vistagen/tests/VistagenFixture.h"

#include "Applications/Tools/Vistagen/CMainFrame.h"
#include "Applications/Tools/Vistagen/CVistagenApp.h"
#include "Applications/Tools/Vistagen/CVistagenView.h"
#include "Platform/Testing/BuildFolders.h"
#include "Shared/Ivf/SliceableExaminerViewer.h"
#include "Shared/Ivf/tests/ViewerScreen.h"


#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace vistagentest {
namespace {

using ivftest::ViewerScreen;

inline const std::filesystem::path paintingExample = std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_EXAMPLES)) / "painting";
constexpr int startCount = 20;

class VistagenFirstFrame : public VistagenFixture {
protected:
    VistagenFirstFrame() : m_application(startApplication()) {}
    ~VistagenFirstFrame() override { m_app.ExitInstance(); }

    // The scene builder as `Vistagen DOOR.PRG` starts it, on a copy of the painting example.
    SoQtViewer& StartOnTheDoor()
    {
        m_app.ExitInstance();
        const std::filesystem::path program = m_folder.write(
            "DOOR.PRG", testing_support::TemporaryFolder::read(paintingExample / "DOOR.PRG"));
        EXPECT_TRUE(m_app.InitInstance({program.string()}));
        return *m_app.MainFrame()->View()->IvfGetViewer();
    }

    bool m_application;
    vistagen::CVistagenApp m_app;
};

TEST_F(VistagenFirstFrame, StartedOnTheDoorTheViewShowsItsSceneAtOnce)
{
    ViewerScreen::expectEachStartShowsWhatItRedraws([this]() -> SoQtViewer& { return StartOnTheDoor(); }, startCount);
}

// Without a window manager on the virtual display, a maximise is what a window manager makes of it: the window
// takes the whole screen, and a restore gives it its old place back.
TEST_F(VistagenFirstFrame, AfterItsWindowIsMaximisedAndRestoredTheViewShowsItsSceneAtOnce)
{
    SoQtViewer& viewer = StartOnTheDoor();
    vistagen::CMainFrame& frame = *m_app.MainFrame();
    const QRect restored = frame.geometry();
    const QRect maximised = QGuiApplication::primaryScreen()->availableGeometry();

    ViewerScreen::expectShowsWhatItRedrawsAfterEach(
        viewer, {{"maximised", [&] { frame.setGeometry(maximised); }},
                 {"restored", [&] { frame.setGeometry(restored); }}});
}

TEST_F(VistagenFirstFrame, AfterAnotherFileOpensTheViewShowsItsSceneAtOnce)
{
    SoQtViewer& viewer = StartOnTheDoor();
    ASSERT_TRUE(ViewerScreen::waitForDrawnFrame(viewer));
    const QImage door = ViewerScreen::shown(viewer);

    ASSERT_TRUE(m_app.MainFrame()->OpenDocumentFile(copyOfData("TwoModules.prg").string()));

    ViewerScreen::expectShowsWhatItRedraws(viewer, "TwoModules.prg opened");
    EXPECT_NE(ViewerScreen::differingPixels(door, ViewerScreen::shown(viewer)), 0);
}

} // namespace
} // namespace vistagentest
