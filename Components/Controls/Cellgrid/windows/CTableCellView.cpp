/*
 * Keeps a picture of the visible cells in m_image and serves paint events from it, redrawing only
 * the cells put in m_drawList. A change adds cells to the list and calls UpdateView, which shifts
 * the old pixels after a short scroll, adds the strip that came into view and runs DrawCells; a
 * stale image waits for the next paint event and DrawWholeView. DrawCells also leaves the last
 * visible column and row in the sheet, which the next scroll and the drag rounds read. Mouse
 * handlers set moveCause before a move and put it back to kMoveByKeyboard afterwards.
 */
#include "Components/Controls/Cellgrid/windows/CTableCellView.h"

#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/windows/CTableGridWindow.h"
#include "Components/Controls/Cellgrid/windows/GridColours.h"
#include "Components/Controls/Cellgrid/windows/GridDeviceContext.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cstring>

namespace cellgrid {

namespace {

constexpr int wheelNotch = 120;
constexpr int rowsPerNotch = 3;

// Positions are summed as long long, since many tall rows can pass the int range; an edge beyond
// it sticks at the limit instead of wrapping.
int clampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

GridPoint gridPoint(const QPoint& point) { return {point.x(), point.y()}; }

// Pixels between a previous and a new first column (row), signed by the direction of the move;
// false when they pass the view's size or the previous position is unknown. With a uniform size
// the sum is computed, not walked.
template <class SizeOf>
bool shiftBetween(int from, int to, long long viewSize, int uniformSize, SizeOf sizeOf, long long& shift)
{
    // shift is left as it came, so callers must start it at 0.
    if (from == to)
        return true;
    if (from < 0)
        return false;
    const int first = std::min(from, to);
    const int last = std::max(from, to);
    long long sum = 0;
    if (uniformSize > 0)
        sum = (static_cast<long long>(last) - first) * uniformSize;
    // Stops as soon as the sum passes the view's size, so a long jump does not walk the whole
    // table. From 2 to 5 over sizes 50, 60 and 70 the sum is 180.
    for (int index = first; uniformSize == 0 && index < last && sum <= viewSize; ++index)
        sum += sizeOf(index);
    if (sum > viewSize)
        return false;
    // From row 10 to 13 at a uniform 20 pixels gives 60, from 13 back to 10 gives -60.
    shift = to > from ? sum : -sum;
    return true;
}

// Translates a Qt key into the virtual key code that cell types and grid hooks receive; 0 means
// there is none, and keyPressEvent then skips moveKeys.
int virtualKeyOf(const QKeyEvent& event)
{
    static const struct {
        int qtKey;
        int virtualKey;
    } keys[] = {
        {Qt::Key_Backspace, kKeyBack}, {Qt::Key_Tab, kKeyTab},         {Qt::Key_Backtab, kKeyTab},
        {Qt::Key_Return, kKeyReturn},  {Qt::Key_Enter, kKeyReturn},    {Qt::Key_Escape, kKeyEscape},
        {Qt::Key_Space, kKeySpace},    {Qt::Key_PageUp, kKeyPageUp},   {Qt::Key_PageDown, kKeyPageDown},
        {Qt::Key_End, kKeyEnd},        {Qt::Key_Home, kKeyHome},       {Qt::Key_Left, kKeyLeft},
        {Qt::Key_Up, kKeyUp},          {Qt::Key_Right, kKeyRight},     {Qt::Key_Down, kKeyDown},
        {Qt::Key_Insert, kKeyInsert},  {Qt::Key_Delete, kKeyDelete},
    };
    const int key = event.key();
    for (const auto& entry : keys)
        if (entry.qtKey == key)
            return entry.virtualKey;
    // Qt numbers letters and digits by their ASCII codes, which are the virtual key codes too.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // Relies on both function key ranges running without gaps: F5 becomes kKeyF1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return kKeyF1 + (key - Qt::Key_F1);
    // Qt's own keys (Ctrl, Shift, Alt, ...) have no virtual key here: cut to a byte, Ctrl would read as Page Up.
    return key <= 0xFF ? key : 0;
}

} // namespace

CTableCellView::CTableCellView(CTableGridWindow& gridWindow) : QWidget(&gridWindow), m_gridWindow(gridWindow)
{
    setFocusPolicy(Qt::WheelFocus);
    // Qt no longer erases the background, so paintEvent has to cover its whole rectangle, which
    // the copy from the image does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves arrive without a button held too, so cell types and OnCellMouseMove also see plain
    // hovering.
    setMouseTracking(true);
    m_dragTimer.setInterval(dragRoundMilliseconds);
    connect(&m_dragTimer, &QTimer::timeout, this, [this] { DragRound(); });
}

// Can be null. The event handlers, UpdateView and DrawCells test for that; the helpers they call,
// such as hitTest, drawRow and addWholeTable, use the pointer untested.
CTableGrid* CTableCellView::grid() const { return m_gridWindow.Grid(); }

void CTableCellView::RedrawCell(int col, int row)
{
    // During a drawing pass the added cell may be lost when the pass empties the list; UpdateView
    // makes up for it by asking for a whole repaint.
    m_drawList.AddCell(col, row);
    UpdateView();
}

void CTableCellView::RedrawRange(int col1, int row1, int col2, int row2)
{
    m_drawList.AddRange(col1, row1, col2, row2);
    UpdateView();
}

void CTableCellView::InvalidateView()
{
    // Nothing is drawn here, so several calls before the next paint event cost one repaint.
    m_imageValid = false;
    update();
}

bool CTableCellView::imageIsCurrent() const { return m_imageValid && m_image.size() == size(); }

void CTableCellView::addWholeTable()
{
    const CTableSheet& sheet = grid()->Sheet();
    // An empty table adds nothing; the range would otherwise end at -1.
    if (sheet.columnCount > 0 && sheet.rowCount > 0)
        m_drawList.AddRange(0, 0, sheet.columnCount - 1, sheet.rowCount - 1);
}

// Painting.

void CTableCellView::paintEvent(QPaintEvent* event)
{
    if (!imageIsCurrent())
        DrawWholeView();
    QPainter painter(this);
    painter.drawImage(event->rect(), m_image, event->rect());
}

void CTableCellView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Covers a view resized away and back before it is painted, when comparing sizes alone would
    // find the old image current.
    m_imageValid = false;
}

