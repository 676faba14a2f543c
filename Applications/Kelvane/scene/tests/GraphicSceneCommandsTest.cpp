// The graphic window's commands for what the scene shows besides the program (grid, TCP track, workpieces, tool),
// for its picture (copy, print, preview), and the jogging bar's work objects that follow the program in view.

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/scene/CDlgSimulating.h"
#include "Applications/Kelvane/scene/CDlgWorkpieceManager.h"
#include "Applications/Kelvane/scene/tests/GraphicWindowFixture.h"
#include "Applications/Kelvane/shell/CExtStatusBar.h"
#include "Applications/Kelvane/shell/CInfoDlgBar.h"
#include "Applications/Kelvane/shell/CJoggingDlgBar.h"
#include "Platform/App/CCmdUI.h"
#include "Shared/Listing/tests/PdfTextPages.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_WObj.h"
#include "Shared/Ivf/tests/ViewerScreen.h"

#include <Inventor/nodes/SoSwitch.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvanetest {

namespace {

// Runs the graphic window's commands on a freshly opened program and checks what they leave behind
// in scene nodes, status and info bars, clipboard, printed page and preview. OpenOn comes first in
// each test, since it provides the view and the m_document that the rest works on. A command that
// asks something gets its answer through m_prompts beforehand, because the question comes up while
// the command runs. The same m_prompts then tells which questions were asked, so tests also use it
// to show that none or no more came. The helpers read a command's check mark, read the jogging
// bar's list and simulate the focus.
class GraphicSceneCommands : public KelvaneGraphicWindow {
protected:
    // Asks the view for the command's state through the update route, so reading the check mark
    // does not run the command and toggle what is being checked.
    static int CheckOf(kelvane::CLomarGraphicView& view, UINT command)
    {
        platform::app::CCmdUI ui(command);
        ui.DoUpdate(view);
        return ui.checkState();
    }

    // Keeps the list's order and any duplicates, so comparing the result with a vector checks both
    // as well as the names.
    std::vector<std::string> ListedWorkObjects() const
    {
        std::vector<std::string> names;
        const QComboBox* list = m_app->mainFrame()->JoggingBar()->WorkObjects();
        for (int index = 0; index < list->count(); ++index)
            names.push_back(list->itemText(index).toStdString());
        return names;
    }

    // Hands the focus event straight to the render widget, so the test does not depend on the
    // desktop making the window active. sendEvent returns only after delivery and takes no
    // ownership, which is why the event may live on the stack.
    static void GiveFocus(kelvane::CLomarGraphicView& view)
    {
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(view.IvfGetRenderWidget(), &focus);
    }
};

// From its opening until it closes, the animation shows in the status bar how far along the routine the tool is.
TEST_F(GraphicSceneCommands, TheAnimationShowsItsProgressInTheStatusBarUntilItCloses)
{
    OpenOn("two_movel.prg");
    const kelvane::CExtStatusBar& bar = m_app->mainFrame()->statusBarPanes();
    // -1 means that no progress is shown, as opposed to 0 for an animation at its start. The last
    // checks expect this value again.
    ASSERT_EQ(bar.GetProgress(), -1);
    {
        // The inner block sets the dialog's lifetime: it is destroyed at the closing brace, and
        // the checks after it look at what that leaves in the bar.
        kelvane::CDlgSimulating animation(*m_document, *m_document->GetProgram().FindRoutine("main"), 50.0);
        EXPECT_EQ(bar.GetProgressLabel(), "Animating:");
        EXPECT_EQ(bar.GetProgress(), 0);
        const double length = animation.GetPathLength();
        // The length is the divisor of the percentage below, so a path without length must end the
        // test here.
        ASSERT_GT(length, 0);
        for (int step = 0; step < 3; ++step)
            animation.OnForward();
        // The percentage is rounded down: position 25 on a path of 200 gives 12.5 and shows as 12.
        EXPECT_EQ(bar.GetProgress(), static_cast<int>(std::floor(animation.GetPosition() / length * 100)));
        EXPECT_GT(bar.GetProgress(), 0);

        animation.OnPlay();
        // Ticks are called by hand instead of waiting for a timer. The animation pauses by itself
        // at the end of the path; the bound of 10000 keeps the loop finite if it does not, and the
        // assertion after it then fails.
        for (int tick = 0; tick < 10000 && !animation.IsPaused(); ++tick)
            animation.OnTimerTick();
        ASSERT_TRUE(animation.IsPaused());
        EXPECT_EQ(bar.GetProgress(), 100);
        // Stop rewinds but leaves the dialog open, so the bar goes to 0 and keeps its label rather
        // than going to -1.
        animation.OnStop();
        EXPECT_EQ(bar.GetProgress(), 0);
        EXPECT_EQ(bar.GetProgressLabel(), "Animating:");
    }
    EXPECT_EQ(bar.GetProgress(), -1) << "gone with the closed animation";
    EXPECT_EQ(bar.GetProgressLabel(), "");
}

// One command both shows and hides the grid, and an empty floor node is how a hidden grid is
// recognised. The check mark has to follow the node at each change.
TEST_F(GraphicSceneCommands, TheGridShowsAndHidesAndAGridThatCannotBeDrawnIsToldWhy)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    SoSeparator* floor = m_document->GetFloorNode();
    ASSERT_EQ(floor->getNumChildren(), 0);
    Choose(kelvane::ID_DISPLAY_GRID);
    EXPECT_GT(floor->getNumChildren(), 0);
    EXPECT_EQ(CheckOf(view, kelvane::ID_DISPLAY_GRID), 1);
    Choose(kelvane::ID_DISPLAY_GRID);
    EXPECT_EQ(floor->getNumChildren(), 0);
    EXPECT_EQ(CheckOf(view, kelvane::ID_DISPLAY_GRID), 0);

