// A number field left empty is answered alike in every dialog that asks for a number: OK is refused with a
// message that names the field under the dialog's own caption, and the dialog stays open.

#include "Applications/Kelvane/document/CDlgAddSetBrush.h"
#include "Applications/Kelvane/document/CDlgEditEventData.h"
#include "Applications/Kelvane/document/CDlgEditRobtarget.h"
#include "Applications/Kelvane/document/CDlgExpandMovement.h"
#include "Applications/Kelvane/document/CDlgMirror.h"
#include "Applications/Kelvane/document/CDlgOffsetXYZ.h"
#include "Applications/Kelvane/document/CGraphOffsetRobtargetDlg.h"
#include "Applications/Kelvane/document/CGraphicEditDialogs.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include "Applications/Kelvane/document/tests/TestApplication.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace kelvane;

class EmptyNumberFieldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kelvane_testing::EnsureApplication(); }
    // A fault noted by the prompt service fails the test even when every text compared was right.
    void TearDown() override { EXPECT_TRUE(prompts.faults().empty()); }

    platform::ScriptedPromptService prompts;
};

struct DialogCase {
    const char* label;
    // Builds the dialog when its case runs, so just one dialog exists at a time.
    std::function<std::unique_ptr<QDialog>()> make;
    // The field the user empties.
    std::function<QLineEdit*(QDialog&)> field;
    const char* message;
};

template <class Dialog>
std::function<std::unique_ptr<QDialog>()> made()
{
    return [] { return std::make_unique<Dialog>(); };
}

// Turns a pointer to a dialog's member into a lookup on a plain QDialog. The cast is unchecked, so
// a case must name the same dialog class here and in made.
template <class Dialog>
std::function<QLineEdit*(QDialog&)> fieldOf(QLineEdit* Dialog::*member)
{
    return [member](QDialog& dialog) { return static_cast<Dialog&>(dialog).*member; };
}

TEST_F(EmptyNumberFieldTest, EveryDialogRefusesOkNamingTheEmptyFieldAndStaysOpen)
{
    const DialogCase cases[] = {
        {"Offset copy and Offset in tool", made<CDlgOffsetXYZ>(), fieldOf(&CDlgOffsetXYZ::m_y),
         "Please enter a number for Y."},
        {"3D view Offset", made<CGraphOffsetRobtargetDlg>(), fieldOf(&CGraphOffsetRobtargetDlg::m_value),
         "Please enter a number for Value."},
        {"Expand Movement", made<CDlgExpandMovement>(), fieldOf(&CDlgExpandMovement::m_distance),
         "Please enter a number for Distance."},
        {"Add SetBrush Event", made<CDlgAddSetBrush>(), fieldOf(&CDlgAddSetBrush::m_brush),
         "Please enter a whole number for Brush no."},
        {"Mirror copy", made<CDlgMirror>(), fieldOf(&CDlgMirror::m_offset), "Please enter a number for Mirror Offset."},
        {"event data", made<CDlgEditEventData>(), fieldOf(&CDlgEditEventData::m_position),
         "Please enter a number for Event position."},
        {"robtarget",
         []() -> std::unique_ptr<QDialog> {
             // The field wanted is an element of an array, which a pointer to member cannot name,
             // so this case has lambdas of its own. The dialog is filled from its default value
             // before its fields are used.
             auto dialog = std::make_unique<CDlgEditRobtarget>();
             dialog->OnInitDialog();
             return dialog;
         },
         [](QDialog& dialog) { return static_cast<CDlgEditRobtarget&>(dialog).m_translation[2]; },
         "Please enter a number for Translation z."},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::unique_ptr<QDialog> dialog = c.make();
        // Every field gets a number first, so the one emptied below is the only one the dialog can
        // object to.
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
            field->setText("1");
        QLineEdit* emptied = c.field(*dialog);
        emptied->setText("");
        // The service records across all cases, so each case counts from where the one before it
        // ended.
        const std::size_t before = prompts.prompts().size();
        prompts.answerMessageBox(IDOK);
        dialog->accept();
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(prompts.prompts().size(), before + 1);
        // Goes on with the next dialog instead of ending the test; without a new box, back() would
        // be the box of an earlier case.
        if (prompts.prompts().size() != before + 1)
            continue;
        const platform::RecordedPrompt& told = prompts.prompts().back();
        EXPECT_EQ(told.text, c.message);
        EXPECT_EQ(told.caption, dialog->windowTitle().toStdString());
        EXPECT_EQ(told.icon, UINT(MB_ICONEXCLAMATION));
    }
}

// The 3D view's number prompts ask through the one-line input dialog: an empty answer is told the same way and
// the question comes again, with what was typed.
TEST_F(EmptyNumberFieldTest, ANumberPromptRefusesAnEmptyAnswerAndAsksAgain)
{
    // whole picks the call, AskWholeNumber or AskNumber. The message repeats the prompt without
    // its colon: "Offset in mm:" is named as "Offset in mm".
    struct PromptCase {
        const char* caption;
        const char* prompt;
        bool whole;
        const char* message;
    };
    const PromptCase cases[] = {
        {"Add Spray Distance", "Offset in mm:", false, "Please enter a number for Offset in mm."},
        {"Change Brush", "Brush Number:", true, "Please enter a whole number for Brush Number."},
    };
    CGraphicEditDialogs dialogs([] { return nullptr; });
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.caption);
        const std::size_t before = prompts.prompts().size();
        // The answers are queued in the order they are used: a blank for the first question, OK
        // for the message, 20 for the question asked again. A single space counts as an empty
        // answer.
        prompts.answerInputDialog(std::string(" "));
        prompts.answerMessageBox(IDOK);
        prompts.answerInputDialog(std::string("20"));
        // The value the prompt starts from; it must be replaced by the accepted answer, not by the
        // refused one.
        std::string text = "5";
        EXPECT_TRUE(c.whole ? dialogs.AskWholeNumber(c.caption, c.prompt, text)
                            : dialogs.AskNumber(c.caption, c.prompt, text));
        EXPECT_EQ(text, "20");
        ASSERT_EQ(prompts.prompts().size(), before + 3);
        // Three prompts are recorded for each case: the question at before, the message at before
        // + 1, and the repeated question at before + 2.
        const platform::RecordedPrompt& told = prompts.prompts()[before + 1];
        EXPECT_EQ(told.text, c.message);
        EXPECT_EQ(told.caption, c.caption);
        EXPECT_EQ(told.icon, UINT(MB_ICONEXCLAMATION));
        // The second question starts with the space that was typed, not with the 5 from the
        // beginning.
        EXPECT_EQ(prompts.prompts()[before + 2].initialText, " ");
    }
}

} // namespace
