/*
 * Draws a strip of slanted sheet tabs, with two scroll arrows at its left and a sizing grip at its
 * right, and handles the mouse on it. Tab positions are not stored: TabLeft derives them from the
 * arrow area, the scroll offset and the widths of the tabs before, and painting and hit testing
 * both rely on it. Whatever changes the tabs, the font or the bar's width recomputes the maximum
 * scroll. Choosing a tab scrolls it into view and passes its id to the grid, while dragging the
 * grip changes the grid's tab area width. The grid may be absent, so it is fetched and checked at
 * each use.
 */
#include "Components/Controls/Cellgrid/windows/CSheetTabBar.h"

#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/windows/CTableGridWindow.h"
#include "Components/Controls/Cellgrid/windows/GridColours.h"
#include "Shared/Language/ThreadLocale.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace cellgrid {

namespace {

constexpr int labelMargin = 10;
// The grip is the last seven pixels of the bar.
constexpr int gripWidth = 7;
constexpr int minTabArea = 5;
constexpr int roomRightOfTabs = 15;
constexpr int arrowStep = 5;

// Under a Japanese thread locale the labels are Japanese: an 8-point font of a family that has their glyphs.
QFont tabFont()
{
    QFont font = QApplication::font();
    if (QorLanguage::GetLanguageCode(QorLanguage::GetThreadLocale()) == "jpn") {
        const QStringList japaneseFamilies = QFontDatabase().families(QFontDatabase::Japanese);
        // With no Japanese family installed the application's family stays, but the size still
        // becomes 8 points.
        if (!japaneseFamilies.isEmpty())
            font.setFamily(japaneseFamilies.front());
        font.setPointSize(8);
        return font;
    }
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

// The arrow area is two scroll bar extents wide, which is just the room for the two arrow buttons.
// The scroll bar is a child of this widget, so Qt deletes it along with the bar.
CSheetTabBar::CSheetTabBar(CTableGridWindow& gridWindow)
    : QWidget(&gridWindow),
      m_gridWindow(gridWindow),
      m_arrowBar(new QScrollBar(Qt::Horizontal, this)),
      m_font(tabFont()),
      m_arrowAreaWidth(2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent))
{
    // Without tracking, move events arrive only while a button is held, and the cursor could not
    // change when the pointer merely passes over the grip.
    setMouseTracking(true);
    m_arrowBar->setFocusPolicy(Qt::NoFocus);
    // The range only has to be non-empty for the arrows to work. The real position is
    // m_scrollOffset, and scrollArrows changes it from the action signal.
    m_arrowBar->setRange(0, 1);
    m_arrowBar->setGeometry(0, 1, m_arrowAreaWidth, std::max(height() - 1, 0));
    connect(m_arrowBar, &QAbstractSlider::actionTriggered, this, &CSheetTabBar::scrollArrows);
}

CTableGrid* CSheetTabBar::grid() const { return m_gridWindow.Grid(); }

int CSheetTabBar::labelWidth(const QString& label) const
{
    return QFontMetrics(m_font).horizontalAdvance(label) + labelMargin;
}

int CSheetTabBar::AddTab(const std::string& label, int id)
{
    if (TabCount() >= maxTabs)
        return 1;
    SheetTab tab;
    tab.label = QString::fromStdString(label);
    tab.width = labelWidth(tab.label);
    tab.id = id;
    tab.textColour = SystemColour(kColourWindowText);
    tab.backColour = SystemColour(kColourButtonFace);
    m_tabs.push_back(tab);
    computeMaximumScroll();
    update();
    return 0;
}

void CSheetTabBar::computeMaximumScroll()
{
    // This is how far arrows and tabs together overrun the bar. With arrows of 32, tabs of 300 and
    // a width of 200 it is 132, and the maximum becomes 152. The sum is a long long so that many
    // wide tabs cannot overflow it before it is capped.
    long long sum = m_arrowAreaWidth - width();
    for (const SheetTab& tab : m_tabs)
        sum += tab.width;
    m_maximumScroll = sum <= 0 ? 0 : static_cast<int>(std::min<long long>(sum + 20, INT_MAX));
}

// The index must not exceed the number of tabs. With an arrow area of 32, an offset of 10 and
// earlier widths of 50 and 60, the result is 32 - 10 + 110 = 132.
int CSheetTabBar::TabLeft(int index) const
{
    int x = m_arrowAreaWidth - m_scrollOffset;
    for (int before = 0; before < index; ++before)
        x += m_tabs[static_cast<std::size_t>(before)].width;
    return x;
}

// Answers 1 when the tab is found and 0 when it is not, the reverse of AddTab, where 0 means
// success. The grid is not notified from here.
int CSheetTabBar::SelectTabById(int id)
{
    const auto found = std::find_if(m_tabs.begin(), m_tabs.end(), [id](const SheetTab& tab) { return tab.id == id; });
    if (found == m_tabs.end())
        return 0;
    m_currentTab = static_cast<int>(found - m_tabs.begin());
    // Starting at -5 leaves five pixels between the arrows and the tab. Earlier widths of 100 and
    // 80 give 175. If the tab is 60 wide, room is 130, so in a tab area of 200 with no scrolling
    // 175 exceeds 70 and the offset becomes 175 + 130 - 200 = 105.
    int offset = -5;
    for (auto tab = m_tabs.begin(); tab != found; ++tab)
        offset += tab->width;
    offset = std::max(offset, 0);
    const int tabAreaWidth = grid() ? grid()->Sheet().tabAreaWidth : width();
    const int room = 2 * found->width + 10;
    if (offset < m_scrollOffset)
        m_scrollOffset = offset;
    else if (offset > m_scrollOffset + tabAreaWidth - room)
        m_scrollOffset = offset + room - tabAreaWidth;
    if (m_maximumScroll < offset)
        m_scrollOffset = m_maximumScroll;
    update();
    return 1;
}

void CSheetTabBar::SetTabFont(const QFont& font)
{
    m_font = font;
    for (SheetTab& tab : m_tabs)
        tab.width = labelWidth(tab.label);
    computeMaximumScroll();
    update();
}

// Painting.

void CSheetTabBar::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setFont(m_font);
    painter.fillRect(rect(), GridColours::ToQColor(SystemColour(kColourButtonFace), palette()));
    painter.setPen(Qt::black);
    for (int index = 0; index < TabCount(); ++index)
        drawTab(painter, index, TabLeft(index), false);
    // Neighbouring tabs overlap, so the current one is drawn a second time to lie on top of both.
    // The check keeps an empty bar from indexing into no tabs.
    if (m_currentTab < TabCount())
        drawTab(painter, m_currentTab, TabLeft(m_currentTab), true);
    drawGrip(painter);
    painter.setPen(Qt::black);
    painter.drawLine(0, 0, m_arrowAreaWidth + 1, 0);
}