void CTableCellView::DrawWholeView()
{
    // A QPainter cannot open an image of zero size, so an empty view still gets one pixel.
    if (m_image.size() != size())
        m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    // m_imageValid is not set on this path, so the cells are drawn at the first paint after a grid
    // appears.
    if (!grid()) {
        m_image.fill(palette().color(QPalette::Base));
        return;
    }
    addWholeTable();
    // Set before the pass: if a hook invalidates the view while cells are drawn, that must not be
    // overwritten afterwards.
    m_imageValid = true;
    QPainter painter(&m_image);
    DrawCells(painter);
}

// Walks rows from the top row and columns from the left column. Cells outside the draw list are
// walked too, because positions come from summing sizes and the walk also finds the current cell's
// rectangle, the last visible column and row, and the blank space.
void CTableCellView::DrawCells(QPainter& painter)
{
    CTableGrid* const owner = grid();
    if (!owner)
        return;
    // While this is set, UpdateView only notes a request, so a hook that asks for a redraw cannot
    // start a second pass inside this one.
    m_drawing = true;
    CTableSheet& sheet = owner->Sheet();
    GridDeviceContext dc{painter};
    owner->OnPrepareDC(&dc, nullptr, kSectionCellArea);
    // These values stand when the table ends inside the view; the walk replaces them once a column
    // or row passes the edge.
    sheet.lastVisibleColumn = sheet.columnCount;
    sheet.lastVisibleRow = sheet.rowCount;
    m_currentCellRect = {};
    long long y = 0;
    long long rightBlank = -1;
    bool filledDown = false;
    bool askedPastLastRow = false;
    for (int row = std::max(sheet.topRow, 0); row < sheet.rowCount; ++row) {
        const int height = sheet.RowHeight(row);
        if (height > 0) {
            const long long rowEnd = drawRow(painter, row, y, height);
            if (rowEnd >= 0)
                rightBlank = rowEnd;
            y += height;
            // A row ending exactly on the edge does not stop the walk: with an area 100 high and
            // rows of 25 from row 0, row 4 ends at 125 and becomes the last visible one.
            if (y > sheet.cellAreaHeight) {
                sheet.lastVisibleRow = row;
                filledDown = true;
                break;
            }
        }
        // Asked once a pass, so that a hook that keeps adding rows cannot keep the pass going.
        if (row == sheet.rowCount - 1 && !askedPastLastRow) {
            askedPastLastRow = true;
            // The loop reads rowCount afresh each time, so rows added here are still painted in
            // this pass.
            askPastLastRow();
        }
    }
    m_drawList.ClearList();
    fillBlankAreas(painter, rightBlank, filledDown ? -1 : y);
    // Drawn after the cells and blank areas so that neither covers it. The rectangle is empty when
    // the current cell is out of view.
    if (m_focus)
        owner->OnDrawFocusFrame(&dc, m_currentCellRect);
    m_drawing = false;
    // A hook changed the table while the pass ran: what it asked for is painted by a whole repaint.
    if (m_repaintAfterPass) {
        m_repaintAfterPass = false;
        InvalidateView();
    }
}

