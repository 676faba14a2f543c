// The text view's context wizard: a data declaration is edited in its dialog and only its line is rewritten,
// in one undo step; other lines go to the wizard server, whose result replaces the line.

#include "Applications/Kelvane/document/CDlgEditRobtarget.h"
#include "Applications/Kelvane/document/CDlgEditToolData.h"
#include "Applications/Kelvane/document/CDlgEditWorkobject.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/shell/CKelvaneView.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/ModalDialogWatch.h"

#include <Qsci/qsciscintilla.h>

#include <QLineEdit>

namespace kelvanetest {

namespace {

using kelvane::CKelvaneView;

// The index in this array is also the line number in the editor, because SetUp joins the entries
// with one newline each. The tests address lines by that number: 1 to 3 are the declarations with
// dialogs of their own, 4 is the bead data, 6 the move and 7 the note. An entry inserted above
// these shifts every number below it.
const char* const programLines[] = {
    "MODULE M",
    "  CONST robtarget p1:=[[10,20,30],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];",
    "  PERS tooldata tGun:=[TRUE,[[0,0,100],[1,0,0,0]],[5,[0,0,50],[1,0,0,0],0,0,0]];",
    "  PERS wobjdata w1:=[FALSE,TRUE,\"\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];",
    "  PERS beaddata bead1:=[\"seam 1\",12.5,10,1,1,2,13];",
    "  PROC main()",
    "    MoveL p1,v500,z10,tGun\\WObj:=w1;",
    "    ! a note",
    "  ENDPROC",
    "ENDMODULE",
};

// Starts the program on WIZARD.PRG and keeps pointers to its text view and editor. The helpers
// need SetUp to have reached its end, since view and text stay null until then. The tests compare
// against original, the editor's text just after loading.
class TextViewContextWizard : public ShellFixture {
protected:
    void SetUp() override
    {
        registerComponents();
        // The bead data wizard lives outside the program, so its libraries are registered as well,
        // before the application starts. A status other than 0 ends SetUp here, and the test body
        // does not run.
        for (const char* library : {"libTorvoBeadix.so", "libTorvoLomarContextWizards.so"})
            ASSERT_EQ(testing_support::ComponentRegistration::run(
                          {(programFolder / "kvregsvr").string(), (programFolder / library).string()}),
                      0);
        std::string program;
        for (const char* line : programLines)
            program += std::string(line) + "\n";
        ASSERT_TRUE(initInstance({writeFile("WIZARD.PRG", program)}));
        // The wizard server's dialog belongs to the active window, which must be this test's frame.
        frame().activateWindow();
        processEvents();
        auto* document = dynamic_cast<kelvane::CKelvaneDoc*>(frame().GetActiveProgramDocument());
        ASSERT_NE(document, nullptr);
        // A document may have views of other kinds, which the cast passes over; the text view has
        // to be picked out by its type.
        for (platform::app::CView* each : document->GetViews())
            if (auto* textView = dynamic_cast<CKelvaneView*>(each))
                view = textView;
        ASSERT_NE(view, nullptr);
        text = view->findChild<QsciScintilla*>();
        ASSERT_NE(text, nullptr);
        // Read back from the editor instead of taken from the joined program, so that later
        // comparisons use the text in exactly the form in which the editor holds it.
        original = text->text().toStdString();
    }

    kelvane::CMainFrame& frame() { return *m_app->mainFrame(); }

    // The wizard on the line, with act run on the dialog it opens.
    void wizardOn(int line, const char* dialogName, std::function<void(QDialog&)> act)
    {
        // The watch has to be set before the wizard is called: the dialog is modal, so
        // OnContextWizard does not return until act has accepted or rejected it. A null dialogName
        // sets no watch, and act is then ignored.
        if (dialogName)
            testing_support::ModalDialogWatch::whenShown(dialogName, std::move(act));
        text->setCursorPosition(line, 0);
        view->OnContextWizard();
        processEvents();
    }

    // Trimming removes the indent and the line end, which lets a caller check the last character
    // for the closing semicolon.
    std::string line(int index) { return text->text(index).trimmed().toStdString(); }

    // The text but for one line.
    std::string textWithout(int index)
    {
        // Each line comes with its line end, so a rewrite that split the line in two or swallowed
        // its line end would show up here as a difference too.
        std::string rest;
        for (int line = 0; line < text->lines(); ++line)
            if (line != index)
                rest += text->text(line).toStdString();
        return rest;
    }

