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
    const bool ofMenu = qobject_cast<QMenu*>(watched) != nullptr || qobject_cast<QMenuBar*>(watched) != nullptr;
    if (event->type() == QEvent::Hide && qobject_cast<QMenu*>(watched) != nullptr) {
        m_pointerWhenMenuClosed = QCursor::pos();
    } else if (event->type() == QEvent::StatusTip && m_pointerWhenMenuClosed && !ofMenu &&
               !static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) {
        if (QCursor::pos() == *m_pointerWhenMenuClosed)
            return true;
        m_pointerWhenMenuClosed.reset();
    }
    return false;
}

} // namespace platform::app
