#pragma once
// The check a dialog's OK makes of a field that must hold a number. An empty field holds none: like a text that
// does not read as one, it keeps the dialog open, named in a message under the dialog's caption and focused, so
// that no command works on a half-read value or closes without doing anything. Only a field whose emptiness says
// something of its own (a coordinate to be left as it is) takes an empty text, through AcceptOrEmpty.

#include <QString>

#include <string>

class QLineEdit;

namespace kelvane {

enum class NumberKind { real, whole };

class NumberField {
public:
    // Whether the text, blanks around it aside, is one finite number of the kind in the C locale's writing.
    static bool Holds(const QString& text, NumberKind kind);
    // What the user is told of a field that holds no number of the kind: it names the field.
    static std::string RefusalText(const QString& fieldName, NumberKind kind);
    // True when the field holds a number; else the user is told and the field takes the focus.
    static bool Accept(QLineEdit& field, const QString& fieldName, NumberKind kind = NumberKind::real);
    // As Accept, but an empty field is taken too.
    static bool AcceptOrEmpty(QLineEdit& field, const QString& fieldName);
    // The user told why the field's text cannot stand, under the caption of the field's dialog; the field keeps
    // the focus with its text selected.
    static void Refuse(QLineEdit& field, const std::string& message);
};

} // namespace kelvane
