/*
 * Drives the edit dialogs for a robtarget, tool data and a workobject without a user. A value
 * parsed from its text form goes into the dialog's m_value, and OnInitDialog fills the fields from
 * it. The tests then type into the fields and call accept, which either writes the fields back to
 * m_value and sets the result to Accepted, or shows a message box and leaves m_value as it was.
 * The box is answered by the fixture's scripted prompt service, so its answer has to be queued
 * before accept runs.
 */
#include "Applications/Kelvane/document/CDlgEditRobtarget.h"
#include "Applications/Kelvane/document/CDlgEditToolData.h"
#include "Applications/Kelvane/document/CDlgEditWorkobject.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include "Applications/Kelvane/document/tests/TestApplication.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using namespace kelvane;

class EditValueDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kelvane_testing::EnsureApplication(); }

    template <typename Value>
    static Value parsed(const std::string& text, const std::string& name)
    {
        // A text that does not parse fails the test but does not end it: the value is returned as
        // ParseText left it. The name is no part of the text and is set apart; the dialogs show it
        // in their window title.
        Value value;
        EXPECT_TRUE(value.ParseText(text)) << text;
        value.SetName(name);
        return value;
    }

    platform::ScriptedPromptService prompts;
};

// The last part of a robtarget's text with all six external axes out of use; 9E9 is the number
// that marks such an axis.
const std::string unusedAxes = "[9E9,9E9,9E9,9E9,9E9,9E9]";

TEST_F(EditValueDialogsTest, RobtargetShowsAnUnusedAxisAsNotAvailableAndKeepsIt)
{
    struct Case {
        const char* typed;  // into field "2:"; null leaves it as shown
        double stored;
    };
    // The axis starts unused. Left as N/A or emptied it is stored as 9E9 again; 150 typed over the
    // N/A is stored as 150.
    for (const Case& c : {Case{nullptr, 9E9}, Case{"150", 150}, Case{"", 9E9}}) {
        CDlgEditRobtarget dialog;
        dialog.m_value =
            parsed<CLomarRobtarget>("[[1,2,3],[1,0,0,0],[0,0,0,0],[100,9E9,9E9,9E9,9E9,9E9]]", "p10");
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.windowTitle(), "Edit Robtarget: p10");
        EXPECT_EQ(dialog.m_externalAxes[0]->text(), "100");
        EXPECT_EQ(dialog.m_externalAxes[1]->text(), "N/A");
        if (c.typed)
            dialog.m_externalAxes[1]->setText(c.typed);
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.m_value.GetExtAx().GetAxis(1)->GetValue(), c.stored);
        EXPECT_EQ(dialog.m_value.GetExtAx().GetAxis(0)->GetValue(), 100);
        EXPECT_EQ(dialog.m_value.GetTrans().GetZValue(), 3);
    }
}

// A rotation of 90 degrees about Z shows as z = 90, and what is shown comes back unchanged.
TEST_F(EditValueDialogsTest, RobtargetAnglesAndNumbersComeBackAsShown)
{
    CDlgEditRobtarget dialog;
    // The cosine and sine of 45 degrees are both about 0.7071, so the first and last quaternion
    // parts give a turn of 2 * 45 = 90 degrees about Z. They differ in the last digit, and the
    // field must still read 90.
    dialog.m_value = parsed<CLomarRobtarget>(
        "[[0.1,-2.5,1E-07],[0.707106781186548,0,0,0.707106781186547],[0,0,0,0]," + unusedAxes + "]", "p");
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_translation[0]->text(), "0.1");
    EXPECT_EQ(dialog.m_translation[2]->text(), "1e-07");
    EXPECT_EQ(dialog.m_angles[0]->text(), "0");
    EXPECT_EQ(dialog.m_angles[1]->text(), "0");
    EXPECT_EQ(dialog.m_angles[2]->text(), "90");
    dialog.accept();
    EXPECT_EQ(dialog.m_value.GetTrans().GetXValue(), 0.1);
    // The rotation is held as a quaternion but shown as angles, so it is compared within 1e-12,
    // while the translation has to come back exactly.
    EXPECT_NEAR(dialog.m_value.GetRot().GetQ4().GetValue(), 0.7071067811865476, 1e-12);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_translation[0]->text(), "0.1");
}

