/*
 * Fills a dialog's members as its caller would, lets the dialog carry them to its controls, works
 * those controls and reads the members back after accept. Most dialogs are driven without being
 * shown; the test about typing over the shown value runs exec, because it depends on real keyboard
 * focus. A refused OK shows a message box, so the answer has to be queued in the scripted prompt
 * service before accept is called. The refusal then shows in the dialog's result and in the text
 * of the last recorded prompt.
 */
#include "Applications/Kelvane/document/CDlgAddSetBrush.h"
#include "Applications/Kelvane/document/CDlgExpandMovement.h"
#include "Applications/Kelvane/document/CDlgMovementProperties.h"
#include "Applications/Kelvane/document/CDlgSetTo.h"
#include "Applications/Kelvane/document/CGraphOffsetRobtargetDlg.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/LomarModel/CLomar_Program.h"

#include "Applications/Kelvane/document/tests/TestApplication.h"
#include "Platform/Testing/ModalDialogWatch.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace kelvane;

class PathDialogsTest : public ::testing::Test {
protected:
    // Widgets can't be built before the application object exists, so it is ensured before the
    // first test builds a dialog.
    static void SetUpTestSuite() { kelvane_testing::EnsureApplication(); }
    // A prompt fault fails the test even when its own expectations held.
    void TearDown() override { EXPECT_TRUE(prompts.faults().empty()); }

    platform::ScriptedPromptService prompts;
};

// Keeps the display order, so comparing with a list checks the order of the entries as well as
// their presence.
std::vector<std::string> Entries(const QComboBox& combo)
{
    std::vector<std::string> entries;
    for (int index = 0; index < combo.count(); ++index)
        entries.push_back(combo.itemText(index).toStdString());
    return entries;
}

TEST_F(PathDialogsTest, MovementPropertiesListTheControllersSpeedsInOrder)
{
    CLomar_Program program;
    CDlgMovementProperties dialog(program);
    // The presets must be in place before OnInitDialog, which fills the lists and selects from
    // them.
    dialog.m_strSpeed = "v600";
    dialog.m_strZone = "z80";
    dialog.OnInitDialog();
    // The order is not purely numeric: vmax stands between v5000 and v6000.
    EXPECT_EQ(Entries(*dialog.m_speed),
              (std::vector<std::string>{"v5",    "v10",   "v20",   "v30",   "v40",   "v50",  "v60",   "v80",   "v100",
                                        "v150",  "v200",  "v300",  "v400",  "v500",  "v600", "v800",  "v1000", "v1500",
                                        "v2000", "v2500", "v3000", "v4000", "v5000", "vmax", "v6000", "v7000"}));
    EXPECT_EQ(Entries(*dialog.m_zone).size(), 13u);
    // The program is empty, so tool0 is offered without any tool declaration, and it comes back
    // from accept although no tool was preset.
    EXPECT_EQ(Entries(*dialog.m_tool), (std::vector<std::string>{"tool0"}));
    dialog.accept();
    EXPECT_EQ(dialog.m_strSpeed, "v600");
    EXPECT_EQ(dialog.m_strZone, "z80");
    EXPECT_EQ(dialog.m_strTool, "tool0");
}

TEST_F(PathDialogsTest, AddSetBrushOffersTheConveyorOnlyToSynchronisedMovements)
{
    struct Case {
        bool conveyorAllowed;
        int machineType;
        bool twoApplicators;
        int presetAxis;
        int expectedAxis;
        int applicatorEntries;
    };
    // Without the conveyor, presets 2 and 1 both fall back to axis 0; with it, preset 3 stays. The
    // last number counts the entries including "All Applicators", so 1 means that there is no
    // single applicator to choose.
    const Case cases[] = {{false, 1, false, 2, 0, 1}, {true, 1, false, 3, 3, 1}, {false, 512, false, 1, 0, 5},
                          {false, 16, true, 0, 0, 3}, {false, 256, false, 0, 0, 4}};
    for (const Case& test : cases) {
        CDlgAddSetBrush dialog;
        dialog.m_bConveyorAllowed = test.conveyorAllowed;
        dialog.m_nMachineType = test.machineType;
        dialog.m_bTwoApplicators = test.twoApplicators;
        dialog.m_nTriggerAxis = test.presetAxis;
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.m_trigger->button(3)->isEnabled(), test.conveyorAllowed);
        EXPECT_EQ(dialog.m_trigger->checkedId(), test.expectedAxis);
        EXPECT_EQ(dialog.m_applicator->count(), test.applicatorEntries);
        EXPECT_EQ(dialog.m_applicator->currentText().toStdString(), "All Applicators");
    }
}

