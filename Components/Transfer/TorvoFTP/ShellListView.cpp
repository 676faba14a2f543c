#include "Components/Transfer/TorvoFTP/ShellListView.h"

#include "Shared/Language/ModuleLanguage.h"

#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QMimeData>
#include <QStyle>

#include <memory>

namespace torvoftp {

namespace {

QString shellListText(const char* source)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text("TorvoFTP", source));
}

} // namespace

ShellListView::ShellListView(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName("ShellListView");
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragEnabled(true);
    setAcceptDrops(true);
    setHeaderLabels({shellListText("Name"), shellListText("Size"), shellListText("Type"), shellListText("Modified")});
    const int widths[] = {130, 70, 100, 130};
    for (int column = 0; column < 4; ++column)
        setColumnWidth(column, widths[column]);
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (m_handlers.columnClicked)
            m_handlers.columnClicked(column);
    });
    connect(this, &QTreeWidget::itemActivated, this, [this] { activateFirstSelected(); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (m_handlers.selectionChanged)
            m_handlers.selectionChanged();
    });
}

void ShellListView::showRows(const std::vector<ShellListRow>& rows)
{
    clear();
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const ShellListRow& row : rows) {
        auto* item = new QTreeWidgetItem(this);
        for (int column = 0; column < 4; ++column)
            item->setText(column, QString::fromStdString(row.column(column)));
        item->setIcon(0, row.isFolder() ? folderIcon : fileIcon);
    }
}

std::vector<int> ShellListView::selectedRows() const
{
    std::vector<int> rows;
    for (int index = 0; index < topLevelItemCount(); ++index)
        if (topLevelItem(index)->isSelected())
            rows.push_back(index);
    return rows;
}

void ShellListView::selectRows(const std::vector<int>& rows)
{
    clearSelection();
    for (const int row : rows)
        if (QTreeWidgetItem* item = topLevelItem(row))
            item->setSelected(true);
}

// The copy's window serves the events while the button is still down: a move then would start a drag inside the
// drag, whose own wait would hold the first one's window, deaf to Cancel, on screen.
void ShellListView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        return event->ignore();
    QTreeWidget::mouseMoveEvent(event);
}

void ShellListView::startDrag(Qt::DropActions)
{
    m_dragging = true;
    const std::unique_ptr<bool, void (*)(bool*)> ended(&m_dragging, [](bool* dragging) { *dragging = false; });
    QMimeData* data = m_handlers.dragData ? m_handlers.dragData() : nullptr;
    if (!data)
        return;
    // Making the data may take long (a controller's files are copied first): a button released meanwhile has
    // ended the drag before it could start, and no drop can follow.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        const std::unique_ptr<QMimeData> undragged(data);
        if (m_handlers.dragEnded)
            m_handlers.dragEnded(*undragged, false);
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    // The drag and its data are deleted later, after the list has been told.
    if (m_handlers.dragEnded)
        m_handlers.dragEnded(*data, done != Qt::IgnoreAction);
}

// Copy with Ctrl held, move without, as a file manager does; data the list cannot take shows the no-drop cursor.
bool ShellListView::acceptDrag(QDropEvent& event) const
{
    if (!m_handlers.canDrop || !m_handlers.canDrop(*event.mimeData())) {
        event.ignore();
        return false;
    }
    event.setDropAction((event.keyboardModifiers() & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction);
    event.accept();
    return true;
}

void ShellListView::dragEnterEvent(QDragEnterEvent* event)
{
    acceptDrag(*event);
}

void ShellListView::dragMoveEvent(QDragMoveEvent* event)
{
    acceptDrag(*event);
}

void ShellListView::dropEvent(QDropEvent* event)
{
    if (!acceptDrag(*event) || !m_handlers.dropped)
        return;
    const QModelIndex under = indexAt(event->pos());
    const Qt::DropAction answer = m_handlers.dropped(*event->mimeData(), event->dropAction() == Qt::CopyAction,
                                                     under.isValid() ? under.row() : -1);
    event->setDropAction(answer);
    if (answer == Qt::IgnoreAction)
        event->ignore();
    else
        event->accept();
}

void ShellListView::activateFirstSelected()
{
    if (m_handlers.activated)
        m_handlers.activated();
}

} // namespace torvoftp
