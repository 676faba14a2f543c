// The dialogs of the 3D side that play a routine or place what is no movement: the animation, the workpiece
// manager with its transform dialog, and the colour-change position.
#include "Platform/Testing/BuildFolders.h"
#include "SceneTestApplication.h"
#include "TestSceneDocument.h"

#include "Applications/Kelvane/scene/CDlgCCStart.h"
#include "Applications/Kelvane/scene/CDlgSimulating.h"
#include "Applications/Kelvane/scene/CDlgWorkpieceManager.h"
#include "Applications/Kelvane/scene/CDlgWorkpieceTransform.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_SetCCStart.h"
#include "Shared/Math/CTransformationMatrix.h"

#include <Inventor/nodes/SoSeparator.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using kelvane::CDlgCCStart;
using kelvane::CDlgSimulating;
using kelvane::CDlgWorkpieceManager;
using kelvane::CDlgWorkpieceTransform;
using scene_test::TestSceneDocument;

// The position is the bare "x,y,z" text for the first inner brackets and is not checked here; the
// orientation is the identity quaternion.
std::string DialogRobtarget(const std::string& name, const std::string& position)
{
    return "  CONST robtarget " + name + ":=[[" + position + "],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];";
}

std::string DialogDataFile(const std::string& name)
{
    return testing_support::BuildFolders::inSources(KELVANE_TEST_DATA) + "/" + name;
}

// Qt widgets need an application object before the first one is constructed, hence the suite-wide
// setup. Each test gets its own prompt service and document, and TearDown checks for prompt faults
// even after tests that script no prompt.
class SceneDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scene_test::EnsureApplication(); }
    void TearDown() override { EXPECT_TRUE(m_prompts.faults().empty()); }

    // A routine of 120 mm along X whose first movement names a declared tool.
    void OpenRoutineOf120Millimetres()
    {
        // The length of 120 is no multiple of 50, so steps of 50 land on 50 and 100 and then have
        // to be cut short at 120.
        m_document.ReplaceLines({"MODULE M", "  PERS tooldata tGun:=[TRUE,[[0,0,200],[1,0,0,0]],[1,[0,0,1],[1,0,0,0],0,0,0]];",
                                 DialogRobtarget("p1", "0,0,0"), DialogRobtarget("p2", "120,0,0"), "  PROC main()",
                                 "    MoveL p1,v500,z10,tGun;", "    MoveL p2,v500,z10,tGun;", "  ENDPROC",
                                 "ENDMODULE"});
        m_document.OnNewDocument();
        m_document.ParseAll(kelvane::HintOrigin::document);
    }

    // Needs OpenRoutineOf120Millimetres first, because the result of FindRoutine is dereferenced
    // unchecked. The 50.0 is not the first step: the dialog turns it into speed index 4, which
    // moves 10 per tick.
    std::unique_ptr<CDlgSimulating> Animation()
    {
        return std::make_unique<CDlgSimulating>(m_document, *m_document.GetProgram().FindRoutine("main"), 50.0);
    }

    platform::ScriptedPromptService m_prompts;
    TestSceneDocument m_document;
};

TEST_F(SceneDialogs, TheSpeedScaleRunsFromOneToAThousandMillimetres)
{
    const double steps[] = {1, 2.5, 5, 10, 25, 50, 100, 250, 500, 1000};
    for (int index = 1; index <= 10; ++index)
        EXPECT_DOUBLE_EQ(CDlgSimulating::StepOfSpeedIndex(index), steps[index - 1]) << index;
    // This is not the inverse of the table above: 50 gives index 4, whose step is 10, and 1000
    // gives index 7, whose step is 100. Zero and NaN fall to the lowest index, and 1e300 is held
    // at the highest.
    const struct {
        double step;
        int index;
    } starts[] = {{50, 4}, {1, 1}, {1000, 7}, {100, 5}, {0, 1}, {NAN, 1}, {1e300, 10}};
    for (const auto& start : starts)
        EXPECT_EQ(CDlgSimulating::SpeedIndexOfStep(start.step), start.index) << start.step;
}

TEST_F(SceneDialogs, TheAnimationOpensPausedAtTheStartWithTheToolOfTheFirstMovement)
{
    OpenRoutineOf120Millimetres();
    const auto dialog = Animation();
    EXPECT_TRUE(dialog->IsPaused());
    EXPECT_EQ(dialog->GetPosition(), 0.0);
    EXPECT_EQ(dialog->GetSpeedIndex(), 4);
    EXPECT_EQ(dialog->m_pSpeedText->text(), "10");
    EXPECT_EQ(dialog->GetToolName(), "tGun");
    EXPECT_TRUE(dialog->m_pStop->isChecked());
    dialog->OnTimerTick();
    EXPECT_EQ(dialog->GetPosition(), 0.0);
}

