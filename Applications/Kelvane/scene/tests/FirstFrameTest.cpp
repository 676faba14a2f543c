// The graphic window shows its scene by itself: at start, after its windows change size and after the scene
// changes, what it shows equals what it draws when asked to draw again.

// Before Coin's headers, which make TRUE and FALSE macros: the scene's headers speak in the platform's own.
#include "Platform/WinTypes.h"

#include "Applications/Kelvane/scene/ISceneBuildProgress.h"
#include "Applications/Kelvane/scene/SceneBuildProgress.h"
#include "Applications/Kelvane/scene/tests/ActionCount.h"
#include "Applications/Kelvane/scene/tests/ActiveViewFrame.h"
#include "Applications/Kelvane/scene/tests/GraphicWindowFixture.h"
#include "Applications/Kelvane/scene/tests/TestSceneDocument.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/TextFileLines.h"
#include "Platform/Testing/XWindowManager.h"
#include "Shared/Ivf/tests/ViewerScreen.h"

#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/sensors/SoNodeSensor.h>
#include <Inventor/sensors/SoSensorManager.h>
#include <Inventor/SoDB.h>

#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace kelvanetest {

namespace {

using ivftest::ViewerScreen;

inline const std::filesystem::path paintingExample = std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_EXAMPLES)) / "painting";
constexpr int startCount = 20;

class KelvaneFirstFrame : public KelvaneGraphicWindow {
protected:
    // Kelvane as `Kelvane DOOR.PRG` starts it with the options, on a copy of the painting example.
    void StartOnTheDoor(const std::vector<std::string>& options)
    {
        const std::string program = writeFile("DOOR.PRG");
        std::filesystem::copy_file(paintingExample / "DOOR.PRG", program,
                                   std::filesystem::copy_options::overwrite_existing);
        std::vector<std::string> arguments{program};
        arguments.insert(arguments.end(), options.begin(), options.end());
        EXPECT_TRUE(initInstance(arguments));
        m_document = dynamic_cast<kelvane::CKelvaneDoc*>(m_app->mainFrame()->GetActiveDocument());
    }

    // The viewer of the graphic window last opened.
    SoQtViewer& GraphicViewer()
    {
        m_graphicFrame = m_app->mainFrame()->MDIGetActive();
        return *m_document->GetGraphicViews().back()->IvfGetViewer();
    }

    SoQtViewer& StartWithTheGraphicWindow()
    {
        StartOnTheDoor({"/G"});
        return GraphicViewer();
    }
};

TEST_F(KelvaneFirstFrame, StartedOnTheDoorWithTheGraphicSwitchTheViewShowsItsSceneAtOnce)
{
    ViewerScreen::expectEachStartShowsWhatItRedraws([this]() -> SoQtViewer& { return StartWithTheGraphicWindow(); },
                                                    startCount);
}

TEST_F(KelvaneFirstFrame, OpenedOverTheShownMainWindowTheViewShowsItsSceneAtOnce)
{
    StartOnTheDoor({});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_app->mainFrame()));

    ASSERT_NE(m_app->OpenGraphicWindow(*m_document), nullptr);

    ViewerScreen::expectShowsWhatItRedraws(GraphicViewer(), "graphic window opened");
}

// How many pixels of the graphic window's view the screen shows in the window's grey, and whether it shows
// anything drawn over the viewer's background.
struct ViewOnScreen {
    int grey = 0;
    bool drawn = false;
};

ViewOnScreen ShownView(const QWidget& view, SoQtViewer& viewer)
{
    const QPoint at = view.mapToGlobal(QPoint());
    const QImage shown =
        QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), view.width(), view.height()).toImage();
    const QRgb grey = view.palette().color(QPalette::Window).rgb();
    const SbColor& colour = viewer.getBackgroundColor();
    const QRgb background = QColor::fromRgbF(colour[0], colour[1], colour[2]).rgb();
    ViewOnScreen result;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb pixel = shown.pixel(x, y) | 0xff000000u;
            result.grey += pixel == grey ? 1 : 0;
            result.drawn = result.drawn || (pixel != grey && pixel != background);
        }
    }
    return result;
}

// The last graphic window takes the scene's nodes with it when it closes. The next one, opened into the MDI
// area that the closed one left maximised, builds them again and must show them over its whole view: the
// viewer kept its first size in a corner and the rest of the window stayed grey.
TEST_F(KelvaneFirstFrame, AGraphicWindowClosedAndOpenedAgainIntoAMaximisedAreaShowsItsSceneOverItsWholeView)
{
    StartWithTheGraphicWindow();
    m_graphicFrame->showMaximized();
    ASSERT_TRUE(ViewerScreen::waitForDrawnFrame(GraphicViewer()));
    m_graphicFrame->close();
    processEvents();
    ASSERT_TRUE(m_document->GetGraphicViews().empty());

    ASSERT_NE(m_app->OpenGraphicWindow(*m_document), nullptr);

    SoQtViewer& viewer = GraphicViewer();
    ASSERT_TRUE(m_graphicFrame->isMaximized());
    const QWidget& view = *m_graphicFrame->widget();
    ViewOnScreen shown;
    const bool whole = QTest::qWaitFor(
        [&] {
            shown = ShownView(view, viewer);
            return shown.grey == 0 && shown.drawn;
        },
        10000);
    EXPECT_TRUE(whole) << shown.grey << " grey pixels of " << view.width() * view.height() << ", drawn "
                       << shown.drawn;
}

// Without a window manager on the virtual display, a maximise is what a window manager makes of it: the main
// window takes the whole screen, and a restore gives it its old place back.
TEST_F(KelvaneFirstFrame, AfterItsWindowsAreMaximisedAndRestoredTheViewShowsItsSceneAtOnce)
{
    SoQtViewer& viewer = StartWithTheGraphicWindow();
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
    SoQtViewer& viewer = StartWithTheGraphicWindow();
    ASSERT_TRUE(ViewerScreen::waitForDrawnFrame(viewer));
    const QImage before = ViewerScreen::shown(viewer);

    // In the middle of the view: the world's origin lies outside it.
    SoGetBoundingBoxAction measure(viewer.getViewportRegion());
    measure.apply(m_document->GetProgramNode());
    AddCubeAt(m_document->GetFloorNode(), measure.getBoundingBox().getCenter());

    ViewerScreen::expectShowsWhatItRedraws(viewer, "cube added");
    EXPECT_NE(ViewerScreen::differingPixels(before, ViewerScreen::shown(viewer)), 0);
}