    CKelvaneView* view = nullptr;
    QsciScintilla* text = nullptr;
    std::string original;
};

TEST_F(TextViewContextWizard, ADeclarationIsEditedInItsDialogAndOnlyItsLineChangesInOneUndoStep)
{
    // The watch finds the dialog by its name while edit casts it without a check, so the name and
    // the class in a row must belong together. The changed text is the start of the new frame:
    // p1's first value 10 becomes 15, which gives "[[15,20,30]".
    struct Case {
        int line;
        const char* dialog;
        std::function<void(QDialog&)> edit;
        const char* changed;
    } const cases[] = {
        {1, "184", [](QDialog& d) { static_cast<kelvane::CDlgEditRobtarget&>(d).m_translation[0]->setText("15"); },
         "[[15,20,30]"},
        {2, "186", [](QDialog& d) { static_cast<kelvane::CDlgEditToolData&>(d).m_translation[2]->setText("120"); },
         "[[0,0,120]"},
        {3, "188",
         [](QDialog& d) { static_cast<kelvane::CDlgEditWorkobject&>(d).m_userTranslation[0]->setText("5"); },
         "[[5,0,0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        const std::string others = textWithout(c.line);
        wizardOn(c.line, c.dialog, [&c](QDialog& dialog) {
            c.edit(dialog);
            dialog.accept();
        });
        EXPECT_NE(line(c.line).find(c.changed), std::string::npos) << line(c.line);
        EXPECT_EQ(line(c.line).back(), ';');
        EXPECT_EQ(textWithout(c.line), others);
        // A single undo must bring back the whole text; a rewrite recorded as a deletion and an
        // insertion would stop halfway. It also resets the program for the next row, whose result
        // is compared with the same original.
        frame().routeCommand(kelvane::ID_EDIT_UNDO);
        processEvents();
        EXPECT_EQ(text->text().toStdString(), original);
    }
    wizardOn(1, "184", [](QDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(text->text().toStdString(), original);
    EXPECT_TRUE(m_prompts.prompts().empty());
}

// Selecting a whole line leaves the caret at the start of the next one; the wizard is for the line the user sees
// highlighted, whichever way the selection was made.
TEST_F(TextViewContextWizard, AWholeSelectedLineIsTheOneEdited)
{
    for (const bool downwards : {true, false}) {
        SCOPED_TRACE(downwards ? "downwards" : "upwards");
        bool robtargetShown = false;
        testing_support::ModalDialogWatch::whenShown("184", [&robtargetShown](QDialog& dialog) {
            robtargetShown = true;
            dialog.reject();
        });
        if (downwards)
            text->setSelection(1, 0, 2, 0);
        else
            text->setSelection(2, 0, 1, 0);
        view->OnContextWizard();
        processEvents();
        EXPECT_TRUE(robtargetShown);
        EXPECT_EQ(text->text().toStdString(), original);
    }
}

TEST_F(TextViewContextWizard, AMoveLineOpensNoDialogAndChangesNothing)
{
    wizardOn(6, nullptr, {});
    EXPECT_EQ(text->text().toStdString(), original);
    EXPECT_TRUE(m_prompts.prompts().empty());
}

TEST_F(TextViewContextWizard, BeadDataGoesToTheWizardServerWhoseResultReplacesTheLine)
{
    wizardOn(4, "EditBeadData", [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("Info")->setText("seam 2");
        dialog.accept();
    });
    EXPECT_NE(line(4).find("\"seam 2\""), std::string::npos) << line(4);
    EXPECT_EQ(textWithout(4), std::string(original).erase(original.find("  PERS beaddata"),
                                                          std::string(programLines[4]).size() + 1));
}

// The message says why neither the wizard nor the table editor could take the line.
TEST_F(TextViewContextWizard, ALineTheWizardCannotEditStaysAndTheUserIsToldWhy)
{
    const std::string table =
        "\nThe line holds no list of values in brackets, its rows of equal length, for the table editor.";
    // The order of the rows matters. The second one unregisters the program server and nothing
    // registers it again, so a row placed after it would run without that server.
    struct Case {
        const char* label;
        std::function<void()> prepare;
        std::string told;
    } const cases[] = {
        {"a comment", [] {}, "The line holds no declaration or instruction that a wizard edits."},
        {"no program server",
         [this] {
             // An ASSERT inside the lambda leaves just the lambda: the failure is recorded, but
             // the loop goes on with the wizard call.
             ASSERT_EQ(testing_support::ComponentRegistration::run(
                           {(programFolder / "kvregsvr").string(), "-u",
                            (programFolder / "libTorvoLomar.so").string()}),
                       0);
         },
         "The server \"TorvoLomar.Program\" is not registered."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.prepare();
        m_prompts.answerMessageBox(IDOK);
        // Prompts add up over the rows, so the count is taken relative to this one: exactly one
        // new message per row.
        const std::size_t before = m_prompts.prompts().size();
        wizardOn(7, nullptr, {});
        EXPECT_EQ(text->text().toStdString(), original);
        ASSERT_EQ(m_prompts.prompts().size(), before + 1);
        EXPECT_EQ(m_prompts.prompts().back().text, "Context Wizard could not be opened.\n" + c.told + table);
        EXPECT_EQ(m_prompts.prompts().back().icon, UINT(MB_ICONWARNING));
    }
}

} // namespace

} // namespace kelvanetest
