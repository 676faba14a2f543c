/*
 * Runs the whole application with its frame, view and document, and works it as a user does:
 * clicks into the drawing, keys, menu actions and dropped files. A click is aimed by projecting a
 * scene point to the widget; the view passes the pick on to the document, and the tests read the
 * result from the pick stack bar and the workpiece. Several tests end the application and start it
 * again to see what the registry carried over. Message boxes and file dialogs are answered by the
 * scripted prompts, whose answers have to be queued before the action that asks.
 */
#include "Applications/Tools/Vistagen/tests/VistagenFixture.h"
#include "Applications/Tools/Vistagen/tests/ManySplineDrawing.h"
#include "Applications/Tools/Vistagen/tests/ViewApplication.h"

#include "Applications/Tools/Vistagen/CMainFrame.h"
#include "Applications/Tools/Vistagen/CPickStackBar.h"
#include "Applications/Tools/Vistagen/CVistagenApp.h"
#include "Applications/Tools/Vistagen/CVistagenView.h"
#include "Applications/Tools/Vistagen/DxfBackgroundRead.h"
#include "Applications/Tools/Vistagen/RegistryRecentFileList.h"

#include "Platform/Registry/Registry.h"
#include "Platform/Registry/ScopedKey.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Shared/Ivf/SliceableExaminerViewer.h"

#include <Inventor/SbViewVolume.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoSeparator.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QListWidget>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>

#include <gmock/gmock.h>

namespace vistagentest {
namespace {

using testing::ElementsAre;

// The text of the box and its caption, joined as messages() records them.
const std::string invalidDrop = "Attempt to drop an invalid file. | Viewer Error";

// Starts the application without a file for each test. The frame is resized and drawn once before
// a test begins, so that the viewer has its final size and a camera to project with when the first
// click is aimed.
class FrameTest : public VistagenFixture {
protected:
    FrameTest() : m_application(startApplication())
    {
        EXPECT_TRUE(m_app.InitInstance({}));
        frame().resize(1000, 700);
        Render();
    }

    // These three look the object up on each call, because a restart within a test replaces it; a
    // reference kept from before ExitInstance would be stale.
    vistagen::CMainFrame& frame() { return *m_app.MainFrame(); }
    vistagen::CVistagenDoc& document() { return *m_app.Document(); }
    vistagen::CVistagenView& view() { return *frame().View(); }

    // The first round of events settles a pending resize or scene change before the drawing, the
    // second handles what the drawing itself has posted.
    void Render()
    {
        QApplication::processEvents();
        view().IvfGetViewer()->render();
        QApplication::processEvents();
    }

    // The point where the scene point shows, in widget co-ordinates of the viewer's drawing area.
    QPoint WidgetPointOf(const SbVec3f& point)
    {
        SoQtExaminerViewer* viewer = view().IvfGetViewer();
        const SbViewportRegion& region = viewer->getViewportRegion();
        SbVec3f screen;
        // The projection gives fractions of the drawing area, from 0 to 1, with the origin at the
        // lower left.
        viewer->getCamera()->getViewVolume(region.getViewportAspectRatio()).projectToScreen(point, screen);
        const SbVec2s size = region.getViewportSizePixels();
        // Qt counts rows from the top and Inventor from the bottom, so y is turned over. With a
        // height of 600, a screen y of 0.25 lands on row 600 - 1 - 150 = 449. This takes one
        // widget unit to be one pixel.
        return {int(screen[0] * size[0]), size[1] - 1 - int(screen[1] * size[1])};
    }

    void ClickAt(const SbVec3f& point)
    {
        QWidget* widget = view().IvfGetRenderWidget();
        const QPoint at = WidgetPointOf(point);
        // The pointer moves there first, as a real one would, and press and release share one spot
        // so that the click is no drag.
        QTest::mouseMove(widget, at);
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }

