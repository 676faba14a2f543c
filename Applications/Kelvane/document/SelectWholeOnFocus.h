#pragma once
// A field whose whole text is selected when it takes the focus, and still after the first click into it, so that
// what the user types replaces the value shown rather than joining it (10, then 500 typed, read 10500). A drag
// that selects part of the text, a second click and any key work as in any field.

#include <QObject>

class QLineEdit;

namespace kelvane {

class SelectWholeOnFocus : public QObject {
public:
    // Watches the field for as long as it lives.
    explicit SelectWholeOnFocus(QLineEdit& field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& m_field;
    // Set from the focus to the first click or key: the click's release would put the caret where it is.
    bool m_selectOnRelease = false;
};

} // namespace kelvane