    // Setting this one spacing to 0 is enough for the refusal, so with the spacings in force here
    // fewer than two are left above 0.
    m_document->m_dGridSpacingY = 0;
    m_prompts.answerMessageBox(IDOK);
    Choose(kelvane::ID_DISPLAY_GRID);
    EXPECT_EQ(floor->getNumChildren(), 0);
    // The count covers the whole test, so it also shows that the two successful toggles before
    // asked nothing.
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].text,
              "No grid is drawn: at least two of the grid spacings in the options must be above 0.");
}

TEST_F(GraphicSceneCommands, DeleteTcpTrackEmptiesTheTrack)
{
    OpenOn("two_movel.prg");
    // Two cubes placed by hand stand for a recorded track, so no movement has to be run before
    // there is something to delete.
    AddCubeAt(m_document->GetRcsTrackNode(), SbVec3f(0, 0, 0));
    AddCubeAt(m_document->GetRcsTrackNode(), SbVec3f(0.5f, 0, 0));
    Choose(kelvane::ID_DELETE_TCP_TRACK);
    EXPECT_EQ(m_document->GetRcsTrackNode()->getNumChildren(), 0);
    EXPECT_TRUE(m_prompts.prompts().empty());
}

TEST_F(GraphicSceneCommands, LoadWorkpieceAndLoad3DToolLoadTheChosenFile)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    const std::string workpiece = (testData / "Cube.iv").string();
    const std::string tool = (testData / "Box.wrl").string();
    // The count before loading is also the index of the workpiece loaded next: with 0 present, the
    // new one is at index 0 and the count becomes 1.
    const int workpieces = m_document->GetWorkpieceCount();

    m_prompts.answerOpenFileDialog(workpiece);
    // Uses the keyboard shortcut Ctrl+Shift+W instead of Choose, so the key's binding to the
    // command is tested along with the loading.
    QTest::keyClick(view.IvfGetRenderWidget(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    processEvents();
    ASSERT_EQ(m_document->GetWorkpieceCount(), workpieces + 1);
    EXPECT_EQ(m_document->GetWorkpieceName(workpieces), workpiece + " (0)");

    m_prompts.answerOpenFileDialog(tool);
    Choose(kelvane::ID_LOAD_3D_TOOL);
    EXPECT_EQ(m_document->m_strToolFile, tool);
    EXPECT_EQ(m_document->GetToolSwitch()->getNumChildren(), 1);
    EXPECT_TRUE(m_document->IsModified());
    EXPECT_EQ(m_prompts.prompts().size(), 2u) << "the two file dialogs only";
}

// A read-only program cannot be saved: loading a workpiece or a tool, or changing the workpieces in their manager,
// shows them in the scene and leaves the program unmodified, its title without "*".
TEST_F(GraphicSceneCommands, UnderReadOnlyTheSceneAloneChangesAndTheProgramStaysUnmodified)
{
    OpenOn("two_movel.prg", {"/R"});
    m_prompts.answerOpenFileDialog((testData / "Cube.iv").string());
    Choose(kelvane::ID_LOAD_WORKPIECE);
    ASSERT_EQ(m_document->GetWorkpieceCount(), 1);
    m_prompts.answerOpenFileDialog((testData / "Box.wrl").string());
    Choose(kelvane::ID_LOAD_3D_TOOL);
    ASSERT_EQ(m_document->GetToolSwitch()->getNumChildren(), 1);
    kelvane::CDlgWorkpieceManager manager(m_document);
    // The row is made current before OnRemove so that the workpiece loaded above is the one
    // removed.
    manager.m_list->setCurrentRow(0);
    manager.OnRemove();
    ASSERT_EQ(m_document->GetWorkpieceCount(), 0);

    // This means something only because the assertions before it proved that the scene did change;
    // otherwise commands that did nothing would pass too.
    EXPECT_FALSE(m_document->IsModified());
    m_document->UpdateTitle();
    EXPECT_TRUE(m_document->GetTitle().ends_with(" (Read Only)")) << m_document->GetTitle();
}

// Each starts in the folder the user's profile names for its files; while it names none, in the program's folder.
TEST_F(GraphicSceneCommands, TheFileDialogsStartInTheProfilesFolderOrElseInTheProgramsFolder)
{
    OpenOn("two_movel.prg");
    const std::string programFolder = std::filesystem::path(m_document->GetPathName()).parent_path().string();
    const struct {
        UINT command;
        const char* entry;
        platform::PromptKind dialog;
    } cases[] = {
        {kelvane::ID_EXPORT_VRML, "Workpiece", platform::PromptKind::SaveFileDialog},
        {kelvane::ID_LOAD_WORKPIECE, "Workpiece", platform::PromptKind::OpenFileDialog},
        {kelvane::ID_LOAD_3D_TOOL, "Tool", platform::PromptKind::OpenFileDialog},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Each command runs twice, first with an empty profile entry and then with a folder. The
        // entry is written again before each run, so nothing carries over from the previous one;
        // the two workpiece commands share an entry.
        for (const std::string& profileFolder : {std::string(), (m_folder.path() / c.entry).string()}) {
            m_app->WriteProfileString("Directories\\", c.entry, profileFolder);
            // The dialog is answered with no file, since only the folder it starts in matters here
            // and nothing should be loaded or written.
            if (c.dialog == platform::PromptKind::SaveFileDialog)
                m_prompts.answerSaveFileDialog(std::nullopt);
            else
                m_prompts.answerOpenFileDialog(std::nullopt);
            Choose(c.command);
            ASSERT_FALSE(m_prompts.prompts().empty());
            // The prompts add up over the loop, so the last one is the dialog just shown.
            EXPECT_EQ(m_prompts.prompts().back().kind, c.dialog);
            EXPECT_EQ(m_prompts.prompts().back().initialFolder, profileFolder.empty() ? programFolder : profileFolder);
        }
    }
}

TEST_F(GraphicSceneCommands, HoveringOverAWorkpieceShowsItsNameAndThePointInTheInfoBar)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    const std::string workpiece = (testData / "Cube.iv").string();
    m_prompts.answerOpenFileDialog(workpiece);
    Choose(kelvane::ID_LOAD_WORKPIECE);
    Render(view);
    // On the cube's face towards z, off the path along x.
    const SbVec3f onTheCube(0.07f, 0.03f, 0.05f);
    // Makes sure that the point really lies on the workpiece in the window; otherwise the info bar
    // checks below would fail for a reason unrelated to hovering.
    ASSERT_TRUE(PickHits(view, view.WorldToWindow(onTheCube), "Workpiece"));
    MoveTo(view, view.WorldToWindow(onTheCube));
    const kelvane::CInfoDlgBar& info = *m_app->mainFrame()->InfoBar();
    EXPECT_EQ(info.TypeField()->text().toStdString(), "Workpiece");
    EXPECT_EQ(info.NameField()->text().toStdString(), "Cube.iv (0)");
    const QStringList millimetres = info.PositionField()->text().split(", ");
    ASSERT_EQ(millimetres.size(), 3);
    for (const QString& value : millimetres) {
        const double number = value.toDouble();
        // A value with two decimals survives the rounding, a longer one does not: 30.12 stays
        // 30.12, while 30.123 becomes 30.12 and differs.
        EXPECT_EQ(std::round(number * 100) / 100, number) << "two decimals at most: " << value.toStdString();
    }
    // The ray meets the cube near y = 30 mm (a pixel off) on the face towards the camera, or higher up on its top.
    EXPECT_GE(millimetres[1].toDouble(), 25);
    // The scene counts in metres and the bar in millimetres, so y = 0.03 reads as about 30. The
    // extra 0.01 allows one step of the last decimal shown above the cube's top at 50.
    EXPECT_LE(millimetres[1].toDouble(), 50.01);
}

