#include "Platform/App/MdiCascade.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

namespace platform::app {

QRect MdiCascade::place(const QRect& area, int order, int step)
{
    // The steps take an eighth of the area at most: each window keeps the rest.
    const int places = step > 0 ? std::min(area.height(), area.width()) / 8 / step + 1 : 1;
    const int steps = (places - 1) * std::max(step, 0);
    const int offset = (order % places) * std::max(step, 0);
    return QRect(area.left() + offset, area.top() + offset, area.width() - steps, area.height() - steps);
}

int MdiCascade::stepOf(const QMdiSubWindow& child)
{
    return child.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &child) +
           child.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &child);
}

void MdiCascade::arrange(QMdiArea& area)
{
    QMdiSubWindow* active = area.activeSubWindow();
    const QRect inside = area.viewport()->rect();
    int order = 0;
    for (QMdiSubWindow* child : area.subWindowList(QMdiArea::CreationOrder)) {
        if (child->isMinimized() || child->isHidden())
            continue;
        if (child->isMaximized())
            child->showNormal();
        child->setGeometry(place(inside, order++, stepOf(*child)));
        child->raise();
    }
    if (active)
        area.setActiveSubWindow(active);
}

} // namespace platform::app
