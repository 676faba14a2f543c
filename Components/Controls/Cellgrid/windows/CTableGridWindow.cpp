/*
 * Holds the grid's child widgets, places them, and carries calls between them and the grid engine.
 * AdjustLayout computes rectangles from the sheet's sizes, stores them in the sheet, moves the
 * children, and has the grid recalculate its scroll limits and redraw. AdjustTabLayout later
 * changes two of those stored rectangles in place. Other methods pass repaints, text measuring,
 * drawing, the in-place edit and the context menu to the child or painter concerned. The grid is
 * attached by CreateGrid and detached by GridDestroyed, and the window can exist without one.
 */
#include "Components/Controls/Cellgrid/windows/CTableGridWindow.h"

#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/windows/CTableCellView.h"
#include "Components/Controls/Cellgrid/windows/CTableColumnHeading.h"
#include "Components/Controls/Cellgrid/windows/CTableCornerButton.h"
#include "Components/Controls/Cellgrid/windows/CTableRowHeading.h"
#include "Components/Controls/Cellgrid/windows/CTableScrollBar.h"
#include "Components/Controls/Cellgrid/windows/CSheetTabBar.h"
#include "Components/Controls/Cellgrid/windows/CTableEdit.h"
#include "Components/Controls/Cellgrid/windows/GridColours.h"
#include "Components/Controls/Cellgrid/windows/GridDeviceContext.h"
#include "Components/Controls/Cellgrid/windows/NormalCellPainter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace cellgrid {

namespace {

// Room kept for the horizontal scroll bar beside a tab area, and the least tab area shown.
constexpr int minHorizontalBarWidth = 30;
constexpr int minTabAreaWidth = 4;
// A layout may cause one more (a scroll bar appearing changes the last top row); no deeper.
constexpr int maxLayoutDepth = 2;

// GridRect's right and bottom are exclusive, so their differences are the sizes. A window narrower
// than the row heading gives right below left, as in 40 to 30, which becomes width 0.
QRect toQRect(const GridRect& rect)
{
    return QRect(rect.left, rect.top, std::max(rect.right - rect.left, 0), std::max(rect.bottom - rect.top, 0));
}

// Sums sizes from the first while the sum stays within `limit`; the sum reached.
template <class SizeOf>
long long sumWithin(int count, long long limit, SizeOf sizeOf)
{
    // The result is the exact total or some value above the limit, which is enough for a fit test.
    // With columns of 80 and a limit of 200 it stops at 240 after three, however many columns
    // there are.
    long long sum = 0;
    for (int index = 0; index < count && sum <= limit; ++index)
        sum += sizeOf(index);
    return sum;
}

} // namespace

// Each child receives this window while it is still under construction, so a child's constructor
// may store the reference but must not use the window's members. m_editHandle wraps m_edit and
// relies on it being initialised first.
CTableGridWindow::CTableGridWindow(QWidget* parent)
    : QWidget(parent),
      m_cellView(new CTableCellView(*this)),
      m_columnHeading(new CTableColumnHeading(*this)),
      m_rowHeading(new CTableRowHeading(*this)),
      m_cornerButton(new CTableCornerButton(*this)),
      m_tabBar(new CSheetTabBar(*this)),
      m_verticalBar(new CTableScrollBar(*this, Qt::Vertical)),
      m_horizontalBar(new CTableScrollBar(*this, Qt::Horizontal)),
      m_edit(new CTableEdit(*this)),
      m_editHandle(std::make_unique<GridEditWindow>(GridEditWindow{m_edit}))
{
    // The window accepts the focus only to pass it on to the cell view in focusInEvent.
    setFocusPolicy(Qt::StrongFocus);
}

CTableGridWindow::~CTableGridWindow()
{
    delete m_menu;
    // The children reach back to this window; they go while it is still whole, not from QWidget's destructor.
    // The edit may be a child of any of them, so it goes first.
    delete m_edit;
    delete m_columnHeading;
    delete m_rowHeading;
    delete m_cellView;
    delete m_cornerButton;
}

// The grid is stored first, because AdjustLayout returns at once without it. The setup hooks
// therefore run with the parts already laid out. The window does not own the grid.
int CTableGridWindow::CreateGrid(CTableGrid& grid)
{
    m_grid = &grid;
    AdjustLayout();
    grid.OnGridSetup();
    grid.OnSheetSetup(0);
    return 1;
}

