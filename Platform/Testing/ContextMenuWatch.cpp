/*
 * Counts menus as they show and hide, and looks at each again after a delay. One still visible
 * then is counted and handed to the test's callback to be closed, which in turn brings its Hide
 * event.
 */
#include "Platform/Testing/ContextMenuWatch.h"

#include <QEvent>
#include <QMenu>
#include <QTimer>

#include <utility>

namespace testing_support {

ContextMenuWatch::ContextMenuWatch(std::function<void(QMenu&)> close, const QWidget* menusOf)
    : m_close(std::move(close)), m_menusOf(menusOf)
{
}

bool ContextMenuWatch::eventFilter(QObject* watched, QEvent* event)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu == nullptr || (m_menusOf != nullptr && menu->parentWidget() != m_menusOf))
        return false;
    if (event->type() == QEvent::Show) {
        ++shown;
        // With the menu as context, the timer is dropped if the menu is destroyed first.
        QTimer::singleShot(answerTime, menu, [this, menu] {
            if (menu->isVisible()) {
                ++stayedOpen;
                m_close(*menu);
            }
        });
    } else if (event->type() == QEvent::Hide) {
        ++closed;
    }
    return false;
}

} // namespace testing_support
