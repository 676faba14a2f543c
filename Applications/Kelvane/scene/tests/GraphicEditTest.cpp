/*
 * Drives editing in the 3D window as a user would, with clicks, drags, keys and menu commands, and
 * checks what reaches the program's text, the selection and the information bar. A test opens a
 * small program, selects a movement by its text line or picks it with the pointer, runs the
 * command and then reads the lines or the model again. Commands that open a modal dialog do not
 * return until it closes, so the answer is queued before the command is sent. Scene coordinates
 * are a thousandth of the program's: 0.5 in the scene is 500 in a robtarget.
 */
#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/document/CDlgEditRobtarget.h"
#include "Applications/Kelvane/document/CGraphOffsetRobtargetDlg.h"
#include "Applications/Kelvane/scene/CDlgCCStart.h"
#include "Applications/Kelvane/scene/tests/GraphicWindowFixture.h"
#include "Applications/Kelvane/scene/tests/XKeyboard.h"
#include "Applications/Kelvane/shell/CInfoDlgBar.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

#include <Inventor/nodes/SoSwitch.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kelvanetest {

namespace {
// Lines are counted from zero, so these are the fifth and sixth lines of the text. They hold for
// the program as opened: a declaration inserted above moves both movements down by one.
constexpr int firstMoveLLine = 4;
constexpr int secondMoveLLine = 5;

// Adds to the window fixture a visible workpiece to click on, a way to answer modal dialogs, and
// short access to the text lines and the information bar.
class GraphicEdit : public KelvaneGraphicWindow {
protected:
    // The cube stands at 0.25, 0.3, away from the line y = 0 on which the tests find the second
    // target, so a click on it does not meet that target.
    kelvane::CLomarGraphicView& OpenWithWorkpiece()
    {
        kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
        // A switch node traverses no child by default. Without this the cube would be neither
        // drawn nor picked.
        m_document->GetWorkpieceSwitch()->whichChild = SO_SWITCH_ALL;
        AddCubeAt(static_cast<SoGroup*>(m_document->GetWorkpieceSwitch()->getChild(0)), SbVec3f(0.25f, 0.3f, 0));
        Render(view);
        return view;
    }
    std::string Line(int line) const { return m_document->GetLine(line); }

    // The user's answer to the dialog the next step opens; false when none of that kind opened.
    template <typename Dialog>
    static void AnswerNextDialog(std::function<void(Dialog&)> answer, bool& opened)
    {
        // The timer fires only once an event loop runs, which is the dialog's own loop when the
        // command opens one. The flag is captured by reference and therefore has to outlive the
        // timer, while the answer is copied.
        opened = false;
        QTimer::singleShot(0, [answer, &opened] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = dynamic_cast<Dialog*>(modal)) {
                opened = true;
                answer(*dialog);
            } else if (modal != nullptr) {
                // A dialog of another kind is closed so that its loop ends and the test can go on.
                // The flag then stays false and the test's own check reports it.
                modal->close();
            }
        });
    }

    kelvane::CInfoDlgBar& InfoBar() const { return *m_app->mainFrame()->InfoBar(); }
};

