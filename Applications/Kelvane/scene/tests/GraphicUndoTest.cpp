// The commands of the graphic window that change the program text, each undone and redone from the window: the
// model is what the text reads as after every step, so that the scene, the point editor and the next edit work
// on the program the text holds.

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/paths/CWizardPathFirstPage.h"
#include "Applications/Kelvane/scene/CDlgCCStart.h"
#include "Applications/Kelvane/scene/tests/GraphicWindowFixture.h"
#include "Applications/Kelvane/shell/CommandTable.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Shared/LomarModel/tests/ModelTestDoubles.h"

#include <Inventor/nodes/SoSwitch.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QWizard>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kelvanetest {

namespace {

struct GraphicCommand {
    UINT command;
    const char* name;
    std::function<void(kelvane::CLomarGraphicView&)> run;
};

class GraphicUndo : public KelvaneGraphicWindow {
protected:
    std::u16string Text() const { return m_document->GetTextpane().GetText(); }

    void ExpectModelAsTextReads(const char* step)
    {
        const std::string model = model_testing::DumpProgram(m_document->GetProgram());
        m_document->ParseAll(kelvane::HintOrigin::document);
        EXPECT_EQ(model, model_testing::DumpProgram(m_document->GetProgram())) << step;
    }

    void Route(kelvane::CLomarGraphicView& view, UINT command)
    {
        view.routeCommand(command);
        processEvents();
    }

    static constexpr int paintMovement = 1;

    // Each command run, then undone step by step and redone: the model is what the text reads as after each step.
    void ExpectEachUndoneAndRedoneAsTheTextReads(kelvane::CLomarGraphicView& view,
                                                 const std::vector<GraphicCommand>& commands)
    {
        // Bounds the steps of one command; more would be a command that never ends its undo. A path wizard on a
        // synchronised machine takes the most: its routine, then each synchronisation target and its movement.
        constexpr int maxStepsOfOneCommand = 8;
        for (const GraphicCommand& command : commands) {
            SCOPED_TRACE(command.name);
            m_document->m_SelectionList.RemoveAll();
            const std::u16string before = Text();
            command.run(view);
            const std::u16string after = Text();
            ASSERT_FALSE(after == before);
            ExpectModelAsTextReads("command");
            int steps = 0;
            for (; Text() != before && steps < maxStepsOfOneCommand; ++steps) {
                Route(view, kelvane::ID_EDIT_UNDO);
                ExpectModelAsTextReads("undo");
            }
            EXPECT_TRUE(Text() == before) << steps << " steps undone";
            for (int step = 0; step < steps; ++step) {
                Route(view, kelvane::ID_EDIT_REDO);
                ExpectModelAsTextReads("redo");
            }
            EXPECT_TRUE(Text() == after);
            for (int step = 0; step < steps; ++step)
                Route(view, kelvane::ID_EDIT_UNDO);
            ASSERT_TRUE(Text() == before);
        }
    }

    // The movement selected alone, then the command run on it.
    void RunOnMovement(kelvane::CLomarGraphicView& view, int movement, UINT command)
    {
        m_document->m_SelectionList.Add(kelvane::CSelection("M", "main", movement, 0));
        Route(view, command);
    }

    // The command on the painting movement, its dialog answered with the text in its field of that name.
    GraphicCommand OnPaintMovement(UINT command, const char* name, const char* dialogName, const char* fieldName,
                                   const char* text)
    {
        return {command, name, [=, this](kelvane::CLomarGraphicView& window) {
                    testing_support::ModalDialogWatch::whenShown(dialogName, [fieldName, text](QDialog& dialog) {
                        dialog.findChild<QLineEdit*>(fieldName)->setText(text);
                        dialog.accept();
                    });
                    RunOnMovement(window, paintMovement, command);
                }};
    }

    // The command on the painting movement, the text it asks for answered.
    GraphicCommand OnPaintMovement(UINT command, const char* name, const char* answer)
    {
        return {command, name, [=, this](kelvane::CLomarGraphicView& window) {
                    m_prompts.answerInputDialog(std::string(answer));
                    RunOnMovement(window, paintMovement, command);
                }};
    }

    // The command on the painting movement's second event, the marker under the pointer, its question answered.
    GraphicCommand OnEventUnderPointer(UINT command, const char* name, std::function<void()> answer)
    {
        return {command, name, [=, this](kelvane::CLomarGraphicView& window) {
                    Render(window);
                    MoveTo(window, EventMarker(window, 1));
                    answer();
                    Route(window, command);
                }};
    }

