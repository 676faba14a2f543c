#pragma once
// The X server stacks the native windows of an MDI area in the order it made them, and Qt restacks a child there
// only when Qt's own order of the children changes. A child made native after a sibling that Qt keeps above it (the
// first OpenGL view of a run makes its siblings native) stays above that sibling on the screen: it covers the
// window Qt raised, and clicks there reach it instead. Restacking the children brings the server back to Qt's order.

class QMdiArea;

namespace platform::app {

class MdiStacking {
public:
    // Restacks every child of the area in Qt's order, the bottom one first; Qt's order stays as it was.
    static void followQtOrder(QMdiArea& area);
};

} // namespace platform::app