TEST_F(PathDialogsTest, AddSetBrushReturnsBrushApplicatorAndAxis)
{
    CDlgAddSetBrush dialog;
    dialog.m_nMachineType = 512;
    dialog.OnInitDialog();
    dialog.m_brush->setText("3");
    // Entry 0 is "All Applicators", so the index of an entry is also the number returned: index 2
    // gives applicator 2.
    dialog.m_applicator->setCurrentIndex(2);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nBrush, 3);
    EXPECT_EQ(dialog.m_nApplicator, 2);
    EXPECT_EQ(dialog.m_nTriggerAxis, 0);
}

TEST_F(PathDialogsTest, FieldsThatAreNoNumberRefuseOkNamingTheField)
{
    CDlgSetTo setTo;
    // Digits at the start are not enough: the text after them makes the whole field invalid.
    setTo.m_fields[1]->setText("12a,");
    prompts.answerMessageBox(IDOK);
    setTo.accept();
    EXPECT_NE(setTo.result(), QDialog::Accepted);
    EXPECT_EQ(prompts.prompts().back().text, "Please enter a number for Y.");

    CGraphOffsetRobtargetDlg offset;
    offset.m_value->setText("ten");
    prompts.answerMessageBox(IDOK);
    offset.accept();
    EXPECT_NE(offset.result(), QDialog::Accepted);
    EXPECT_EQ(prompts.prompts().back().text, "Please enter a number for Value.");

    // Empty fields are accepted and come back as empty strings, not as zeros; no answer is queued
    // because no message is expected.
    CDlgSetTo empty;
    empty.accept();
    EXPECT_EQ(empty.result(), QDialog::Accepted);
    EXPECT_EQ(empty.m_strValues, (std::array<std::string, 3>{"", "", ""}));
}

// Offset would change nothing with a value it cannot hold or one of 1E8 or more: the dialog refuses such a value
// with a message and stays open, so that OK never ends in silence.
TEST_F(PathDialogsTest, OffsetRefusesAValueTheOffsetWouldNotApply)
{
    const std::string number = "Please enter a number for Value.";
    const std::string range = "Please enter a number between -1E+08 and 1E+08 for Value.";
    const struct {
        const char* typed;
        // The texts that are no finite number get the first message, the finite ones out of range
        // the second. 99999999 is refused though it is below 1E8: single precision steps by 8
        // there and rounds it to 100000000, whereas -99999990 rounds to -99999992 and stays
        // inside. An empty refusal marks a value that is accepted.
        std::string refusal;
    } cases[] = {
        {"abc", number},   {"NaN", number},      {"nan", number},    {"-inf", number},    {"1E300", range},
        {"1E8", range},    {"-100000000", range}, {"99999999", range}, {"12.5", ""},        {"-99999990", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CGraphOffsetRobtargetDlg dialog;
        dialog.m_value->setText(c.typed);
        // The prompt service lives through the whole loop, so the prompts are counted against the
        // number before this case.
        const std::size_t before = prompts.prompts().size();
        if (!c.refusal.empty())
            prompts.answerMessageBox(IDOK);
        dialog.accept();
        if (c.refusal.empty()) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            // The text is returned as typed, not reformatted from the parsed number.
            EXPECT_EQ(dialog.m_strValue, c.typed);
            EXPECT_EQ(prompts.prompts().size(), before);
            continue;
        }
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(prompts.prompts().size(), before + 1);
        EXPECT_EQ(prompts.prompts().back().text, c.refusal);
        EXPECT_EQ(prompts.prompts().back().caption, "Offset Robtarget");
    }
}