// The text of a program can change while its graphic window is the active one (a command of the text's own, a
// macro); the model, which the 3D view and the tree read, follows it.
TEST_F(KelvaneFirstFrame, AnEditMadeWhileTheGraphicWindowIsActiveReachesTheModel)
{
    StartWithTheGraphicWindow();
    ASSERT_EQ(m_app->mainFrame()->GetActiveView(), m_document->GetGraphicViews().back());
    int endModule = 0;
    while (endModule < m_document->GetLineCount() &&
           m_document->GetLine(endModule).find("ENDMODULE") == std::string::npos)
        ++endModule;
    ASSERT_LT(endModule, m_document->GetLineCount());

    ASSERT_EQ(m_document->GetTextpane().GetSourceDocument()->InsertText(0, endModule,
                                                      BSTR::fromUtf8("  PROC EditedBehindThe3DView()\r\n  ENDPROC\r\n")),
              S_OK);

    EXPECT_NE(m_document->GetParser().GetProgram().FindRoutine("EditedBehindThe3DView"), nullptr);
}

// Stands for the window of a build long enough to show; tells when it goes. The user cancels the drawing when
// told to.
struct ShownBuildProgress : kelvane::ISceneBuildProgress {
    ShownBuildProgress(std::function<void()> onClose, bool cancelsDrawing)
        : m_onClose(std::move(onClose)), m_cancelsDrawing(cancelsDrawing)
    {
    }
    ~ShownBuildProgress() override
    {
        if (m_onClose)
            m_onClose();
    }
    bool Step() override { return true; }
    bool ShowDrawing() override { return true; }
    bool StepDrawing() override { return !m_cancelsDrawing; }
    std::function<void()> m_onClose;
    bool m_cancelsDrawing;
};

class LongBuildDocument : public scene_test::TestSceneDocument {
public:
    using TestSceneDocument::TestSceneDocument;
    std::function<void()> m_onProgressClosed;
    bool m_cancelsDrawing = false;

protected:
    std::unique_ptr<kelvane::ISceneBuildProgress> NewBuildProgress(int) override
    {
        return std::make_unique<ShownBuildProgress>(m_onProgressClosed, m_cancelsDrawing);
    }
};

std::vector<std::string> TwoTargetProgram()
{
    const std::string point = ":=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];";
    return {"MODULE M", "  CONST robtarget p1" + point,
            "  CONST robtarget p2:=[[500,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];",
            "  PROC main()", "    MoveL p1,v100,z10,tool0;", "    MoveL p2,v100,z10,tool0;",
            "  ENDPROC", "ENDMODULE"};
}

bool ShowsDrawing(SoQtViewer& viewer)
{
    const QImage shown = ViewerScreen::shown(viewer);
    const QRgb background = shown.pixel(0, 0);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != background)
                return true;
    return false;
}

// The first drawing of a large scene takes a while of its own after the build: the progress the build showed
// stays up through it, and goes once the window shows the scene.
TEST_F(KelvaneFirstFrame, TheProgressOfALongFirstBuildGoesOnceTheViewShowsTheScene)
{
    LongBuildDocument document(TwoTargetProgram());
    document.ParseAll(kelvane::HintOrigin::document);
    kelvane::CLomarGraphicView view;
    document.CDocument::AddView(&view);
    bool closed = false;
    bool sceneShownAtClose = false;
    document.m_onProgressClosed = [&] {
        closed = true;
        sceneShownAtClose = view.isVisible() && ShowsDrawing(*view.IvfGetViewer());
    };
    view.resize(400, 300);

    view.OnInitialUpdate();
    view.show();

    ASSERT_TRUE(QTest::qWaitFor([&closed] { return closed; }, 10000));
    EXPECT_TRUE(sceneShownAtClose);
}

// Cancel while the scene is drawn stops the drawing: the progress goes, the view is left empty as after a
// cancelled build, and the program is as it was.
TEST_F(KelvaneFirstFrame, CancelDuringTheFirstDrawingLeavesAnEmptyViewAndTheProgramAsItWas)
{
    LongBuildDocument document(TwoTargetProgram());
    document.ParseAll(kelvane::HintOrigin::document);
    document.m_cancelsDrawing = true;
    kelvane::CLomarGraphicView view;
    document.CDocument::AddView(&view);
    bool closed = false;
    document.m_onProgressClosed = [&closed] { closed = true; };
    view.resize(400, 300);

    view.OnInitialUpdate();
    ASSERT_GT(document.GetProgramNode()->getNumChildren(), 0) << "the build ran to its end";
    view.show();

    ASSERT_TRUE(QTest::qWaitFor([&closed] { return closed; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&document] { return document.GetProgramNode()->getNumChildren() == 0; }, 10000))
        << "the cancelled drawing left its scene";
    EXPECT_FALSE(ShowsDrawing(*view.IvfGetViewer()));
    EXPECT_EQ(document.Lines(), TwoTargetProgram());
    EXPECT_EQ(document.GetProgram().GetModuleCount(), 1);
    EXPECT_FALSE(document.IsModified());
}


// A program of so many modules, each with one routine that moves through so many targets of its own: its scene
// has a few nodes for each.
std::vector<std::string> ManyTargetProgram(int targetCount, int moduleCount = 1)
{
    std::vector<std::string> lines;
    for (int module = 0; module < moduleCount; ++module) {
        const std::string prefix = "m" + std::to_string(module) + "p";
        lines.push_back("MODULE M" + std::to_string(module));
        for (int index = 0; index < targetCount; ++index)
            lines.push_back("  CONST robtarget " + prefix + std::to_string(index) + ":=[[" +
                            std::to_string(index % 100 * 10) + "," + std::to_string(index / 100 * 10) + "," +
                            std::to_string(module * 10) + "],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];");
        lines.push_back("  PROC main" + std::to_string(module) + "()");
        for (int index = 0; index < targetCount; ++index)
            lines.push_back("    MoveL " + prefix + std::to_string(index) + ",v100,z10,tool0;");
        lines.push_back("  ENDPROC");
        lines.push_back("ENDMODULE");
    }
    return lines;
}

