#include "Shared/Ivf/GLWindowSizeRefresh.h"

#include <QEvent>
#include <QGLWidget>

namespace kvshared {

GLWindowSizeRefresh::GLWindowSizeRefresh(QGLWidget& widget) : QObject(&widget), m_widget(widget)
{
    widget.installEventFilter(this);
}

bool GLWindowSizeRefresh::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_widget) {
        if (event->type() == QEvent::Show)
            m_bShownSinceRefresh = true;
        else if (event->type() == QEvent::Paint && m_bShownSinceRefresh)
            refreshBufferSize();
    }
    return QObject::eventFilter(watched, event);
}

// The swap shows the buffer of the old size for the moment until the viewer's frame, which the paint that
// follows schedules, replaces it.
void GLWindowSizeRefresh::refreshBufferSize()
{
    m_bShownSinceRefresh = false;
    m_widget.makeCurrent();
    m_widget.swapBuffers();
}

} // namespace kvshared