// The pointer is cleared before the edit is hidden, so the edit's focusOutEvent finds no grid and
// returns. The menu goes too, since its commands are meant for this grid.
void CTableGridWindow::GridDestroyed()
{
    m_grid = nullptr;
    m_edit->hide();
    delete m_menu;
}

// Layout.

void CTableGridWindow::AdjustLayout()
{
    if (!m_grid || m_layoutDepth >= maxLayoutDepth)
        return;
    ++m_layoutDepth;
    // An open edit loses the focus here, so its focusOutEvent runs before the parts are moved.
    if (!m_cellView->hasFocus())
        m_cellView->setFocus();
    layOut(m_grid->Sheet());
    --m_layoutDepth;
}

void CTableGridWindow::layOut(CTableSheet& sheet)
{
    const int W = width();
    const int H = height();
    const int TH = sheet.columnHeadingHeight;
    const int SW = sheet.rowHeadingWidth;
    int VW = sheet.verticalScrollBarWidth;
    int HH = sheet.horizontalScrollBarHeight;
    const int TW = tabAreaWidth(sheet);
    const long long availableWidth = static_cast<long long>(W) - SW;
    const long long availableHeight = static_cast<long long>(H) - TH;
    const long long columnSum = sumWithin(sheet.columnCount, availableWidth, [&](int col) { return sheet.ColumnWidth(col); });
    const long long rowSum = sheet.uniformHeights
        ? static_cast<long long>(sheet.rowCount) * sheet.UniformRowHeight()
        : sumWithin(sheet.rowCount, availableHeight, [&](int row) { return sheet.RowHeight(row); });
    // Both tests are strict: rows that fill the available height exactly do not count as fitting.
    const bool rowsFit = rowSum < availableHeight;
    const bool columnsFit = columnSum < availableWidth;
    const int rememberedVW = VW;
    // The vertical bar goes only if the rows also fit above a horizontal bar that stays. With 280
    // available, rows of 270 and a bar height of 17, the rows fit alone, but if the columns do not
    // fit, 270 is not below 263 and the vertical bar stays.
    if (rowsFit && ((columnsFit && TW == 0) || rowSum < availableHeight - HH))
        VW = 0;
    // The tab area shares the horizontal bar's strip, so any tab area keeps that strip. Otherwise
    // the columns must fit beside a vertical bar that stays: 350 fits in 360, but not in the 343
    // left by a bar of 17.
    if (columnsFit && TW == 0 && (rowsFit || columnSum < availableWidth - rememberedVW))
        HH = 0;

    GridLayoutRects rects;
    // With a 400 by 300 window, headings of 40 and 20 and both bars 17, the cell area runs from
    // (40, 20) to (383, 283). The vertical bar starts at the window's top beside the column
    // heading, and the horizontal bar passes below the row heading.
    rects.cellArea = {SW, TH, W - VW, H - HH};
    rects.columnHeading = {SW, 0, W - VW, TH};
    rects.rowHeading = {0, TH, SW, H - HH};
    rects.corner = {0, 0, SW, TH};
    rects.verticalBar = {W - VW, 0, W, H - HH};
    rects.horizontalBar = {TW, H - HH, W - VW, H};
    rects.tabBar = {0, H - HH, TW, H};
    // The sheet is updated before OnLayout, so the hook finds its sizes and rectangles in step
    // with the ones it is given.
    sheet.cellAreaWidth = rects.cellArea.right - rects.cellArea.left;
    sheet.cellAreaHeight = rects.cellArea.bottom - rects.cellArea.top;
    sheet.parts = rects;

    m_grid->OnLayout(rects);
    m_cellView->setGeometry(toQRect(rects.cellArea));
    m_columnHeading->setGeometry(toQRect(rects.columnHeading));
    m_rowHeading->setGeometry(toQRect(rects.rowHeading));
    m_cornerButton->setGeometry(toQRect(rects.corner));
    m_verticalBar->setGeometry(toQRect(rects.verticalBar));
    m_horizontalBar->setGeometry(toQRect(rects.horizontalBar));
    m_tabBar->setGeometry(toQRect(rects.tabBar));

    m_grid->CalcLastTopRow();
    m_grid->CalcLastLeftColumn();
    m_grid->RedrawAll();
    // Everything has just been redrawn at this scroll position, so it becomes the previous one.
    sheet.previousTopRow = sheet.topRow;
    sheet.previousLeftColumn = sheet.leftColumn;
}

