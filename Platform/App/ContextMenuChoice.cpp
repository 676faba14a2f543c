#include "Platform/App/ContextMenuChoice.h"

#include <QMenu>
#include <QWidget>

namespace platform::app {

// The choice is taken from the menu's signal, which an action triggered by the keyboard, the mouse or a call
// sends alike; the signal only notes it.
QAction* ContextMenuChoice::choose(QMenu& menu, QWidget& holder, const QPoint& screenPoint)
{
    QAction* chosen = nullptr;
    const QMetaObject::Connection noting =
        QObject::connect(&menu, &QMenu::triggered, [&chosen](QAction* action) { chosen = action; });
    holder.grabMouse();
    menu.exec(screenPoint);
    holder.releaseMouse();
    QObject::disconnect(noting);
    return chosen;
}

} // namespace platform::app