    // A triangle picked from the markers p10, p20 and p30 of TwoModules.prg, then a click in its middle.
    void ClickOnATriangleOfThreeMarkers()
    {
        // An ASSERT leaves only this helper, which must return void for it; the calling test would
        // still run on.
        ASSERT_TRUE(frame().OpenDocumentFile(copyOfData("TwoModules.prg").string()));
        Render();
        for (const SbVec3f& corner : {p10, p20, p30})
            ClickAt(corner);
        Render();
        // The mean of the corners, about 0.33, 0.33, 0.83, lies on the triangle and away from its
        // markers, so the click meets the face. The drawing before it brings the new triangle up
        // first.
        ClickAt((p10 + p20 + p30) / 3);
    }

    std::vector<std::string> listed()
    {
        std::vector<std::string> labels;
        QListWidget* list = frame().PickStackBar()->List();
        for (int row = 0; row < list->count(); ++row)
            labels.push_back(list->item(row)->text().toStdString());
        return labels;
    }

    void Drop(const std::vector<std::filesystem::path>& files)
    {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const std::filesystem::path& file : files)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file.string())));
        data->setUrls(urls);
        // The event does not take over the data, which is why it is deleted by hand once the event
        // has been handled.
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        // Straight to the frame: the application would hand a drop only to the target of a drag under way.
        static_cast<QObject&>(frame()).event(&drop);
        delete data;
    }

    // Positions of the three markers in TwoModules.prg, in scene units. They must follow that
    // file, or the clicks miss.
    const SbVec3f p10{1, 0, 0.5f};
    const SbVec3f p20{0, 1, 0.5f};
    const SbVec3f p30{0, 0, 1.5f};
    // Declared before m_app because members are initialised in this order: the Qt application has
    // to be there before anything that makes widgets.
    bool m_application;
    vistagen::CVistagenApp m_app;
};

TEST_F(FrameTest, ThreeClicksOnDistinctMarkersMakeATriangleAndTheBarListsThePicksSoFar)
{
    ASSERT_TRUE(frame().OpenDocumentFile(copyOfData("TwoModules.prg").string()));
    Render();
    ClickAt(p10);
    // The second click on the same marker must not count, or two clicks on p10 and one on p20
    // would already make a triangle without area.
    ClickAt(p10);
    EXPECT_THAT(listed(), ElementsAre("p10"));
    ClickAt(p20);
    EXPECT_THAT(listed(), ElementsAre("p10", "p20"));
    ClickAt(p30);
    // The third distinct pick uses up the stack: its corners move to the workpiece, and both the
    // bar and the stack group are empty again.
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(document().Stack()->getNumChildren(), 0);
    SoSeparator* cad = document().Cad();
    // The child from the start, then the coordinates and the face set of the new triangle.
    ASSERT_EQ(cad->getNumChildren(), 3);
    auto* corners = static_cast<SoCoordinate3*>(cad->getChild(1));
    EXPECT_THAT(std::vector<SbVec3f>(corners->point.getValues(0), corners->point.getValues(0) + corners->point.getNum()),
                ElementsAre(p10, p20, p30));
    auto* faces = static_cast<SoIndexedFaceSet*>(cad->getChild(2));
    EXPECT_THAT(std::vector<int>(faces->coordIndex.getValues(0), faces->coordIndex.getValues(0) + 3),
                ElementsAre(0, 1, 2));
}

TEST_F(FrameTest, ClicksOnTheTriangleOrInViewingModeAddNothing)
{
    ClickOnATriangleOfThreeMarkers();
    // The three corners were used up by the triangle, and the click on the triangle itself added
    // no new pick.
    EXPECT_EQ(document().PickCount(), 0);
    frame().Action("Navigate")->trigger();
    ASSERT_TRUE(view().IvfIsViewing());
    EXPECT_TRUE(frame().Action("Navigate")->isChecked());
    // In viewing mode the mouse belongs to the camera, so even a click on a marker, which would
    // otherwise be a pick, leaves the stack alone.
    ClickAt(p10);
    EXPECT_EQ(document().PickCount(), 0);
}

TEST_F(FrameTest, TheDeleteButtonTakesTheSelectedCornerOffTheStack)
{
    ASSERT_TRUE(frame().OpenDocumentFile(copyOfData("TwoModules.prg").string()));
    Render();
    ClickAt(SbVec3f(1, 0, 0.5f));
    ClickAt(SbVec3f(0, 1, 0.5f));
    QListWidget* list = frame().PickStackBar()->List();
    // Row 0 is p10, the first pick, so p20 must be what remains in the bar and in the document
    // alike.
    list->setCurrentRow(0);
    frame().PickStackBar()->OnDelete();
    EXPECT_THAT(listed(), ElementsAre("p20"));
    EXPECT_EQ(document().PickCount(), 1);
}

