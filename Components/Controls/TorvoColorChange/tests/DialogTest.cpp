// The scaling dialog: the factor shown, typed as a percentage or a number, or reached through the new length.

#include "ControlFixture.h"

#include "Components/Controls/TorvoColorChange/CDlgScaleSequence.h"

#include "Platform/Testing/ModalDialogWatch.h"

#include <QComboBox>
#include <QLineEdit>

namespace colorchangecontroltest {

using torvocolorchange::CDlgScaleSequence;

TEST(ScalingDialog, TheFactorIsShownAsAPercentageBelowTen)
{
    struct Case {
        double scale;
        const char* shown;
        const char* newLength;
    };
    application();
    // The new length is the old length of 4 times the factor: 4, 48 and 1.32. A factor of 12 is
    // shown as a plain number, not as 1200%.
    for (const Case& c : {Case{1.0, "100%", "4"}, Case{12.0, "12", "48"}, Case{0.33, "33%", "1.32"}}) {
        SCOPED_TRACE(c.shown);
        CDlgScaleSequence dialog;
        // Length and factor are set before show(), which is expected to fill the fields from them.
        dialog.m_dOldLength = 4.0;
        dialog.m_dScale = c.scale;
        dialog.show();
        EXPECT_EQ(dialog.findChild<QComboBox*>("ScalingFactor")->currentText(), c.shown);
        EXPECT_EQ(dialog.findChild<QLineEdit*>("NewLength")->text(), c.newLength);
        EXPECT_EQ(dialog.findChild<QLineEdit*>("OldLength")->text(), "4");
    }
}

TEST(ScalingDialog, TypedFactorsAndLengthsSetTheScale)
{
    application();
    // A bare number is the factor itself, a percentage is divided by 100, and text that is no
    // number gives 0.
    EXPECT_EQ(CDlgScaleSequence::ScaleFromText("2"), 2.0);
    EXPECT_EQ(CDlgScaleSequence::ScaleFromText("125%"), 1.25);
    EXPECT_EQ(CDlgScaleSequence::ScaleFromText("abc"), 0.0);

    CDlgScaleSequence dialog;
    dialog.m_dOldLength = 4.0;
    dialog.m_dScale = 1.0;
    dialog.show();
    dialog.findChild<QComboBox*>("ScalingFactor")->setEditText("2");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("NewLength")->text(), "8");
    auto* newLength = dialog.findChild<QLineEdit*>("NewLength");
    // Replaces the text by inserting, as typing would; setText does not raise Qt's signal for user
    // edits. The new length 10 over 4 gives 2.5, shown as 250%.
    newLength->clear();
    newLength->insert("10");
    EXPECT_EQ(dialog.findChild<QComboBox*>("ScalingFactor")->currentText(), "250%");
    dialog.accept();
    EXPECT_EQ(dialog.m_dScale, 2.5);

    // No old length is set here, so a typed 7 yields no ratio and the factor must stay 3.
    CDlgScaleSequence empty;
    empty.m_dScale = 3.0;
    empty.show();
    auto* emptyLength = empty.findChild<QLineEdit*>("NewLength");
    emptyLength->clear();
    emptyLength->insert("7");
    EXPECT_EQ(empty.m_dScale, 3.0);
}

} // namespace colorchangecontroltest
