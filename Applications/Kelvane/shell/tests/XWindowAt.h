#pragma once
// What the X server shows at a point of the screen: the widget that a click there reaches. The server picks the
// topmost of its windows under the point, and Qt the widget inside that window; a window that Qt believes on top
// but the server stacks lower is not what the user sees.

#include <QPoint>

class QWidget;

namespace kelvanetest {

class XWindowAt {
public:
    // The widget of this program shown at the screen point, or null (another program's window, no X display).
    static QWidget* WidgetAt(const QPoint& screenPoint);
};

} // namespace kelvanetest
