/*
 * Runs a modal form for a user name and password and writes both into the caller's login only
 * after OK, so every other way out leaves it as it was.
 */
#include "Shared/ControllerAccess/ControllerLoginDialog.h"

#include "Shared/ControllerAccess/ControllerLogin.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kvshared {

bool ControllerLoginDialog::ask(const std::string& controller, const std::string& reason, ControllerLogin& login)
{
    // Widgets can only be built under a QApplication. The cast gives null for no instance and for
    // a plain QCoreApplication, and the caller then gets false instead of an abort.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(QDialog::tr("Controller Login"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* explanation = new QLabel(QString::fromStdString(reason + "\n" + controller), &dialog);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto* fields = new QFormLayout;
    auto* user = new QLineEdit(QString::fromStdString(login.user), &dialog);
    user->setObjectName("User");
    // The field starts empty even when login.password holds a value, so OK without typing hands
    // back an empty password.
    auto* password = new QLineEdit(&dialog);
    password->setObjectName("Password");
    password->setEchoMode(QLineEdit::Password);
    fields->addRow(QDialog::tr("&User:"), user);
    fields->addRow(QDialog::tr("&Password:"), password);
    layout->addLayout(fields);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // The user name is usually right: the caret waits in the password.
    password->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only these two members change; port, stored and withheld stay as the caller set them.
    login.user = user->text().toStdString();
    login.password = password->text().toStdString();
    return true;
}

} // namespace kvshared