TEST_F(EditValueDialogsTest, AFieldWithoutANumberRefusesOkNamesAndFocusesItStoresNothing)
{
    CDlgEditToolData dialog;
    dialog.m_value = parsed<CLomarToolData>("[TRUE,[[0,0,100],[1,0,0,0]],[5,[0,0,50],[1,0,0,0],1,2,3]]", "tGun");
    dialog.OnInitDialog();
    dialog.show();
    const CLomarToolData before = dialog.m_value;
    // Many number parsers take "nan" for a number, so it is tried next to plain letters and an
    // empty field.
    for (const char* text : {"abc", "", "nan"}) {
        dialog.m_mass->setText(text);
        // A good change in another field goes along with the bad mass. If accept stored field by
        // field as it read them, this 250 would replace the 100 in m_value and the Format
        // comparison would fail.
        dialog.m_translation[2]->setText("250");
        prompts.answerMessageBox(IDOK);
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << text;
        ASSERT_FALSE(prompts.prompts().empty());
        EXPECT_NE(prompts.prompts().back().text.find("Tool weight (kg)"), std::string::npos);
        EXPECT_EQ(dialog.focusWidget(), dialog.m_mass);
        EXPECT_EQ(dialog.m_value.Format(), before.Format());
    }
}

TEST_F(EditValueDialogsTest, ToolDialogReplacesTheAxesOfMomentByTheDefault)
{
    CDlgEditToolData dialog;
    dialog.m_value =
        parsed<CLomarToolData>("[TRUE,[[0,0,100],[1,0,0,0]],[5,[0,0,50],[0.5,0.5,0.5,0.5],1,2,3]]", "tGun");
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_inertia[2]->text(), "3");
    dialog.m_robHold->setChecked(false);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The load's 0.5 quaternion has become [1,0,0,0]. Besides that, only the unchecked first flag
    // differs from the text parsed above.
    EXPECT_EQ(dialog.m_value.Format(), "[FALSE,[[0,0,100],[1,0,0,0]],[5,[0,0,50],[1,0,0,0],1,2,3]]");
}

TEST_F(EditValueDialogsTest, OffsetInToolMovesAlongTheToolsAxes)
{
    CDlgEditToolData dialog;
    dialog.OnInitDialog();
    dialog.m_translation[0]->setText("1");
    dialog.m_angles[2]->setText("90");
    // Turned 90 degrees about Z, the tool's X axis points along the Y axis of the frame it is
    // given in. Ten along it therefore adds (0, 10, 0): x stays 1 and y goes from 0 to 10.
    dialog.OffsetInTool(10, 0, 0);
    EXPECT_EQ(dialog.m_translation[0]->text(), "1");
    EXPECT_EQ(dialog.m_translation[1]->text(), "10");
    EXPECT_EQ(dialog.m_translation[2]->text(), "0");
}

TEST_F(EditValueDialogsTest, WorkobjectShowsTranslationsToThreeDecimalsAndAnglesAsTheyAre)
{
    CDlgEditWorkobject dialog;
    dialog.m_value = parsed<CLomarWobjData>("[FALSE,TRUE,\"STN1\",[[1.23456,2.0005,-3],[1,0,0,0]],"
                                            "[[0,0,0],[0.9999904807207345,0.004363309284746571,0,0]]]",
                                            "w1");
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.windowTitle(), "Edit Workobject: w1");
    EXPECT_EQ(dialog.m_userTranslation[0]->text(), "1.235");
    EXPECT_EQ(dialog.m_userTranslation[1]->text(), "2.001");
    // 0.00436 is the sine of 0.25 degrees, so the quaternion is a turn of 2 * 0.25 = 0.5 degrees
    // about X.
    EXPECT_EQ(dialog.m_objectAngles[0]->text(), "0.5");
    EXPECT_EQ(dialog.m_mechanicalUnit->text(), "STN1");
    EXPECT_TRUE(dialog.m_fixedUserFrame->isChecked());
    dialog.m_robHold->setChecked(true);
    dialog.m_mechanicalUnit->setText("STN2");
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // What is shown is what is stored: OK turns 1.23456 into 1.235 although nobody touched the
    // field.
    EXPECT_EQ(dialog.m_value.GetUFrame().GetTrans().GetXValue(), 1.235);
    EXPECT_TRUE(dialog.m_value.GetRobHold().GetValue());
    EXPECT_EQ(dialog.m_value.GetUfMec().GetValue(), "STN2");
}

TEST_F(EditValueDialogsTest, AQuoteInTheMechanicalUnitIsRefused)
{
    CDlgEditWorkobject dialog;
    dialog.OnInitDialog();
    // The unit's name stands between quotes in the value's text form, where a quote inside it
    // would end it early.
    dialog.m_mechanicalUnit->setText("A\"B");
    prompts.answerMessageBox(IDOK);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_value.GetUfMec().GetValue(), "");
}

} // namespace
