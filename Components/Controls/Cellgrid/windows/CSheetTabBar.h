#pragma once
// The sheet tabs at the bottom left of the grid: one slanted tab per label, the current one in
// front, an arrow bar at the left that scrolls the strip, and a grip at the right edge that sizes
// the tab area.

#include "Components/Controls/Cellgrid/engine/GridTypes.h"

#include <QFont>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

namespace cellgrid {

class CTableGrid;
class CTableGridWindow;

class CSheetTabBar : public QWidget {
public:
    static constexpr int maxTabs = 64;

    explicit CSheetTabBar(CTableGridWindow& gridWindow);

    // 0, or 1 when the bar is full.
    int AddTab(const std::string& label, int id);
    // 1 when a tab has that id, else 0.
    int SelectTabById(int id);
    void SetTabFont(const QFont& font);
    const QFont& TabFont() const { return m_font; }
    int CurrentTab() const { return m_currentTab; }
    int TabCount() const { return static_cast<int>(m_tabs.size()); }
    QString TabLabel(int index) const { return m_tabs.at(static_cast<std::size_t>(index)).label; }
    int ScrollOffset() const { return m_scrollOffset; }
    int MaximumScroll() const { return m_maximumScroll; }
    int ArrowAreaWidth() const { return m_arrowAreaWidth; }
    // The x where tab index starts in the bar.
    int TabLeft(int index) const;
    QScrollBar& ArrowBar() const { return *m_arrowBar; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct SheetTab {
        QString label;
        int width = 0;
        int id = 0;
        Colour textColour = 0;
        Colour backColour = 0;
    };

    CTableGrid* grid() const;
    int labelWidth(const QString& label) const;
    void computeMaximumScroll();
    void drawTab(QPainter& painter, int index, int x, bool front);
    void drawGrip(QPainter& painter);
    void chooseTabsAt(int x);
    void scrollArrows(int action);

    CTableGridWindow& m_gridWindow;
    QScrollBar* m_arrowBar;
    QFont m_font;
    std::vector<SheetTab> m_tabs;
    int m_scrollOffset = 0;
    int m_maximumScroll = 0;
    int m_currentTab = 0;
    int m_arrowAreaWidth = 0;
    bool m_overGrip = false;
    bool m_sizing = false;
};

} // namespace cellgrid
