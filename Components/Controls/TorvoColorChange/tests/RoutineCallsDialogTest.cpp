// The routine-calls dialog over the program text control: the lines shown and taken back on OK, the robot
// language's colours, and no dialog without the control. KELVANE_PICTURE_FOLDER, when set, receives a picture.

#include "ControlFixture.h"

#include "Components/Controls/TorvoColorChange/CDlgEditRoutineCalls.h"

#include "Platform/Testing/ModalDialogWatch.h"

#include <QApplication>
#include <QKeyEvent>

#include <Qsci/qsciscintilla.h>

#include <cstdlib>

namespace colorchangecontroltest {

using torvocolorchange::CDlgEditRoutineCalls;

namespace {

// Runs the modal routine-calls dialog and inspects the Scintilla editor inside it. Because exec()
// blocks until the dialog closes, each test that opens it first leaves a handler with the dialog
// watch; the handler examines or edits the text and then closes the dialog. What m_strText holds
// afterwards shows whether the edit was taken. The editor comes from a separately registered
// library, and the last test omits that registration to reach the failure path.
class RoutineCallsDialog : public ControlFixture {
protected:
    static QsciScintilla& editor(QDialog& dialog)
    {
        auto* control = dialog.findChild<QsciScintilla*>("RoutineCalls");
        EXPECT_NE(control, nullptr);
        return *control;
    }
    // Scintilla returns colours with blue in the high byte and red in the low one, so 0xFF0000 is
    // blue and 0x0000FF is red, the reverse of the usual RGB notation.
    static long styleColour(QsciScintilla& control, int style)
    {
        return control.SendScintilla(QsciScintilla::SCI_STYLEGETFORE, static_cast<unsigned long>(style));
    }
};

} // namespace

TEST_F(RoutineCallsDialog, TheLinesAreEditedInTheTextControlAndTakenOnOk)
{
    // Has to precede exec(), which cannot open the dialog without the registered text control.
    registerLibrary("libTextpane.so");
    CDlgEditRoutineCalls dialog;
    dialog.m_strText = u"    Rinse;\r\n    ! wait for the valve\r\n    WaitTime 0.5;\r\n";
    testing_support::ModalDialogWatch::whenShown("EditRoutineCalls", [](QDialog& shown) {
        QsciScintilla& control = editor(shown);
        EXPECT_EQ(shown.windowTitle(), "Edit Routine Calls");
        EXPECT_EQ(control.text().toStdString(), "    Rinse;\r\n    ! wait for the valve\r\n    WaitTime 0.5;\r\n");
        EXPECT_GT(control.marginWidth(1), 0);
        // Reserved words blue, instructions purple, comments green, numbers navy, strings red.
        EXPECT_EQ(styleColour(control, 10), 0xFF0000);
        EXPECT_EQ(styleColour(control, 11), 0x800080);
        EXPECT_EQ(styleColour(control, 6), 0x008000);
        EXPECT_EQ(styleColour(control, 3), 0x800000);
        EXPECT_EQ(styleColour(control, 7), 0x0000FF);
        if (const char* folder = std::getenv("KELVANE_PICTURE_FOLDER"))
            shown.grab().save(QString(folder) + "/EditRoutineCalls.png");
        control.setFocus();
        // The key event carries the text "C", which the editor inserts at its cursor. The cursor
        // is still at the start of the text, so the first line comes back as "C    Rinse;".
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "C");
        QApplication::sendEvent(&control, &typed);
        shown.accept();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // Apart from the typed letter the text is the same to the byte, with its indentation and CRLF
    // line ends, because these lines go back into a program.
    EXPECT_EQ(dialog.m_strText, u"C    Rinse;\r\n    ! wait for the valve\r\n    WaitTime 0.5;\r\n");
}

TEST_F(RoutineCallsDialog, CancelKeepsTheLines)
{
    registerLibrary("libTextpane.so");
    CDlgEditRoutineCalls dialog;
    dialog.m_strText = u"    Rinse;\r\n";
    testing_support::ModalDialogWatch::whenShown("EditRoutineCalls", [](QDialog& shown) {
        // Emptying the editor before reject() makes the difference plain: had the text been taken
        // back, m_strText would be empty.
        editor(shown).clear();
        shown.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(dialog.m_strText, u"    Rinse;\r\n");
}

TEST_F(RoutineCallsDialog, WithoutTheTextControlTheDialogDoesNotOpen)
{
    CDlgEditRoutineCalls dialog;
    dialog.m_strText = u"    Rinse;\r\n";
    // With no library registered in this test, exec() returns -1, which is neither Rejected (0)
    // nor Accepted (1). A caller can so tell a dialog that never opened from a cancelled one.
    EXPECT_EQ(dialog.exec(), -1);
    EXPECT_EQ(dialog.m_strText, u"    Rinse;\r\n");
    EXPECT_EQ(messageTexts(), "");
}

} // namespace colorchangecontroltest