// Draws one row's listed cells and records the last visible column. With an area 250 wide and
// columns of 100 from column 0, column 2 ends at 300, so it is the last visible one and the result
// is -1; with only two columns the result is 200, where the blank area starts.
long long CTableCellView::drawRow(QPainter& painter, int row, long long y, int height)
{
    CTableSheet& sheet = grid()->Sheet();
    long long x = 0;
    for (int col = std::max(sheet.leftColumn, 0); col < sheet.columnCount; ++col) {
        const int width = sheet.ColumnWidth(col);
        if (width <= 0)
            continue;
        const GridRect rect{clampToInt(x), clampToInt(y), clampToInt(x + width), clampToInt(y + height)};
        // Noted even when the cell is not in the draw list, since the focus frame needs its place
        // on every pass.
        if (col == sheet.currentColumn && row == sheet.currentRow)
            m_currentCellRect = rect;
        if (m_drawList.Contains(col, row))
            drawCell(painter, rect, col, row);
        x += width;
        if (x > sheet.cellAreaWidth) {
            sheet.lastVisibleColumn = col;
            return -1;
        }
    }
    return x;
}

void CTableCellView::drawCell(QPainter& painter, const GridRect& rect, int col, int row)
{
    CTableGrid& owner = *grid();
    CTableSheet& sheet = owner.Sheet();
    CTableCell cell;
    owner.GetCell(col, row, cell);
    CCellType& type = owner.GetCellTypeByIndex(cell.GetCellType());
    GridDeviceContext dc{painter};
    // Saved and restored around the cell type, so a pen, font or clip it sets does not reach the
    // next cell.
    painter.save();
    // The current cell is drawn as current and never as selected, even inside a selected block.
    if (col == sheet.currentColumn && row == sheet.currentRow) {
        type.OnDraw(&dc, rect, col, row, cell, 0, 1);
    } else {
        int block = 0;
        // The block index is raised by one to keep 0 for "not selected": a cell in block 0 is
        // drawn with 1.
        const int selected = sheet.Selection().IsSelected(col, row, &block) ? block + 1 : 0;
        type.OnDraw(&dc, rect, col, row, cell, selected, 0);
    }
    painter.restore();
}

// Offers the grid the row just past the end, which gives it the chance to grow the table. If 100
// rows become 120, rows 100 to 119 join the draw list; otherwise nothing is added.
void CTableCellView::askPastLastRow()
{
    CTableGrid& owner = *grid();
    const CTableSheet& sheet = owner.Sheet();
    const int rowsBefore = sheet.rowCount;
    int below = rowsBefore;
    owner.LimitRow(below);
    if (sheet.rowCount > rowsBefore && sheet.columnCount > 0)
        m_drawList.AddRange(0, rowsBefore, sheet.columnCount - 1, sheet.rowCount - 1);
}

