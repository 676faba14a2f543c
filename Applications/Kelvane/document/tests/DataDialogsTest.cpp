/*
 * Runs the small data dialogs without a user: a test sets the public members, lets OnInitDialog()
 * move them into the widgets, edits the widgets, and reads the members again after accept().
 * Prompts that a dialog opens on the way are answered from a script, so each answer is queued
 * before the call that triggers it. The tables of cases cover sorting, preselection and number
 * checks, and their labels or inputs are streamed into the failure text.
 */
#include "Applications/Kelvane/document/CDlgChangeData.h"
#include "Applications/Kelvane/document/CDlgEditEventData.h"
#include "Applications/Kelvane/document/CDlgOffsetXYZ.h"
#include "Applications/Kelvane/document/CDlgSelectItem.h"
#include "Applications/Kelvane/document/CInputDlg.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include "Applications/Kelvane/document/tests/TestApplication.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using namespace kelvane;

class DataDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kelvane_testing::EnsureApplication(); }

    // Also runs for the tests of the derived fixture, so no test body has to check the faults
    // itself.
    void TearDown() override { EXPECT_TRUE(prompts.faults().empty()); }

    platform::ScriptedPromptService prompts;
};

std::string text(const QListWidgetItem* item)
{
    return item ? item->text().toStdString() : std::string("<none>");
}

TEST_F(DataDialogsTest, InputGivesTheTypedTextUnderItsCaptionAndKeepsTheValueOnCancel)
{
    // Long enough to show that a typed name comes back whole, without being cut to a fixed length.
    const std::string longName(300, 'n');
    struct Case {
        const char* label;
        std::string caption;
        std::optional<std::string> answer;
        const char* shownCaption;
        int result;
        std::string value;
    };
    const Case cases[] = {
        {"empty caption keeps the template's", "", std::string("mvPath7"), "Input", IDOK, "mvPath7"},
        {"caption given", "Duplicate Routine", longName, "Duplicate Routine", IDOK, longName},
        {"cancel", "Duplicate Routine", std::nullopt, "Duplicate Routine", IDCANCEL, "preset"},
    };
    for (const Case& c : cases) {
        // The prompts pile up over the loop, which is why the checks below read back(), the one of
        // this case. An answer of nullopt stands for cancel and must leave "preset" in place.
        prompts.answerInputDialog(c.answer);
        CInputDlg input;
        input.m_strCaption = c.caption;
        input.m_strValue = "preset";
        EXPECT_EQ(input.DoModal(), c.result) << c.label;
        EXPECT_EQ(input.m_strValue, c.value) << c.label;
        EXPECT_EQ(prompts.prompts().back().caption, c.shownCaption) << c.label;
        EXPECT_EQ(prompts.prompts().back().text, "") << c.label;
        EXPECT_EQ(prompts.prompts().back().initialText, "preset") << c.label;
    }
}

TEST_F(DataDialogsTest, SelectItemAcceptsASingleNameAtOnceUnlessKeptOpen)
{
    struct Case {
        const char* label;
        std::vector<std::string> names;
        bool keepOpen;
        std::string preset;
        bool acceptedAtOnce;
        std::string selected;
    };
    // Accepting at once takes both a single name and keepOpen false. The preset selects by prefix,
    // so "mvPath" finds "mvPath12"; "x" begins no name and the selection falls back to rA, the
    // first in sorted order.
    const Case cases[] = {
        {"one name", {"rPaint"}, false, "", true, "rPaint"},
        {"one name kept open", {"rPaint"}, true, "", false, "rPaint"},
        {"two names, first in sorted order", {"rB", "rA"}, false, "", false, "rA"},
        {"preset prefix", {"rA", "mvPath12", "rB"}, false, "mvPath", false, "mvPath12"},
        {"preset that begins no name", {"rB", "rA"}, false, "x", false, "rA"},
    };
    for (const Case& c : cases) {
        CDlgSelectItem dialog;
        dialog.m_lstNames = c.names;
        dialog.m_bKeepOpen = c.keepOpen;
        dialog.m_strSelected = c.preset;
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.acceptedAtOnce) << c.label;
        EXPECT_FALSE(dialog.isVisible()) << c.label;
        EXPECT_EQ(text(dialog.m_list->currentItem()), c.selected) << c.label;
        // The button for a new routine is hidden exactly in the dialogs that are kept open.
        EXPECT_EQ(dialog.m_newRoutine->isHidden(), c.keepOpen) << c.label;
        if (c.acceptedAtOnce) {
            EXPECT_EQ(dialog.m_strSelected, c.selected) << c.label;
        }
    }
}

