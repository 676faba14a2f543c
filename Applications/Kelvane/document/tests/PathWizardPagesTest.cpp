/*
 * Builds the path wizard pages and dialogs in memory, sets or types into their fields, and checks
 * the field texts, the results and the messages. Calling validatePage, accept or reject directly
 * takes the place of a click. A message box is answered from the fixture's scripted prompts, so
 * the answer has to be queued before the call that raises the box. Table-driven tests build a new
 * page per row but share one prompt history, which is why they read its last entry.
 */
#include "Applications/Kelvane/document/CDlgFromPoints.h"
#include "Applications/Kelvane/document/CDlgWizBottomBrush.h"
#include "Applications/Kelvane/document/paths/CWizardConveyorPage.h"
#include "Applications/Kelvane/document/paths/CWizardLinearToPath2.h"
#include "Applications/Kelvane/document/paths/CWizardPathFirstPage.h"
#include "Applications/Kelvane/document/paths/CWizardPatternPage.h"
#include "Applications/Kelvane/document/paths/CWizardRobotContourToPath2.h"
#include "Applications/Kelvane/document/paths/PathPageFields.h"
#include "Applications/Kelvane/document/tests/TestApplication.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <Inventor/nodes/SoSeparator.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using kelvane::CWizardPatternPage;

class PathWizardPagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kelvane_testing::EnsureApplication(); }

    // Key clicks raise the field's edit signals after every character, so linked fields also react
    // to half-typed values: "60" passes through "6". The field is cleared first, as the keys would
    // otherwise join the text already there.
    static void Type(QLineEdit* field, const QString& text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }

    platform::ScriptedPromptService prompts;
};

TEST_F(PathWizardPagesTest, PatternBoxesFollowEachOther)
{
    struct Case {
        CWizardPatternPage::Kind kind;
        const char* box;
        const char* typed;
        const char* field;
        const char* shown;
    };
    // The expected values fit passes = 100 / (100 - overlap), cut to a whole number: overlap 60
    // gives 2.5 and shows 2, and 4 passes give overlap 75. A stroke of 150 against the 300 passed
    // to the constructor is half, so overlap 50 and 2 passes. The other rows are limits: overlap
    // stops at 95 for Contour but 90 for Envelope, and passes stay within 1 to 10.
    const Case cases[] = {
        {CWizardPatternPage::Kind::Contour, "overlap", "60", "passes", "2"},
        {CWizardPatternPage::Kind::Contour, "passes", "4", "overlap", "75"},
        {CWizardPatternPage::Kind::Contour, "overlap", "99", "overlap", "95"},
        {CWizardPatternPage::Kind::Envelope, "overlap", "99", "overlap", "90"},
        {CWizardPatternPage::Kind::Contour, "passes", "0", "passes", "1"},
        {CWizardPatternPage::Kind::Contour, "passes", "12", "passes", "10"},
        {CWizardPatternPage::Kind::Contour, "stroke", "150", "overlap", "50"},
        {CWizardPatternPage::Kind::Contour, "stroke", "150", "passes", "2"},
    };
    for (const Case& item : cases) {
        CWizardPatternPage page(item.kind, 300, 0, 1);
        // A name other than "overlap" and "passes" selects the stroke field, so a misspelt name in
        // the table would test the wrong box without an error.
        auto field = [&page](const std::string& name) {
            return name == "overlap" ? page.OverlapField() : name == "passes" ? page.PassesField()
                                                                                : page.StrokeDistanceField();
        };
        Type(field(item.box), item.typed);
        EXPECT_EQ(field(item.field)->text().toStdString(), item.shown) << item.box << " " << item.typed;
    }
}