// Beneath the workpiece's clockwise shape hints, the boxes, cubes, spheres, cones and cylinders of a workpiece file
// face the viewer's head light: the pixels the workpiece covers show its grey, hardly any of them black.
TEST_F(GraphicSceneCommands, AWorkpiecesSolidsShowLitInTheirOwnColour)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    SoQtViewer& viewer = *view.IvfGetViewer();
    for (const char* file : {"PaintedBox.wrl", "PaintedSolids.iv"}) {
        SCOPED_TRACE(file);
        const std::string workpiece = (testData / file).string();
        ASSERT_EQ(m_document->AddWorkpiece(workpiece), 1);
        view.ViewAll();
        // The pixels are read from the screen, so the frame with the new workpiece has to be drawn
        // first, and likewise after it is hidden.
        ASSERT_TRUE(ivftest::ViewerScreen::waitForDrawnFrame(viewer));
        const QImage shown = ivftest::ViewerScreen::shown(viewer);
        Choose(kelvane::ID_DISPLAY_CAD_DATA);
        ASSERT_TRUE(ivftest::ViewerScreen::waitForDrawnFrame(viewer));
        const QImage hidden = ivftest::ViewerScreen::shown(viewer);
        // Shows the workpiece again, because the command toggles and the next file would otherwise
        // start out hidden.
        Choose(kelvane::ID_DISPLAY_CAD_DATA);
        ASSERT_EQ(shown.size(), hidden.size());

        int covered = 0;
        int black = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                // A pixel that is the same with and without the workpiece is background or path
                // and does not count as covered.
                if (pixel == hidden.pixel(x, y))
                    continue;
                ++covered;
                // Turned from the light a face shows the ambient light alone, about a twenty-fifth of its grey.
                black += std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 32 ? 1 : 0;
            }
        EXPECT_GT(covered, 1000) << "the workpiece shows";
        // With 5000 pixels covered, fewer than 500 may be black, which leaves room for edges and
        // faces turned from the light.
        EXPECT_LT(black, covered / 10) << black << " of " << covered << " pixels black";
        // Removed before the next file, whose pixel counts and ViewAll would otherwise include
        // this workpiece too.
        EXPECT_EQ(m_document->RemoveWorkpiece(workpiece + " (0)"), 1);
    }
}

