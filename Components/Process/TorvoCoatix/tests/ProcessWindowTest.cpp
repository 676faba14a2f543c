/*
 * Operates the process window as a user would and checks both the form and the instruction behind
 * it. show parses a line and hands the instruction to the control; the helpers then find widgets
 * by object name or button text, and the tests type, click or step. face condenses the visible
 * state into one string, and written gives the line of the instruction, so a test can tell a
 * change on screen from a change in the data.
 */
#include "Components/Process/TorvoCoatix/TorvoCoatixInterfaces.h"
#include "Components/Process/tests/ProcessWindowForm.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace torvocoatixtest {

namespace {

using namespace TORVOLOMARLib;
using TORVOCOATIXLib::IProcessWindow;

// E2 has axis 0, position 150 and brush 3; E5 has axis 1, position 200 and brush 4. The gaps at 1,
// 3 and 4 let a test see which place a new event takes.
const char eventsTwoAndFive[] = "PaintL p10,v500\\E2:=[0,150,3]\\E5:=[1,200,4],z10,tool0;";

class ProcessWindow : public processservertest::ProcessWindowForm<IProcessWindow> {
protected:
    ProcessWindow() : ProcessWindowForm({"TorvoCoatix"}, "TorvoCoatix.ProcessWindow") {}

    // Shows line and keeps its instruction, whose written line tells what the
    // form changed.
    void show(const std::string& line)
    {
        shown = instruction("TorvoCoatix.PaintL", line);
        // ASSERT macros leave just the function they stand in, so after a failure here the calling
        // test goes on.
        ASSERT_TRUE(shown);
        ASSERT_EQ(control->SetInstruction(shown.get()), S_OK);
    }
    std::string written() { return writtenLine(shown.get()); }

    QListWidget& events() { return *form->findChild<QListWidget*>("events"); }
    QStringList rows()
    {
        QStringList texts;
        for (int row = 0; row < events().count(); ++row)
            texts << events().item(row)->text();
        return texts;
    }
    QStringList selectedRows()
    {
        QStringList texts;
        for (QListWidgetItem* item : events().selectedItems())
            texts << item->text();
        return texts;
    }
    // findChild yields a null pointer for an unknown name, so the object names used by the tests
    // must match those in the form.
    QAbstractSpinBox& field(const char* name) { return *form->findChild<QAbstractSpinBox*>(name); }
    // QAbstractSpinBox keeps its lineEdit accessor protected, so the editor is looked up as a
    // child widget.
    QLineEdit& edit(const char* name) { return *field(name).findChild<QLineEdit*>(); }
    bool checked(const char* name) { return form->findChild<QRadioButton*>(name)->isChecked(); }
    // Compares the full button text; if no button matches, nothing is clicked.
    void click(const char* text)
    {
        for (QPushButton* button : form->findChildren<QPushButton*>())
            if (button->text() == text)
                button->click();
    }
    // Joins rows, selected rows, position, brush and the three axis flags with bars.
    // "E2,E5|E2|150|3|100" means that E2 is selected with the X axis checked, and "||||000" is the
    // cleared form.
    std::string face()
    {
        return (rows().join(',') + '|' + selectedRows().join(',') + '|' + edit("position").text() + '|' +
                edit("brush").text() + '|' + QString::number(checked("axisX")) + QString::number(checked("axisY")) +
                QString::number(checked("axisZ")))
            .toStdString();
    }