void CSheetTabBar::drawTab(QPainter& painter, int index, int x, bool front)
{
    const SheetTab& tab = m_tabs[static_cast<std::size_t>(index)];
    const int top = 0;
    const int bottom = height() - 2;
    const bool current = index == m_currentTab;
    const QColor fill = current ? QColor(Qt::white) : GridColours::ToQColor(tab.backColour, palette());
    // The shape is widest at the top and narrows downwards. Its top edge reaches nine pixels past
    // the tab's width, into the next tab, which starts at x + tab.width.
    const QPoint corners[4] = {{x, top}, {x + 7, bottom}, {x + tab.width + 2, bottom}, {x + tab.width + 9, top}};
    painter.setBrush(fill);
    painter.setPen(Qt::black);
    painter.drawPolygon(corners, 4);
    // White over the black top edge opens the front tab towards the area above it.
    if (front) {
        painter.setPen(Qt::white);
        painter.drawLine(x + 1, top, x + tab.width + 9, top);
    }
    painter.setPen(GridColours::ToQColor(tab.textColour, palette()));
    painter.drawText(QRect(x + 10, top + 1, tab.width, std::max(bottom - top, 0)), Qt::AlignLeft | Qt::AlignTop,
                     tab.label);
}

void CSheetTabBar::drawGrip(QPainter& painter)
{
    const QColor face = GridColours::ToQColor(SystemColour(kColourButtonFace), palette());
    const QColor lines[6] = {Qt::black, GridColours::ToQColor(SystemColour(kColourButtonShadow), palette()),
                             face, face, Qt::white, face};
    for (int line = 0; line < 6; ++line) {
        painter.setPen(lines[line]);
        painter.drawLine(width() - 1 - line, 0, width() - 1 - line, height() - 1);
    }
}