// Tries the same click in three situations: with the path creation window closed, with it open but
// beside the workpiece, and with it open on the workpiece. Only the last may add lines.
TEST_F(GraphicEdit, AWorkpieceClickCreatesAMovementOnlyWhileThePathCreationWindowIsOpen)
{
    kelvane::CLomarGraphicView& view = OpenWithWorkpiece();
    const SbVec2s workpiece = view.WorldToWindow(SbVec3f(0.25f, 0.3f, 0));
    m_document->SelectLine(firstMoveLLine, kelvane::HintOrigin::itemEdit, 0);
    ASSERT_EQ(m_document->GetSelectionCount(), 1);
    const int lines = m_document->GetLineCount();

    ClickAt(view, workpiece);
    EXPECT_EQ(m_document->GetLineCount(), lines) << "a normal pick";

    view.routeCommand(kelvane::ID_PATH_CREATION_WIZARD);
    ASSERT_TRUE(view.IsPathCreationOpen());
    // The cube is centred at y = 0.3, so 0.15 lies below it and the click meets no surface.
    ClickAt(view, view.WorldToWindow(SbVec3f(0.25f, 0.15f, 0)));
    EXPECT_EQ(m_document->GetLineCount(), lines) << "beside the workpiece";

    // The earlier clicks must have left the selection in place, since the new movement is expected
    // right after the selected one.
    ASSERT_EQ(m_document->GetSelectionCount(), 1);
    ClickAt(view, workpiece);
    ASSERT_EQ(m_document->GetLineCount(), lines + 2);
    EXPECT_NE(Line(1).find("robtarget"), std::string::npos) << Line(1);
    EXPECT_EQ(Line(firstMoveLLine + 2).rfind("    PaintL ", 0), 0u) << Line(firstMoveLLine + 2);
    EXPECT_NE(Line(firstMoveLLine + 2).find(",v100,z10,tool0;"), std::string::npos) << Line(firstMoveLLine + 2);
    // The same command that opened the window closes it again.
    view.routeCommand(kelvane::ID_PATH_CREATION_WIZARD);
    EXPECT_FALSE(view.IsPathCreationOpen());
}

// A point created in the view writes its declaration and its movement: one Ctrl+Z in the 3D window takes back
// both, to the byte, and one Ctrl+Y brings both again.
TEST_F(GraphicEdit, OneUndoInTheViewTakesBackAWholeCreatedPoint)
{
    kelvane::CLomarGraphicView& view = OpenWithWorkpiece();
    m_document->SelectLine(firstMoveLLine, kelvane::HintOrigin::itemEdit, 0);
    view.routeCommand(kelvane::ID_PATH_CREATION_WIZARD);
    ASSERT_TRUE(view.IsPathCreationOpen());
    // The whole text is kept, not just the line count, so that a leftover blank or a changed line
    // would show after the undo.
    const std::u16string before = m_document->GetTextpane().GetText();
    const int lines = m_document->GetLineCount();
    ClickAt(view, view.WorldToWindow(SbVec3f(0.25f, 0.3f, 0)));
    ASSERT_EQ(m_document->GetLineCount(), lines + 2);
    const std::u16string created = m_document->GetTextpane().GetText();
    view.routeCommand(kelvane::ID_PATH_CREATION_WIZARD);

    // The key event is handled by the view only as long as it has the focus, which the wizard's
    // window may have held.
    view.IvfGetRenderWidget()->setFocus();
    QTest::keyClick(view.IvfGetRenderWidget(), Qt::Key_Z, Qt::ControlModifier);
    processEvents();
    EXPECT_TRUE(m_document->GetTextpane().GetText() == before);
    EXPECT_EQ(m_document->GetLineCount(), lines);

    QTest::keyClick(view.IvfGetRenderWidget(), Qt::Key_Y, Qt::ControlModifier);
    processEvents();
    EXPECT_TRUE(m_document->GetTextpane().GetText() == created);
}

// Ctrl and the number pad's plus, as the keyboard gives them, open the Offset of the selection in the 3D window.
TEST_F(GraphicEdit, CtrlAndTheNumberPadsPlusOpenTheOffsetOfTheSelection)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    m_document->SelectLine(firstMoveLLine, kelvane::HintOrigin::itemEdit, 0);
    view.IvfGetRenderWidget()->setFocus();
    processEvents();
    bool opened = false;
    QTimer watch;
    // Polls for the dialog every 10 ms. The timer keeps firing inside the dialog's modal loop,
    // where the test's own code is held up, and rejecting the dialog from there ends that loop.
    QObject::connect(&watch, &QTimer::timeout, [&opened] {
        if (auto* offset = dynamic_cast<kelvane::CGraphOffsetRobtargetDlg*>(QApplication::activeModalWidget())) {
            opened = true;
            offset->reject();
        }
    });
    watch.start(10);

    ASSERT_TRUE(XKeyboard::PressWithControl(*view.IvfGetRenderWidget(), XKeyboard::keypadPlus));
    // The key travels through the X server and may arrive after the call above returns, so the
    // test handles events until the dialog was seen, for 30 seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&opened] { return opened; }, 30000));
}

