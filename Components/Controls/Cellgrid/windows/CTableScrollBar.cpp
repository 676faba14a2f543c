/*
 * Links a Qt scroll bar to the grid's scroll position in both directions. User actions reach
 * OnScroll, which asks the grid to move, and UpdateScrollBar then copies the sheet's position back
 * to the bar. The grid is thus the authority, and the bar's own stepping is overridden. The range
 * and scale are rebuilt when the sheet's last position differs from m_rangeLast.
 */
#include "Components/Controls/Cellgrid/windows/CTableScrollBar.h"

#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/windows/CTableCellView.h"
#include "Components/Controls/Cellgrid/windows/CTableGridWindow.h"

#include <QMouseEvent>

#include <algorithm>

namespace cellgrid {

namespace {

// Above this many rows the vertical bar scales rows to positions.
constexpr int scaledRange = 1000;

} // namespace

CTableScrollBar::CTableScrollBar(CTableGridWindow& gridWindow, Qt::Orientation orientation)
    : QScrollBar(orientation, &gridWindow), m_gridWindow(gridWindow)
{
    // Keeps Qt's own scroll bar menu away; right presses still arrive in mousePressEvent, which
    // opens the grid's menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractSlider::actionTriggered, this, &CTableScrollBar::onAction);
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { OnScroll(kThumbPosition, sliderPosition()); });
}

CTableGrid* CTableScrollBar::grid() const { return m_gridWindow.Grid(); }

void CTableScrollBar::ResetRange() { m_rangeLast = -2; }

void CTableScrollBar::UpdateScrollBar()
{
    if (!grid())
        return;
    if (orientation() == Qt::Horizontal)
        updateHorizontal();
    else
        updateVertical();
    update();
}

void CTableScrollBar::setRange(int last, int page)
{
    // Narrowing the limits can make Qt change the value, and that must not be signalled as a
    // scroll.
    const QSignalBlocker quiet(this);
    setPageStep(page);
    setSingleStep(1);
    setMinimum(0);
    setMaximum(last);
}

void CTableScrollBar::updateHorizontal()
{
    const CTableSheet& sheet = grid()->Sheet();
    if (sheet.lastLeftColumn != m_rangeLast) {
        m_rangeLast = sheet.lastLeftColumn;
        // The page is an estimate from the default column width: 500 pixels at 80 give 6. The
        // inner bound avoids dividing by zero and the outer one keeps the page at 1 or more.
        setRange(sheet.lastLeftColumn, std::max(sheet.cellAreaWidth / std::max(sheet.defaultColumnWidth, 1), 1));
        setValue(sheet.leftColumn);
    }
    if (sheet.leftColumn != sheet.previousLeftColumn)
        setValue(sheet.leftColumn);
}

void CTableScrollBar::updateVertical()
{
    const CTableSheet& sheet = grid()->Sheet();
    if (sheet.lastTopRow != m_rangeLast) {
        m_rangeLast = sheet.lastTopRow;
        if (sheet.lastTopRow > scaledRange) {
            // For a last top row of 5000 the scale is 0.2 and the inverse 5, so row 2500 shows at
            // 500 and a thumb released at 500 leads back to row 2500. Positions are cut to whole
            // numbers, so row 2503 also shows at 500.
            m_scale = static_cast<double>(scaledRange) / sheet.lastTopRow;
            m_inverse = sheet.lastTopRow * 0.001;
            setRange(scaledRange, 1);
        } else {
            m_scale = m_inverse = 1.0;
            setRange(sheet.lastTopRow, std::max(sheet.cellAreaHeight / sheet.UniformRowHeight(), 1));
        }
        // Set here whatever the previous top row was, because a new range or scale changes the
        // position even if the grid has not moved.
        setValue(static_cast<int>(sheet.topRow * m_scale));
    }
    if (sheet.topRow != sheet.previousTopRow)
        setValue(static_cast<int>(sheet.topRow * m_scale));
}

void CTableScrollBar::onAction(int action)
{
    switch (action) {
    case SliderSingleStepSub:
        OnScroll(kLineBack, 0);
        break;
    case SliderSingleStepAdd:
        OnScroll(kLineForward, 0);
        break;
    case SliderPageStepSub:
        OnScroll(kPageBack, 0);
        break;
    case SliderPageStepAdd:
        OnScroll(kPageForward, 0);
        break;
    case SliderToMinimum:
        OnScroll(kFirst, 0);
        break;
    case SliderToMaximum:
        OnScroll(kLast, 0);
        break;
    default:
        // The thumb being dragged moves nothing until it is released.
        return;
    }
    // The grid's position, not the bar's own step, is where the bar stays.
    UpdateScrollBar();
    // Qt has already advanced the slider position when this signal arrives and takes it as the
    // value afterwards. Putting it back to value() keeps the bar where the grid ended up.
    setSliderPosition(value());
}

void CTableScrollBar::OnScroll(int code, int position)
{
    CTableGrid* const owner = grid();
    if (!owner)
        return;
    CTableCellView& view = m_gridWindow.CellView();
    if (!view.hasFocus())
        view.setFocus();
    // Set before any scrolling, so it is in place while the grid moves.
    owner->Sheet().moveCause = kMoveByScrollBar;
    const bool horizontal = orientation() == Qt::Horizontal;
    auto scrollBy = [&](int kind) { horizontal ? owner->ScrollColumnsBy(kind) : owner->ScrollRowsBy(kind); };
    switch (code) {
    case kLineBack:
        scrollBy(kMovePrevious);
        break;
    case kLineForward:
        scrollBy(kMoveNext);
        break;
    case kPageBack:
        scrollBy(kMovePageBack);
        break;
    case kPageForward:
        scrollBy(kMovePageForward);
        break;
    case kThumbPosition:
        if (horizontal)
            owner->SetLeftColumn(position);
        else
            owner->SetTopRow(static_cast<int>(position * m_inverse));
        break;
    case kFirst:
        scrollBy(kMoveFirst);
        break;
    case kLast:
        scrollBy(kMoveLast);
        break;
    default:
        break;
    }
}

void CTableScrollBar::mousePressEvent(QMouseEvent* event)
{
    CTableGrid* const owner = grid();
    if (owner && event->button() == Qt::RightButton && owner->Sheet().contextMenu) {
        const int section = orientation() == Qt::Horizontal ? kSectionHorizontalBar : kSectionVerticalBar;
        owner->ShowContextMenu(0, 0, {event->globalPos().x(), event->globalPos().y()}, section);
    }
    // The base class still gets the press, as it handles the arrows, the page areas and the thumb.
    QScrollBar::mousePressEvent(event);
}

} // namespace cellgrid
