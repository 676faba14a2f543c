#include "Platform/App/MdiCascade.h"

#include "Platform/App/CMDIChildWnd.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

namespace platform::app {

QRect MdiCascade::place(const QRect& area, int order, int step)
{
    // The steps take a quarter of the area at most, so that the windows a user keeps open (six and more on a
    // small screen) each show their own title bar before the cascade starts at the corner again; each window
    // keeps the rest of the area.
    const int places = step > 0 ? std::min(area.height(), area.width()) / 4 / step + 1 : 1;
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
        if (auto* frame = dynamic_cast<CMDIChildWnd*>(child))
            frame->takeArrangedPlace();
        if (child->isMaximized())
            child->showNormal();
        child->setGeometry(place(inside, order++, stepOf(*child)));
        child->raise();
    }
    if (active)
        area.setActiveSubWindow(active);
}

} // namespace platform::app
