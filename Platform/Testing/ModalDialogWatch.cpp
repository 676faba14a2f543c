#include "Platform/Testing/ModalDialogWatch.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

namespace testing_support {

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
        retire();
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog && modal->objectName() == dialogName) {
            act(*dialog);
            return;
        }
        ADD_FAILURE() << "unexpected modal window " << modal->objectName().toStdString();
        modal->close();
    });
    timer->start(5);
}

} // namespace testing_support