    // The gun's switch, on the dispensing program: the first movement switches it on, the second names none.
    std::vector<GraphicCommand> DispensingCommands()
    {
        return {
            {kelvane::ID_GUN_ON, "Gun On",
             [this](kelvane::CLomarGraphicView& window) { RunOnMovement(window, 1, kelvane::ID_GUN_ON); }},
            {kelvane::ID_GUN_OFF, "Gun Off",
             [this](kelvane::CLomarGraphicView& window) { RunOnMovement(window, 0, kelvane::ID_GUN_OFF); }},
        };
    }

    // The colour change's position, on the program that starts with one: its marker picked, its dialog answered.
    std::vector<GraphicCommand> ColourChangeCommands()
    {
        return {{kelvane::ID_EDIT_CC_POSITION, "Edit CC Position", [this](kelvane::CLomarGraphicView& window) {
                     window.m_pickKind = kelvane::PickKind::proceedCC;
                     testing_support::ModalDialogWatch::whenShown("", [](QDialog& dialog) {
                         static_cast<kelvane::CDlgCCStart&>(dialog).m_pPosition->setValue(700);
                         dialog.accept();
                     });
                     Route(window, kelvane::ID_EDIT_CC_POSITION);
                 }}};
    }

    // The wizard run to its end on its first input routine, each page taking what it offers.
    static void FinishWizard(QDialog& dialog)
    {
        auto& wizard = static_cast<QWizard&>(dialog);
        static_cast<kelvane::CWizardPathFirstPage*>(wizard.currentPage())->RoutineList()->setCurrentRow(0);
        while (wizard.currentId() != wizard.pageIds().back()) {
            const int page = wizard.currentId();
            wizard.next();
            if (wizard.currentId() == page)
                return;
        }
        wizard.button(QWizard::FinishButton)->click();
    }

    // The three path wizards on a painting routine taught in a work object (an envelope needs one), each on a
    // machine that offers it, run to their end.
    std::vector<GraphicCommand> PathWizardCommands()
    {
        const auto onMachine = [this](UINT command, const char* name, int machineType) {
            return GraphicCommand{command, name, [=, this](kelvane::CLomarGraphicView& window) {
                                      m_document->m_nMachineType = machineType;
                                      testing_support::ModalDialogWatch::whenShown("", FinishWizard);
                                      Route(window, command);
                                  }};
        };
        return {
            onMachine(kelvane::ID_CONTOUR_TO_PATH, "Contour to Path Wizard", kelvane::CKelvaneDoc::kMachineRobot),
            onMachine(kelvane::ID_LINEAR_TO_PATH, "Linear to Path Wizard", kelvane::CKelvaneDoc::kMachineSide),
            onMachine(kelvane::ID_ENVELOPE_TO_PATH, "Envelope to Path Wizard", kelvane::CKelvaneDoc::kMachineTop3),
        };
    }

    // The bead of the dispensing program's second movement, edited in the context wizard server's dialog.
    std::vector<GraphicCommand> BeadCommands()
    {
        return {{kelvane::ID_EDIT_BEAD_VALUES, "Edit Bead Values", [this](kelvane::CLomarGraphicView& window) {
                     testing_support::ModalDialogWatch::whenShown("EditBeadData", [](QDialog& dialog) {
                         dialog.findChild<QLineEdit*>("Info")->setText("seam 2");
                         dialog.accept();
                     });
                     RunOnMovement(window, 1, kelvane::ID_EDIT_BEAD_VALUES);
                 }}};
    }

