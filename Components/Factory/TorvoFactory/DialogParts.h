#pragma once
// What the station and robot dialogs share: their texts in the module's language, and OK and Cancel.

#include <QString>

class QDialog;
class QDialogButtonBox;

namespace torvofactory {

class DialogParts {
public:
    static QString Text(const char* source);
    // OK ("ok") accepts and Cancel ("cancel") rejects the dialog.
    static QDialogButtonBox* OkCancel(QDialog& dialog);
};

} // namespace torvofactory
