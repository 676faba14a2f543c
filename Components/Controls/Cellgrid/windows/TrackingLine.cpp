/*
 * Shows a two-pixel strip over a view by moving, showing and raising one child widget, which
 * starts hidden and is reused.
 */
#include "Components/Controls/Cellgrid/windows/TrackingLine.h"

#include <QWidget>

namespace cellgrid {

TrackingLine::TrackingLine(QWidget& cellView) : m_line(new QWidget(&cellView))
{
    m_line->setAutoFillBackground(true);
    m_line->setBackgroundRole(QPalette::Text);
    m_line->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_line->hide();
}

// The line is a child of the cell view, which deletes it.
TrackingLine::~TrackingLine() = default;

void TrackingLine::ShowAtX(int x)
{
    // Covers pixels x - 1 and x, over the parent's height at this moment.
    m_line->setGeometry(x - 1, 0, 2, m_line->parentWidget()->height());
    m_line->show();
    m_line->raise();
}

void TrackingLine::ShowAtY(int y)
{
    m_line->setGeometry(0, y - 1, m_line->parentWidget()->width(), 2);
    m_line->show();
    m_line->raise();
}

void TrackingLine::Remove() { m_line->hide(); }

bool TrackingLine::isShown() const { return m_line->isVisible(); }

QRect TrackingLine::geometry() const { return m_line->geometry(); }

} // namespace cellgrid
