// Loaded into the built program by LD_PRELOAD, it acts as the user would: each message box is answered with its
// default button and its text and caption appended to the file LOMAR_DRIVER_LOG names; in the main dialog it
// adds the topic LOMAR_DRIVER_TOPIC names through the input dialog and then ends the dialog with Enter.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int stepMilliseconds = 50;

bool topicAsked = false;
bool ended = false;

void log(const QString& line)
{
    QFile file(qEnvironmentVariable("LOMAR_DRIVER_LOG"));
    if (file.open(QIODevice::Append))
        file.write((line + "\n").toUtf8());
}

void answer(QMessageBox& box)
{
    log(box.text() + ":" + box.windowTitle());
    QAbstractButton* button = box.defaultButton() ? box.defaultButton() : box.buttons().value(0);
    if (button)
        QTimer::singleShot(0, button, &QAbstractButton::click);
}

void drive(QDialog& dialog)
{
    const QString topic = qEnvironmentVariable("LOMAR_DRIVER_TOPIC");
    if (!topicAsked) {
        topicAsked = true;
        if (auto* add = dialog.findChild<QPushButton*>("AddTopic"))
            QTimer::singleShot(0, add, &QAbstractButton::click);
        return;
    }
    auto* topics = dialog.findChild<QComboBox*>("Topics");
    if (!ended && topics && topics->findText(topic) >= 0) {
        ended = true;
        QApplication::postEvent(&dialog, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    }
}

// Modal loops are entered from queued calls, so that each step returns to the timer at once.
void step()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        answer(*box);
    } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
        input->setTextValue(qEnvironmentVariable("LOMAR_DRIVER_TOPIC"));
        QTimer::singleShot(0, input, &QDialog::accept);
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        drive(*dialog);
    }
}

void startDriver()
{
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, step);
    timer->start(stepMilliseconds);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