// Enough targets for the first drawing to ask its progress many times in one frame.
constexpr int manyTargets = 3000;
// A routine's group is drawn whole from its kept arrays, and a frame's slices stop only between such groups: the
// large program's targets stand in many modules, a routine each.
constexpr int largeProgramModules = 60;

std::vector<std::string> LargeProgram()
{
    return ManyTargetProgram(manyTargets / largeProgramModules, largeProgramModules);
}

QProgressDialog* BuildProgressWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "SceneBuildProgress")
            return qobject_cast<QProgressDialog*>(widget);
    return nullptr;
}

bool BuildProgressShown()
{
    const QProgressDialog* window = BuildProgressWindow();
    return window != nullptr && window->isVisible();
}

// The program's own progress of a build, its window shown as a build long enough to show it shows it. Counts the
// questions the drawing asks it.
struct WindowedBuildProgress : kelvane::ISceneBuildProgress {
    WindowedBuildProgress(int movementCount, int& drawingQuestions)
        : m_progress(movementCount), m_drawingQuestions(drawingQuestions)
    {
    }
    bool Step() override { return m_progress.Step(); }
    bool ShowDrawing() override
    {
        BuildProgressWindow()->show();
        return m_progress.ShowDrawing();
    }
    bool StepDrawing() override
    {
        ++m_drawingQuestions;
        return m_progress.StepDrawing();
    }
    kelvane::SceneBuildProgress m_progress;
    int& m_drawingQuestions;
};

class WindowedBuildDocument : public scene_test::TestSceneDocument {
public:
    using TestSceneDocument::TestSceneDocument;
    int m_drawingQuestions = 0;

protected:
    std::unique_ptr<kelvane::ISceneBuildProgress> NewBuildProgress(int movementCount) override
    {
        return std::make_unique<WindowedBuildProgress>(movementCount, m_drawingQuestions);
    }
};

// Slices of a frame: a few nodes each, so that the large program's scene takes some tens, or the whole scene in one.
const kelvane::FrameSlicer::Slice fewNodes{std::chrono::hours(1), 20};
const kelvane::FrameSlicer::Slice wholeScene{std::chrono::hours(1), std::numeric_limits<unsigned>::max()};

// Counts into begun the traversals of the whole scene that the viewer's render action begins from now on: the
// slices of a drawing, or whole frames. The count outlives the viewer.
void CountTraversals(SoQtViewer& viewer, int& begun)
{
    viewer.getGLRenderAction()->addPreRenderCallback(
        [](void* count, SoGLRenderAction* render) {
            if (render->getWhatAppliedTo() == SoAction::NODE)
                ++*static_cast<int*>(count);
        },
        &begun);
}

// A graphic view of the large program after its initial update, the application's active window: the scene built,
// the progress window up, the view not yet shown.
struct LargeProgramView {
    explicit LargeProgramView(const kelvane::FrameSlicer::Slice& slice = {},
                              const std::vector<std::string>& lines = LargeProgram())
        : document(lines, kelvane::FrameLinks::Of(frame))
    {
        frame->view = &view;
        document.ParseAll(kelvane::HintOrigin::document);
        document.CDocument::AddView(&view);
        view.resize(400, 300);
        view.SetFrameSlice(slice);
        view.OnInitialUpdate();
    }
    // Shows the view and waits until its first drawing is over and on the screen.
    bool ShownDrawn()
    {
        view.show();
        return QTest::qWaitFor([] { return !BuildProgressShown(); }, 20000) &&
               ViewerScreen::waitForDrawnFrame(*view.IvfGetViewer());
    }

    std::shared_ptr<scene_test::ActiveViewFrame> frame = std::make_shared<scene_test::ActiveViewFrame>();
    WindowedBuildDocument document;
    kelvane::CLomarGraphicView view;
};

// What the viewer's window shows once the viewer has drawn its frame again in one traversal, the slices' stops taken
// away.
QImage ShownInOneTraversal(SoQtViewer& viewer)
{
    viewer.getGLRenderAction()->setAbortCallback(nullptr, nullptr);
    viewer.render();
    return ViewerScreen::shown(viewer);
}

// The first drawing's frames draw transparency where the traversal meets it; the frame after which frames are drawn
// whole again is drawn anew with the transparency the render quality sets, or the window kept the first drawing's
// picture (a start on a small program showed it until something else had the view redrawn).
TEST_F(KelvaneFirstFrame, OnceFramesAreDrawnWholeAgainTheWindowShowsTheRenderQualitysTransparency)
{
    LargeProgramView large(wholeScene);
    SoQtViewer& viewer = *large.view.IvfGetViewer();

    ASSERT_TRUE(large.ShownDrawn());

    const auto& slicer = dynamic_cast<const kelvane::FrameSlicer&>(*large.view.IvfGetViewer()->GetFrameSlices());
    EXPECT_EQ(viewer.getGLRenderAction()->getTransparencyType(), SoGLRenderAction::DELAYED_BLEND);
    EXPECT_TRUE(slicer.ShowsLastWholeFrame()) << "the window shows a frame drawn with the first drawing's transparency";
}

// The first drawing of a large scene asks its progress whether the user has cancelled many times, and the
// viewer draws again by itself afterwards (an idle redraw after a pointer motion or an expose). The progress window
// goes with the drawing: the view shows the scene when it goes, and the redraws that follow ask nothing of it.
TEST_F(KelvaneFirstFrame, TheProgressWindowOfALargeFirstDrawingGoesWithItAndLaterRedrawsKeepTheScene)
{
    LargeProgramView large;
    WindowedBuildDocument& document = large.document;
    ASSERT_TRUE(BuildProgressShown());

    large.view.show();

    ASSERT_TRUE(QTest::qWaitFor([] { return !BuildProgressShown(); }, 20000)) << "the progress outlived the drawing";
    EXPECT_GT(document.m_drawingQuestions, 1) << "the scene was drawn in one step";
    SoQtViewer& viewer = *large.view.IvfGetViewer();
    EXPECT_TRUE(ShowsDrawing(viewer)) << "the progress went before the view showed the scene";
    for (int redraw = 0; redraw < 3; ++redraw) {
        viewer.scheduleRedraw();
        ASSERT_TRUE(ViewerScreen::waitForDrawnFrame(viewer));
    }
    EXPECT_GT(document.GetProgramNode()->getNumChildren(), 0);
    EXPECT_TRUE(ShowsDrawing(viewer));
}

