#include "Components/Controls/TorvoBrushEditor/CBrushGridBase.h"

#include "Components/Controls/TorvoBrushEditor/CBrushEditorWnd.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>

namespace torvobrush {

CBrushGridBase::CBrushGridBase(CBrushEditorWnd& editor, const QColor& changedColour, QWidget* parent)
    : QTableView(parent), m_editor(editor), m_model(*this), m_changedColour(changedColour),
      m_unchangedColour(palette().color(QPalette::WindowText))
{
    setModel(&m_model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

bool CBrushGridBase::StoreTypedText(int, int, const QString&)
{
    return false;
}

QString CBrushGridBase::CellText(int row, int column) const
{
    return m_model.data(m_model.index(row - 1, column - 1), Qt::DisplayRole).toString();
}

void CBrushGridBase::CopySelection() const
{
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return;
    int top = INT_MAX, left = INT_MAX, bottom = -1, right = -1;
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        left = std::min(left, range.left());
        bottom = std::max(bottom, range.bottom());
        right = std::max(right, range.right());
    }
    QStringList rows;
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        for (int column = left; column <= right; ++column)
            cells << CellText(row + 1, column + 1);
        rows << cells.join('\t');
    }
    QApplication::clipboard()->setText(rows.join(QChar(u'\n')) + QChar(u'\n'));
}

std::optional<QItemSelectionRange> CBrushGridBase::RangeOfCurrent() const
{
    const QModelIndex current = currentIndex();
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (range.contains(current) && range.width() * range.height() > 1)
            return range;
    }
    return std::nullopt;
}

bool CBrushGridBase::TabInSelection(bool backwards)
{
    const std::optional<QItemSelectionRange> range = RangeOfCurrent();
    if (!range)
        return false;
    const QModelIndex current = currentIndex();
    const int width = range->width();
    const int cells = width * range->height();
    const int position = (current.row() - range->top()) * width + current.column() - range->left();
    const int next = (position + (backwards ? cells - 1 : 1)) % cells;
    selectionModel()->setCurrentIndex(m_model.index(range->top() + next / width, range->left() + next % width),
                                      QItemSelectionModel::NoUpdate);
    return true;
}

void CBrushGridBase::SelectWholeTable()
{
    selectAll();
}

void CBrushGridBase::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (current.isValid())
        m_editor.SetCurrentBrush(current.row() + 1, current.column());
    QTableView::currentChanged(current, previous);
}

bool CBrushGridBase::ClipboardKey(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if ((ctrl && event->key() == Qt::Key_C) || (ctrl && !shift && event->key() == Qt::Key_Insert)) {
        CopySelection();
        return true;
    }
    return false;
}

void CBrushGridBase::keyPressEvent(QKeyEvent* event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    const bool altOrCtrl = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier);
    if (tab && !altOrCtrl && TabInSelection(event->key() == Qt::Key_Backtab)) {
        event->accept();
        return;
    }
    if (state() != QAbstractItemView::EditingState && ClipboardKey(event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace torvobrush