// Ctrl+F4, as the keyboard gives it, closes the graphic window as it closes any child window, with the focus
// in the 3D view; the program's text window stays.
TEST_F(GraphicEdit, CtrlF4ClosesTheGraphicWindowAsAnyChildWindow)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    QWidget* render = view.IvfGetRenderWidget();
    render->setFocus();
    processEvents();
    ASSERT_TRUE(render->hasFocus());
    QMdiArea& area = *m_app->mainFrame()->mdiArea();
    // The two child windows are the program's text window and its graphic window. The count
    // falling to one is what shows the close below.
    ASSERT_EQ(area.subWindowList().size(), 2);

    ASSERT_TRUE(XKeyboard::PressWithControl(*render, XKeyboard::f4));

    EXPECT_TRUE(QTest::qWaitFor([&area] { return area.subWindowList().size() == 1; }, 5000));
    EXPECT_TRUE(m_document->GetGraphicViews().empty());
    // A count of one would also fit if the wrong window had closed, so the remaining one is
    // compared with the text frame.
    EXPECT_EQ(area.subWindowList().value(0), m_textFrame);
}

// A drag takes three steps: the pointer move picks the target, the press starts the drag, and the
// release writes the new position into the declaration.
TEST_F(GraphicEdit, DraggingASelectedTargetMovesItAndWritesItsDeclarationOnRelease)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    const SbVec2s target = view.WorldToWindow(SbVec3f(0.5f, 0, 0));
    m_document->SelectLine(secondMoveLLine, kelvane::HintOrigin::itemEdit, 0);
    MoveTo(view, target);
    // The press starts a drag of whatever is picked at that moment, so the pick has to be the
    // target before the button goes down.
    ASSERT_EQ(view.GetPickKind(), kelvane::PickKind::target);
    QWidget* widget = view.IvfGetRenderWidget();
    // From 0.5 to 0.7 in the scene, which moves the target's x from 500 to 700 in the program.
    const SbVec2s further = view.WorldToWindow(SbVec3f(0.7f, 0, 0));

    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, WidgetPoint(view, target));
    processEvents();
    EXPECT_TRUE(view.IsDragging());
    MoveTo(view, further);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, WidgetPoint(view, further));
    processEvents();

    EXPECT_FALSE(view.IsDragging());
    EXPECT_EQ(view.GetPickKind(), kelvane::PickKind::target);
    const kelvane::CLomarRobtarget moved =
        m_document->GetProgram().GetRoutineMoveAt("main", 1)->GetToPointInWorld(m_document->GetProgram());
    // The pointer moves in whole pixels, so the target lands near 700 and not exactly on it; the
    // tolerance of 4 allows for that.
    EXPECT_NEAR(kelvane::LomarTargetMatrix::Position(moved).GetX(), 700, 4);
    EXPECT_EQ(Line(2).find("[[500,"), std::string::npos) << Line(2);
}