// Fills what lies right of the last column and below the last row; -1 means the table reaches past
// that edge. A table without rows arrives with a bottomBlank of 0 and has its whole image filled.
// The rectangles may run over the image, where the painter clips them.
void CTableCellView::fillBlankAreas(QPainter& painter, long long rightBlank, long long bottomBlank)
{
    const QColor back = GridColours::ToQColor(grid()->OnBackColour(kSectionCellArea), palette());
    const int width = painter.device()->width();
    const int height = painter.device()->height();
    if (rightBlank >= 0 && rightBlank < width)
        painter.fillRect(QRect(static_cast<int>(rightBlank), 0, width, height), back);
    if (bottomBlank >= 0 && bottomBlank < height)
        painter.fillRect(QRect(0, static_cast<int>(bottomBlank), width, height), back);
}

// Incremental repaint.

void CTableCellView::UpdateView()
{
    if (!grid())
        return;
    // The image already has a painter on it and the list is in use, so the work is put off until
    // DrawCells ends.
    if (m_drawing) {
        m_repaintAfterPass = true;
        return;
    }
    if (!imageIsCurrent()) {
        update();
        return;
    }
    const CTableSheet& sheet = grid()->Sheet();
    long long horizontal = 0;
    long long vertical = 0;
    // Too long a jump, or an unknown previous position, leaves no pixels to reuse, so every
    // visible cell is drawn.
    if (!columnShift(horizontal) || !rowShift(vertical)) {
        addWholeTable();
    } else if (horizontal != 0 || vertical != 0) {
        // Content moves against the view: a first column further right shifts the pixels left.
        // This comes before the painter is opened, as it writes to the image's memory directly.
        scrollImage(clampToInt(-horizontal), clampToInt(-vertical));
        addUncovered(horizontal, vertical);
    }
    // The cell that was current must lose its highlight and frame. The current one is redrawn on
    // each update so that the focus frame goes onto fresh content.
    m_drawList.AddCell(sheet.previousCurrentColumn, sheet.previousCurrentRow);
    m_drawList.AddCell(sheet.currentColumn, sheet.currentRow);
    QPainter painter(&m_image);
    DrawCells(painter);
    update();
}

bool CTableCellView::columnShift(long long& shift) const
{
    const CTableSheet& sheet = grid()->Sheet();
    // Columns have no uniform width to compute with, so the 0 makes shiftBetween walk them.
    return shiftBetween(sheet.previousLeftColumn, sheet.leftColumn, sheet.cellAreaWidth, 0,
                        [&sheet](int col) { return sheet.ColumnWidth(col); }, shift);
}

bool CTableCellView::rowShift(long long& shift) const
{
    const CTableSheet& sheet = grid()->Sheet();
    return shiftBetween(sheet.previousTopRow, sheet.topRow, sheet.cellAreaHeight,
                        sheet.uniformHeights ? sheet.UniformRowHeight() : 0,
                        [&sheet](int row) { return sheet.RowHeight(row); }, shift);
}

// Moves the pixels that stay in view; the strip left behind keeps its old content until the
// uncovered cells are drawn over it. With a width of 400 and dx -60, each line copies 340 pixels
// from x 60 to x 0.
void CTableCellView::scrollImage(int dx, int dy)
{
    const int width = m_image.width();
    const int height = m_image.height();
    // No pixel would stay in view.
    if (std::abs(dx) >= width || std::abs(dy) >= height)
        return;
    const int bytesPerPixel = m_image.depth() / 8;
    const int rowBytes = (width - std::abs(dx)) * bytesPerPixel;
    const int fromX = std::max(-dx, 0) * bytesPerPixel;
    const int toX = std::max(dx, 0) * bytesPerPixel;
    // memmove, because in a purely sideways shift source and target overlap within one line.
    auto moveLine = [&](int y) {
        std::memmove(m_image.scanLine(y + dy) + toX, m_image.constScanLine(y) + fromX, static_cast<size_t>(rowBytes));
    };
    // Lines are copied in the order that reads each one before it is overwritten: from the top
    // when moving up, from the bottom when moving down.
    if (dy <= 0) {
        for (int y = -dy; y < height; ++y)
            moveLine(y);
    } else {
        for (int y = height - 1 - dy; y >= 0; --y)
            moveLine(y);
    }
}