// A Cancel that comes after the first frame has been drawn to its end (the window still up a moment, a click or
// Escape already on its way) is too late to stop the drawing: the frames that follow leave the view as it is.
TEST_F(KelvaneFirstFrame, ACancelAfterTheFirstDrawingHasEndedLeavesTheViewDrawn)
{
    LargeProgramView large(wholeScene);
    SoQtViewer& viewer = *large.view.IvfGetViewer();
    bool cancelledAfterTheFrame = false;
    const auto cancelAfterTheFrame = [&] {
        if (QProgressDialog* window = BuildProgressWindow())
            window->cancel();
        cancelledAfterTheFrame = true;
        viewer.render();
    };
    struct FirstFrame {
        std::function<void()> after;
        bool begun = false;
    } firstFrame{cancelAfterTheFrame};
    const auto frameBegins = [](void* frame, SoGLRenderAction*) {
        auto* first = static_cast<FirstFrame*>(frame);
        if (!first->begun)
            QTimer::singleShot(0, first->after);
        first->begun = true;
    };
    viewer.getGLRenderAction()->addPreRenderCallback(frameBegins, &firstFrame);

    large.view.show();

    ASSERT_TRUE(QTest::qWaitFor([&] { return cancelledAfterTheFrame && !BuildProgressShown(); }, 20000));
    viewer.getGLRenderAction()->removePreRenderCallback(frameBegins, &firstFrame);
    viewer.scheduleRedraw();
    ASSERT_TRUE(ViewerScreen::waitForDrawnFrame(viewer));
    EXPECT_GT(large.document.GetProgramNode()->getNumChildren(), 0) << "the late Cancel emptied the scene";
    EXPECT_TRUE(ShowsDrawing(viewer));
    EXPECT_EQ(large.document.Lines(), LargeProgram());
}

// Whether the viewer's window shows nothing but its background.
bool ShowsBackgroundOnly(SoQtViewer& viewer)
{
    const QImage shown = ViewerScreen::shown(viewer);
    const SbColor& colour = viewer.getBackgroundColor();
    const QRgb background = QColor::fromRgbF(colour[0], colour[1], colour[2]).rgb();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != background)
                return false;
    return true;
}

// What the screen showed of the view when the program's scene was taken down after its drawing, which for a large
// scene takes seconds.
struct ShownAtTakeDown {
    SoQtViewer& viewer;
    bool taken = false;
    bool empty = false;
    static void Look(void* shown, SoSensor*)
    {
        auto& at = *static_cast<ShownAtTakeDown*>(shown);
        if (at.taken || BuildProgressWindow() != nullptr)
            return;
        at.taken = true;
        at.empty = ShowsBackgroundOnly(at.viewer);
    }
};

// The first drawing of a large scene is drawn in slices, and the window's events are served between them: the
// user's Cancel, pressed once the first slice has ended, stops the drawing before it has drawn the whole scene and
// leaves the view empty, as a Cancel during the build does; the screen shows the view empty before the scene is
// taken down.
TEST_F(KelvaneFirstFrame, ACancelBetweenTheSlicesOfTheFirstDrawingStopsItAndEmptiesTheView)
{
    int traversals = 0;
    LargeProgramView large(fewNodes);
    SoQtViewer& viewer = *large.view.IvfGetViewer();
    CountTraversals(viewer, traversals);
    ShownAtTakeDown shown{viewer};
    SoNodeSensor takeDown(&ShownAtTakeDown::Look, &shown);
    takeDown.setPriority(0);
    takeDown.attach(large.document.GetProgramNode());

    large.view.show();
    ASSERT_TRUE(QTest::qWaitFor([&traversals] { return traversals > 0; }, 20000));
    QProgressDialog* window = BuildProgressWindow();
    ASSERT_NE(window, nullptr) << "the drawing ended with its first slice";
    QTest::mouseClick(window->findChild<QPushButton*>(), Qt::LeftButton);

    ASSERT_TRUE(QTest::qWaitFor([] { return !BuildProgressShown(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return large.document.GetProgramNode()->getNumChildren() == 0; }, 20000))
        << "the Cancel came after the drawing had ended";
    EXPECT_TRUE(shown.empty) << "the view showed empty only after its scene was taken down";
    ASSERT_TRUE(ViewerScreen::waitForDrawnFrame(viewer));
    EXPECT_FALSE(ShowsDrawing(viewer));
    EXPECT_EQ(large.document.Lines(), LargeProgram());
}

// Where a camera looks from and how much it sees, in a text that names the fields that differ.
std::string CameraText(const SoCamera& camera)
{
    SoOutput out;
    std::vector<char> text(4096);
    out.setBuffer(text.data(), text.size(), nullptr);
    SoWriteAction write(&out);
    write.apply(const_cast<SoCamera*>(&camera));
    return text.data();
}

// Callback nodes at the program's beginning and at its end.
void MarkBeginAndEnd(SoGroup& program, SoCallbackCB* atBegin, SoCallbackCB* atEnd, void* marks)
{
    auto* begin = new SoCallback;
    begin->setCallback(atBegin, marks);
    program.insertChild(begin, 0);
    auto* end = new SoCallback;
    end->setCallback(atEnd, marks);
    program.addChild(end);
}

// Marks where the program's scene begins and ends. The first measure of the scene that passes its beginning clicks
// the drawing's Cancel, as a user does while the program is busy: the click waits for the window's events to be
// served. A measure that reaches the scene's end before the click is served measured the whole scene at once.
struct SceneMeasureMarks {
    explicit SceneMeasureMarks(SoGroup& program) { MarkBeginAndEnd(program, &AtBegin, &AtEnd, this); }
    static bool IsMeasure(const SoAction& action)
    {
        return action.isOfType(SoGetBoundingBoxAction::getClassTypeId());
    }
    static void AtBegin(void* marks, SoAction* action)
    {
        auto& at = *static_cast<SceneMeasureMarks*>(marks);
        if (at.clicked || !IsMeasure(*action))
            return;
        at.clicked = true;
        QTimer::singleShot(0, [&at] {
            QTest::mouseClick(BuildProgressWindow()->findChild<QPushButton*>(), Qt::LeftButton);
            at.served = true;
        });
    }
    static void AtEnd(void* marks, SoAction* action)
    {
        auto& at = *static_cast<SceneMeasureMarks*>(marks);
        at.wholeBeforeServed = at.wholeBeforeServed || (IsMeasure(*action) && at.clicked && !at.served);
    }
    bool clicked = false;
    bool served = false;
    bool wholeBeforeServed = false;
};

// The viewer measures its scene before it draws it (for its clipping planes), and View All, which a start with the
// 3D view asks for, measures it again: a large scene's first measures are made in steps between the window's events,
// so that the drawing's Cancel is served before they have ended. The view is left empty, the camera as it was.
TEST_F(KelvaneFirstFrame, ACancelGivenWhileTheFirstDrawingsSceneIsMeasuredIsServedBeforeTheMeasureEnds)
{
    for (const bool viewAll : {false, true}) {
        LargeProgramView large({std::chrono::hours(1), 1000});
        SceneMeasureMarks marks(*large.document.GetProgramNode());
        SoQtViewer& viewer = *large.view.IvfGetViewer();
        const SbVec3f before = viewer.getCamera()->position.getValue();
        large.view.show();
        if (viewAll)
            large.view.ViewAll();

        ASSERT_TRUE(QTest::qWaitFor([] { return !BuildProgressShown(); }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return large.document.GetProgramNode()->getNumChildren() == 0; }, 20000))
            << "the Cancel came after the drawing had ended";
        EXPECT_TRUE(marks.clicked && marks.served);
        EXPECT_FALSE(marks.wholeBeforeServed) << "the whole scene was measured while the Cancel waited, View All "
                                              << viewAll;
        EXPECT_TRUE(viewer.getCamera()->position.getValue() == before) << "the camera was fitted after the Cancel";
        ASSERT_TRUE(ViewerScreen::waitForDrawnFrame(viewer));
        EXPECT_FALSE(ShowsDrawing(viewer));
        EXPECT_EQ(large.document.Lines(), LargeProgram());
    }
}