TEST_F(FrameTest, AClickedTriangleIsCutByItsToolbarButtonAndPastedBackByItsKey)
{
    ClickOnATriangleOfThreeMarkers();
    SoSeparator* cad = document().Cad();
    ASSERT_EQ(cad->getNumChildren(), 3);

    auto* toolBar = frame().findChild<QToolBar*>("Toolbar");
    ASSERT_NE(toolBar, nullptr);
    // Cut is expected as the last button of the toolbar; a button added after it would need
    // another way to find it here.
    QAction* cut = toolBar->actions().back();
    EXPECT_EQ(cut, frame().Action("Cut"));
    cut->trigger();
    // The click in the middle of the triangle has selected what is cut, and one of the three
    // children goes to the clipboard as Inventor text.
    EXPECT_EQ(cad->getNumChildren(), 2);
    EXPECT_THAT(QApplication::clipboard()->text().toStdString(), testing::HasSubstr("IndexedFaceSet"));
    EXPECT_TRUE(document().IsModified());

    // The cut has already set the flag. It is cleared so that the check after the paste shows the
    // paste setting it by itself.
    document().SetModifiedFlag(false);
    // Keys reach the frame's shortcuts only in the active window; no window manager runs here to make it so.
    QApplication::setActiveWindow(&frame());
    QTest::keyClick(&frame(), Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_EQ(cad->getNumChildren(), 3);
    EXPECT_NE(firstBelow<SoIndexedFaceSet>(cad->getChild(2)), nullptr);
    EXPECT_TRUE(document().IsModified());

    // Ordinary text that is no scene: the paste must say so and leave the workpiece at three
    // children.
    QApplication::clipboard()->setText("MODULE m\nENDMODULE\n");
    m_prompts.answerMessageBox(IDOK);
    frame().Action("Paste")->trigger();
    EXPECT_EQ(cad->getNumChildren(), 3);
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back(), "Unable to paste: the clipboard does not hold an Inventor or VRML scene. | Error");
}

TEST_F(FrameTest, OpenedFilesAreListedInTheFileMenuAtTheNextStartAndOneThatNoLongerOpensLeavesIt)
{
    // A recent entry is told from the other actions by its text, an ampersand followed by a digit,
    // as in "&1 " and a path.
    const auto recentEntries = [this] {
        std::vector<std::string> entries;
        QMenu* file = frame().menuBar()->actions().front()->menu();
        for (QAction* action : file->actions())
            if (action->text().startsWith('&') && action->text().at(1).isDigit())
                entries.push_back(action->text().toStdString());
        return entries;
    };
    EXPECT_FALSE(frame().Action("Recent File")->isEnabled());
    const std::filesystem::path program = copyOfData("TwoModules.prg");
    const std::filesystem::path scene = copyOfData("Cube.iv");
    ASSERT_TRUE(frame().OpenDocumentFile(program.string()));
    ASSERT_TRUE(frame().OpenDocumentFile(scene.string()));
    // The disabled placeholder is gone once a file has been opened.
    EXPECT_EQ(frame().Action("Recent File"), nullptr);

    // The restart makes the menu come from the stored list and not from what the first run still
    // held. The file opened last is listed first.
    m_app.ExitInstance();
    ASSERT_TRUE(m_app.InitInstance({}));
    ASSERT_EQ(recentEntries().size(), 2u);
    EXPECT_THAT(recentEntries().front(), testing::StartsWith("&1 "));
    EXPECT_THAT(recentEntries().front(), testing::EndsWith("/Cube.iv"));
    EXPECT_THAT(recentEntries().back(), testing::EndsWith("/TwoModules.prg"));

    // The index counts from 0, so 1 is TwoModules.prg, which moves to the front and pushes Cube.iv
    // down to index 1.
    ASSERT_TRUE(frame().OnOpenRecentFile(1));
    EXPECT_EQ(frame().windowTitle(), "TwoModules.prg - Vistagen");
    EXPECT_THAT(recentEntries().front(), testing::EndsWith("/TwoModules.prg"));

    std::filesystem::remove(scene);
    m_prompts.answerMessageBox(IDOK);
    // Index 1 is now the deleted Cube.iv. The failed open takes it off the list and leaves one
    // entry.
    EXPECT_FALSE(frame().OnOpenRecentFile(1));
    ASSERT_EQ(recentEntries().size(), 1u);
    EXPECT_THAT(recentEntries().front(), testing::EndsWith("/TwoModules.prg"));
}