// The preview stands beside the selected targets' markers: neither wipes the other.
TEST_F(GraphicSceneCommands, ThePaintSurfacePreviewKeepsTheSelectionsMarkers)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    m_prompts.answerOpenFileDialog((testData / "Cube.iv").string());
    Choose(kelvane::ID_LOAD_WORKPIECE);
    view.routeCommand(kelvane::ID_EDIT_SELECT_ALL);
    const int markers = m_document->GetSelectionNode()->getNumChildren();
    // Without any markers, the later comparison would hold as 0 equal to 0 and prove nothing.
    ASSERT_GT(markers, 0);

    m_prompts.answerMessageBox(IDOK);
    view.routeCommand(kelvane::ID_PAINT_SURFACE);
    EXPECT_GT(m_document->GetVisualizationNode()->getNumChildren(), 0);
    EXPECT_EQ(m_document->GetSelectionNode()->getNumChildren(), markers);

    view.routeCommand(kelvane::ID_EDIT_DESELECT_ALL);
    EXPECT_EQ(m_document->GetSelectionNode()->getNumChildren(), 0);
    EXPECT_GT(m_document->GetVisualizationNode()->getNumChildren(), 0) << "a selection change keeps the preview";
}

TEST_F(GraphicSceneCommands, CopyPutsThePictureOfTheViewOnTheClipboard)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    // Emptied first, so that a picture left on the clipboard earlier cannot pass for the copied
    // one.
    QApplication::clipboard()->clear();
    Choose(kelvane::ID_EDIT_COPY);
    const QImage copied = QApplication::clipboard()->image();
    const SbVec2s size = view.IvfGetViewer()->getViewportRegion().getViewportSizePixels();
    ASSERT_EQ(copied.size(), QSize(size[0], size[1]));
    EXPECT_EQ(m_app->mainFrame()->statusBarPanes().GetMessage(),
              "The view is on the clipboard as a picture of " + std::to_string(size[0]) + " x " +
                  std::to_string(size[1]) + " pixels.");
    // The corner pixel is taken as the background; the first pixel that differs from it ends both
    // loops.
    const QRgb background = copied.pixel(0, 0);
    bool drawn = false;
    for (int y = 0; y < copied.height() && !drawn; ++y)
        for (int x = 0; x < copied.width() && !drawn; ++x)
            drawn = copied.pixel(x, y) != background;
    EXPECT_TRUE(drawn) << "the path shows in the picture";
}

