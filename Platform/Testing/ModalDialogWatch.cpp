#include "Platform/Testing/ModalDialogWatch.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace testing_support {

void ModalDialogWatch::whenShown(const char* dialogName, std::function<void(QDialog&)> act)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, dialogName, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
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
