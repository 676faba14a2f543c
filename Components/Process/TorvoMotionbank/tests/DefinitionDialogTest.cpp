// The definition dialogs, driven through their controls, alone and as Configure runs them on the catalogue.

#include "MotionbankFixture.h"

#include "Components/Process/TorvoMotionbank/CDlgModifyInstruction.h"
#include "Components/Process/TorvoMotionbank/CDlgUserMovements.h"
#include "Components/Process/TorvoMotionbank/CXmlPathDocument.h"

#include "Platform/Testing/DialogControls.h"
#include "Platform/Testing/ModalDialogWatch.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <functional>

namespace motionbanktest {

namespace {

using namespace TORVOMOTIONBANKLib;
using testing_support::click;
using testing_support::control;
using testing_support::ModalDialogWatch;
using torvomotionbank::CDlgModifyInstruction;
using torvomotionbank::MovementDefinition;

std::string status(QDialog& dialog)
{
    return control<QLabel>(dialog, "Status").text().toStdString();
}

// Tries OK and tells whether the dialog ended, or else the message that refused it.
std::string tryOk(QDialog& dialog)
{
    // The result is reset first, so an acceptance from an earlier try cannot be taken for this
    // one. A refused accept leaves it at Rejected, and the status field then holds the reason.
    dialog.setResult(QDialog::Rejected);
    dialog.accept();
    return dialog.result() == QDialog::Accepted ? "accepted" : status(dialog);
}

// The parameters are named P0, P1 and so on, so no two names clash and only the types decide the
// outcome.
MovementDefinition definitionOf(int movementType, std::vector<int> types)
{
    MovementDefinition definition{"Move", movementType, {}};
    for (std::size_t place = 0; place < types.size(); ++place)
        definition.parameters.push_back({"P" + std::to_string(place), types[place]});
    return definition;
}

// Adds to the catalogue fixture what the dialogs need: an application, a way to run Configure, and
// a look at the saved result.
class DefinitionDialog : public MotionbankFixture {
protected:
    // Qt needs an application object before the first widget is built.
    DefinitionDialog() { application(); }

    // Runs Configure with the list dialog handled by act, which ends it.
    void configure(std::function<void(QDialog&)> act)
    {
        // The handler must be in place before Configure, which does not return until the modal
        // dialog has ended.
        ModalDialogWatch::whenShown("UserMovements", std::move(act));
        EXPECT_EQ(m_catalogue->Configure(), S_OK);
    }

