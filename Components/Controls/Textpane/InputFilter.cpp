/*
 * Picks out the events of user input and lets every event go on to the watched window.
 */
#include "Components/Controls/Textpane/InputFilter.h"

#include <QEvent>

namespace textpane {

bool InputFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Drop:
        // Posted with this as its context, the action is dropped if the filter dies first.
        QMetaObject::invokeMethod(this, m_action, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace textpane
