#pragma once
// The grid's top window: it implements the engine's window interface, owns the child windows
// (cell area, headings, corner button, scroll bars, tab bar, in-place edit) and lays them out.
// The window is built first and outlives the grid that is attached to it by CreateGrid.

#include "Components/Controls/Cellgrid/engine/GridWindows.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace cellgrid {

class CTableCellView;
class CTableColumnHeading;
class CTableCornerButton;
class CTableRowHeading;
class CTableScrollBar;
class CSheetTabBar;
class CTableEdit;
class CTableGrid;
class CTableSheet;

class CTableGridWindow : public QWidget, public GridWindows {
public:
    explicit CTableGridWindow(QWidget* parent = nullptr);
    ~CTableGridWindow() override;

    // Attaches the grid, lays out the children and runs the grid's setup hooks; 1 when done.
    int CreateGrid(CTableGrid& grid);
    CTableGrid* Grid() const { return m_grid; }
    CTableCellView& CellView() const { return *m_cellView; }
    CTableCornerButton& CornerButton() const { return *m_cornerButton; }
    CTableColumnHeading& ColumnHeading() const { return *m_columnHeading; }
    CTableRowHeading& RowHeading() const { return *m_rowHeading; }
    CTableScrollBar& VerticalScrollBar() const { return *m_verticalBar; }
    CTableScrollBar& HorizontalScrollBar() const { return *m_horizontalBar; }
    CSheetTabBar& TabBar() const { return *m_tabBar; }
    // The layout's form for a tab area being sized: only the tab bar and the horizontal bar move.
    void AdjustTabLayout();
    // The open context menu, if any.
    QMenu* ContextMenu() const { return m_menu; }
    // The modifier keys of the input event being handled.
    void NoteModifiers(Qt::KeyboardModifiers modifiers) { m_modifiers = modifiers; }

    void GridDestroyed() override;
    void AdjustLayout() override;
    void RedrawAll() override;
    void RedrawCells(int col1, int row1, int col2, int row2) override;
    void RedrawRowHeading() override;
    void RedrawColumnHeading() override;
    void UpdateAfterMove() override;
    CCellRangeList& CellViewDrawList() override;
    void FocusCellView() override;
    int ModifierKeys() const override;
    GridSize TextExtent(std::string_view text, GridFont* font) const override;
    Colour ResolveSystemColour(SystemColourIndex index) const override;
    int VerticalScrollBarWidth() const override;
    int HorizontalScrollBarHeight() const override;
    GridEditWindow* InPlaceEdit() const override;
    CTableEdit& Edit() const { return *m_edit; }
    void HeadingCellRect(int section, int col, int row, GridRect& rect) const override;
    void SetEditText(GridEditWindow* window, const std::string& text) override;
    void ShowEdit(GridEditWindow* window, int section, const GridRect& rect, GridFont* font, int key) override;
    void HideEdit(GridEditWindow* window) override;
    int AddTab(const std::string& label, int id) override;
    int SelectTabById(int id) override;
    int CurrentTab() const override;
    bool OpenContextMenu(const std::vector<ContextMenuItem>& items, GridPoint screenPoint) override;
    void DrawFocusRect(GridDeviceContext* dc, const GridRect& rect) override;
    void DrawNormalCell(const CCellType& type, GridDeviceContext* dc, const GridRect& rect, int col, int row,
                        const CTableCell& cell, int selected) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layOut(CTableSheet& sheet);
    int tabAreaWidth(const CTableSheet& sheet) const;

    CTableGrid* m_grid = nullptr;
    CTableCellView* m_cellView;
    CTableColumnHeading* m_columnHeading;
    CTableRowHeading* m_rowHeading;
    CTableCornerButton* m_cornerButton;
    CSheetTabBar* m_tabBar;
    CTableScrollBar* m_verticalBar;
    CTableScrollBar* m_horizontalBar;
    CTableEdit* m_edit;
    std::unique_ptr<GridEditWindow> m_editHandle;
    QPointer<QMenu> m_menu;
    Qt::KeyboardModifiers m_modifiers;
    int m_layoutDepth = 0;
};

} // namespace cellgrid