// Marks where the program's scene begins and ends, and counts the slices that begin, and those that reach the
// program, while the first drawing's measure of the scene is partway: a slice drawn before the measure has ended is
// drawn again once it has, with the clipping planes of the measured scene.
struct SlicesWhileMeasured {
    SlicesWhileMeasured(SoGroup& program, SoQtViewer& viewer) : render(*viewer.getGLRenderAction())
    {
        MarkBeginAndEnd(program, &AtBegin, &AtEnd, this);
        render.addPreRenderCallback(&SlicesWhileMeasured::SliceBegins, this);
    }
    ~SlicesWhileMeasured() { render.removePreRenderCallback(&SlicesWhileMeasured::SliceBegins, this); }
    SlicesWhileMeasured(const SlicesWhileMeasured&) = delete;
    SlicesWhileMeasured& operator=(const SlicesWhileMeasured&) = delete;
    static void AtBegin(void* marks, SoAction* action)
    {
        auto& at = *static_cast<SlicesWhileMeasured*>(marks);
        if (SceneMeasureMarks::IsMeasure(*action) && !at.measured)
            at.partway = true;
        else if (action->isOfType(SoGLRenderAction::getClassTypeId()) && at.partway)
            ++at.reachingTheProgram;
    }
    static void AtEnd(void* marks, SoAction* action)
    {
        auto& at = *static_cast<SlicesWhileMeasured*>(marks);
        if (SceneMeasureMarks::IsMeasure(*action) && at.partway) {
            at.partway = false;
            at.measured = true;
        }
    }
    static void SliceBegins(void* marks, SoGLRenderAction* render)
    {
        auto& at = *static_cast<SlicesWhileMeasured*>(marks);
        if (render->getWhatAppliedTo() == SoAction::NODE && at.partway)
            ++at.begun;
    }
    SoGLRenderAction& render;
    bool partway = false;
    bool measured = false;
    int begun = 0;
    int reachingTheProgram = 0;
};

// While the first drawing's scene is measured in steps, a slice the window asks for draws none of the scene.
TEST_F(KelvaneFirstFrame, NoSliceDrawsTheSceneWhileTheFirstDrawingsSceneIsMeasured)
{
    LargeProgramView large(fewNodes);
    SoQtViewer& viewer = *large.view.IvfGetViewer();
    SlicesWhileMeasured slices(*large.document.GetProgramNode(), viewer);

    ASSERT_TRUE(large.ShownDrawn());
    ASSERT_TRUE(slices.measured);
    ASSERT_GT(slices.begun, 0) << "no slice was asked for while the scene was measured";
    EXPECT_EQ(slices.reachingTheProgram, 0);
    EXPECT_TRUE(ShowsDrawing(viewer));
}