// Pressing and releasing on a target, an event or a brush change without moving picks it and writes nothing.
TEST_F(GraphicEdit, AClickOnTheSelectedTargetPicksItAndLeavesTheProgramUnmodified)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    const SbVec2s target = view.WorldToWindow(SbVec3f(0.5f, 0, 0));
    m_document->SelectLine(secondMoveLLine, kelvane::HintOrigin::itemEdit, 0);
    std::vector<std::string> before;
    // Copies the text line by line, so that a failing comparison prints the lines that differ.
    for (int line = 0; line < m_document->GetLineCount(); ++line)
        before.push_back(Line(line));
    MoveTo(view, target);
    ASSERT_EQ(view.GetPickKind(), kelvane::PickKind::target);

    ClickAt(view, target);

    EXPECT_EQ(view.GetPickKind(), kelvane::PickKind::target);
    std::vector<std::string> after;
    for (int line = 0; line < m_document->GetLineCount(); ++line)
        after.push_back(Line(line));
    EXPECT_EQ(after, before);
    // Equal text alone would not reveal a declaration rewritten with the same values; the modified
    // flag does.
    EXPECT_FALSE(m_document->IsModified());
}

// Changes only the x field of the dialog, from 500 to 250, then checks both the written line and
// the target the model gives back for it.
TEST_F(GraphicEdit, TheContextWizardEditsTheSelectedPointsDeclarationInTheRobtargetDialog)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    m_document->SelectLine(secondMoveLLine, kelvane::HintOrigin::itemEdit, 0);
    bool opened = false;
    AnswerNextDialog<kelvane::CDlgEditRobtarget>(
        [](kelvane::CDlgEditRobtarget& dialog) {
            dialog.m_translation[0]->setText("250");
            dialog.accept();
        },
        opened);
    view.routeCommand(kelvane::ID_CONTEXT_WIZARD);
    processEvents();
    EXPECT_TRUE(opened);
    // The expected position 2 is the indentation: the declaration has to start after exactly two
    // blanks.
    EXPECT_EQ(Line(2).find("CONST robtarget p2:=[[250,0,0]"), 2u) << Line(2);
    const kelvane::CLomarRobtarget edited =
        m_document->GetProgram().GetRoutineMoveAt("main", 1)->GetToPointInWorld(m_document->GetProgram());
    EXPECT_NEAR(kelvane::LomarTargetMatrix::Position(edited).GetX(), 250, 1e-9);
}

// Both cases enter the same new position, so the cancelled one shows that the value is put back
// and not merely left untouched.
TEST_F(GraphicEdit, TheColourChangePositionIsWrittenOnOkAndPutBackOnCancel)
{
    kelvane::CLomarGraphicView& view = OpenOn("colour_change.prg");
    struct Case {
        bool ok;
        const char* line;
    };
    // Cancel comes first because both cases share one document: it must leave 0.4 on the line, and
    // OK then writes 0.7.
    for (const Case c : {Case{false, "    ProceedCC 0.4;"}, Case{true, "    ProceedCC 0.7;"}}) {
        SCOPED_TRACE(c.ok);
        // Sets the pick directly instead of pointing at the marker, since the command acts on what
        // is picked.
        view.m_pickKind = kelvane::PickKind::proceedCC;
        bool opened = false;
        AnswerNextDialog<kelvane::CDlgCCStart>(
            [ok = c.ok](kelvane::CDlgCCStart& dialog) {
                EXPECT_EQ(dialog.windowTitle(), "ProceedCC Position");
                // The field counts in thousandths of the written value: 700 becomes ProceedCC 0.7.
                dialog.m_pPosition->setValue(700);
                if (ok)
                    dialog.accept();
                else
                    dialog.reject();
            },
            opened);
        view.routeCommand(kelvane::ID_EDIT_CC_POSITION);
        processEvents();
        EXPECT_TRUE(opened);
        EXPECT_EQ(Line(4), c.line);
    }
}

