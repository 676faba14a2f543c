#include "Platform/App/MdiStacking.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace platform::app {

// Qt restacks a raised child in the server only when it was not on top in Qt's order already: raised one after
// the other from the bottom, no child is on top when its turn comes, and the last raise puts back Qt's order.
void MdiStacking::followQtOrder(QMdiArea& area)
{
    const QList<QMdiSubWindow*> children = area.subWindowList(QMdiArea::StackingOrder);
    if (children.size() < 2)
        return;
    for (QMdiSubWindow* child : children)
        child->raise();
}

} // namespace platform::app
