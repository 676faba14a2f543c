#include "Platform/Testing/ModalDialogWatch.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <exception>
#include <utility>

namespace testing_support {

namespace {

// Short, so that a test that awaits a dialog waits on the dialog and not on the watch.
constexpr int lookEveryMilliseconds = 5;

// Closes the window and every modal window shown above it, so that the exec() that waits for it returns. The
// base class's done() is called because a dialog may refuse a reject() it overrides.
void closeThrough(QWidget& window)
{
    const QPointer<QWidget> closing(&window);
    while (closing && closing->isVisible()) {
        QWidget* top = QApplication::activeModalWidget();
        if (!top)
            top = closing;
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->QDialog::done(QDialog::Rejected);
        else
            top->hide();
    }
}

// An answer that fails an assertion or throws leaves before it closed its dialog; left open, the dialog would keep
// the test waiting for ever.
void answer(QDialog& dialog, const char* dialogName, const std::function<void(QDialog&)>& act)
{
    const QPointer<QDialog> answered(&dialog);
    try {
        act(dialog);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "the answer to dialog " << dialogName << " threw: " << error.what();
    } catch (...) {
        ADD_FAILURE() << "the answer to dialog " << dialogName << " threw";
    }
    if (answered && answered->isVisible()) {
        ADD_FAILURE() << "the answer to dialog " << dialogName << " left it open; the watch closed it";
        closeThrough(*answered);
    }
}

} // namespace

void ModalDialogWatch::whenShown(const char* dialogName, std::function<void(QDialog&)> act)
{
    whenShownPassing(dialogName, std::move(act), nullptr);
}

void ModalDialogWatch::whenShownPassing(const char* dialogName, std::function<void(QDialog&)> act,
                                        const char* passedOver)
{
    auto* timer = new QTimer;
    const ::testing::TestInfo* owner = ::testing::UnitTest::GetInstance()->current_test_info();
    QObject::connect(timer, &QTimer::timeout, [timer, owner, dialogName, act, passedOver] {
        const auto retire = [timer] {
            timer->stop();
            timer->deleteLater();
        };
        // A watch whose dialog never showed must not answer the dialog of a later test in the same process.
        if (::testing::UnitTest::GetInstance()->current_test_info() != owner) {
            retire();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || (passedOver && modal->objectName() == passedOver))
            return;
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog && modal->objectName() == dialogName) {
            retire();
            answer(*dialog, dialogName, act);
            return;
        }
        // The awaited dialog may still come once the unexpected window is gone; unanswered, it would hang the test.
        ADD_FAILURE() << "unexpected modal window " << modal->objectName().toStdString() << " while awaiting dialog "
                      << dialogName << "; the watch closed it";
        closeThrough(*modal);
    });
    timer->start(lookEveryMilliseconds);
}

} // namespace testing_support
