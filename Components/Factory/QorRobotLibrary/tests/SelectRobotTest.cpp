// The selection dialog of the robot library, run modally on the offscreen platform and driven by a timer.

#include "RobotLibraryFixture.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace qorrobotlibrarytest {

namespace {

using namespace QORROBOTLIBRARYLib;

// Makes the one QApplication on the first call and reuses it afterwards. QApplication keeps a
// reference to argc and the argv pointers, so they are static and stay valid as long as it does.
void application()
{
    static int argc = 1;
    static char name[] = "QorRobotLibraryTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// act runs on the selection dialog once it is shown; a dialog still open afterwards is closed with a
// failure, so that no test hangs.
void whenShown(std::function<void(QDialog&)> act)
{
    // The timer starts before the test calls SelectRobot and ticks inside the dialog's own event
    // loop, while that call is blocked. A tick that finds no modal window just waits for the next
    // one.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopping before act runs keeps a further tick from acting twice; deleteLater leaves the
        // timer, and the lambda connected to it, alive until this tick has returned.
        timer->stop();
        timer->deleteLater();
        if (dialog->objectName() != "CDlgSelectRobot") {
            ADD_FAILURE() << "unexpected modal window " << dialog->objectName().toStdString();
            dialog->done(QDialog::Rejected);
            return;
        }
        act(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->done(QDialog::Rejected);
        }
    });
    timer->start(5);
}

QStringList entries(QDialog& dialog)
{
    QStringList names;
    auto* robots = dialog.findChild<QListWidget*>("robots");
    for (int row = 0; row < robots->count(); ++row)
        names << robots->item(row)->text();
    return names;
}

void select(QDialog& dialog, int row)
{
    dialog.findChild<QListWidget*>("robots")->setCurrentRow(row);
}

void clickOk(QDialog& dialog)
{
    dialog.findChild<QPushButton*>("ok")->click();
}

class SelectRobot : public RobotLibrary {
protected:
    SelectRobot() { application(); }
};

} // namespace

TEST_F(SelectRobot, TheChosenEntryGivesItsTypeWithOk)
{
    const com::ComPtr<IRobotLibrary> robotLibrary = newLibrary();
    QStringList listed;
    std::string info;
    bool openAfterEmptyOk = false;
    whenShown([&](QDialog& dialog) {
        listed = entries(dialog);
        // No row has been chosen yet, so this OK must be refused and the dialog must stay visible.
        clickOk(dialog);
        openAfterEmptyOk = dialog.isVisible();
        // Row 2 is the first of two entries named Twin. The name does not tell them apart, so the
        // info text and T1 must come from this entry's own file.
        select(dialog, 2);
        info = dialog.findChild<QPlainTextEdit*>("robotInfo")->toPlainText().toStdString();
        clickOk(dialog);
    });
    BSTR type;
    EXPECT_EQ(robotLibrary->SelectRobot(&type), S_OK);
    EXPECT_EQ(shown(type), "T1");
    EXPECT_EQ(listed, (QStringList{"", "Alpha", "Twin", "Twin"}));
    EXPECT_TRUE(openAfterEmptyOk);
    EXPECT_EQ(info, "<Mechanism><Name>Twin</Name><Type>T1</Type></Mechanism>");
}

TEST_F(SelectRobot, TheEmptyNameLeadsToItsFileAndADoubleClickChooses)
{
    const com::ComPtr<IRobotLibrary> robotLibrary = newLibrary();
    whenShown([](QDialog& dialog) {
        auto* robots = dialog.findChild<QListWidget*>("robots");
        robots->setCurrentRow(0);
        // Emitting the signal runs the connected handlers without mouse events. No OK follows, so
        // the double click itself must close the dialog, or whenShown reports a failure.
        emit robots->itemDoubleClicked(robots->item(0));
    });
    BSTR type;
    EXPECT_EQ(robotLibrary->SelectRobot(&type), S_OK);
    EXPECT_EQ(shown(type), "NN");
}

TEST_F(SelectRobot, EscapeEndsWithoutAChoice)
{
    const com::ComPtr<IRobotLibrary> robotLibrary = newLibrary();
    whenShown([](QDialog& dialog) {
        select(dialog, 1);
        // QDialog turns Escape into a reject. A row is selected first, so the empty type shows
        // that a selection alone is no choice, while the call still returns S_OK.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &escape);
    });
    BSTR type;
    EXPECT_EQ(robotLibrary->SelectRobot(&type), S_OK);
    EXPECT_EQ(shown(type), "");
}

} // namespace qorrobotlibrarytest