// A pointer moved or clicked over a large view while its first drawing is under way has it pick nothing: no routine's
// box is measured and no routine's kept drawing made yet, and the first pick went through the whole scene, seconds in a
// large program. Where the pointer rests is picked once the drawing has ended.
TEST_F(KelvaneFirstFrame, APointerOverAViewWhoseFirstDrawingIsUnderWayIsPickedWhereItRestsOnceTheDrawingHasEnded)
{
    int traversals = 0;
    LargeProgramView large(fewNodes);
    CountTraversals(*large.view.IvfGetViewer(), traversals);
    scene_test::ActionCount picks(SoRayPickAction::getClassTypeId());
    large.document.GetProgramNode()->insertChild(picks.NewNode(), 0);
    large.view.show();
    ASSERT_TRUE(QTest::qWaitFor([&traversals] { return traversals > 0; }, 20000));
    ASSERT_TRUE(BuildProgressShown()) << "the drawing ended with its first slice";

    QWidget* widget = large.view.IvfGetRenderWidget();
    QMouseEvent move(QEvent::MouseMove, QPointF(widget->width() / 2, widget->height() / 2), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    const auto click = [widget] {
        const QPointF middle(widget->width() / 2, widget->height() / 2);
        QMouseEvent press(QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    };
    click();

    EXPECT_EQ(picks.count, 0);
    ASSERT_TRUE(large.ShownDrawn());
    EXPECT_EQ(picks.count, 1);
    click();
    EXPECT_EQ(picks.count, 2) << "a click on the drawn view picks what it selects";
}

// The separators of the scene measure their children again.
void ForgetMeasuredBoxes(SoNode& scene)
{
    SoSearchAction search;
    search.setType(SoSeparator::getClassTypeId());
    search.setInterest(SoSearchAction::ALL);
    search.setSearchingAll(TRUE);
    search.apply(&scene);
    const SoPathList& found = search.getPaths();
    for (int index = 0; index < found.getLength(); ++index)
        found[index]->getTail()->touch();
}

// A view closed while its first drawing's scene is still to be measured (its window never shown, no event served)
// gives the viewer back its clipping planes before the viewer goes.
TEST_F(KelvaneFirstFrame, AViewClosedBeforeItsFirstDrawingsSceneIsMeasuredGoesWithoutTouchingItsDeletedViewer)
{
    auto large = std::make_unique<LargeProgramView>(fewNodes);
    ASSERT_TRUE(BuildProgressShown());
    large.reset();
    processEvents();
    EXPECT_FALSE(BuildProgressShown());
}

// Measured in steps of a thousand nodes, the scene gives the camera that one View All of it gives.
TEST_F(KelvaneFirstFrame, AViewAllMeasuredInStepsDuringTheFirstDrawingFitsTheCameraAsOneViewAllDoes)
{
    LargeProgramView large({std::chrono::hours(1), 1000});
    SoQtViewer& viewer = *large.view.IvfGetViewer();
    large.view.show();

    large.view.ViewAll();

    ASSERT_TRUE(QTest::qWaitFor([] { return !BuildProgressShown(); }, 20000));
    const SoCamera& camera = *viewer.getCamera();
    const SbVec3f steppedPosition = camera.position.getValue();
    const float steppedFocus = camera.focalDistance.getValue();
    const std::string stepped = CameraText(camera);
    // View All leaves the selection's marker out. The boxes the separators keep were measured with the drawing's
    // camera, which changes the size of screen-sized text.
    large.document.GetSelectionNode()->removeAllChildren();
    ForgetMeasuredBoxes(*viewer.getSceneGraph());
    viewer.viewAll();
    large.document.UpdateSelectionNode();
    const float tolerance = 1e-5f * camera.focalDistance.getValue();
    EXPECT_TRUE((camera.position.getValue() - steppedPosition).length() <= tolerance &&
                std::abs(camera.focalDistance.getValue() - steppedFocus) <= tolerance)
        << stepped << " in steps, " << CameraText(camera) << " at once";
    ASSERT_TRUE(ViewerScreen::waitForDrawnFrame(viewer));
    EXPECT_TRUE(ShowsDrawing(viewer));
}

// The slices of a first drawing add up, in a buffer that the window shows only when they are all drawn, to the
// picture one whole frame of the scene draws.
TEST_F(KelvaneFirstFrame, TheSlicesOfAFirstDrawingShowNothingUntilTheyShowWhatOneWholeFrameShows)
{
    int traversals = 0;
    int slices = 0;
    QImage shownAtTheEnd;
    SoQtViewer* viewer = nullptr;
    LongBuildDocument document(LargeProgram());
    document.ParseAll(kelvane::HintOrigin::document);
    document.m_onProgressClosed = [&] {
        slices = traversals;
        shownAtTheEnd = ViewerScreen::shown(*viewer);
    };
    kelvane::CLomarGraphicView view;
    document.CDocument::AddView(&view);
    view.resize(400, 300);
    view.SetFrameSlice(fewNodes);
    view.OnInitialUpdate();
    viewer = view.IvfGetViewer();
    CountTraversals(*viewer, traversals);

    view.show();

    // What the window showed from the first slice's end on, each picture once: whatever its new window held, then
    // the whole frame.
    std::vector<QImage> shownWhileDrawn;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (slices == 0 && traversals > 0) {
                const QImage shown = ViewerScreen::shown(*viewer);
                if (shownWhileDrawn.empty() || ViewerScreen::differingPixels(shown, shownWhileDrawn.back()) != 0)
                    shownWhileDrawn.push_back(shown);
            }
            return slices > 0;
        },
        20000));
    EXPECT_GT(slices, 1) << "the scene was drawn in one frame";
    for (std::size_t picture = 1; picture < shownWhileDrawn.size(); ++picture)
        EXPECT_EQ(ViewerScreen::differingPixels(shownWhileDrawn[picture], shownAtTheEnd), 0)
            << "the window showed the frame before it was whole";
    EXPECT_EQ(ViewerScreen::differingPixels(shownAtTheEnd, ShownInOneTraversal(*viewer)), 0);
    EXPECT_TRUE(ShowsDrawing(*viewer));
}

// A frame drawn in slices is the picture of one whole frame: a slice resumed past a child its way back left out, in
// one of Coin's groups, which end there, and the door lost a target's axis and marker.
TEST_F(KelvaneFirstFrame, AFrameOfTheDoorDrawnInSlicesIsThePictureOfOneWholeFrame)
{
    LargeProgramView door(fewNodes, testing_support::TextFileLines::read(paintingExample / "DOOR.PRG"));
    ASSERT_GT(door.document.Lines().size(), 10u);
    ASSERT_TRUE(door.ShownDrawn());
    SoQtViewer& viewer = *door.view.IvfGetViewer();
    const QImage sliced = ViewerScreen::shown(viewer);

    EXPECT_EQ(ViewerScreen::differingPixels(sliced, ShownInOneTraversal(viewer)), 0);
}

// Moves the camera sideways by a tenth of its focal distance, as a pan of the view does.
void PanCamera(SoCamera& camera)
{
    camera.position.setValue(camera.position.getValue() + SbVec3f(0.1f * camera.focalDistance.getValue(), 0, 0));
}

// A large program's view drawn, in slices of few nodes, and on the screen: the traversals its viewer begins are
// counted from then on.
class KelvaneDrawnLargeView : public KelvaneFirstFrame {
protected:
    void SetUp() override
    {
        KelvaneFirstFrame::SetUp();
        large = std::make_unique<LargeProgramView>(fewNodes);
        ASSERT_TRUE(large->ShownDrawn());
        drawn = ViewerScreen::shown(Viewer());
        CountTraversals(Viewer(), traversals);
    }
    void TearDown() override { large.reset(); }
    SoQtViewer& Viewer() { return *large->view.IvfGetViewer(); }

    std::unique_ptr<LargeProgramView> large;
    QImage drawn;
    int traversals = 0;
};