int CTableGridWindow::tabAreaWidth(const CTableSheet& sheet) const
{
    const int TW = sheet.tabAreaWidth;
    // Zero skips the limits below, which would turn it into 4; layOut takes 0 to mean that there
    // is no tab area.
    if (TW <= 0)
        return TW;
    // In a window 400 wide with a row heading of 40, the tab area gets at most 330. In one 60 wide
    // the limit would be -10, and the minimum of 4 wins.
    return std::max(std::min(TW, width() - sheet.rowHeadingWidth - minHorizontalBarWidth), minTabAreaWidth);
}

// Moves only the border between tab area and horizontal bar, for example while it is dragged,
// without a full layout. It edits the rectangles layOut stored, so their heights and outer edges
// stay as they were.
void CTableGridWindow::AdjustTabLayout()
{
    if (!m_grid)
        return;
    CTableSheet& sheet = m_grid->Sheet();
    const int TW = tabAreaWidth(sheet);
    GridRect& tabBar = sheet.parts.tabBar;
    GridRect& horizontalBar = sheet.parts.horizontalBar;
    tabBar.right = TW;
    horizontalBar.left = TW;
    m_tabBar->setGeometry(toQRect(tabBar));
    m_horizontalBar->setGeometry(toQRect(horizontalBar));
    m_tabBar->update();
    m_horizontalBar->update();
}

// Repaints.

void CTableGridWindow::RedrawAll()
{
    // The headings are refitted first; the update() calls below only queue repaints, which then
    // draw the fitted sizes.
    m_columnHeading->FitLastHeadingRow();
    m_rowHeading->FitLastHeadingColumn();
    m_cellView->InvalidateView();
    m_cornerButton->update();
    m_verticalBar->UpdateScrollBar();
    m_horizontalBar->UpdateScrollBar();
    m_tabBar->update();
    m_columnHeading->update();
    m_rowHeading->update();
}

void CTableGridWindow::RedrawCells(int col1, int row1, int col2, int row2) { m_cellView->RedrawRange(col1, row1, col2, row2); }

void CTableGridWindow::RedrawRowHeading() { m_rowHeading->update(); }

void CTableGridWindow::RedrawColumnHeading() { m_columnHeading->update(); }

// Covers the parts that follow the scroll position. The corner and the tab bar are left to
// RedrawAll.
void CTableGridWindow::UpdateAfterMove()
{
    m_cellView->UpdateView();
    m_columnHeading->UpdateColumnHeading();
    m_rowHeading->UpdateRowHeading();
    m_verticalBar->UpdateScrollBar();
    m_horizontalBar->UpdateScrollBar();
}

CCellRangeList& CTableGridWindow::CellViewDrawList() { return m_cellView->DrawList(); }

void CTableGridWindow::FocusCellView() { m_cellView->setFocus(); }

// Translates Qt's flags into the engine's bits, which can be combined. Other modifiers such as Alt
// are dropped.
int CTableGridWindow::ModifierKeys() const
{
    return ((m_modifiers & Qt::ShiftModifier) ? kKeyShift : 0) | ((m_modifiers & Qt::ControlModifier) ? kKeyControl : 0);
}

// Metrics, colours and drawing.

GridSize CTableGridWindow::TextExtent(std::string_view text, GridFont* font) const
{
    // A null font means the application font, as in ShowEdit, so measuring and editing agree.
    const QFontMetrics metrics(font ? font->font : QApplication::font());
    // The length is capped at INT_MAX before the cast, which would otherwise overflow for a longer
    // text.
    const QString shown = NormalCellPainter::VisiblePart(
        QString::fromUtf8(text.data(), static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX))), 0);
    // The height is that of one line of the font, even for an empty text.
    return {metrics.horizontalAdvance(shown), metrics.height()};
}

Colour CTableGridWindow::ResolveSystemColour(SystemColourIndex index) const
{
    return GridColours::FromPalette(palette(), index);
}

int CTableGridWindow::VerticalScrollBarWidth() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

int CTableGridWindow::HorizontalScrollBarHeight() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

int CTableGridWindow::AddTab(const std::string& label, int id) { return m_tabBar->AddTab(label, id); }

int CTableGridWindow::SelectTabById(int id) { return m_tabBar->SelectTabById(id); }

int CTableGridWindow::CurrentTab() const { return m_tabBar->CurrentTab(); }

