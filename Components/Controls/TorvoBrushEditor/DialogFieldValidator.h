#pragma once
// The range checks of the brush dialogs: a field that fails shows the standard message through the prompt
// service, gets the focus back with its text selected, and the dialog stays open.

#include <QString>

class QLineEdit;
class QWidget;

namespace torvobrush {

class DialogFieldValidator {
public:
    // The whole field a number (the user's separator or a point) from low to high.
    static bool ReadNumber(QLineEdit& field, double low, double high, double& value);
    // The whole field an integer from low to high.
    static bool ReadInteger(QLineEdit& field, int low, int high, int& value);
    // A field without "]", which a configuration line cannot carry.
    static bool CheckNoBracket(QLineEdit& field);
    // The field, blanks around it aside, a name of the robot language; the trimmed name is put back.
    static bool ReadName(QLineEdit& field, QString& name);
    // The message, then the focus on the field; always false.
    static bool Refuse(QWidget& field, const QString& message);
    // The number as a field shows it.
    static QString Show(double value);
};

} // namespace torvobrush
