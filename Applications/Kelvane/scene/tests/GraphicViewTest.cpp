/*
 * Drives an open graphic window with synthetic mouse, wheel and key events, and with commands,
 * then checks what the document, the text view, the menus and the toolbars make of them. Each test
 * starts with OpenOn, which fills m_document, m_textFrame and m_graphicFrame and draws the scene
 * once. A place is given in world coordinates and turned by WorldToWindow into a window point
 * counted from the bottom left, as ClickAt and MoveTo take it. Answers to dialogs are handed to
 * m_prompts before the action that raises the dialog.
 */
#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/scene/tests/GraphicWindowFixture.h"
#include "Applications/Kelvane/shell/COutputMessagesWnd.h"
#include "Applications/Kelvane/shell/COutputWnd.h"
#include "Shared/Listing/tests/PdfTextPages.h"
#include "Shared/Textpane3/CTextpane3.h"

#include <Inventor/nodes/SoSwitch.h>

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace kelvanetest {

namespace {

// Line numbers as SelectLine takes them and as the text pane reports its selection, so one
// constant serves both directions.
constexpr int viewedFirstMoveLLine = 4;
constexpr int viewedSecondMoveLLine = 5;

// The wheel turned by one notch: down is negative.
void TurnWheel(kelvane::CLomarGraphicView& view, int delta)
{
    QWidget* widget = view.IvfGetRenderWidget();
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    // The pixel delta stays empty and the angle delta carries the turn. Qt counts it in eighths of
    // a degree, so 120 is one notch of 15 degrees.
    QWheelEvent wheel(centre, widget->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns and does not take the event over, so the event can live
    // on the stack and callers can check the result at once.
    QCoreApplication::sendEvent(widget, &wheel);
}

// Finds the button by the action it shares with the frame, not by its text. Null when the bar
// holds no such button, so callers assert before they click.
QToolButton* ButtonOn(kelvane::CMainFrame& frame, UINT bar, UINT command)
{
    for (QToolButton* button : frame.ToolBar(bar)->findChildren<QToolButton*>())
        if (button->defaultAction() == frame.actionOf(command))
            return button;
    return nullptr;
}

TEST_F(KelvaneGraphicWindow, AClickOnTheSecondMoveLsTargetSelectsItsLineInTheTextView)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");

    ClickAt(view, view.WorldToWindow(SbVec3f(0.5f, 0, 0)));

    ASSERT_EQ(m_document->GetSelectionCount(), 1);
    // Movements are counted from 0, so index 1 is the second MoveL.
    EXPECT_EQ(*m_document->GetSelectionAt(0), kelvane::CSelection("M", "main", 1, 0));
    const kelvane::TextRange selected = m_document->GetTextpane().GetSelection();
    EXPECT_EQ(selected.startLine, viewedSecondMoveLLine);
    EXPECT_EQ(selected.endLine, viewedSecondMoveLLine + 1);
}

TEST_F(KelvaneGraphicWindow, HoveringOverATargetOffersADragOnlyWhenItIsSelected)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    QWidget* widget = view.IvfGetRenderWidget();
    const SbVec2s target = view.WorldToWindow(SbVec3f(0.5f, 0, 0));

    MoveTo(view, target);
    EXPECT_EQ(view.GetPickKind(), kelvane::PickKind::none);
    EXPECT_EQ(widget->cursor().shape(), Qt::CrossCursor);
    // The pointer stays at the same point and only the selection changes. MoveTo sends a move
    // event of its own even then, so the view gets a new hover to judge.
    m_document->SelectLine(viewedSecondMoveLLine, kelvane::HintOrigin::itemEdit, 0);
    MoveTo(view, target);
    EXPECT_EQ(view.GetPickKind(), kelvane::PickKind::target);
    EXPECT_EQ(widget->cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(KelvaneGraphicWindow, AClickOnAWorkpieceTheFloorAColourChangeMarkerOrNothingSelectsNothing)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    // Picking passes over the children a switch has turned off, so the workpiece must be switched
    // on before its cube can be hit.
    m_document->GetWorkpieceSwitch()->whichChild = SO_SWITCH_ALL;
    AddCubeAt(static_cast<SoGroup*>(m_document->GetWorkpieceSwitch()->getChild(0)), SbVec3f(0.25f, 0.3f, 0));
    AddCubeAt(m_document->GetColorChangeNode("CCStart"), SbVec3f(0.25f, -0.3f, 0));
    AddCubeAt(m_document->GetFloorNode(), SbVec3f(0.25f, -0.15f, 0));
    Render(view);
    // The places share x = 0.25, halfway to the target at 0.5, and differ in height. A cube is 0.1
    // wide and reaches 0.05 to each side: the floor's spans -0.2 to -0.1, the marker's -0.35 to
    // -0.25 and the workpiece's 0.25 to 0.35, so the empty place at 0.15 is clear of all three.
    const struct {
        const char* label;
        SbVec3f place;
        const char* hitNode;
    } cases[] = {{"workpiece", {0.25f, 0.3f, 0}, "Workpiece"}, {"colour-change marker", {0.25f, -0.3f, 0}, "CCStart"},
                 {"floor", {0.25f, -0.15f, 0}, "Floor"}, {"empty space", {0.25f, 0.15f, 0}, nullptr}};

    for (const auto& clicked : cases) {
        const SbVec2s point = view.WorldToWindow(clicked.place);
        // Shows first that the point really lies on the node. Without this, a click that missed
        // the cube would also select nothing and the case would prove nothing.
        if (clicked.hitNode != nullptr) {
            EXPECT_TRUE(PickHits(view, point, clicked.hitNode)) << clicked.label;
        }
        ClickAt(view, point);
        EXPECT_EQ(m_document->GetSelectionCount(), 0) << clicked.label;
    }
}

TEST_F(KelvaneGraphicWindow, InAReadOnlyDocumentAClickSelectsNothing)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg", {"/R"});
    ASSERT_TRUE(m_app->IsReadOnly(true));

    // The same click selects the second movement in a writable document, so the empty selection
    // below comes from the switch.
    ClickAt(view, view.WorldToWindow(SbVec3f(0.5f, 0, 0)));

    EXPECT_EQ(m_document->GetSelectionCount(), 0);
}

// Del in the graphic view is the menu's Delete Movement: it asks, then deletes the selected movement; under the
// read-only switch it is refused as the menu's command is, without a question.
TEST_F(KelvaneGraphicWindow, DelDeletesTheSelectedMovementAsTheMenuDoesAndUnderReadOnlyNothing)
{
    // The number deleted serves twice: as the flag for the writable case and as the amount by
    // which the movement count must fall, 1 or 0.
    const struct {
        std::vector<std::string> switches;
        int deleted;
    } cases[] = {{{}, 1}, {{"/R"}, 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.deleted ? "writable" : "read-only");
        kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg", test.switches);
        m_document->SelectLine(viewedFirstMoveLLine, kelvane::HintOrigin::itemEdit, 0);
        ASSERT_EQ(m_document->GetSelectionCount(), 1);
        // Counted after the selection and before the key, so the checks compare with this pass's
        // own program and not with fixed numbers.
        const int moves = m_document->GetProgram().GetMoveCount();
        const int lines = m_document->GetLineCount();
        if (test.deleted)
            m_prompts.answerMessageBox(IDOK);

        QTest::keyClick(view.IvfGetRenderWidget(), Qt::Key_Delete);
        processEvents();

        EXPECT_EQ(m_document->GetProgram().GetMoveCount(), moves - test.deleted);
        // The movement's line goes, and the declaration of the target that no movement names any more.
        EXPECT_EQ(m_document->GetLineCount() < lines, test.deleted != 0);
        EXPECT_TRUE(m_prompts.faults().empty());
    }
}

TEST_F(KelvaneGraphicWindow, WhileTheGraphicWindowIsOpenTheTextFrameDoesNotClose)
{
    OpenOn("two_movel.prg");

    // The close is requested on the frame itself, as its close button would do, and must be turned
    // down while m_graphicFrame is still open.
    m_textFrame->close();
    processEvents();

    EXPECT_TRUE(m_textFrame->isVisible());
    const std::string messages =
        m_app->mainFrame()->outputWindow().messagesTab().toPlainText().toStdString();
    EXPECT_NE(messages.find(m_document->GetPathName() +
                            " : Not able to close the edit window while the graphic window is open."),
              std::string::npos)
        << messages;
}

TEST_F(KelvaneGraphicWindow, RestoringTheMaximisedGraphicWindowKeepsBothWindowsListedAndInTheArea)
{
    OpenOn("two_movel.prg");
    kelvane::CMainFrame& frame = *m_app->mainFrame();
    // Precondition: the window opens maximised. Otherwise showNormal would change nothing and the
    // checks below would say little.
    ASSERT_TRUE(m_graphicFrame->isMaximized());

    m_graphicFrame->showNormal();
    processEvents();

    const QRect area = frame.mdiArea()->viewport()->rect();
    for (const platform::app::CMDIChildWnd* child : {m_textFrame, m_graphicFrame}) {
        EXPECT_TRUE(child->isVisible());
        // Being visible is not enough, as a window could lie outside the area. At least half of
        // the area's width and height must be covered: in an area 800 wide, 400 of the window must
        // show.
        EXPECT_GE(child->geometry().intersected(area).width(), area.width() / 2);
        EXPECT_GE(child->geometry().intersected(area).height(), area.height() / 2);
    }
    QMenu* windowMenu = nullptr;
    for (QMenu* menu : frame.ShownMenus())
        if (menu->title() == "&Window")
            windowMenu = menu;
    ASSERT_NE(windowMenu, nullptr);
    // Emitted by hand, so that what the menu does on opening happens without a popup on the
    // screen.
    emit windowMenu->aboutToShow();
    std::vector<std::string> listed;
    // The checkable entries are taken as the window list, and the check mark shows the active one.
    // Both the order and the mark are compared.
    for (const QAction* action : windowMenu->actions())
        if (action->isCheckable())
            listed.push_back(action->text().toStdString() + (action->isChecked() ? " (active)" : ""));
    EXPECT_EQ(listed, (std::vector<std::string>{"&1 " + m_textFrame->windowTitle().toStdString(),
                                                "&2 " + m_graphicFrame->windowTitle().toStdString() + " (active)"}));
}

TEST_F(KelvaneGraphicWindow, TheGraphicViewsCheckedCommandsAreEnabledAfterTheTextWindowWasActive)
{
    OpenOn("two_movel.prg");
    kelvane::CMainFrame& frame = *m_app->mainFrame();
    frame.MDIActivate(m_textFrame);
    processEvents();
    frame.MDIActivate(m_graphicFrame);
    processEvents();

    // UpdateToolBarButtons is not called here: the switch of windows and the event loop alone must
    // bring the commands back to enabled.
    for (const UINT checkedOnly : {kelvane::ID_NAVIGATION_MODE, kelvane::ID_PERSPECTIVE_VIEW, kelvane::ID_QUALITY_MEDIUM})
        EXPECT_TRUE(frame.actionOf(checkedOnly)->isEnabled()) << checkedOnly;
}

TEST_F(KelvaneGraphicWindow, TheWheelAndTheArrowKeysStepThroughTheMovements)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    m_document->SelectLine(viewedFirstMoveLLine, kelvane::HintOrigin::itemEdit, 0);

    // A notch down steps forward, from movement 0 to 1, and the notch up below steps back to 0.
    // The Right and Left keys then repeat the same pair.
    TurnWheel(view, -120);
    // An assertion, because the next line reads the last selection at count - 1, which would be -1
    // with nothing selected.
    ASSERT_GT(m_document->GetSelectionCount(), 0);
    EXPECT_EQ(m_document->GetSelectionAt(m_document->GetSelectionCount() - 1)->m_nMovement, 1);
    TurnWheel(view, 120);
    EXPECT_EQ(m_document->GetSelectionAt(m_document->GetSelectionCount() - 1)->m_nMovement, 0);

    QTest::keyClick(view.IvfGetRenderWidget(), Qt::Key_Right);
    processEvents();
    EXPECT_EQ(m_document->GetSelectionAt(m_document->GetSelectionCount() - 1)->m_nMovement, 1);
    QTest::keyClick(view.IvfGetRenderWidget(), Qt::Key_Left);
    processEvents();
    EXPECT_EQ(m_document->GetSelectionAt(m_document->GetSelectionCount() - 1)->m_nMovement, 0);
}

