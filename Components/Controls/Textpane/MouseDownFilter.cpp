/*
 * Translates Qt's buttons and modifiers into number codes and calls the listener before the
 * watched window handles the press, so the caret has not moved yet.
 */
#include "Components/Controls/Textpane/MouseDownFilter.h"

#include <QMouseEvent>

namespace textpane {

namespace {

short buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

short shiftCode(Qt::KeyboardModifiers modifiers)
{
    // Each key has a bit of its own, so they add up: Ctrl with Alt gives 2 + 4 = 6.
    return static_cast<short>(((modifiers & Qt::ShiftModifier) ? 1 : 0) | ((modifiers & Qt::ControlModifier) ? 2 : 0) |
                              ((modifiers & Qt::AltModifier) ? 4 : 0));
}

} // namespace

bool MouseDownFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        m_listener(buttonCode(press->button()), shiftCode(press->modifiers()), press->pos().x(), press->pos().y());
    }
    // The base answers false, so the press still reaches the window.
    return QObject::eventFilter(watched, event);
}

} // namespace textpane