    // Every command of the window that changes the text, on the painting program.
    std::vector<GraphicCommand> Commands()
    {
        constexpr int firstMoveLLine = 4;
        return {
            OnPaintMovement(kelvane::ID_OFFSET_MOVEMENTS, "Offset", "162", "1054", "10"),
            OnPaintMovement(kelvane::ID_SET_TO, "Set to", "252", "1023", "50"),
            OnPaintMovement(kelvane::ID_SPRAY_DISTANCE, "Spray Distance", "20"),
            OnPaintMovement(kelvane::ID_EXPAND_MOVEMENT, "Expand Movement", "278", "1179", "100"),
            OnPaintMovement(kelvane::ID_ADD_PAINTL_EVENT, "Add PaintL Event", "5"),
            {kelvane::ID_ADD_SETBRUSH_EVENT, "Add SetBrush Event",
             [this](kelvane::CLomarGraphicView& window) {
                 m_app->mainFrame()->settings().m_nExtendedSetBrush = 1;
                 testing_support::ModalDialogWatch::whenShown("246", [](QDialog& dialog) {
                     dialog.findChild<QLineEdit*>("1133")->setText("3");
                     dialog.accept();
                 });
                 RunOnMovement(window, paintMovement, kelvane::ID_ADD_SETBRUSH_EVENT);
             }},
            {kelvane::ID_PATH_CREATION_WIZARD, "point created on the workpiece",
             [this](kelvane::CLomarGraphicView& window) {
                 m_document->SelectLine(firstMoveLLine, kelvane::HintOrigin::itemEdit, 0);
                 Route(window, kelvane::ID_PATH_CREATION_WIZARD);
                 ClickAt(window, window.WorldToWindow(SbVec3f(0.25f, 0.3f, 0)));
                 Route(window, kelvane::ID_PATH_CREATION_WIZARD);
             }},
            {kelvane::ID_DELETE_MOVEMENT, "Delete Movement of two",
             [this](kelvane::CLomarGraphicView& window) {
                 m_document->m_SelectionList.Add(kelvane::CSelection("M", "main", 0, 0));
                 m_document->m_SelectionList.Add(kelvane::CSelection("M", "main", 1, 0));
                 m_prompts.answerMessageBox(IDOK);
                 Route(window, kelvane::ID_DELETE_MOVEMENT);
             }},
            OnEventUnderPointer(kelvane::ID_DELETE_EVENT, "Delete Event",
                                [this] { m_prompts.answerMessageBox(IDOK); }),
            OnEventUnderPointer(kelvane::ID_CHANGE_BRUSH, "Change Brush",
                                [this] { m_prompts.answerInputDialog(std::string("6")); }),
        };
    }
};

// A created point writes a declaration and a movement apart from each other, so its Undo moves lines in two
// places at once; deleting two selected movements takes a step for each. The other commands change the chosen
// painting movement's point or its events, or the event under the pointer.
TEST_F(GraphicUndo, UndoAndRedoOfTheWindowsCommandsLeaveTheModelAsTheTextReads)
{
    kelvane::CLomarGraphicView& view = OpenWithEvents();
    m_document->GetWorkpieceSwitch()->whichChild = SO_SWITCH_ALL;
    AddCubeAt(static_cast<SoGroup*>(m_document->GetWorkpieceSwitch()->getChild(0)), SbVec3f(0.25f, 0.3f, 0));
    Render(view);
    ExpectEachUndoneAndRedoneAsTheTextReads(view, Commands());
    EXPECT_TRUE(m_prompts.faults().empty());
}

TEST_F(GraphicUndo, UndoAndRedoOfTheGunSwitchLeaveTheModelAsTheTextReads)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_displ.prg");
    ExpectEachUndoneAndRedoneAsTheTextReads(view, DispensingCommands());
    EXPECT_TRUE(m_prompts.faults().empty());
}

TEST_F(GraphicUndo, UndoAndRedoOfAColourChangesPositionLeaveTheModelAsTheTextReads)
{
    kelvane::CLomarGraphicView& view = OpenOn("colour_change.prg");
    ExpectEachUndoneAndRedoneAsTheTextReads(view, ColourChangeCommands());
    EXPECT_TRUE(m_prompts.faults().empty());
}

TEST_F(GraphicUndo, UndoAndRedoOfThePathWizardsLeaveTheModelAsTheTextReads)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_paintl_in_wobj0.prg");
    ExpectEachUndoneAndRedoneAsTheTextReads(view, PathWizardCommands());
    EXPECT_TRUE(m_prompts.faults().empty());
}

TEST_F(GraphicUndo, UndoAndRedoOfEditBeadValuesLeaveTheModelAsTheTextReads)
{
    for (const char* library : {"libTorvoBeadix.so", "libTorvoLomarContextWizards.so"})
        ASSERT_EQ(testing_support::ComponentRegistration::run(
                      {(programFolder / "kvregsvr").string(), (programFolder / library).string()}),
                  0);
    kelvane::CLomarGraphicView& view = OpenOn("displ_with_bead.prg");
    // The wizard server's dialog belongs to the active window, which must be this test's frame.
    m_app->mainFrame()->activateWindow();
    processEvents();
    ExpectEachUndoneAndRedoneAsTheTextReads(view, BeadCommands());
    EXPECT_TRUE(m_prompts.faults().empty());
}

// Every command the read-only switch refuses that only the graphic window offers is tried above: the shell's undo
// test walks the others.
TEST_F(GraphicUndo, EveryCommandOfTheWindowThatChangesTheTextIsUndoneAbove)
{
    std::set<UINT> tried;
    for (const auto& commands : {Commands(), DispensingCommands(), ColourChangeCommands(), PathWizardCommands(),
                                 BeadCommands()})
        for (const GraphicCommand& command : commands)
            tried.insert(command.command);
    std::vector<std::string> untried;
    for (const kelvane::CommandRow& row : kelvane::CommandTable())
        if (row.menus == kelvane::graphicMenu && kelvane::RefusedUnderReadOnly(row.id) && !tried.count(row.id))
            untried.push_back(row.text);
    EXPECT_TRUE(untried.empty()) << testing::PrintToString(untried);
}

} // namespace

} // namespace kelvanetest
