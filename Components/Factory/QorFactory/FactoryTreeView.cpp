/*
 * Shows a single-column tree without dragging and passes changes of the current item and left
 * double clicks to the owner's handlers. An empty handler is skipped, so the view also works
 * before setHandlers and after detach.
 */
#include "Components/Factory/QorFactory/FactoryTreeView.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace qorfactory {

FactoryTreeView::FactoryTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName("FactoryTreeView");
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setExpandsOnDoubleClick(false);
    connect(this, &QTreeWidget::currentItemChanged, this, [this] {
        if (m_handlers.selectionChanged)
            m_handlers.selectionChanged();
    });
}

void FactoryTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only the left button is the host's; the others keep the base class's handling.
    if (event->button() != Qt::LeftButton) {
        QTreeWidget::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    if (m_handlers.doubleClicked)
        m_handlers.doubleClicked();
}

} // namespace qorfactory
