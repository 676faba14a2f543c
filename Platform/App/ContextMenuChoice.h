#pragma once
// A context menu that opens under the pointer, whose choice is handed back to be run once the menu has closed and
// the pointer is let go.
//
// The menu appears under the pointer: a window manager whose focus follows the pointer would see the pointer leave
// the window for the menu before the menu holds it and take the focus away, and Qt closes a popup whose program
// lost the focus. The window that was clicked therefore holds the pointer from before the menu appears until it
// has closed. A command run while it still holds the pointer (from the action's own signal, inside the menu's
// loop) would open its question or dialog with every click going to that window: the dialog takes keys but no
// click. So the choice is run by the caller, after the hold has ended.

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace platform::app {

class ContextMenuChoice {
public:
    // Shows the menu at the screen point while the holder holds the pointer; the action chosen, or null when the
    // menu closed without a choice. The caller runs what the action stands for: an action that ran a command from
    // its own signal would run it inside the menu's loop, while the pointer is still held.
    static QAction* choose(QMenu& menu, QWidget& holder, const QPoint& screenPoint);
};

} // namespace platform::app
