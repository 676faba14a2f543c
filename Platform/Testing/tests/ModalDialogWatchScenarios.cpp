// Cases that fail by design, each awaiting a dialog that its answer does not close. ModalDialogWatchTest runs them
// in a process of their own and expects them to end, failed, with the watch's word on what went wrong.

#include "Platform/Testing/DialogControls.h"
#include "Platform/Testing/ModalDialogWatch.h"

#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

using testing_support::ModalDialogWatch;

class ModalDialogWatchScenario : public ::testing::Test {
protected:
    ModalDialogWatchScenario() { application(); }

    // Shows the dialog the watch awaits and waits for its answer, as a server's exec() does.
    static void showQuestion()
    {
        QDialog question;
        question.setObjectName("Question");
        question.exec();
    }

private:
    static QApplication& application()
    {
        static int argc = 1;
        static char name[] = "ModalDialogWatchScenarios";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
        return app;
    }
};

TEST_F(ModalDialogWatchScenario, AnAnswerWhoseAssertionFails)
{
    ModalDialogWatch::whenShown("Question", [](QDialog& dialog) {
        ASSERT_EQ(dialog.windowTitle().toStdString(), "a title the question does not have");
        dialog.accept();
    });
    showQuestion();
}

TEST_F(ModalDialogWatchScenario, AnAnswerThatThrows)
{
    ModalDialogWatch::whenShown("Question", [](QDialog& dialog) { testing_support::click(dialog, "NoSuchButton"); });
    showQuestion();
}

// A message box with two buttons that accept has no escape button: it refuses to be closed.
TEST_F(ModalDialogWatchScenario, AnUnexpectedBoxThatRefusesToCloseBeforeTheQuestion)
{
    ModalDialogWatch::whenShown("Question", [](QDialog& dialog) { dialog.accept(); });
    QMessageBox box;
    box.setObjectName("Unexpected");
    box.addButton("Save", QMessageBox::AcceptRole);
    box.addButton("Save as", QMessageBox::AcceptRole);
    box.exec();
    showQuestion();
}

} // namespace