TEST_F(PathWizardPagesTest, PatternPreviewDrawsTenStrokesPerApplicator)
{
    // The counts fit ten strokes per set plus one further child: 10 + 1 here and 2 * 10 + 1 for
    // the Contour page given 400. Each page is a temporary, so the count is taken within the same
    // expression.
    EXPECT_EQ(CWizardPatternPage(CWizardPatternPage::Kind::Envelope, 300, 50, 2).PreviewScene()->getNumChildren(), 11);
    EXPECT_EQ(CWizardPatternPage(CWizardPatternPage::Kind::Contour, 300, 50, 2, 400).PreviewScene()->getNumChildren(),
              21);
}

TEST_F(PathWizardPagesTest, ContourOffsetsThatGiveNoStrokesAreRefused)
{
    struct Case {
        const char* width;
        const char* x;
        const char* y;
        const char* message;
    };
    // Offsets of 0.3 and 0.3 are refused as zero although neither is; even their combined length
    // is only about 0.42. A width of 500 holds one whole distance of 300, while 1000 holds three
    // and passes. A null message marks the row that must be accepted.
    const Case cases[] = {
        {"1000", "0.3", "0.3", "Path offset must be a non zero value."},
        {"500", "300", "0", "Path width must be a bigger than the offset from stroke to stroke."},
        {"1000", "0", "300", nullptr},
    };
    for (const Case& item : cases) {
        // The braces matter: with parentheses this would declare a function instead of a page.
        kelvane::CWizardRobotContourToPath2 page{kelvane::ContourPathInput()};
        page.PathWidth()->setText(item.width);
        page.Offset(0)->setText(item.x);
        page.Offset(1)->setText(item.y);
        page.Offset(2)->setText("0");
        if (item.message)
            prompts.answerMessageBox(IDOK);
        EXPECT_EQ(page.validatePage(), item.message == nullptr) << item.x;
        if (item.message) {
            EXPECT_EQ(prompts.prompts().back().text, item.message);
        }
    }
}

TEST_F(PathWizardPagesTest, ReadBackTakesTheCommentsValuesAndKeepsMissingOnes)
{
    kelvane::CWizardLinearToPath2 linear{kelvane::LinearPathInput()};
    linear.ReadBack("    ! Linear [R1], SplitUp [0], SplitUpSize [250]");
    // Clearing the split-up box locks the size field, yet the size from the comment is still taken
    // over.
    EXPECT_FALSE(linear.SplitUp()->isChecked());
    EXPECT_EQ(linear.SplitUpSize()->text(), "250");
    EXPECT_TRUE(linear.SplitUpSize()->isReadOnly());

    kelvane::ContourPathInput values;
    // The comment read below has no OffsetY, so this 7 must survive the read.
    values.offsetY = 7;
    kelvane::CWizardRobotContourToPath2 contour(values);
    contour.ReadBack("    ! Contour [R1], PathWidth [800], OffsetX [0], OffsetZ [200], StartAtTop [1]");
    EXPECT_EQ(contour.PathWidth()->text(), "800");
    EXPECT_EQ(contour.Offset(1)->text(), "7");
    EXPECT_EQ(contour.Offset(2)->text(), "200");

    // The start marker begins with a blank that "a [x]" lacks, so it is not found and the default
    // 3 comes back.
    EXPECT_EQ(kelvane::PathPageFields::ReadIntBetweenMarkers("a [x]", " a [", "]", 3), 3);
    EXPECT_DOUBLE_EQ(kelvane::PathPageFields::ReadDoubleBetweenMarkers(" End [1050]", " End [", "]", 0), 1050);
}

TEST_F(PathWizardPagesTest, APathNamedLikeItsInputIsEmptied)
{
    // Starts as "unset" so that a check that was not called can be told from one called with an
    // empty name.
    std::string checkedName = "unset";
    kelvane::CWizardPathFirstPage page("Select Linear Routine:", "Comment input routine body", {"R1", "R2"}, "mvPath",
                                       [&checkedName](const std::string&, const std::string& name) {
                                           checkedName = name;
                                           return true;
                                       });
    EXPECT_EQ(page.PathName(), "mvPath");
    // "r1" differs from the input routine "R1" only in case, which is enough for the page to hand
    // on an empty name.
    page.PathNameBox()->setEditText("r1");
    EXPECT_TRUE(page.validatePage());
    EXPECT_EQ(checkedName, "");
    EXPECT_EQ(page.InputRoutine(), "R1");
}

