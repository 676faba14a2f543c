/*
 * Fills in the workobject and selection dialogs from code, calls accept() and reads the result
 * back. Messages go to a scripted prompt service, so its answer has to be queued before the
 * accept() that asks for it. A refused accept() leaves the result short of Accepted.
 */
#include "Applications/Kelvane/document/CDlgCreateWorkobject.h"
#include "Applications/Kelvane/document/CDlgSelect.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include "Applications/Kelvane/document/tests/TestApplication.h"

#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using kelvane::CDlgCreateWorkobject;

class CreateWorkobjectDialogTest : public ::testing::Test {
protected:
    // Qt needs its application object before a widget exists; this runs before the first fixture
    // builds its dialog member.
    static void SetUpTestSuite() { kelvane_testing::EnsureApplication(); }

    void enter(int point, double x, double y, double z)
    {
        dialog.Field(point, 0)->setText(QString::number(x));
        dialog.Field(point, 1)->setText(QString::number(y));
        dialog.Field(point, 2)->setText(QString::number(z));
    }

    platform::ScriptedPromptService prompts;
    CDlgCreateWorkobject dialog{nullptr};
};

TEST_F(CreateWorkobjectDialogTest, PointsShiftedByAnOffsetEndWithThatOrigin)
{
    // Points 0 to 2 are points 4 to 6 moved by 100 in x, so (0,100,0) becomes (100,100,0). Nothing
    // turns, hence origin x 100 and a first quaternion component of 1.
    enter(0, 100, 0, 0);
    enter(1, 200, 0, 0);
    enter(2, 100, 100, 0);
    enter(4, 0, 0, 0);
    enter(5, 100, 0, 0);
    enter(6, 0, 100, 0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_NEAR(dialog.m_frame.origin[0], 100, 1e-9);
    EXPECT_NEAR(dialog.m_frame.quaternion[0], 1, 1e-9);
    dialog.grab().save(QString::fromStdString(testing_support::BuildFolders::programFolder()) + "/../Testing/CreateWorkobjectDialog.png");
}

TEST_F(CreateWorkobjectDialogTest, EmptyFieldsShowTheErrorAndKeepTheDialogOpen)
{
    prompts.answerMessageBox(IDOK);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].text, "Singulatirty in Determinante");
    EXPECT_TRUE(prompts.faults().empty());
}

TEST_F(CreateWorkobjectDialogTest, SelectNeedsAnEntryAndGivesTheChosenOne)
{
    kelvane::CDlgSelect select({"pB", "pA"});
    // The list sorts its names: pB was passed first but sits in row 1.
    EXPECT_EQ(select.m_list->item(0)->text(), "pA");
    select.accept();
    EXPECT_NE(select.result(), QDialog::Accepted);
    select.m_list->item(1)->setSelected(true);
    select.accept();
    EXPECT_EQ(select.result(), QDialog::Accepted);
    EXPECT_EQ(select.m_strSelected, "pB");
}

} // namespace