// Size and mouse.

void CSheetTabBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_arrowBar->setGeometry(0, 1, m_arrowAreaWidth, std::max(height() - 1, 0));
    computeMaximumScroll();
}

void CSheetTabBar::mouseMoveEvent(QMouseEvent* event)
{
    CTableGrid* const owner = grid();
    if (!owner)
        return;
    if (m_sizing) {
        // std::clamp needs a lower bound no greater than the upper one. In a window 12 wide, 12 -
        // 15 would give -3, so the limit is raised to 5.
        const int widest = std::max(m_gridWindow.width() - roomRightOfTabs, minTabArea);
        owner->SetTabAreaWidth(std::clamp(event->pos().x(), minTabArea, widest));
        m_gridWindow.AdjustTabLayout();
        return;
    }
    m_overGrip = event->pos().x() > width() - gripWidth;
    if (m_overGrip)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
}

void CSheetTabBar::mousePressEvent(QMouseEvent* event)
{
    CTableGrid* const owner = grid();
    if (!owner)
        return;
    const int x = event->pos().x();
    if (event->button() == Qt::RightButton) {
        if (!owner->Sheet().contextMenu)
            return;
        // -1 stands for no tab under the pointer and is passed on as such. The search ends at the
        // first hit, so where two tabs overlap the left one is taken.
        int under = -1;
        for (int index = 0; index < TabCount() && under == -1; ++index) {
            const int left = TabLeft(index);
            if (x >= left && x <= left + m_tabs[static_cast<std::size_t>(index)].width + 2)
                under = index;
        }
        owner->ShowContextMenu(under, 0, {event->globalPos().x(), event->globalPos().y()}, kSectionTabBar);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Tested before the tabs, because a long row of tabs can run underneath the grip.
    if (x > width() - gripWidth) {
        m_sizing = true;
        return;
    }
    chooseTabsAt(x);
}

void CSheetTabBar::chooseTabsAt(int x)
{
    for (int index = 0; index < TabCount(); ++index) {
        const int left = TabLeft(index);
        const int tabWidth = m_tabs[static_cast<std::size_t>(index)].width;
        if (x < left || x > left + tabWidth + 2)
            continue;
        m_currentTab = index;
        // A tab at 20 beside an arrow area of 32 lowers the offset by 32 - 15 = 17 and lands at
        // 37, five pixels clear of the arrows. On the other side, a tab at 180 that is 60 wide in
        // a bar of 200 needs 259 - 200 = 59 more.
        if (left - 5 < m_arrowAreaWidth)
            m_scrollOffset = std::max(m_scrollOffset - (m_arrowAreaWidth - (left - 5)), 0);
        else if (left + tabWidth + 19 > width())
            m_scrollOffset = std::min(m_scrollOffset + (left + tabWidth + 19 - width()), m_maximumScroll);
        update();
        if (CTableGrid* const owner = grid())
            owner->OnTabChosen(m_tabs[static_cast<std::size_t>(index)].id);
    }
}

void CSheetTabBar::mouseReleaseEvent(QMouseEvent* event) { m_sizing = false; }

// A step to the right is taken only if it ends below the maximum: with a maximum of 152, an offset
// of 146 moves to 151, while 147 stays.
void CSheetTabBar::scrollArrows(int action)
{
    if (action == QAbstractSlider::SliderSingleStepSub && m_scrollOffset > 0)
        m_scrollOffset = std::max(m_scrollOffset - arrowStep, 0);
    else if (action == QAbstractSlider::SliderSingleStepAdd && m_scrollOffset < m_maximumScroll - arrowStep)
        m_scrollOffset += arrowStep;
    // Qt emits actionTriggered before the slider's value follows its position, so putting the
    // position back here keeps the bar at 0 and the arrows act as plain buttons.
    m_arrowBar->setSliderPosition(0);
    update();
}

} // namespace cellgrid