// Every frame of a large scene is drawn in slices, not only its first: after a pan the window's events are served
// between the slices, and the window keeps its last whole picture until the new one is whole. A pan made while a
// frame is drawn gives that frame up: what the window then shows is one whole frame of the newest camera.
TEST_F(KelvaneDrawnLargeView, AFrameOfALargeViewAfterAPanIsDrawnInSlicesAndShownOnlyWhole)
{
    SoQtViewer& viewer = Viewer();
    const QImage& beforeThePan = drawn;
    struct SecondPan {
        SoQtViewer& viewer;
        const QImage& beforeThePan;
        int& traversals;
        bool served = false;
        bool servedWhileTheOldPictureShowed = false;
    } secondPan{viewer, beforeThePan, traversals};
    const auto panAgainFromTheEventLoop = [](void* pan, SoGLRenderAction* render) {
        auto* second = static_cast<SecondPan*>(pan);
        if (render->getWhatAppliedTo() != SoAction::NODE || second->traversals != 1)
            return;
        QTimer::singleShot(0, [second] {
            second->served = true;
            second->servedWhileTheOldPictureShowed =
                ViewerScreen::differingPixels(ViewerScreen::shown(second->viewer), second->beforeThePan) == 0;
            PanCamera(*second->viewer.getCamera());
        });
    };
    viewer.getGLRenderAction()->addPreRenderCallback(panAgainFromTheEventLoop, &secondPan);

    PanCamera(*viewer.getCamera());

    std::vector<QImage> shownWhileDrawn;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage shown = ViewerScreen::shown(viewer);
            if (shownWhileDrawn.empty() || ViewerScreen::differingPixels(shown, shownWhileDrawn.back()) != 0)
                shownWhileDrawn.push_back(shown);
            return secondPan.served && !ViewerScreen::isDrawing(viewer);
        },
        20000));
    viewer.getGLRenderAction()->removePreRenderCallback(panAgainFromTheEventLoop, &secondPan);
    EXPECT_TRUE(secondPan.servedWhileTheOldPictureShowed) << "the event loop was served only after the frame was whole";
    EXPECT_GT(traversals, 3) << "a frame after the first was drawn in one traversal";
    const QImage shownAtTheEnd = ViewerScreen::shown(viewer);
    for (const QImage& shown : shownWhileDrawn)
        EXPECT_TRUE(ViewerScreen::differingPixels(shown, beforeThePan) == 0 ||
                    ViewerScreen::differingPixels(shown, shownAtTheEnd) == 0)
            << "the window showed a frame before it was whole";
    EXPECT_NE(ViewerScreen::differingPixels(beforeThePan, shownAtTheEnd), 0) << "the pan was never shown";
    EXPECT_EQ(ViewerScreen::differingPixels(shownAtTheEnd, ShownInOneTraversal(viewer)), 0);
}

// The paint events the window system sends a widget, counted.
struct PaintCount : QObject {
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// A window of one colour put over the viewer's window and taken away again, as a menu opened over it and closed:
// returns once the viewer has been told of its window exposed and has drawn what it drew for it.
void CoverAndUncover(SoQtViewer& viewer)
{
    QWidget& window = *viewer.getGLWidget();
    PaintCount painted(window);
    QWidget cover(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    QPalette magenta = cover.palette();
    magenta.setColor(QPalette::Window, Qt::magenta);
    cover.setPalette(magenta);
    cover.setAutoFillBackground(true);
    cover.setGeometry(QRect(window.mapToGlobal(QPoint(0, 0)), window.size()));
    cover.show();
    const QPoint middle(window.width() / 2, window.height() / 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ViewerScreen::shown(viewer).pixel(middle) == QColor(Qt::magenta).rgb(); },
                                20000));
    const int paintsBefore = painted.paints;
    cover.hide();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return painted.paints > paintsBefore && !SoDB::getSensorManager()->isDelaySensorPending(); }, 20000));
}

// A window exposed over a large view (a menu closed over it) is shown its last whole frame again at once, without a
// frame drawn anew for it; exposed while a frame is partway, it shows the last whole frame while the new one goes on
// behind it, which then shows whole as one traversal draws it.
TEST_F(KelvaneDrawnLargeView, AnExposedLargeViewShowsItsLastWholeFrameAtOnceAlsoWhileANewFrameIsPartway)
{
    SoQtViewer& viewer = Viewer();

    CoverAndUncover(viewer);
    EXPECT_EQ(traversals, 0) << "the scene was drawn again for an expose";
    EXPECT_EQ(ViewerScreen::differingPixels(ViewerScreen::shown(viewer), drawn), 0) << "after an expose";

    auto& slicer = dynamic_cast<kelvane::FrameSlicer&>(*large->view.IvfGetViewer()->GetFrameSlices());
    slicer.HoldSlices(true);
    PanCamera(*viewer.getCamera());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ViewerScreen::isDrawing(viewer) || slicer.AwaitsNextSlice(); }, 20000));
    ASSERT_TRUE(slicer.AwaitsNextSlice()) << "the frame after the pan was drawn in one slice";
    CoverAndUncover(viewer);
    ASSERT_TRUE(slicer.AwaitsNextSlice()) << "the frame after the pan was drawn whole by the expose";
    EXPECT_EQ(ViewerScreen::differingPixels(ViewerScreen::shown(viewer), drawn), 0)
        << "exposed while a frame was partway";

    slicer.HoldSlices(false);
    viewer.scheduleRedraw();
    ASSERT_TRUE(ViewerScreen::waitForDrawnFrame(viewer));
    const QImage panned = ViewerScreen::shown(viewer);
    EXPECT_NE(ViewerScreen::differingPixels(panned, drawn), 0) << "the pan was never shown";
    EXPECT_EQ(ViewerScreen::differingPixels(panned, ShownInOneTraversal(viewer)), 0)
        << "the frame set aside for the expose went on otherwise than it began";
}

// What changes the picture but not the scene (the render's transparency, the background) has an exposed view drawn
// anew, not shown the frame it last drew.
TEST_F(KelvaneDrawnLargeView, AnExposedViewWhoseRenderOrBackgroundChangedIsDrawnAnew)
{
    SoQtViewer& viewer = Viewer();
    auto& slicer = dynamic_cast<kelvane::FrameSlicer&>(*large->view.IvfGetViewer()->GetFrameSlices());
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"transparency", [&] { slicer.SetTransparencyType(SoGLRenderAction::SCREEN_DOOR); }},
        {"background", [&] { viewer.setBackgroundColor(SbColor(0.2f, 0.3f, 0.4f)); }},
    };
    for (const auto& [what, change] : changes) {
        ASSERT_TRUE(ViewerScreen::waitForDrawnFrame(viewer)) << what;
        ASSERT_TRUE(slicer.ShowsLastWholeFrame()) << what;
        change();
        EXPECT_FALSE(slicer.ShowsLastWholeFrame()) << what;
        viewer.scheduleRedraw();
    }
}

