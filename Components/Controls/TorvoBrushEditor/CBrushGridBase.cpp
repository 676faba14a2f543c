/*
 * Makes a table view into a brush sheet that can be walked with Tab, copied and printed. The view
 * draws from m_model, which asks the sheet back for its table through the virtual GetTable, so the
 * derived sheet decides whose values appear. Copying and printing read the same model, and
 * therefore give the text seen on screen. Rows and columns are 1-based in the sheet's own calls
 * and 0-based in Qt's, hence the many steps of one. Each move to a valid cell is passed on to the
 * editor window.
 */
#include "Components/Controls/TorvoBrushEditor/CBrushGridBase.h"

#include "Components/Controls/TorvoBrushEditor/CBrushEditorWnd.h"
#include "Platform/Ui/PrintJob.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>

namespace torvobrush {

namespace {

// Screen pixels per inch, in which the sheet's column widths are given.
constexpr double screenDpi = 96.0;

} // namespace

// The derived sheet does not exist yet while this runs, so GetTable is still the base's and
// setModel meets a model without rows.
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

// A sheet that does not override this refuses typed text, and the model's setData then reports
// failure to the view.
bool CBrushGridBase::StoreTypedText(int, int, const QString&)
{
    return false;
}

// Row and column count from 1; a cell outside the table has an invalid index and gives an empty
// string.
QString CBrushGridBase::CellText(int row, int column) const
{
    return m_model.data(m_model.index(row - 1, column - 1), Qt::DisplayRole).toString();
}

bool CBrushGridBase::CopySelection() const
{
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return false;
    // The copied block is the rectangle around all selected ranges, including unselected cells
    // between them: with only row 0, column 0 and row 2, column 1 selected, three rows of two
    // cells are copied.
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
    // The last row is closed by a line end too, so one copied cell yields its text and a line end.
    QApplication::clipboard()->setText(rows.join(QChar(u'\n')) + QChar(u'\n'));
    return true;
}

std::optional<QItemSelectionRange> CBrushGridBase::RangeOfCurrent() const
{
    const QModelIndex current = currentIndex();
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        // A single selected cell does not count as a range, which leaves Tab its usual movement
        // there.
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
    // Cells are numbered row by row from the range's top left. In rows 2 to 4 and columns 1 to 2,
    // the cell at row 4, column 2 has position (4 - 2) * 2 + 1 = 5; the next is 6 % 6 = 0, the
    // first cell again.
    const int position = (current.row() - range->top()) * width + current.column() - range->left();
    // Going back adds cells - 1 instead of subtracting 1, so the remainder cannot turn negative:
    // from 0 of 6 cells it gives 5.
    const int next = (position + (backwards ? cells - 1 : 1)) % cells;
    // NoUpdate moves the current cell without touching the selection; otherwise the range would be
    // lost and the next Tab would find none.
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
    // The brush is passed 1-based but the column 0-based, as a channel. An invalid index leaves
    // the editor's current brush as it was.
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
        // The key counts as handled even if nothing was selected, so it does not travel on to the
        // view.
        return true;
    }
    return false;
}