    // Saves the catalogue and reads the file back, so the tests judge what was written and not
    // what the dialogs show. It needs at least one definition left, since saving none deletes the
    // file.
    torvomotionbank::CXmlPathDocument saved()
    {
        EXPECT_EQ(m_catalogue->SaveAs(path("saved.xml")), S_OK);
        torvomotionbank::CXmlPathDocument document;
        EXPECT_TRUE(document.Load(m_folder.file("saved.xml")));
        return document;
    }
};

} // namespace

// The refusals come in a fixed order: the missing name is reported before the missing destination,
// which shows only once "Spray" is entered.
TEST_F(DefinitionDialog, AddStartsEmptyAndLinearAndAsksForADestinationFirst)
{
    CDlgModifyInstruction dialog({}, {});
    EXPECT_EQ(control<QListWidget>(dialog, "Parameters").count(), 0);
    EXPECT_TRUE(control<QAbstractButton>(dialog, "Linear").isChecked());
    EXPECT_EQ(tryOk(dialog), "The instruction name is empty.");
    control<QLineEdit>(dialog, "Instruction").setText("Spray");
    EXPECT_EQ(tryOk(dialog), "A destination robtarget as parameter is required.");

    // The handler is set before the click, because Add opens NewParameter as a modal dialog and
    // waits for it.
    ModalDialogWatch::whenShown("NewParameter", [](QDialog& add) {
        control<QLineEdit>(add, "ParameterName").setText("");
        EXPECT_EQ(tryOk(add), "The parameter name is empty.");
        control<QLineEdit>(add, "ParameterName").setText("ToPoint");
        add.accept();
    });
    click(dialog, "Add");
    // A new parameter starts as type 5, user-defined, so the destination rule still refuses until
    // Type0 is chosen.
    EXPECT_TRUE(control<QAbstractButton>(dialog, "Type5").isChecked());
    EXPECT_EQ(tryOk(dialog), "A destination robtarget as parameter is required.");
    // The number in the button's name is the enumParameterTypes value, here 0 for the destination
    // target.
    click(dialog, "Type0");
    EXPECT_EQ(tryOk(dialog), "accepted");
    EXPECT_EQ(dialog.definition().name, "Spray");
    ASSERT_EQ(dialog.definition().parameters.size(), 1U);
    EXPECT_EQ(dialog.definition().parameters[0].type, paramDestinationTarget);
}

// Two rows break two rules at once to fix the order of checks: {0, 2, 2, 3, 3} reports the speeds
// before the zones, and {0, 3, 3, 4, 4} the zones before the tools. The via rule holds for
// circular movements alone, so a linear one with two vias passes. Type 8 may stand once, while 5,
// 6, 7 and 9 may repeat.
TEST_F(DefinitionDialog, ParameterRulesRefuseWithTheFirstBrokenOne)
{
    const struct {
        const char* label;
        MovementDefinition definition;
        // Either "accepted" or the message that tryOk finds in the status field.
        std::string result;
    } cases[] = {
        {"two destinations", definitionOf(movementLinear, {0, 0}), "More than one robtarget defined."},
        {"circular with two vias", definitionOf(movementCircular, {0, 1, 1}),
         "A circular movement must have exact one via destination."},
        {"circular without via", definitionOf(movementCircular, {0}),
         "A circular movement must have exact one via destination."},
        {"linear with two vias", definitionOf(movementLinear, {0, 1, 1}), "accepted"},
        {"two speeds", definitionOf(movementJoint, {0, 2, 2, 3, 3}), "More than one speed defined."},
        {"two zones", definitionOf(movementJoint, {0, 3, 3, 4, 4}), "More than one zone defined."},
        {"two tools", definitionOf(movementJoint, {0, 4, 4}), "More than one tool defined."},
        {"two optional workobjects", definitionOf(movementJoint, {0, 8, 8}), "More than one workobject defined."},
        {"repeatable types", definitionOf(movementJoint, {0, 5, 5, 6, 6, 7, 7, 9, 9}), "accepted"},
    };
    for (const auto& test : cases) {
        // Each case gets a fresh dialog, so no message is left over from the one before.
        CDlgModifyInstruction dialog({}, test.definition);
        EXPECT_EQ(tryOk(dialog), test.result) << test.label;
    }
}

// Three modal dialogs are nested here: the list opens the definition dialog, which opens the one
// for a new parameter. Each handler is set inside the one around it, just before the click that
// needs it.
TEST_F(DefinitionDialog, AddAppendsTheDefinitionToTheDocument)
{
    ASSERT_EQ(open({{"Old", "Joint", {{"T", "DestinationTarget"}}}}), S_OK);
    configure([](QDialog& list) {
        ModalDialogWatch::whenShown("ModifyInstruction", [](QDialog& modify) {
            // "old" clashes with the existing "Old" because names are compared without regard to
            // case.
            control<QLineEdit>(modify, "Instruction").setText("old");
            EXPECT_EQ(tryOk(modify), "The instruction name already exists.");
            control<QLineEdit>(modify, "Instruction").setText("Arc");
            ModalDialogWatch::whenShown("NewParameter", [](QDialog& add) {
                control<QLineEdit>(add, "ParameterName").setText("To");
                add.accept();
            });
            click(modify, "Add");
            click(modify, "Type0");
            click(modify, "Circular");
            // With a destination but no via target the circular choice is refused; going back to
            // Linear makes the same parameters valid.
            EXPECT_EQ(tryOk(modify), "A circular movement must have exact one via destination.");
            click(modify, "Linear");
            modify.accept();
        });
        click(list, "Add");
        EXPECT_EQ(control<QListWidget>(list, "Instructions").count(), 2);
        list.accept();
    });
    int count = 0;
    EXPECT_EQ(m_catalogue->GetNumberOfMovements(&count), S_OK);
    EXPECT_EQ(count, 2);
    const torvomotionbank::CXmlPathDocument document = saved();
    // The new definition is appended, so "Old" keeps index 0 and "Arc" gets 1.
    EXPECT_EQ(document.GetValue("Movements\\Instruction(1)\\Name"), "Arc");
    EXPECT_EQ(document.GetValue("Movements\\Instruction(1)\\Parameters\\Parameter\\Type"), "DestinationTarget");
    EXPECT_EQ(document.GetValue("Movements\\Instruction(1)\\Movement"), "Linear");
}

// Going from four parameters to two must also remove the surplus elements, or the old third and
// fourth would still be in the file.
TEST_F(DefinitionDialog, ModifyingDownToTwoParametersLeavesTwoElements)
{
    ASSERT_EQ(open({{"Other", "Linear", {{"T", "DestinationTarget"}}},
                    {"Spray", "Linear", {{"T", "DestinationTarget"}, {"V", "Speed"}, {"Z", "Zone"}, {"W", "Tool"}}}}),
              S_OK);
    // One answer is queued for each of the two deletions, before the dialogs that ask for them are
    // opened.
    m_prompts.answerMessageBox(IDYES);
    m_prompts.answerMessageBox(IDYES);
    configure([](QDialog& list) {
        auto& instructions = control<QListWidget>(list, "Instructions");
        instructions.setCurrentItem(instructions.findItems("Spray", Qt::MatchExactly).front());
        EXPECT_EQ(control<QLabel>(list, "Sample").text().toStdString(),
                  "Spray [robtarget] T,[speeddata] V,[zonedata] Z,[tooldata] W;");
        ModalDialogWatch::whenShown("ModifyInstruction", [](QDialog& modify) {
            // Another definition's name is refused in any case, but the definition's own name
            // "Spray" is accepted again below.
            control<QLineEdit>(modify, "Instruction").setText("OTHER");
            EXPECT_EQ(tryOk(modify), "The instruction name already exists.");
            control<QLineEdit>(modify, "Instruction").setText("Spray");
            auto& parameters = control<QListWidget>(modify, "Parameters");
            // Row 3 goes before row 2, so the first deletion does not shift the second.
            parameters.setCurrentRow(3);
            click(modify, "Delete");
            parameters.setCurrentRow(2);
            click(modify, "Delete");
            modify.accept();
        });
        click(list, "Modify");
        list.accept();
    });
    const torvomotionbank::CXmlPathDocument document = saved();
    EXPECT_EQ(document.Count("Movements\\Instruction(1)\\Parameters\\Parameter"), 2);
    EXPECT_EQ(document.GetValue("Movements\\Instruction(1)\\Parameters\\Parameter(1)\\Name"), "V");
}

// Both definitions are called "Twin", so the movement type tells them apart: "Joint" is left,
// which shows that the linear first one was removed.
TEST_F(DefinitionDialog, DeleteRemovesTheFirstOfTwoEqualNames)
{
    ASSERT_EQ(open({{"Twin", "Linear", {{"A", "DestinationTarget"}}}, {"Twin", "Joint", {{"B", "DestinationTarget"}}}}),
              S_OK);
    m_prompts.answerMessageBox(IDYES);
    configure([](QDialog& list) {
        click(list, "Delete");
        // The list is closed with reject, yet the deletion is in the saved file, so it does not
        // depend on OK.
        list.reject();
    });
    const torvomotionbank::CXmlPathDocument document = saved();
    EXPECT_EQ(document.Count("Movements\\Instruction"), 1);
    EXPECT_EQ(document.GetValue("Movements\\Instruction\\Movement"), "Joint");
}

// Required parameters are separated by commas, with the data type in brackets before the name.
// Optional ones start with a backslash: types 8 and 6 show a value after :=, while the flag, type
// 7, shows its name alone.
TEST(SampleLine, ShowsEachParameterWithItsDataType)
{
    const MovementDefinition definition{"MyMove",
                                        0,
                                        {{"ToPoint", 0}, {"V", 2}, {"Z", 3}, {"T", 4}, {"WObj", 8}, {"F", 7}, {"U", 6}}};
    EXPECT_EQ(torvomotionbank::CDlgUserMovements::sampleLine(definition),
              "MyMove [robtarget] ToPoint,[speeddata] V,[zonedata] Z,[tooldata] T \\WObj:=[wobjdata] value \\F"
              " \\U:=[user] value;");
}

} // namespace motionbanktest