TEST_F(DataDialogsTest, SelectItemExecReturnsAtOnceForOneName)
{
    CDlgSelectItem dialog;
    dialog.m_lstNames = {"rPaint"};
    // OnInitDialog() is not called here, so exec() has to run the initialisation itself. If it
    // waited for input despite the single name, the test would hang.
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strSelected, "rPaint");
}

TEST_F(DataDialogsTest, SelectItemNewRoutineAddsTheTypedNameAndSelectsIt)
{
    CDlgSelectItem dialog;
    dialog.m_lstNames = {"rB", "rA"};
    dialog.m_strNewRoutine = "mvPath3";
    dialog.OnInitDialog();
    // Queued before the click, because the click opens the input prompt and returns only once it
    // is answered.
    prompts.answerInputDialog(std::string("aNew"));
    dialog.m_newRoutine->click();
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].caption, "Create Movement");
    EXPECT_EQ(prompts.prompts()[0].text, "New Routine:");
    EXPECT_EQ(prompts.prompts()[0].initialText, "mvPath3");
    // No row is selected by the test: accept() yields "aNew" because adding the name also made it
    // the current one.
    dialog.accept();
    EXPECT_EQ(dialog.m_strSelected, "aNew");
    EXPECT_EQ(dialog.m_list->count(), 3);
}

TEST_F(DataDialogsTest, ChangeDataPreselectsTheFirstSortedNameInBothLists)
{
    CDlgChangeData dialog;
    dialog.m_lstNames = {"w1", "wobj0"};
    dialog.m_strCaption = "Exchange Workobject";
    dialog.m_strNewLabel = "New Workobject:";
    dialog.m_strOldLabel = "Old Workobject:";
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.windowTitle(), "Exchange Workobject");
    EXPECT_EQ(dialog.m_newLabel->text(), "New Workobject:");
    for (QListWidget* list : {dialog.m_old, dialog.m_new}) {
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(text(list->item(0)), "w1");
        EXPECT_EQ(text(list->item(1)), "wobj0");
    }
    // Only the new list is moved, to wobj0; the old one must stay on its preselected w1, which
    // shows that the two selections are independent.
    dialog.m_new->setCurrentRow(1);
    dialog.accept();
    EXPECT_EQ(dialog.m_strOld, "w1");
    EXPECT_EQ(dialog.m_strNew, "wobj0");
}

TEST_F(DataDialogsTest, ChangeDataWithoutNamesGivesTwoEmptyNames)
{
    CDlgChangeData dialog;
    // With no names there is no current item, and accept() still overwrites the old value with an
    // empty string.
    dialog.m_strOld = "kept";
    dialog.OnInitDialog();
    dialog.accept();
    EXPECT_EQ(dialog.m_strOld, "");
    EXPECT_EQ(dialog.m_strNew, "");
}

// "-Y-": the letters of the checked axis radios.
std::string checkedAxes(const CDlgEditEventData& dialog)
{
    std::string axes;
    for (const QRadioButton* button : {dialog.m_x, dialog.m_y, dialog.m_z})
        axes += button->isChecked() ? button->text().left(1).toStdString() : "-";
    return axes;
}

class EditEventDataTest : public DataDialogsTest {
protected:
    // The position and brush are handed over beside the event value, and OnInitDialog() comes last
    // because it fills the fields from all of them. The fourth part, 4, has no field here, so a
    // test can tell whether it survives an edit.
    void open(double axis, double position, int brush)
    {
        dialog.m_EventData.SetName("ev3");
        dialog.m_EventData.SetEventAxis(CLomarNum(axis));
        dialog.m_EventData.SetFourth(CLomarNum(4));
        dialog.m_dPosition = position;
        dialog.m_nBrush = brush;
        dialog.OnInitDialog();
    }

    CDlgEditEventData dialog;
};

