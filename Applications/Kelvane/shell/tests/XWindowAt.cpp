/*
 * Asks the X server which window it shows at a screen point, over a display connection opened and
 * closed within the call, then lets Qt find the widget inside that window.
 */
#include "Applications/Kelvane/shell/tests/XWindowAt.h"

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xlib.h>

namespace kelvanetest {

QWidget* XWindowAt::WidgetAt(const QPoint& screenPoint)
{
    if (QGuiApplication::platformName() != "xcb")
        return nullptr;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    const Window root = DefaultRootWindow(display);
    // Down from the root, each time into the topmost mapped child under the point.
    Window topmost = root;
    for (;;) {
        int x = 0;
        int y = 0;
        Window child = 0;
        // A zero child means that no mapped child holds the point, so the window reached is the
        // innermost one; a failing call ends the descent too.
        if (XTranslateCoordinates(display, root, topmost, screenPoint.x(), screenPoint.y(), &x, &y, &child) == 0 ||
            child == 0)
            break;
        topmost = child;
    }
    XCloseDisplay(display);
    QWidget* window = QWidget::find(static_cast<WId>(topmost));
    if (window == nullptr)
        return nullptr;
    QWidget* inside = window->childAt(window->mapFromGlobal(screenPoint));
    return inside != nullptr ? inside : window;
}

} // namespace kelvanetest
