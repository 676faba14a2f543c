#pragma once
// A field whose whole text is selected when it takes the focus, by the keyboard or by a click, so that what the
// user types replaces the value shown rather than joining it (10, then 500 typed, read 10500). A click that
// drags out a selection of its own keeps it.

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
    // The focus came with a press: the release would otherwise put the caret where the pointer is.
    bool m_selectOnRelease = false;
};

} // namespace kelvane