// Goes through three states in turn: a selected point, a picked colour change that takes
// precedence over that selection, and neither of the two.
TEST_F(GraphicEdit, TheInformationBarShowsTheSelectedPointAndThePickedColourChange)
{
    kelvane::CLomarGraphicView& view = OpenOn("colour_change.prg");
    m_document->SelectLine(6, kelvane::HintOrigin::itemEdit, 0);
    EXPECT_EQ(InfoBar().TypeField()->text(), "Robtarget");
    EXPECT_EQ(InfoBar().NameField()->text(), "p2");
    EXPECT_EQ(InfoBar().PositionField()->text(), "500,  0, 0");
    EXPECT_EQ(InfoBar().RoutineField()->text(), "main");

    // Assigning the field does not refresh the bar, so UpdateInfoBar has to follow each such
    // change.
    view.m_pickKind = kelvane::PickKind::proceedCC;
    view.UpdateInfoBar();
    EXPECT_EQ(InfoBar().TypeField()->text(), "ProceedCC");
    // The line holds 0.4, shown here times a thousand.
    EXPECT_EQ(InfoBar().PositionField()->text(), "Conv=400");

    view.m_pickKind = kelvane::PickKind::none;
    // The pick and the selection can each fill the bar, so both are cleared before it is expected
    // to be empty.
    m_document->ClearSelection();
    view.UpdateInfoBar();
    EXPECT_EQ(InfoBar().TypeField()->text(), "");
}

// Ctrl+D in the 3D view deselects as Edit > Deselect All does, and the information bar follows: it no longer
// shows the point the pointer picked before.
TEST_F(GraphicEdit, CtrlDAndDeselectAllClearTheSelectionAndTheInformationBar)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    const SbVec2s target = view.WorldToWindow(SbVec3f(0.5f, 0, 0));
    QAction* deselectAll = m_app->mainFrame()->actionOf(kelvane::ID_EDIT_DESELECT_ALL);
    ASSERT_NE(deselectAll, nullptr);
    const std::function<void()> byMenu = [deselectAll] {
        deselectAll->trigger();
        processEvents();
    };
    // The key goes round the X server: the wait ends once the selection is gone, or at its bound.
    const std::function<void()> byKey = [this, &view] {
        // A failing ASSERT here leaves only the lambda; the checks after the call to deselect
        // still run.
        ASSERT_TRUE(XKeyboard::PressWithControl(*view.IvfGetRenderWidget(), 'd'));
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_document->GetSelectionCount() == 0; }, 30000));
        processEvents();
    };
    // Each round builds the selection and the pick anew, because the round before has cleared
    // them.
    for (const auto& deselect : {byMenu, byKey}) {
        m_document->SelectLine(secondMoveLLine, kelvane::HintOrigin::itemEdit, 0);
        MoveTo(view, target);
        ASSERT_EQ(view.GetPickKind(), kelvane::PickKind::target);
        ASSERT_EQ(InfoBar().TypeField()->text(), "Robtarget");
        // As the user's pointer goes to the menu: the pick it left in the view stays.
        QTest::mouseMove(m_app->mainFrame()->menuBar());
        view.IvfGetRenderWidget()->setFocus();
        processEvents();

        deselect();

        EXPECT_EQ(m_document->GetSelectionCount(), 0);
        // The selection also has nodes in the scene. They have to go with it, or the view would
        // still show the point as selected.
        EXPECT_EQ(m_document->GetSelectionNode()->getNumChildren(), 0);
        EXPECT_EQ(InfoBar().TypeField()->text(), "");
        EXPECT_EQ(InfoBar().NameField()->text(), "");
    }
}

// Delete Movement deletes the selected movements: without a selection it is disabled, and its Del key asks
// nothing and deletes nothing.
TEST_F(GraphicEdit, DeleteMovementWithoutASelectionIsDisabledAndItsKeyAsksNothing)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    const int lines = m_document->GetLineCount();
    m_document->ClearSelection();
    // The enabled state of an action is brought up to date by this call, so it has to follow each
    // change of the selection before the state is read.
    m_app->mainFrame()->UpdateCommandUI();
    EXPECT_FALSE(m_app->mainFrame()->actionOf(kelvane::ID_DELETE_MOVEMENT)->isEnabled());

    view.IvfGetRenderWidget()->setFocus();
    QTest::keyClick(view.IvfGetRenderWidget(), Qt::Key_Delete);
    processEvents();
    // The text after the stream operator is evaluated only when the expectation fails, which is
    // when the list has a first prompt to show.
    EXPECT_TRUE(m_prompts.prompts().empty()) << m_prompts.prompts().front().text;
    EXPECT_EQ(m_document->GetLineCount(), lines);

    m_document->SelectLine(secondMoveLLine, kelvane::HintOrigin::itemEdit, 0);
    m_app->mainFrame()->UpdateCommandUI();
    EXPECT_TRUE(m_app->mainFrame()->actionOf(kelvane::ID_DELETE_MOVEMENT)->isEnabled());
}