TEST_F(FrameTest, ASceneSavedAsIsTheFirstRecentFileInTheStore)
{
    const auto firstRecentFile = [] {
        platform::ScopedKey section;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Qor\\Zidarudu\\Yx\\Vistagen\\Recent File List", 0,
                                KEY_READ, section.put()),
                  ERROR_SUCCESS);
        // The buffer is filled with zeros and larger than the value, so the string returned below
        // is cut at the first zero; otherwise the padding would spoil the comparison with the
        // path.
        std::string value(1024, '\0');
        DWORD size = static_cast<DWORD>(value.size());
        EXPECT_EQ(RegQueryValueExA(section.get(), "File1", nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()),
                                   &size),
                  ERROR_SUCCESS);
        return std::string(value.c_str());
    };
    ASSERT_TRUE(frame().OpenDocumentFile(copyOfData("TwoModules.prg").string()));
    ASSERT_TRUE(frame().OnNewDocument());
    ASSERT_TRUE(document().ImportFile(copyOfData("TwoFaces.dxf").string()));
    const std::filesystem::path saved = m_folder.file("scene.wrl");
    m_prompts.answerSaveFileDialog(saved.string());
    frame().Action("Save As...")->trigger();
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(firstRecentFile(), saved.string());

    // An empty answer stands for a cancelled dialog, after which the recent list must be
    // unchanged.
    m_prompts.answerSaveFileDialog(std::nullopt);
    frame().Action("Save")->trigger();
    EXPECT_EQ(firstRecentFile(), saved.string());
}

TEST_F(FrameTest, ALongDxfImportShowsItsProgressWhoseCancelLeavesTheWorkpieceAsItWas)
{
    // Some twelve megabytes: seconds of reading, far beyond the moment the progress shows.
    const std::filesystem::path file = m_folder.write("long.dxf", manySplineDrawing(100000, true));
    QProgressDialog* shown = nullptr;
    int valueShown = 0;
    // ImportFile does not return until the reading ends, so the test cannot press Cancel after the
    // call. The timer fires in the event loop that runs meanwhile and does it from there.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* window = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (shown || !window || window->objectName() != vistagen::DxfBackgroundRead::windowName)
            return;
        // Setting this makes later ticks return early, so the button is clicked once. After the
        // import the pointer is compared with null but not followed, as the window may be gone.
        // The value is read before the click, while the reading is still under way.
        shown = window;
        valueShown = window->value();
        QTest::mouseClick(window->findChild<QPushButton*>(), Qt::LeftButton);
    });
    watch.start(10);
    const int workpieces = document().Cad()->getNumChildren();
    EXPECT_FALSE(document().ImportFile(file.string()));
    EXPECT_NE(shown, nullptr);
    EXPECT_GT(valueShown, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Cancelling is the user's own choice and no error, so there is no message box, although the
    // import returns false.
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(document().Cad()->getNumChildren(), workpieces);
}

TEST_F(FrameTest, AMovedBarIsDockedLeftAgainAtTheNextStartAndTheStoredLayoutIsDeleted)
{
    EXPECT_EQ(frame().dockWidgetArea(frame().PickStackBar()), Qt::LeftDockWidgetArea);
    frame().addDockWidget(Qt::RightDockWidgetArea, frame().PickStackBar());
    m_app.ExitInstance();
    HKEY layout = nullptr;
    // Puts a layout key into the store by hand, so that the next start finds one to delete. The
    // handle is closed at once, since only the key's existence matters.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, vistagen::CVistagenApp::layoutKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &layout, nullptr), ERROR_SUCCESS);
    RegCloseKey(layout);

    ASSERT_TRUE(m_app.InitInstance({}));
    EXPECT_EQ(frame().dockWidgetArea(frame().PickStackBar()), Qt::LeftDockWidgetArea);
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, vistagen::CVistagenApp::layoutKey, 0, KEY_READ, &layout), ERROR_SUCCESS);
    EXPECT_EQ(frame().PickStackBar()->windowTitle(), "Pick Stack");
}

