#pragma once
// The check a dialog's OK makes of a field that must hold a number: a field that does not read as one keeps the
// dialog open, named in the message and focused, so that no command works on a half-read value.

#include <string>

class QLineEdit;

namespace kelvane {

class NumberField {
public:
    // True when the field reads as a number (or is empty where that is allowed); else the user is told.
    static bool Accept(QLineEdit& field, const char* fieldName, const char* caption, bool emptyAllowed);
    // The user told why the field's text cannot stand; the field keeps the focus with its text selected.
    static void Refuse(QLineEdit& field, const std::string& message, const char* caption);
};

} // namespace kelvane