TEST_F(GraphicSceneCommands, InAReadOnlyProgramCopyIsDisabled)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg", {"/R"});
    platform::app::CCmdUI ui(kelvane::ID_EDIT_COPY);
    ui.DoUpdate(view);
    // Checked apart from the enabled state: it shows that a handler answered for the command, so
    // that Copy is not merely disabled for want of one.
    EXPECT_TRUE(ui.isAnswered());
    EXPECT_FALSE(ui.isEnabled());
}

TEST_F(GraphicSceneCommands, PrintDirectWithoutAPrinterAsksForThePdfAndPrintsOnePage)
{
    // The test relies on the dialog that asks for a PDF, which comes up only where there is no
    // default printer.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed here: the page would go to it";
    OpenOn("two_movel.prg");
    const std::string pdf = (m_folder.path() / "direct.pdf").string();
    m_prompts.answerPrintDialog(pdf);
    Choose(kelvane::ID_FILE_PRINT_DIRECT);
    const std::vector<std::string> pages = listingtest::pdfTextPages(pdf, (m_folder.path() / "direct.txt").string());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find(m_document->GetTitle()), std::string::npos) << pages[0];
}

TEST_F(GraphicSceneCommands, PrintPreviewShowsThePageInItsOwnWindow)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    Choose(kelvane::ID_FILE_PRINT_PREVIEW);
    // The preview is a child of the view and is still open when Choose returns, so the test can
    // look into it and has to close it itself.
    auto* preview = view.findChild<QPrintPreviewDialog*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle().toStdString(), m_document->GetTitle());
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    // Has the page laid out now, so that the count below is that of a finished preview.
    pages->updatePreview();
    EXPECT_EQ(pages->pageCount(), 1);
    preview->close();
    processEvents();
    EXPECT_TRUE(m_prompts.prompts().empty());
}

// The list is filled when the view gets the focus and again after an edit; the chosen entry is the work object
// the view's drags and Offset use, and a selected movement chooses its own.
TEST_F(GraphicSceneCommands, TheWorkObjectListFollowsTheProgramInView)
{
    kelvane::CLomarGraphicView& view = OpenOn("work_objects.prg");
    kelvane::CJoggingDlgBar& bar = *m_app->mainFrame()->JoggingBar();
    // Emptied first, so that the entries found afterwards can only come from the view getting the
    // focus.
    bar.ClearCombo();
    GiveFocus(view);
    EXPECT_EQ(ListedWorkObjects(), (std::vector<std::string>{"wobj0", "wobjTable"}));
    EXPECT_EQ(view.GetActiveWorkObject(), nullptr);

    bar.SelectComboEntry("wobjTable");
    const auto* table = dynamic_cast<const kelvane::CLomar_WObj*>(m_document->GetProgram().FindData("wobjTable"));
    ASSERT_NE(table, nullptr);
    // Compares addresses: the view must refer to the value held by the program's own data, not to
    // an equal copy.
    EXPECT_EQ(view.GetActiveWorkObject(), &table->GetValue());

    ASSERT_EQ(m_document->InsertTextAt(0, 2, "  PERS wobjdata wobjFloor:=[FALSE,TRUE,\"\",[[0,0,0],[1,0,0,0]],"
                                             "[[0,0,0],[1,0,0,0]]];\n"),
              1);
    // Lets the work that the edit has queued run before the list is read again.
    processEvents();
    EXPECT_EQ(ListedWorkObjects(), (std::vector<std::string>{"wobj0", "wobjFloor", "wobjTable"}));
    EXPECT_EQ(bar.GetComboSelection(), "wobjTable") << "the choice stays while its work object does";

    // Clears the choice, so that finding wobjTable chosen below can only be the effect of the
    // click.
    bar.SelectComboEntry("");
    ClickAt(view, view.WorldToWindow(SbVec3f(1.0f, 0, 0)));
    ASSERT_EQ(m_document->GetSelectionCount(), 1);
    EXPECT_EQ(bar.GetComboSelection(), "wobjTable") << "the clicked movement's work object";
}

} // namespace

} // namespace kelvanetest