TEST_F(FrameTest, OnlyOneDroppedInventorOrVrmlFileOpens)
{
    const std::filesystem::path program = copyOfData("TwoModules.prg");
    const std::filesystem::path cube = copyOfData("Cube.iv");
    // Three drops to refuse: one program, two scenes at a time, and a path with an empty file
    // name. Each must leave the untitled, empty document in place.
    for (const std::vector<std::filesystem::path>& files :
         {std::vector{program}, std::vector{cube, cube}, std::vector{m_folder.file("")}}) {
        m_prompts.answerMessageBox(IDOK);
        Drop(files);
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages().back(), invalidDrop);
        EXPECT_EQ(document().Lomar()->getNumChildren(), 0);
        EXPECT_EQ(frame().windowTitle(), "Untitled - Vistagen");
    }

    Drop({cube});
    EXPECT_TRUE(holds<SoCube>(document().IvfGetDocSceneGraph()));
    EXPECT_EQ(frame().windowTitle(), "Cube.iv - Vistagen");
    // One message for each of the three refused drops and none for the accepted one.
    EXPECT_EQ(messages().size(), 3u);
}

TEST_F(FrameTest, AFileOnTheCommandLineOpensAtStartAndOneThatCannotEndsTheProgram)
{
    // The fixture has already started the application, so it is ended before each start with
    // arguments.
    m_app.ExitInstance();
    ASSERT_TRUE(m_app.InitInstance({copyOfData("TwoModules.prg").string()}));
    EXPECT_EQ(document().Lomar()->getNumChildren(), 3);
    m_app.ExitInstance();
    m_prompts.answerMessageBox(IDOK);
    EXPECT_FALSE(m_app.InitInstance({copyOfData("Truncated.wrl").string()}));

    // An argument that looks like an option is taken as a file name like any other, and a folder
    // is no readable file either.
    for (const std::string& notAFile : {std::string("--help"), m_folder.path().string()}) {
        // The start before this one may have failed, so ExitInstance must also cope with an
        // application that did not come up.
        m_app.ExitInstance();
        m_prompts.answerMessageBox(IDOK);
        EXPECT_FALSE(m_app.InitInstance({notAFile}));
        EXPECT_EQ(messages().back(), "Unable to open " + notAFile + ": the file cannot be read. | Error");
    }
    vistagen::RegistryRecentFileList recent(vistagen::CVistagenApp::profileKey, 4);
    recent.ReadList();
    // Of the four files tried, the one that opened is listed; failed starts leave no entry.
    ASSERT_EQ(recent.count(), 1);
    EXPECT_THAT(recent[0], testing::EndsWith("/TwoModules.prg"));
}

// Stands apart from VistagenFixture: it supplies scripted prompts and a registry store, but
// nothing that would give the program its editor.
class StartTest : public testing::Test {
protected:
    platform::ScriptedPromptService m_prompts;
    testing_support::TemporaryRegistryStore m_store;
};

TEST_F(StartTest, WithoutTheEditorTheProgramSaysSoAndEnds)
{
    startApplication();
    m_prompts.answerMessageBox(IDOK);
    vistagen::CVistagenApp app;
    EXPECT_FALSE(app.InitInstance({}));
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    // Compared letter by letter, so the spelling here has to stay the same as in the program's
    // message.
    EXPECT_EQ(m_prompts.prompts()[0].text, "TorvoEditor.dll or one of it's components not installed properly!");
    EXPECT_EQ(m_prompts.prompts()[0].caption, "Error");
    // The start gave up without leaving a frame behind.
    EXPECT_EQ(app.MainFrame(), nullptr);
}

} // namespace
} // namespace vistagentest
