/*
 * Forwards paint and resize events to two functions given at construction, which must both be
 * callable because neither is tested before use; the painter passed on exists just for that one
 * event.
 */
#include "Components/Controls/TorvoColorChange/CSequenceFrameWidget.h"

#include <QPainter>

#include <utility>

namespace torvocolorchange {

CSequenceFrameWidget::CSequenceFrameWidget(std::function<void(QPainter&)> paint, std::function<void()> resized,
                                           QWidget* parent)
    : QWidget(parent),
      m_paint(std::move(paint)),
      m_resized(std::move(resized))
{
    setObjectName("ColorChange");
}

void CSequenceFrameWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_paint(painter);
}

void CSequenceFrameWidget::resizeEvent(QResizeEvent*)
{
    m_resized();
}

} // namespace torvocolorchange
