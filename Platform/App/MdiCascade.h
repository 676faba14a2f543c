#pragma once
// Where the child windows of an MDI area stand when they open and when they are cascaded, as the window system
// places them: each one a title bar's step below and right of the one before, all of one size, the area less
// the steps; past the last step that fits, the next starts at the corner again.

#include <QRect>

class QMdiArea;
class QMdiSubWindow;

namespace platform::app {

class MdiCascade {
public:
    // The place of the child at position order (from 0) of the cascade, in the area's viewport.
    static QRect place(const QRect& area, int order, int step);
    // The step of the area's children: a title bar and its frame.
    static int stepOf(const QMdiSubWindow& child);
    // Puts every child that is not minimised in its place, in the order they opened, the active one on top.
    static void arrange(QMdiArea& area);
};

} // namespace platform::app