TEST_F(KelvaneGraphicWindow, PrintWritesOnePageHoldingTheTitle)
{
    OpenOn("two_movel.prg");
    const std::string pdf = (m_folder.path() / "view.pdf").string();
    m_prompts.answerPrintDialog(pdf);

    EXPECT_TRUE(m_app->mainFrame()->routeCommand(kelvane::ID_FILE_PRINT));

    const std::vector<std::string> pages = listingtest::pdfTextPages(pdf, (m_folder.path() / "view.txt").string());
    // Must stop the test when it fails, since pages[0] is read next.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find(m_document->GetTitle()), std::string::npos) << pages[0];
}

TEST_F(KelvaneGraphicWindow, PrintingWithoutAPrinterSaysSoAndPrintsNothing)
{
    OpenOn("two_movel.prg");
    m_prompts.answerPrintDialog(std::string());
    m_prompts.answerMessageBox(IDOK);

    EXPECT_TRUE(m_app->mainFrame()->routeCommand(kelvane::ID_FILE_PRINT));

    // The print dialog comes first and the message box second, so index 1 is the message. The
    // command still counts as handled.
    ASSERT_EQ(m_prompts.prompts().size(), 2u);
    EXPECT_EQ(m_prompts.prompts()[1].caption, "Print");
}