// The offset panel's Apply moves the selected point: the information bar shows where it went at once.
TEST_F(GraphicEdit, TheInformationBarShowsTheSelectedPointWhereAnOffsetMovedIt)
{
    OpenOn("colour_change.prg");
    m_document->SelectLine(6, kelvane::HintOrigin::itemEdit, 0);
    ASSERT_EQ(InfoBar().PositionField()->text(), "500,  0, 0");
    kelvane::CKelvaneDoc::LinearOffset offset;
    // The offset is in the program's unit, not the scene's: 25 added to 500 gives the 525 expected
    // below.
    offset.x = 25.0;
    EXPECT_EQ(m_document->OffsetSelectionFromPanel(offset), 1);
    processEvents();
    EXPECT_EQ(InfoBar().PositionField()->text(), "525,  0, 0");
}

// After Undo of Convert robargets to * the bar still named the selected target "inline": the Undo reads the whole
// model again, which the bar did not follow.
TEST_F(GraphicEdit, TheInformationBarFollowsAnUndoThatGivesTheTargetItsNameBack)
{
    OpenOn("colour_change.prg");
    m_document->SelectLine(6, kelvane::HintOrigin::itemEdit, 0);
    ASSERT_EQ(InfoBar().NameField()->text().toStdString(), "p2");
    // The conversion asks for confirmation in a message box, so the answer has to be ready before
    // the command runs.
    m_prompts.answerMessageBox(IDOK);
    m_app->mainFrame()->routeCommand(kelvane::ID_CONVERT_ROBTARGETS_TO_INLINE);
    processEvents();
    // Establishes that the bar had changed; without it the check after the undo would pass even if
    // the conversion had done nothing.
    ASSERT_EQ(InfoBar().NameField()->text().toStdString(), "inline");

    m_app->mainFrame()->routeCommand(kelvane::ID_EDIT_UNDO);
    processEvents();

    EXPECT_EQ(InfoBar().NameField()->text().toStdString(), "p2");
    EXPECT_EQ(InfoBar().PositionField()->text().toStdString(), "500,  0, 0");
}

// The item texts of a popup of the active window's menu, a sub-popup by its title.
std::vector<std::string> PopupItems(kelvane::CMainFrame& frame, const char* popup, const char* subPopup = nullptr)
{
    // Stays empty when no shown menu has the title, so a missing popup appears as a failed
    // comparison in the calling test.
    std::vector<std::string> items;
    for (const QMenu* menu : frame.ShownMenus()) {
        if (menu->title() != popup)
            continue;
        for (const QAction* action : menu->actions()) {
            // Without a sub-popup the entries of the popup itself are listed, leaving out
            // separators. With one, only the entries of the sub-popup of that title are listed.
            if (subPopup == nullptr && !action->isSeparator())
                items.push_back(action->text().toStdString());
            else if (subPopup != nullptr && action->menu() && action->menu()->title() == subPopup)
                for (const QAction* item : action->menu()->actions())
                    items.push_back(item->text().toStdString());
        }
    }
    return items;
}