// Must run before DrawCells, because the last visible column and row still describe the previous
// pass. That last column or row was probably cut off at the edge, so it is redrawn along with
// those after it. Ranges run to the table's end or start, as the pass draws only what is visible.
void CTableCellView::addUncovered(long long horizontal, long long vertical)
{
    const CTableSheet& sheet = grid()->Sheet();
    const int lastColumn = sheet.columnCount - 1;
    const int lastRow = sheet.rowCount - 1;
    if (horizontal > 0)
        m_drawList.AddRange(sheet.lastVisibleColumn, 0, lastColumn, lastRow);
    else if (horizontal < 0)
        m_drawList.AddRange(0, 0, sheet.previousLeftColumn, lastRow);
    if (vertical > 0)
        m_drawList.AddRange(0, sheet.lastVisibleRow, lastColumn, lastRow);
    else if (vertical < 0)
        m_drawList.AddRange(0, 0, lastColumn, sheet.previousTopRow);
}

// Keys.

void CTableCellView::noteInput(Qt::KeyboardModifiers modifiers) { m_gridWindow.NoteModifiers(modifiers); }

int CTableCellView::keyFlags(Qt::KeyboardModifiers modifiers) const
{
    return ((modifiers & Qt::ShiftModifier) ? kKeyShift : 0) | ((modifiers & Qt::ControlModifier) ? kKeyControl : 0);
}

// The cell type sees the key first, then the grid hook, then the grid moves. A printable key goes
// through a second round as a character.
void CTableCellView::keyPressEvent(QKeyEvent* event)
{
    CTableGrid* const owner = grid();
    if (!owner)
        return;
    // Has to precede moveKeys, which reads the Control state back from the window.
    noteInput(event->modifiers());
    CTableSheet& sheet = owner->Sheet();
    sheet.moveCause = kMoveByKeyboard;
    // Read before the key moves anything, so the character below goes to the cell that was current
    // when the key was pressed.
    const int col = sheet.currentColumn;
    const int row = sheet.currentRow;
    int key = virtualKeyOf(*event);
    const int handled = owner->GetCellTypeForCell(col, row).OnTypeKeyDown(col, row, key);
    owner->OnGridKeyDown(key, handled);
    if (key != 0)
        moveKeys(key);
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint()) {
        int character = text.at(0).unicode();
        const int charHandled = owner->GetCellTypeForCell(col, row).OnTypeChar(col, row, character);
        owner->OnGridChar(character, charHandled);
    }
}

// Home and End act on the column, or with Control on the row; keys without a case here move
// nothing.
void CTableCellView::moveKeys(int key)
{
    CTableGrid& owner = *grid();
    const bool control = m_gridWindow.ModifierKeys() & kKeyControl;
    switch (key) {
    case kKeyPageUp:
        owner.MoveRowBy(kMovePageBack);
        break;
    case kKeyPageDown:
        owner.MoveRowBy(kMovePageForward);
        break;
    case kKeyHome:
        control ? owner.MoveRowBy(kMoveFirst) : owner.MoveColumnBy(kMoveFirst);
        break;
    case kKeyEnd:
        control ? owner.MoveRowBy(kMoveLast) : owner.MoveColumnBy(kMoveLast);
        break;
    case kKeyLeft:
        owner.MoveColumnBy(kMovePrevious);
        break;
    case kKeyRight:
        owner.MoveColumnBy(kMoveNext);
        break;
    case kKeyUp:
        owner.MoveRowBy(kMovePrevious);
        break;
    case kKeyDown:
        owner.MoveRowBy(kMoveNext);
        break;
    default:
        break;
    }
}

// Mouse.