TEST_F(PathWizardPagesTest, StartBrushRefusesANumberOutsideTheBrushes)
{
    kelvane::CDlgWizBottomBrush dialog(3);
    dialog.BrushField()->setText("65");
    prompts.answerMessageBox(IDOK);
    // Closing through reject still takes the number: 65 raises the message, while 64, the
    // inclusive upper limit, ends the dialog as accepted.
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(prompts.prompts().back().text, "Please enter an integer between 0 and 64.");
    dialog.BrushField()->setText("64");
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Brush(), 64);
}

TEST_F(PathWizardPagesTest, FromPointsWantsTwoWholeNames)
{
    kelvane::CDlgFromPoints dialog({"p10", "p2"});
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    // "p1" is only the beginning of the known "p10", so the button stays disabled although the end
    // name is valid.
    dialog.StartBox()->setEditText("p1");
    dialog.EndBox()->setEditText("p2");
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    dialog.StartBox()->setEditText("p10");
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    dialog.accept();
    EXPECT_EQ(dialog.StartName(), "p10");
    EXPECT_EQ(dialog.EndName(), "p2");
}

TEST_F(PathWizardPagesTest, ConveyorRunMustGoForwardAndStayWithinTheConveyor)
{
    struct Case {
        const char* start;
        const char* end;
        const char* message;
    };
    // With a start of 0 the end equals the distance, so 5001 and 5000 lie on either side of an
    // inclusive limit.
    const Case cases[] = {
        {"1000", "500", "Conveyor endposition bigger than startposition."},
        {"0", "5001", "Conveyor distance too big (must not exeed 5000mm)."},
        {"0", "5000", nullptr},
    };
    for (const Case& item : cases) {
        kelvane::CWizardConveyorPage page(kelvane::CWizardConveyorPage::Kind::Contour, kelvane::PatternPathInput(),
                                          false, nullptr);
        page.StartField()->setText(item.start);
        page.EndField()->setText(item.end);
        if (item.message)
            prompts.answerMessageBox(IDOK);
        EXPECT_EQ(page.validatePage(), item.message == nullptr) << item.end;
        if (item.message) {
            EXPECT_EQ(prompts.prompts().back().text, item.message);
        }
    }
}

TEST_F(PathWizardPagesTest, FromPointsFillsTheRunAndRoundsTheOffset)
{
    kelvane::CWizardConveyorPage page(kelvane::CWizardConveyorPage::Kind::Contour, kelvane::PatternPathInput(), false,
                                      [] { return kelvane::ConveyorRunFromPoints{100, 900, 12.5, -3.5}; });
    page.OnFromPoints();
    EXPECT_EQ(page.StartField()->text(), "100");
    EXPECT_EQ(page.EndField()->text(), "900");
    // Halves go up, towards plus infinity: 12.5 becomes 13 and -3.5 becomes -3, where rounding
    // away from zero would give -4.
    EXPECT_EQ(page.OffsetField(1)->text(), "13");
    EXPECT_EQ(page.OffsetField(2)->text(), "-3");
}

TEST_F(PathWizardPagesTest, ANonTrackingTopMachineKeepsTheConveyorRunAtZero)
{
    kelvane::PatternPathInput values;
    // A start of 100 in the input and of 500 in the comment must both give way to 0.
    values.start = 100;
    kelvane::CWizardConveyorPage page(kelvane::CWizardConveyorPage::Kind::Envelope, values, true, nullptr);
    page.ReadBack("    ! Envelope [R1], ConvStart [500], ConvEnd [900]");
    EXPECT_EQ(page.StartField()->text(), "0");
    EXPECT_TRUE(page.StartField()->isReadOnly());
    EXPECT_TRUE(page.EndField()->isReadOnly());
}

} // namespace