// The progress of a first drawing waits a while for a view that the screen keeps covered, and then goes; a drawing
// that has begun keeps it however long it takes, here past a wait that ends with the first slice.
TEST_F(KelvaneFirstFrame, AFirstDrawingThatHasBegunKeepsItsProgressPastTheWaitForAFirstSlice)
{
    int traversals = 0;
    LargeProgramView large(fewNodes);
    SoQtViewer& viewer = *large.view.IvfGetViewer();
    CountTraversals(viewer, traversals);

    large.view.show();
    ASSERT_TRUE(QTest::qWaitFor([&traversals] { return traversals > 0; }, 20000));
    large.view.SetFirstDrawingWait(std::chrono::steady_clock::duration::zero());

    ASSERT_TRUE(QTest::qWaitFor([] { return !BuildProgressShown(); }, 20000));
    EXPECT_TRUE(ShowsDrawing(viewer)) << "the progress went before the drawing had ended";
    EXPECT_GT(large.document.GetProgramNode()->getNumChildren(), 0);
}

// Under a window manager, as a user's desktop has one, the program's window that comes up after a build (a start
// with the 3D view) is mapped over the build's progress window: the "Drawing" window is raised again, and a click on
// its Cancel reaches it, not the view that draws behind.
TEST_F(KelvaneFirstFrame, TheDrawingWindowsCancelTakesAClickWhenAWindowCameUpOverIt)
{
    testing_support::XWindowManager windowManager;
    ASSERT_TRUE(windowManager.WaitUntilRunning()) << "twm did not start (setup.sh installs it)";
    constexpr std::chrono::seconds eventLimit{30};
    const auto eventsUntil = [eventLimit](const std::function<bool()>& done) {
        return testing_support::ChildProcess::waitUntil(
            [&done] {
                QCoreApplication::processEvents();
                return done();
            },
            eventLimit);
    };
    kelvane::SceneBuildProgress progress(manyTargets);
    QProgressDialog& window = *BuildProgressWindow();
    window.show();
    ASSERT_TRUE(eventsUntil([&] { return windowManager.Shows(window); }));

    ASSERT_TRUE(progress.ShowDrawing());
    QWidget cover;
    cover.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    cover.show();

    ASSERT_TRUE(eventsUntil([&] { return windowManager.Shows(cover); }));
    const QWidget& cancel = *window.findChild<QPushButton*>();
    const QPoint screen = windowManager.ScreenPoint(cancel, cancel.rect().center());
    ASSERT_EQ(testing_support::ChildProcess::run({"/usr/bin/xdotool", "mousemove", std::to_string(screen.x()),
                                                  std::to_string(screen.y()), "click", "1"}),
              0);
    EXPECT_TRUE(eventsUntil([&] { return !progress.StepDrawing(); })) << "the click did not reach the Cancel";
}

// A long build serves the window system's events from its first refresh on, not only once its progress window has
// come up, which a build whose steps run fast puts off for a while.
TEST_F(KelvaneFirstFrame, ALongBuildServesTheEventsBeforeItsProgressWindowShows)
{
    // So many that the bar moves at every refresh: the window shows at the refresh after its wait, at the latest.
    kelvane::SceneBuildProgress progress(std::numeric_limits<int>::max() / 2);
    bool served = false;
    QTimer::singleShot(0, [&served] { served = true; });

    while (!served && !BuildProgressShown())
        progress.Step();

    EXPECT_TRUE(served) << "the events waited for the progress window";
}

// Stands for the progress window of a build, which serves the window's events as its bar moves.
struct EventServingProgress : kelvane::ISceneBuildProgress {
    bool Step() override
    {
        QCoreApplication::processEvents();
        return true;
    }
    bool ShowDrawing() override { return false; }
    bool StepDrawing() override { return true; }
};

class EventServingBuildDocument : public scene_test::TestSceneDocument {
public:
    using TestSceneDocument::TestSceneDocument;

protected:
    std::unique_ptr<kelvane::ISceneBuildProgress> NewBuildProgress(int) override
    {
        return std::make_unique<EventServingProgress>();
    }
};

// A program of many modules built again while its view is on the screen: the viewer draws nothing of the scene
// while it is half built, and draws it once it is whole.
TEST_F(KelvaneFirstFrame, TheViewDrawsNoHalfBuiltSceneWhileTheProgressServesEvents)
{
    constexpr int moduleCount = 10;
    EventServingBuildDocument document(ManyTargetProgram(manyTargets / moduleCount, moduleCount));
    document.ParseAll(kelvane::HintOrigin::document);
    kelvane::CLomarGraphicView view;
    document.CDocument::AddView(&view);
    view.resize(400, 300);
    view.OnInitialUpdate();
    view.show();
    SoQtViewer& viewer = *view.IvfGetViewer();
    ASSERT_TRUE(ViewerScreen::waitForDrawnFrame(viewer));
    // The frames drawn while the program's scene had some of its module groups but not all.
    struct Frames {
        const SoSeparator* program;
        int halfBuilt = 0;
    } frames{document.GetProgramNode()};
    const auto frameBegins = [](void* drawn, SoGLRenderAction*) {
        auto* seen = static_cast<Frames*>(drawn);
        const int modules = seen->program->getNumChildren();
        seen->halfBuilt += modules > 0 && modules < moduleCount ? 1 : 0;
    };
    viewer.getGLRenderAction()->addPreRenderCallback(frameBegins, &frames);

    document.RebuildProgramNode();

    viewer.getGLRenderAction()->removePreRenderCallback(frameBegins, &frames);
    EXPECT_EQ(frames.halfBuilt, 0);
    ASSERT_TRUE(ViewerScreen::waitForDrawnFrame(viewer));
    EXPECT_TRUE(ShowsDrawing(viewer));
    EXPECT_EQ(document.GetProgramNode()->getNumChildren(), moduleCount);
}

} // namespace

} // namespace kelvanetest