CTableCellView::CellHit CTableCellView::hitTest(const QPoint& point) const
{
    CellHit hit;
    hit.point = gridPoint(point);
    // GetCellFromPoint answers 0 for a hit.
    hit.onCell = grid()->GetCellFromPoint(hit.point.x, hit.point.y, hit.col, hit.row, hit.rect) == 0;
    if (!hit.onCell) {
        hit.col = -1;
        hit.row = -1;
    }
    return hit;
}

int CTableCellView::clickCellType(bool left, const CellHit& hit, int pressed)
{
    // Without a cell there is no type to ask; the grid is still told of the click, with column and
    // row -1 and handled 0.
    if (!hit.onCell)
        return 0;
    CCellType& type = grid()->GetCellTypeForCell(hit.col, hit.row);
    return left ? type.OnTypeClick(hit.col, hit.row, pressed, hit.rect, hit.point)
                : type.OnTypeRightClick(hit.col, hit.row, pressed, hit.rect, hit.point);
}

void CTableCellView::raiseClick(bool left, const CellHit& hit, int pressed, int handled)
{
    if (left)
        grid()->OnCellClick(hit.col, hit.row, pressed, hit.rect, hit.point, handled);
    else
        grid()->OnCellRightClick(hit.col, hit.row, pressed, hit.rect, hit.point, handled);
}

void CTableCellView::mousePressEvent(QMouseEvent* event)
{
    CTableGrid* const owner = grid();
    const bool left = event->button() == Qt::LeftButton;
    if (!owner || owner->IsEditing() || (!left && event->button() != Qt::RightButton))
        return;
    noteInput(event->modifiers());
    CTableSheet& sheet = owner->Sheet();
    sheet.moveCause = left ? kMoveByLeftButton : kMoveByRightButton;
    sheet.moveKeyFlags = keyFlags(event->modifiers());
    const CellHit hit = hitTest(event->pos());
    // The cell becomes current before its type sees the click, for the right button as well as the
    // left.
    if (hit.onCell)
        owner->GotoCell(hit.col, hit.row);
    const int handled = clickCellType(left, hit, 1);
    // A type that handles the left press keeps the mouse: until release, moves go to it and no
    // drag starts.
    if (left)
        m_mouseKeptByType = handled != 0;
    raiseClick(left, hit, 1, handled);
    sheet.moveCause = kMoveByKeyboard;
    if (!left && sheet.contextMenu)
        owner->ShowContextMenu(hit.col, hit.row, gridPoint(event->globalPos()), kSectionCellArea);
}

void CTableCellView::mouseReleaseEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    // Done before the tests below, so that releasing the button ends a drag even when the grid is
    // gone.
    if (left) {
        m_dragTimer.stop();
        m_mouseKeptByType = false;
    }
    if (!grid() || (!left && event->button() != Qt::RightButton))
        return;
    noteInput(event->modifiers());
    const CellHit hit = hitTest(event->pos());
    raiseClick(left, hit, 0, clickCellType(left, hit, 0));
}

void CTableCellView::mouseDoubleClickEvent(QMouseEvent* event)
{
    CTableGrid* const owner = grid();
    if (!owner || event->button() != Qt::LeftButton)
        return;
    const CellHit hit = hitTest(event->pos());
    const int handled =
        hit.onCell ? owner->GetCellTypeForCell(hit.col, hit.row).OnTypeDoubleClick(hit.col, hit.row, hit.rect, hit.point)
                   : 0;
    owner->OnCellDoubleClick(hit.col, hit.row, hit.rect, hit.point, handled);
}