TEST_F(SceneDialogs, PlayingAtFiftyReachesTheEndPausesAndStartsAgainOnPlay)
{
    OpenRoutineOf120Millimetres();
    const auto dialog = Animation();
    // Two presses go from index 4 to 6, so the step grows from 10 over 25 to 50.
    dialog->OnFaster();
    dialog->OnFaster();
    ASSERT_EQ(dialog->GetStep(), 50.0);
    dialog->OnPlay();
    std::vector<double> passed;
    for (int tick = 0; tick < 3; ++tick) {
        dialog->OnTimerTick();
        passed.push_back(dialog->GetPosition());
    }
    // The third tick would reach 150 and is cut to the end of the path. Arriving there does not
    // pause yet; that takes the next tick, which finds no path left.
    EXPECT_EQ(passed, (std::vector<double>{50, 100, 120}));
    EXPECT_FALSE(dialog->IsPaused());
    EXPECT_GT(m_document.GetSelectionNode()->getNumChildren(), 0);
    dialog->OnTimerTick();
    EXPECT_TRUE(dialog->IsPaused());
    EXPECT_EQ(dialog->GetPosition(), 120.0);
    EXPECT_TRUE(dialog->m_pPause->isChecked());
    // Play at the end goes back to 0 and leaves the pause; without the rewind the next tick would
    // only pause again.
    dialog->OnPlay();
    EXPECT_EQ(dialog->GetPosition(), 0.0);
    EXPECT_FALSE(dialog->IsPaused());
}

TEST_F(SceneDialogs, SteppingStaysOnThePathAndTheSpeedButtonsStopAtTheEnds)
{
    OpenRoutineOf120Millimetres();
    const auto dialog = Animation();
    for (int step = 0; step < 3; ++step)
        dialog->OnForward();
    ASSERT_EQ(dialog->GetPosition(), 30.0);
    dialog->OnFaster();
    dialog->OnFaster();
    // From 30 a step of 50 back would give -20, which is held at 0.
    dialog->OnBackward();
    EXPECT_EQ(dialog->GetPosition(), 0.0);
    EXPECT_TRUE(dialog->IsPaused());
    // Four presses take index 6 to 10, and the other eight must change nothing. OnFaster is called
    // directly, so the limit has to hold in the method and not just through the disabled button.
    for (int press = 0; press < 12; ++press)
        dialog->OnFaster();
    EXPECT_EQ(dialog->GetSpeedIndex(), 10);
    EXPECT_FALSE(dialog->m_pFaster->isEnabled());
    dialog->OnForward();
    EXPECT_EQ(dialog->GetPosition(), 120.0);
    for (int press = 0; press < 12; ++press)
        dialog->OnSlower();
    EXPECT_EQ(dialog->GetSpeedIndex(), 1);
    EXPECT_FALSE(dialog->m_pSlower->isEnabled());
    EXPECT_TRUE(dialog->m_pFaster->isEnabled());
}

TEST_F(SceneDialogs, ASimulationNeedsAnActiveGraphicViewAndAPathAsLongAsTheSpeed)
{
    OpenRoutineOf120Millimetres();
    // A child to watch: the count of 1 at the end shows that the two refused calls neither emptied
    // the selection node nor left something in it.
    m_document.GetSelectionNode()->addChild(new SoSeparator);
    // The path of 120 is longer than the speed of 50, so its length is not what makes this call
    // return 0.
    EXPECT_EQ(m_document.RunSimulation("main", 50.0), 0);
    EXPECT_EQ(m_document.RunSimulation("nothing", 50.0), 0);
    EXPECT_EQ(m_document.GetSelectionNode()->getNumChildren(), 1);
}

TEST_F(SceneDialogs, RemovingTheLastOfThreeWorkpiecesSelectsTheNewLast)
{
    const std::string path = DialogDataFile("Cube.iv");
    for (int copy = 0; copy < 3; ++copy)
        ASSERT_EQ(m_document.AddWorkpiece(path), 1);
    CDlgWorkpieceManager manager(&m_document);
    ASSERT_EQ(manager.m_list->count(), 3);
    EXPECT_EQ(manager.m_list->currentRow(), 0);
    // Rows count from 0, so this is the last of three; once it is gone, row 2 no longer exists and
    // the selection has to move to row 1.
    manager.m_list->setCurrentRow(2);
    manager.OnRemove();
    EXPECT_EQ(manager.m_list->count(), 2);
    EXPECT_EQ(manager.m_list->currentRow(), 1);
    EXPECT_TRUE(m_document.IsModified());

    manager.OnRemove();
    manager.OnRemove();
    EXPECT_EQ(manager.m_list->count(), 0);
    manager.OnRemove();
    CDlgWorkpieceManager withoutDocument(nullptr);
    withoutDocument.OnAdd();
    EXPECT_EQ(withoutDocument.m_list->count(), 0);
}