    com::ComPtr<IInstruction> shown;
};

TEST_F(ProcessWindow, APaintLListsItsEventsAndShowsTheFirst)
{
    ASSERT_TRUE(form);
    show(eventsTwoAndFive);
    EXPECT_EQ(face(), "E2,E5|E2|150|3|100");
}

TEST_F(ProcessWindow, EveryLabelHoldsItsWholeText)
{
    ASSERT_TRUE(form);
    EXPECT_EQ(processservertest::clippedTexts(*form).join(", ").toStdString(), "");
}

TEST_F(ProcessWindow, NothingOrAnotherInstructionClearsTheForm)
{
    ASSERT_TRUE(form);
    show(eventsTwoAndFive);
    EXPECT_EQ(control->SetInstruction(nullptr), S_OK);
    EXPECT_EQ(face(), "||||000");
    // The form is filled again so that the next clearing can be seen. The PaintC has an event of
    // its own, yet the form must stay empty, as it shows PaintL events only.
    show(eventsTwoAndFive);
    const auto paintC = instruction("TorvoCoatix.PaintC", "PaintC p10,p20,v500\\E1:=[0,1,1],z10,tool0;");
    ASSERT_TRUE(paintC);
    EXPECT_EQ(control->SetInstruction(paintC.get()), S_OK);
    EXPECT_EQ(face(), "||||000");
}

TEST_F(ProcessWindow, EditsGoIntoTheSelectedEvent)
{
    ASSERT_TRUE(form);
    show(eventsTwoAndFive);
    form->findChild<QRadioButton*>("axisZ")->click();
    // setText emits textChanged but not textEdited, so the new value must reach the event without
    // Enter or a change of focus.
    edit("position").setText("175.5");
    edit("brush").setText("7");
    EXPECT_EQ(written(), "    PaintL p10,v500\\E2:=[2,175.5,7]\\E5:=[1,200,4],z10,tool0;");
    EXPECT_EQ(face(), "E2,E5|E2|175.5|7|001");
}

TEST_F(ProcessWindow, TextThatIsNoNumberLeavesTheEventAsItWas)
{
    ASSERT_TRUE(form);
    show(eventsTwoAndFive);
    const std::string before = written();
    // The check is on the instruction, not on the text left standing in the fields.
    edit("position").setText("abc");
    edit("brush").setText("x1");
    EXPECT_EQ(written(), before);
}

TEST_F(ProcessWindow, SpinningStepsByOneAndKeepsTheBrushAtLeastZero)
{
    ASSERT_TRUE(form);
    show("PaintL p10,v500\\E1:=[0,10,0],z10,tool0;");
    field("position").stepBy(1);
    field("brush").stepBy(-1);
    EXPECT_EQ(edit("brush").text(), "0");
    // Had the step down gone to -1, this step up would end at 0; the expected 1 proves that the
    // value stopped at zero.
    field("brush").stepBy(1);
    EXPECT_EQ(written(), "    PaintL p10,v500\\E1:=[0,11,1],z10,tool0;");
}

TEST_F(ProcessWindow, AddSelectsTheNewEventAndFindsNoPlaceBeyondTen)
{
    ASSERT_TRUE(form);
    show(eventsTwoAndFive);
    click("Add");
    // E1 is the first free place, so the new row appears above the existing ones and takes over
    // the selection from E2.
    EXPECT_EQ(rows(), QStringList({"E1", "E2", "E5"}));
    EXPECT_EQ(selectedRows(), QStringList({"E1"}));

    std::string line = "PaintL p10,v500";
    // Fills all ten places, from \E1:=[0,1,1] to \E10:=[0,10,1], so that Add has nowhere to put
    // another event.
    for (int number = 1; number <= 10; ++number)
        line += "\\E" + std::to_string(number) + ":=[0," + std::to_string(number) + ",1]";
    show(line + ",z10,tool0;");
    const std::string full = face();
    const std::string fullLine = written();
    click("Add");
    EXPECT_EQ(face(), full);
    EXPECT_EQ(written(), fullLine);
}

TEST_F(ProcessWindow, DeleteRemovesTheEventAndSelectsNoRow)
{
    ASSERT_TRUE(form);
    show(eventsTwoAndFive);
    click("Delete");
    EXPECT_EQ(face(), "E5||||000");
    EXPECT_EQ(written(), "    PaintL p10,v500\\E5:=[1,200,4],z10,tool0;");
    // No row is selected after the first deletion, so a second click must not remove E5.
    click("Delete");
    EXPECT_EQ(rows(), QStringList({"E5"}));
}

} // namespace

} // namespace torvocoatixtest