TEST_F(EditEventDataTest, TheValuesAxisChecksItsRadio)
{
    // The axis is cut toward zero before a radio is chosen: 1.7 gives 1 and checks Y, -0.5 gives 0
    // and checks X. 3 matches no radio.
    const std::pair<double, const char*> cases[] = {{0, "X--"}, {1.7, "-Y-"}, {2, "--Z"}, {3, "---"}, {-0.5, "X--"}};
    for (const auto& [axis, shown] : cases) {
        // A new dialog for each case, so that no radio stays checked from the one before.
        CDlgEditEventData fresh;
        fresh.m_EventData.SetEventAxis(CLomarNum(axis));
        fresh.OnInitDialog();
        EXPECT_EQ(checkedAxes(fresh), shown) << axis;
    }
}

TEST_F(EditEventDataTest, OkWritesTheFieldsIntoTheValueAndKeepsItsOtherParts)
{
    open(1, 250.5, 7);
    EXPECT_EQ(dialog.windowTitle(), "Edit Eventdata: ev3");
    EXPECT_EQ(dialog.m_position->text(), "250.5");
    EXPECT_EQ(dialog.m_brush->text(), "7");
    dialog.m_z->click();
    EXPECT_EQ(checkedAxes(dialog), "--Z");
    dialog.m_position->setText("-12.25");
    dialog.m_brush->setText("9");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Axis 1 became 2 through the click on Z. Format() prints three parts only, so the fourth is
    // checked on its own.
    EXPECT_EQ(dialog.m_EventData.Format(), "[2,-12.25,9]");
    EXPECT_EQ(dialog.m_EventData.GetFourth().GetValue(), 4);
    EXPECT_EQ(dialog.m_EventData.GetName(), "ev3");
}

TEST_F(EditEventDataTest, AnAxisOutsideTheRadiosIsWrittenBackUnchanged)
{
    // Axis 3 leaves all radios unchecked, and accept() must then keep the axis it was given rather
    // than fall back to 0.
    open(3, 10, 1);
    dialog.accept();
    EXPECT_EQ(dialog.m_EventData.Format(), "[3,10,1]");
}

TEST_F(EditEventDataTest, TextThatIsNoNumberKeepsTheDialogOpen)
{
    // Each row has one bad field, and the message must name that field. "3.5" is a number but
    // still refused, since the brush has to be whole.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"12a", "3", "Please enter a number for Event position."},
        {"12", "3.5", "Please enter a whole number for Brush no."},
        {"", "3", "Please enter a number for Event position."},
    };
    for (const auto& [position, brush, message] : cases) {
        open(0, 1, 1);
        dialog.m_position->setText(position);
        dialog.m_brush->setText(brush);
        prompts.answerMessageBox(IDOK);
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << position << " " << brush;
        EXPECT_EQ(prompts.prompts().back().text, message) << position << " " << brush;
    }
    // Still the 1 set by open(), although "12" in the second case was a valid position: nothing is
    // taken over unless both fields pass.
    EXPECT_EQ(dialog.m_dPosition, 1);
}

TEST_F(DataDialogsTest, OffsetKeepsItsTextsAndRefusesTextThatIsNoNumber)
{
    struct Case {
        const char* x;
        const char* y;
        bool accepted;
    };
    // "1O" ends in the letter O, not a zero. Exponents and surrounding blanks are accepted.
    const Case cases[] = {{"10", "0", true}, {"-1.5e2", " 0 ", true}, {"1O", "0", false}, {"10", "mm", false}};
    for (const Case& c : cases) {
        CDlgOffsetXYZ dialog;
        dialog.m_strZ = "3";
        dialog.OnInitDialog();
        dialog.m_x->setText(c.x);
        dialog.m_y->setText(c.y);
        // The message box appears only on a refusal, so only those cases queue an answer.
        if (!c.accepted)
            prompts.answerMessageBox(IDOK);
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.x << "," << c.y;
        // An accepted text is kept as typed, "-1.5e2" and not -150; after a refusal the member
        // still holds its initial "0".
        EXPECT_EQ(dialog.m_strX, c.accepted ? c.x : "0") << c.x << "," << c.y;
        EXPECT_EQ(dialog.m_strZ, "3");
    }
    CDlgOffsetXYZ dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_y->text(), "0");
    // The field holds at most 20 characters, so 30 digits are cut even when set from code.
    dialog.m_x->setText(QString(30, '1'));
    EXPECT_EQ(dialog.m_x->text().size(), 20);
}

} // namespace