TEST_F(SceneDialogs, AWorkpieceTurnedAboutZShowsItsAngleAndComesBackUnchanged)
{
    kvmath::CTransformationMatrix turned;
    // The first angle is the one about Z and is given in radians, while the dialog shows degrees:
    // M_PI / 2 appears as 90.
    turned.SetRotationEuler(M_PI / 2, 0, 0);
    turned.SetTranslationXYZ(12.345, 12.344, -3);
    CDlgWorkpieceTransform dialog;
    dialog.SetPlacement(turned, 150);
    EXPECT_EQ(dialog.m_rotationZ->text(), "90");
    EXPECT_EQ(dialog.m_rotationX->text(), "0");
    EXPECT_EQ(dialog.m_rotationY->text(), "0");
    EXPECT_EQ(dialog.m_translationX->text(), "12.35");
    EXPECT_EQ(dialog.m_translationY->text(), "12.34");
    EXPECT_EQ(dialog.m_scale->text(), "150");
    dialog.accept();
    const kvmath::CTransformationMatrix back = dialog.GetTransform();
    // The twelve elements cannot include the X translation, which comes back from the two-decimal
    // text as 12.35 and so is 0.005 off; it is checked separately below. The scale of 150 does not
    // enter the matrix either, or the rotation would differ.
    for (int element = 0; element < 12; ++element)
        EXPECT_NEAR(back.GetElements()[element], turned.GetElements()[element], 1e-9) << element;
    EXPECT_NEAR(back.GetTranslationX(), 12.35, 1e-12);
}

TEST_F(SceneDialogs, ATransformFieldThatIsNoNumberKeepsTheDialogOpenAndTheOldValues)
{
    CDlgWorkpieceTransform dialog;
    kvmath::CTransformationMatrix placed;
    placed.SetTranslationXYZ(5, 6, 7);
    dialog.SetPlacement(placed, 100);
    dialog.m_translationX->setText("1");
    dialog.m_rotationY->setText("abc");
    m_prompts.answerMessageBox(IDOK);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The X field held a valid 1, yet the old 5 stays: one bad field keeps the values of the
    // others from being taken over too.
    EXPECT_EQ(dialog.m_dTranslationX, 5.0);
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].text, "Please enter a number.");
}

TEST_F(SceneDialogs, TheColourChangeStepGrowsToAThousandAndTheMarkerFollowsUntilCancel)
{
    const int steps[] = {1, 5, 10, 50, 100, 500, 1000};
    for (int index = 1; index <= 7; ++index)
        EXPECT_EQ(CDlgCCStart::StepOfIndex(index), steps[index - 1]) << index;

    m_document.ReplaceLines({"MODULE M", "  PROC main()", "    ProceedCC 0.4;", "  ENDPROC", "ENDMODULE"});
    m_document.OnNewDocument();
    m_document.ParseAll(kelvane::HintOrigin::document);
    auto* instruction = dynamic_cast<kelvane::CLomar_SetCCStart*>(m_document.FindColorChangeInstruction("ProceedCC"));
    ASSERT_NE(instruction, nullptr);
    CDlgCCStart dialog(m_document, *instruction, "ProceedCC Position");
    EXPECT_EQ(dialog.windowTitle(), "ProceedCC Position");
    // The 0.4 of the program text is 400 here, a thousand times the written value.
    EXPECT_EQ(dialog.GetPosition(), 400);
    EXPECT_EQ(dialog.m_pStepText->text(), "100");
    dialog.OnFaster();
    EXPECT_EQ(dialog.m_pStepText->text(), "500");
    dialog.OnFaster();
    EXPECT_EQ(dialog.m_pStepText->text(), "1000");
    EXPECT_FALSE(dialog.m_pFaster->isEnabled());

    // Changing the spin box writes to the instruction at once, before any accept, so reject has to
    // put the opening 400 back.
    dialog.m_pPosition->setValue(700);
    EXPECT_DOUBLE_EQ(instruction->GetDistance(), 700.0);
    dialog.reject();
    EXPECT_DOUBLE_EQ(instruction->GetDistance(), 400.0);
}

} // namespace
