#pragma once
// The check a dialog's OK makes of a field that must hold a number: a field that does not read as one keeps the
// dialog open, named in the message and focused, so that no command works on a half-read value.

class QLineEdit;

namespace kelvane {

class NumberField {
public:
    // True when the field reads as a number (or is empty where that is allowed); else the user is told.
    static bool Accept(QLineEdit& field, const char* fieldName, const char* caption, bool emptyAllowed);
};

} // namespace kelvane