TEST_F(GraphicEdit, TheGraphicMenuOffersTheEventCommandsAndCtrlWRunsTheViewsContextWizard)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    // The menus read below are those of the active child window, so the graphic window has to be
    // active first.
    m_graphicFrame->activateWindow();
    processEvents();
    kelvane::CMainFrame& frame = *m_app->mainFrame();
    EXPECT_EQ(PopupItems(frame, "&Edit", "E&vents"),
              (std::vector<std::string>{"&Add PaintL Event...", "Add &SetBrush Event...", "&Delete Event",
                                        "Change Brush...", "Change Brush &Values...", "&Edit CC Position", "Gun On",
                                        "Gun Off", "Edit Bead Values..."}));
    const std::vector<std::string> tools = PopupItems(frame, "&Tools");
    EXPECT_NE(std::find(tools.begin(), tools.end(), "Context Wi&zard...\tCtrl+W"), tools.end());

    m_document->SelectLine(secondMoveLLine, kelvane::HintOrigin::itemEdit, 0);
    bool opened = false;
    // Rejecting the dialog is enough to show that the key reached the wizard, and lets the last
    // check require an unchanged p2.
    AnswerNextDialog<kelvane::CDlgEditRobtarget>([](kelvane::CDlgEditRobtarget& dialog) { dialog.reject(); }, opened);
    view.IvfGetRenderWidget()->setFocus();
    QTest::keyClick(view.IvfGetRenderWidget(), Qt::Key_W, Qt::ControlModifier);
    processEvents();
    EXPECT_TRUE(opened);
    EXPECT_NE(Line(2).find("p2:=[[500,0,0]"), std::string::npos) << Line(2);
}

TEST_F(GraphicEdit, AddSetBrushOnAPaintLOfAProgramWithoutMachineWaitsForTheExtendedSetBrushOption)
{
    OpenOn("two_paintl.prg");
    kelvane::CMainFrame& frame = *m_app->mainFrame();
    m_document->m_nMachineType = 0;
    m_document->SelectLine(secondMoveLLine, kelvane::HintOrigin::itemEdit, 0);
    // Switches to the text window and back before reading the action, so that its state is worked
    // out again from the current settings and selection.
    const auto addSetBrushEnabled = [&] {
        frame.MDIActivate(m_textFrame);
        processEvents();
        frame.MDIActivate(m_graphicFrame);
        processEvents();
        return frame.actionOf(kelvane::ID_ADD_SETBRUSH_EVENT)->isEnabled();
    };
    EXPECT_FALSE(addSetBrushEnabled());
    // The only thing changed between the two checks, so the command's becoming enabled is due to
    // this option.
    frame.settings().m_nExtendedSetBrush = 1;
    EXPECT_TRUE(addSetBrushEnabled());
}

// The saved file: the new event goes beside the one the move names, and no other line changes.
TEST_F(GraphicEdit, AddPaintLEventAddsBesideTheEventTheMoveAlreadyHas)
{
    kelvane::CLomarGraphicView& view = OpenOn("paintl_with_event.prg");
    const std::string program = m_document->GetPathName();
    const std::string before = testing_support::TemporaryFolder::read(program);
    constexpr int eventMoveLine = 6;
    m_document->SelectLine(eventMoveLine, kelvane::HintOrigin::itemEdit, 0);
    // The input dialog takes this answer when the command opens it. The 4 comes back as the last
    // number of the new event, [0,250,4].
    m_prompts.answerInputDialog("4");
    view.routeCommand(kelvane::ID_ADD_PAINTL_EVENT);
    processEvents();

    ASSERT_TRUE(m_document->OnSaveDocument(program));
    // The expected file is the original with one replacement, so any other changed byte fails the
    // comparison. The named event must occur in the original: otherwise find gives npos and
    // replace throws.
    std::string expected = before;
    const std::string named = "\\E1:=evOn,";
    expected.replace(expected.find(named), named.size(), "\\E1:=evOn\\E2:=[0,250,4],");
    EXPECT_EQ(testing_support::TemporaryFolder::read(program), expected);
}

} // namespace

} // namespace kelvanetest