void CBrushGridBase::keyPressEvent(QKeyEvent* event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    const bool altOrCtrl = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier);
    // TabInSelection stands last because it already moves the cell when it succeeds. Qt delivers
    // Shift+Tab as Key_Backtab.
    if (tab && !altOrCtrl && TabInSelection(event->key() == Qt::Key_Backtab)) {
        event->accept();
        return;
    }
    // While a cell is being edited, the sheet's clipboard keys must not act on the selection.
    if (state() != QAbstractItemView::EditingState && ClipboardKey(event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

int CBrushGridBase::PrintSheet(const QString& fileName, const QString& tabName)
{
    std::optional<platform::PrintJob> job = platform::PrintJob::ask(fileName.toStdString());
    // A cancelled dialog and a job that cannot write both end here, before anything is painted.
    if (!job || !job->canWrite())
        return 1;
    PrintPages(job->printer(), QString("%1 - %2").arg(fileName.isEmpty() ? QString("?") : fileName, tabName));
    job->reportWritten();
    return 1;
}

// The title heads every page in the middle, the date and the page count stand at its foot; the table with
// its row and column headers is centred across the page, as many rows per page as fit.
void CBrushGridBase::PrintPages(QPrinter& printer, const QString& title)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // Converts screen pixels to printer pixels: at 600 dpi the factor is 6.25, and a column of 45
    // pixels becomes 281 wide.
    const double scale = printer.resolution() / screenDpi;
    QFont font = painter.font();
    font.setPointSize(10);
    // The page's text is the sheet's text, letter for letter: no ligatures.
    font.setStyleStrategy(QFont::PreferNoShaping);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const int lineHeight = metrics.height() * 3 / 2;
    // The painter's origin is the corner of the printable area, so the rectangle is moved to start
    // at 0, 0.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution()).translated(
        -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
    const int rowHeaderWidth = static_cast<int>(verticalHeader()->width() * scale);
    std::vector<int> widths;
    int tableWidth = rowHeaderWidth;
    for (int column = 0; column < m_model.columnCount(); ++column) {
        widths.push_back(static_cast<int>(columnWidth(column) * scale));
        tableWidth += widths.back();
    }
    // A table wider than the page starts at the left edge rather than at a negative position.
    const int left = std::max(page.left(), page.left() + (page.width() - tableWidth) / 2);
    const int top = page.top() + 2 * lineHeight;
    // Two lines are kept free above the table and two below, and one more goes to the column
    // headers: a height of 6000 with lines of 100 leaves 55 rows. At least one row is kept, as the
    // next division needs it.
    const int rowsPerPage = std::max((page.height() - 4 * lineHeight) / lineHeight - 1, 1);
    const int rows = m_model.rowCount();
    // Rounds up: 120 rows at 55 a page make 174 / 55 = 3 pages. An empty table still prints one
    // page with its headers.
    const int pages = std::max((rows + rowsPerPage - 1) / rowsPerPage, 1);
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    for (int pageIndex = 0; pageIndex < pages; ++pageIndex) {
        // Beginning the painter has already opened the first page.
        if (pageIndex > 0)
            printer.newPage();
        painter.drawText(QRect(page.left(), page.top(), page.width(), lineHeight), Qt::AlignCenter, title);
        const QRect foot(page.left(), page.bottom() - lineHeight, page.width(), lineHeight);
        painter.drawText(foot, Qt::AlignCenter, date);
        painter.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QString("%1 / %2").arg(pageIndex + 1).arg(pages));
        int x = left + rowHeaderWidth;
        for (int column = 0; column < m_model.columnCount(); ++column) {
            const QRect cell(x, top, widths[column], lineHeight);
            painter.drawRect(cell);
            painter.drawText(cell, Qt::AlignCenter, m_model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
            x += widths[column];
        }
        const int firstRow = pageIndex * rowsPerPage;
        for (int row = firstRow; row < std::min(rows, firstRow + rowsPerPage); ++row) {
            // The added 1 skips the line of column headers, which is repeated on each page.
            const int y = top + (row - firstRow + 1) * lineHeight;
            const QRect header(left, y, rowHeaderWidth, lineHeight);
            painter.drawRect(header);
            painter.drawText(header, Qt::AlignCenter, QString::number(row + 1));
            x = left + rowHeaderWidth;
            for (int column = 0; column < m_model.columnCount(); ++column) {
                const QRect cell(x, y, widths[column], lineHeight);
                painter.drawRect(cell);
                const QVariant alignment = m_model.data(m_model.index(row, column), Qt::TextAlignmentRole);
                // A quarter of a line on either side keeps the text off the cell's frame.
                painter.drawText(cell.adjusted(lineHeight / 4, 0, -lineHeight / 4, 0),
                                 alignment.isValid() ? alignment.toInt() : int(Qt::AlignRight | Qt::AlignVCenter),
                                 m_model.data(m_model.index(row, column), Qt::DisplayRole).toString());
                x += widths[column];
            }
        }
    }
    painter.end();
}

} // namespace torvobrush