// The in-place edit.

GridEditWindow* CTableGridWindow::InPlaceEdit() const { return m_editHandle.get(); }

// A section other than the column heading is treated as the row heading, so callers must pass one
// of the two.
void CTableGridWindow::HeadingCellRect(int section, int col, int row, GridRect& rect) const
{
    if (section == kSectionColumnHeading)
        m_columnHeading->GetColumnHeadingCellRect(col, row, rect);
    else
        m_rowHeading->GetRowHeadingCellRect(col, row, rect);
}

void CTableGridWindow::SetEditText(GridEditWindow* window, const std::string& text)
{
    if (window && window->edit)
        window->edit->setPlainText(QString::fromStdString(text));
}

void CTableGridWindow::ShowEdit(GridEditWindow* window, int section, const GridRect& rect, GridFont* font, int key)
{
    if (!window || !window->edit)
        return;
    // The edit becomes a child of the part it covers, so rect must be in that part's coordinates.
    // A section that is not a heading means the cell area.
    QWidget* host = m_cellView;
    if (section == kSectionColumnHeading)
        host = m_columnHeading;
    else if (section == kSectionRowHeading)
        host = m_rowHeading;
    // The font has to be set before Open, which measures the text with it to size the edit.
    window->edit->setFont(font ? font->font : QApplication::font());
    window->edit->Open(*host, toQRect(rect), key);
}

void CTableGridWindow::HideEdit(GridEditWindow* window)
{
    if (window && window->edit)
        window->edit->hide();
}

bool CTableGridWindow::OpenContextMenu(const std::vector<ContextMenuItem>& items, GridPoint screenPoint)
{
    // At most one menu exists; opening another discards the previous one together with its
    // actions.
    delete m_menu;
    m_menu = new QMenu(this);
    for (const ContextMenuItem& item : items) {
        if (item.separator) {
            m_menu->addSeparator();
            continue;
        }
        const unsigned int command = static_cast<unsigned int>(item.commandId);
        // The command is captured by value because items may be gone when the choice arrives. By
        // then the grid may be detached as well, hence the test inside.
        m_menu->addAction(QString::fromStdString(item.text), this, [this, command] {
            if (m_grid)
                m_grid->RouteCommand(command);
        });
    }
    // Not modal: the choice comes back through the action, and nothing waits on the menu.
    m_menu->popup(QPoint(screenPoint.x, screenPoint.y));
    return true;
}

void CTableGridWindow::DrawFocusRect(GridDeviceContext* dc, const GridRect& rect)
{
    if (!dc || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    QPainter& painter = dc->painter;
    painter.save();
    painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A pen one pixel wide draws one pixel more than the given size, so 1 is taken off. A
    // rectangle from 10 to 20 is drawn on pixels 10 to 19 and stays inside its cell.
    painter.drawRect(rect.left, rect.top, rect.right - rect.left - 1, rect.bottom - rect.top - 1);
    painter.restore();
}

void CTableGridWindow::DrawNormalCell(const CCellType& type, GridDeviceContext* dc, const GridRect& rect, int col,
                                      int row, const CTableCell& cell, int selected)
{
    if (!dc || !m_grid)
        return;
    // The palette is read for each cell drawn, so a repaint after a palette change uses the new
    // colours.
    const QPalette colours = palette();
    NormalCellPainter(*m_grid, colours).Draw(type, dc->painter, rect, col, row, cell, selected);
}

// Window events.

void CTableGridWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    update();
    if (!m_grid)
        return;
    // Painting is switched off while the parts are moved. The earlier mode is restored rather than
    // switched on, so a grid whose painting was already disabled stays that way.
    const int paintEnabled = m_grid->IsPaintEnabled();
    m_grid->SetPaintMode(0);
    AdjustLayout();
    m_grid->SetPaintMode(paintEnabled);
}

void CTableGridWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Fills what the children leave uncovered, such as the square where the two scroll bars meet.
    painter.fillRect(rect(), GridColours::ToQColor(SystemColour(kColourButtonFace), palette()));
}

void CTableGridWindow::focusInEvent(QFocusEvent* event) { m_cellView->setFocus(); }

void CTableGridWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Colours are resolved from the palette when drawing, so a new palette needs a full repaint.
    if (event->type() == QEvent::PaletteChange && m_grid)
        RedrawAll();
}

} // namespace cellgrid
