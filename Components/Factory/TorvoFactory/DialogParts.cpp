/*
 * Supplies translated texts and a wired pair of OK and Cancel buttons to the dialogs of this
 * module.
 */
#include "Components/Factory/TorvoFactory/DialogParts.h"

#include "Shared/Language/ModuleLanguage.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace torvofactory {

QString DialogParts::Text(const char* source)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text("TorvoFactory", source));
}

QDialogButtonBox* DialogParts::OkCancel(QDialog& dialog)
{
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(Text("OK"), QDialogButtonBox::AcceptRole)->setObjectName("ok");
    buttons->addButton(Text("Cancel"), QDialogButtonBox::RejectRole)->setObjectName("cancel");
    // accept is virtual, so OK runs the dialog's own override, which can refuse and keep the
    // dialog open. The dialog owns the button box.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

} // namespace torvofactory