TEST_F(KelvaneGraphicWindow, TheViewButtonsGiveTheViewsOwnCameraAndTheDisplayButtonsToggleTheirContent)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    kelvane::CMainFrame& frame = *m_app->mainFrame();
    const std::string start = view.GetCameraPosText();
    for (const UINT standardView : {kelvane::ID_VIEW_FRONT, kelvane::ID_VIEW_BACK, kelvane::ID_VIEW_LEFT, kelvane::ID_VIEW_RIGHT, kelvane::ID_VIEW_TOP, kelvane::ID_VIEW_BOTTOM}) {
        QToolButton* button = ButtonOn(frame, kelvane::ID_FIXED_VIEWS_TOOLBAR, standardView);
        ASSERT_NE(button, nullptr) << standardView;
        // Both ways start from the same camera, so a difference in the result can only come from
        // the way the command was given: through the toolbar button or straight to the view.
        view.SetCameraPosText(start);
        button->click();
        const std::string fromButton = view.GetCameraPosText();
        view.SetCameraPosText(start);
        view.routeCommand(standardView);
        EXPECT_EQ(fromButton, view.GetCameraPosText()) << standardView;
    }

    const unsigned flags = m_document->m_nDisplayFlags;
    QToolButton* path = ButtonOn(frame, kelvane::ID_DISPLAY_TOOLBAR, kelvane::ID_DISPLAY_PATH);
    ASSERT_NE(path, nullptr);
    path->click();
    // Exactly one bit may flip and the others must stay: flags of 0x3 would become 0x1, and 0x1
    // would become 0x3.
    EXPECT_EQ(m_document->m_nDisplayFlags, flags ^ 0x2);
    frame.UpdateToolBarButtons();
    // The button shows the new state, so it is checked when the bit was clear before the click.
    EXPECT_EQ(path->isChecked(), (flags & 0x2) == 0);
}

} // namespace

} // namespace kelvanetest
