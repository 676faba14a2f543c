/*
 * Filters the field's events to select its text on focus and once more when the first click ends.
 * The field is the filter's parent and so deletes it.
 */
#include "Applications/Kelvane/document/SelectWholeOnFocus.h"

#include <QEvent>
#include <QLineEdit>

namespace kelvane {

SelectWholeOnFocus::SelectWholeOnFocus(QLineEdit& field) : QObject(&field), m_field(field)
{
    field.installEventFilter(this);
}

bool SelectWholeOnFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_field)
        return false;
    if (event->type() == QEvent::FocusIn) {
        m_selectOnRelease = true;
        m_field.selectAll();
    } else if (event->type() == QEvent::KeyPress) {
        m_selectOnRelease = false;
    } else if (event->type() == QEvent::MouseButtonRelease && m_selectOnRelease) {
        m_selectOnRelease = false;
        // Text dragged over during that first click stays selected as the user left it.
        if (!m_field.hasSelectedText())
            m_field.selectAll();
    }
    // False lets the field handle the event itself.
    return false;
}

} // namespace kelvane
