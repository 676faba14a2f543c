// The dispensing process window: a fixed form that no instruction changes.

#include "Components/Process/TorvoBeadix/TorvoBeadixInterfaces.h"
#include "Components/Process/tests/ProcessWindowForm.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace torvobeadixtest {

namespace {

using namespace TORVOLOMARLib;
using TORVOBEADIXLib::IProcessWindow;

// The paint server is named as well because one test hands the window a PaintL instruction.
class DispenseProcessWindow : public processservertest::ProcessWindowForm<IProcessWindow> {
protected:
    DispenseProcessWindow() : ProcessWindowForm({"TorvoBeadix", "TorvoCoatix"}, "TorvoBeadix.ProcessWindow") {}

    // What the user set in the form.
    std::string face()
    {
        // One digit for each radio button in the order they were created, then the number of beads
        // and the distance text. With the gun on and 12 typed in, that is 100|0|12.
        std::string text;
        for (QRadioButton* button : form->findChildren<QRadioButton*>())
            text += button->isChecked() ? '1' : '0';
        const auto* beads = form->findChild<QListWidget*>("bead");
        return text + '|' + std::to_string(beads->count()) + '|' +
               form->findChild<QLineEdit*>("distance")->text().toStdString();
    }
};

TEST_F(DispenseProcessWindow, EveryLabelHoldsItsWholeText)
{
    ASSERT_TRUE(form);
    // The clipped texts are joined into one string, so a failure prints the labels that do not
    // fit.
    EXPECT_EQ(processservertest::clippedTexts(*form).join(", ").toStdString(), "");
}

TEST_F(DispenseProcessWindow, InstructionsLeaveTheFormAsTheUserSetIt)
{
    ASSERT_TRUE(form);
    // The form is moved away from its starting state first, so an instruction that reset it would
    // be noticed.
    form->findChild<QRadioButton*>("gunOn")->setChecked(true);
    form->findChild<QLineEdit*>("distance")->setText("12");
    const std::string before = face();
    // Two instructions are of the kinds the window asks for and the third is a paint instruction
    // that answers to neither.
    const std::pair<const char*, const char*> lines[] = {
        {"TorvoBeadix.DispL", "DispL \\On,p10,v200,bead1,z5,tool1;"},
        {"TorvoBeadix.DispC", "DispC p10,p20,v200,bead1,z5,tool1;"},
        {"TorvoCoatix.PaintL", "PaintL p10,v500\\E1:=[0,150,3],z10,tool0;"},
    };
    for (const auto& [progId, line] : lines) {
        const auto shown = instruction(progId, line);
        ASSERT_TRUE(shown) << line;
        EXPECT_EQ(control->SetInstruction(shown.get()), S_OK) << line;
        EXPECT_EQ(face(), before) << line;
    }
    // A null instruction, as when no line is shown, is accepted too.
    EXPECT_EQ(control->SetInstruction(nullptr), S_OK);
    EXPECT_EQ(face(), before);
}

TEST_F(DispenseProcessWindow, EditChangesNothing)
{
    ASSERT_TRUE(form);
    const std::string before = face();
    // The click must leave the switch, the bead list and the distance alone.
    form->findChild<QPushButton*>("edit")->click();
    EXPECT_EQ(face(), before);
}

} // namespace

} // namespace torvobeadixtest