// The dialog shows the last value; what the user types replaces it, whether the dialog has just opened in the
// field, the user clicked into it then, or reached it from another field with a click or with the Tab key.
TEST_F(PathDialogsTest, OffsetValueTypedReplacesTheValueShown)
{
    const struct {
        const char* how;
        std::function<void(QDialog&, QLineEdit&)> reach;
    } cases[] = {
        {"as the dialog opens", [](QDialog&, QLineEdit&) {}},
        {"after a click as the dialog opens", [](QDialog&, QLineEdit& field) {
             QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, field.rect().center());
         }},
        {"after a click", [](QDialog& dialog, QLineEdit& field) {
             // Moving the focus away first makes the click bring it back, unlike the case above,
             // where the field has it already.
             dialog.findChild<QComboBox*>("1059")->setFocus();
             QTest::mouseClick(&field, Qt::LeftButton, Qt::NoModifier, field.rect().center());
         }},
        {"after the Tab key", [](QDialog& dialog, QLineEdit& field) {
             dialog.findChild<QComboBox*>("1059")->setFocus();
             // The key goes to the combo box that has just taken the focus; the case relies on the
             // value field coming next in the tab order.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CGraphOffsetRobtargetDlg dialog;
        dialog.m_strValue = "10";
        // Registered before exec, which blocks until the callback has called accept. The case
        // captured by reference outlives the callback, as exec returns within the same turn of the
        // loop.
        testing_support::ModalDialogWatch::whenShown("162", [&c](QDialog& shown) {
            auto& offset = static_cast<CGraphOffsetRobtargetDlg&>(shown);
            // A widget has the keyboard focus only in an active window, so the checks below would
            // be unreliable before that.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&offset));
            EXPECT_EQ(offset.m_value->text(), "10");
            c.reach(offset, *offset.m_value);
            EXPECT_TRUE(offset.m_value->hasFocus());
            // The result is "500" only if the old text is selected when typing starts; otherwise
            // the digits would join the "10", as in "10500".
            QTest::keyClicks(offset.m_value, "500");
            offset.accept();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(dialog.m_strValue, "500");
    }
}

TEST_F(PathDialogsTest, OffsetButtonsReplaceFrameOrMotionAndKeepTheRest)
{
    CGraphOffsetRobtargetDlg dialog;
    dialog.UpdateButtons();
    EXPECT_TRUE(dialog.m_world->isChecked());
    EXPECT_TRUE(dialog.m_axes[0]->isChecked());
    dialog.m_byValue->click();
    // The low byte follows the choice between frame and value, the upper byte the motion. Choosing
    // axis 5 turns 0x1208 into 0x4108 and keeps 08; choosing the tool then turns 08 into 02 and
    // keeps 41.
    EXPECT_EQ(dialog.m_nMode.Word(), 0x1208);
    EXPECT_TRUE(dialog.m_axes[0]->isChecked());
    dialog.m_axes[5]->click();
    EXPECT_EQ(dialog.m_nMode.Word(), 0x4108);
    dialog.m_tool->click();
    EXPECT_EQ(dialog.m_nMode.Word(), 0x4102);
    EXPECT_TRUE(dialog.m_tool->isChecked());
    EXPECT_FALSE(dialog.m_byValue->isChecked());
}

TEST_F(PathDialogsTest, ExpandDirectionGivesWayToTheOnePossible)
{
    CDlgExpandMovement dialog;
    // Direction 1 is "to" and 0 is "from". With "to" impossible, the preset is changed as well as
    // the button, so the caller does not get a direction that is disabled.
    dialog.m_nDirection = 1;
    dialog.m_bToImpossible = true;
    dialog.ValidateDirection();
    EXPECT_TRUE(dialog.m_from->isChecked());
    EXPECT_FALSE(dialog.m_to->isEnabled());
    EXPECT_EQ(dialog.m_nDirection, 0);
}

} // namespace
