#include "Platform/App/UncoveredStatusTips.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>

namespace platform::app {

UncoveredStatusTips::UncoveredStatusTips()
{
    qApp->installEventFilter(this);
}

UncoveredStatusTips::~UncoveredStatusTips()
{
    qApp->removeEventFilter(this);
}

// A menu's items send their prompts to the menu or to the menu bar that opened it; every other widget sends its
// own when the pointer enters it. An empty prompt (the pointer left) always passes.
bool UncoveredStatusTips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && qobject_cast<QMenu*>(watched) != nullptr) {
        m_pointerWhenMenuClosed = QCursor::pos();
        return false;
    }
    if (event->type() != QEvent::StatusTip || !m_pointerWhenMenuClosed ||
        static_cast<QStatusTipEvent*>(event)->tip().isEmpty() || qobject_cast<QMenu*>(watched) != nullptr ||
        qobject_cast<QMenuBar*>(watched) != nullptr)
        return false;
    if (QCursor::pos() == *m_pointerWhenMenuClosed)
        return true;
    m_pointerWhenMenuClosed.reset();
    return false;
}

} // namespace platform::app