void CTableCellView::mouseMoveEvent(QMouseEvent* event)
{
    CTableGrid* const owner = grid();
    if (!owner || owner->IsEditing())
        return;
    noteInput(event->modifiers());
    CTableSheet& sheet = owner->Sheet();
    const GridPoint point = gridPoint(event->pos());
    const int flags = keyFlags(event->modifiers());
    // The current cell gets the move even when the pointer has left it, and its type alone decides
    // what it means.
    if (m_mouseKeptByType) {
        const int col = sheet.currentColumn;
        const int row = sheet.currentRow;
        const int handled = owner->GetCellTypeForCell(col, row).OnTypeMouseMove(col, row, point, flags);
        owner->OnCellMouseMove(col, row, point, flags, handled);
        return;
    }
    sheet.moveCause = kMoveByDrag;
    sheet.moveKeyFlags = flags;
    const CellHit hit = hitTest(event->pos());
    if (hit.onCell) {
        const int handled = owner->GetCellTypeForCell(hit.col, hit.row).OnTypeMouseMove(hit.col, hit.row, point, flags);
        owner->OnCellMouseMove(hit.col, hit.row, point, flags, handled);
    }
    sheet.moveCause = kMoveByKeyboard;
    if (!(event->buttons() & Qt::LeftButton)) {
        m_dragTimer.stop();
        return;
    }
    m_dragPoint = event->pos();
    m_dragKeyFlags = flags;
    // The first round runs at once; the timer then repeats it, so the grid goes on scrolling while
    // the pointer rests outside the view.
    DragRound();
    if (!m_dragTimer.isActive())
        m_dragTimer.start();
}

void CTableCellView::DragRound()
{
    CTableGrid* const owner = grid();
    if (!owner || owner->IsEditing()) {
        m_dragTimer.stop();
        return;
    }
    CTableSheet& sheet = owner->Sheet();
    sheet.moveCause = kMoveByDrag;
    sheet.moveKeyFlags = m_dragKeyFlags;
    // Uses the position of the last mouse move, as a timer round has no event of its own.
    const CellHit hit = hitTest(m_dragPoint);
    bool moveOn = false;
    if (hit.onCell) {
        owner->GotoCell(hit.col, hit.row);
        moveOn = hit.col == sheet.lastVisibleColumn || hit.row == sheet.lastVisibleRow;
    }
    // Outside the cells there is no hit, so each round steps one column or row towards the
    // pointer.
    if (m_dragPoint.x() < 0)
        owner->MoveColumnBy(kMovePrevious);
    else if (m_dragPoint.x() > sheet.cellAreaWidth || moveOn)
        owner->MoveColumnBy(kMoveNext);
    if (m_dragPoint.y() < 0)
        owner->MoveRowBy(kMovePrevious);
    else if (m_dragPoint.y() > sheet.cellAreaHeight || moveOn)
        owner->MoveRowBy(kMoveNext);
    sheet.moveCause = kMoveByKeyboard;
}

void CTableCellView::wheelEvent(QWheelEvent* event)
{
    CTableGrid* const owner = grid();
    if (!owner)
        return;
    const int delta = event->angleDelta().y();
    // Touchpads send small deltas; they add up to whole notches, and a turn the other way starts afresh.
    if ((delta > 0) != (m_wheelDelta > 0))
        m_wheelDelta = 0;
    m_wheelDelta += delta;
    // Division cuts towards zero and the rest is kept: -150 gives -1 notch, three rows down, and
    // leaves -30. Three deltas of 40 make one notch, taking the top row from 50 to 47.
    const int notches = m_wheelDelta / wheelNotch;
    m_wheelDelta -= notches * wheelNotch;
    if (notches != 0)
        owner->SetTopRow(clampToInt(static_cast<long long>(owner->GetTopRow()) - static_cast<long long>(notches) * rowsPerNotch));
    event->accept();
}

// Focus.

void CTableCellView::focusInEvent(QFocusEvent* event)
{
    // Set before RedrawCell, whose pass reads it to decide on the focus frame.
    m_focus = true;
    m_mouseKeptByType = false;
    QWidget::focusInEvent(event);
    if (CTableGrid* const owner = grid()) {
        owner->OnGridFocusGained(kSectionCellArea);
        RedrawCell(owner->GetCurrentColumn(), owner->GetCurrentRow());
    }
}

void CTableCellView::focusOutEvent(QFocusEvent* event)
{
    // Cleared first, so that redrawing the current cell leaves its frame out.
    m_focus = false;
    QWidget::focusOutEvent(event);
    if (CTableGrid* const owner = grid()) {
        RedrawCell(owner->GetCurrentColumn(), owner->GetCurrentRow());
        owner->OnGridFocusLost(kSectionCellArea);
    }
}

} // namespace cellgrid
