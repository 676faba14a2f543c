/*
 * Drives the grid window with extreme sizes, hidden rows and columns, huge texts and an empty
 * view, where a walk over cells might never end or an index might leave its range. The first test
 * builds a fresh window and grid for each case, applies the case's preparation, runs the shared
 * exercise and checks that the sheet's limits and scroll position are still in range. Coming to
 * the end at all is part of the result.
 */
#include "Components/Controls/Cellgrid/windows/tests/GridWindowTestBase.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <climits>
#include <functional>
#include <string>

namespace cellgrid::testing {
namespace {

class BadInput : public GridWindowTest {
protected:
    // Paints, scrolls to the far ends with keys, the wheel and a drag, and resizes: all must end.
    void exercise()
    {
        view().DrawWholeView();
        (void)grabWindow();
        QTest::keyClick(&view(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&view(), Qt::Key_End);
        QTest::keyClick(&view(), Qt::Key_PageUp);
        QTest::keyClick(&view(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(&view(), Qt::Key_PageDown);
        const QPoint point(5, 5);
        // An angle delta of -1200 is ten notches of 120 in one event.
        QWheelEvent wheel(point, view().mapToGlobal(point), QPoint(), QPoint(0, -1200), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view(), &wheel);
        QTest::mousePress(&view(), Qt::LeftButton, Qt::NoModifier, point);
        // The point lies 40 pixels beyond the view's right and bottom edges, and DragRound then
        // runs while the left button is still down.
        QMouseEvent drag(QEvent::MouseMove, QPoint(view().width() + 40, view().height() + 40), QPoint(), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view(), &drag);
        view().DragRound();
        QTest::mouseRelease(&view(), Qt::LeftButton, Qt::NoModifier, point);
        window->resize(0, 0);
        view().DrawWholeView();
        window->resize(300, 200);
        view().DrawWholeView();
        (void)grabWindow();
    }
};

TEST_F(BadInput, FarSizesAndEmptyGeometryEndEveryWalk)
{
    // One case captures this string by reference, so it must outlive the cases.
    const std::string longText(100000, 'W');
    const struct {
        const char* name;
        int columns;
        int rows;
        std::function<void(CTableGrid&)> prepare;
    } cases[] = {
        {"64,000 rows", 4, 64000, [](CTableGrid&) {}},
        {"32,000 columns", 32000, 10, [](CTableGrid&) {}},
        {"columns of width 0",
         32000, 30,
         [](CTableGrid& grid) {
             for (int col = 0; col < grid.GetColumnCount(); ++col)
                 grid.SetColumnWidth(col, 0);
         }},
        {"rows of height 0",
         5, 64000,
         [](CTableGrid& grid) {
             for (int row = 0; row < grid.GetRowCount(); ++row)
                 grid.SetRowHeight(row, 0);
         }},
        {"uniform rows of height 0 and the largest row count",
         5, 10,
         [](CTableGrid& grid) {
             // Uniform height goes on before the count rises to INT_MAX, and one SetRowHeight call
             // follows in place of a loop over the rows.
             grid.SetUniformRowHeight(1);
             grid.SetRowCount(INT_MAX, 0);
             grid.SetRowHeight(0, 0);
         }},
        {"text of 100,000 characters",
         6, 10,
         [&longText](CTableGrid& grid) {
             grid.SetCellText(0, 0, longText);
             CTableCell cell;
             cell.SetText(longText);
             // 100,000 characters exceed maxDrawnCharacters, so right alignment keeps the last
             // 8,192 and centring keeps 8,192 from index 45,904.
             cell.SetAlignment(kAlignRight);
             grid.SetCell(2, 2, cell);
             cell.SetAlignment(kAlignCentre);
             grid.SetCell(3, 3, cell);
             grid.BestFitColumns(0, 3, 20, 1);
         }},
    };
    for (const auto& badCase : cases) {
        SCOPED_TRACE(badCase.name);
        // The grid was built on the old window, so it goes before that window is replaced.
        grid.reset();
        window = std::make_unique<CTableGridWindow>();
        grid = std::make_unique<RecordingGrid>(window.get());
        build(badCase.columns, badCase.rows, 300, 200);
        badCase.prepare(*grid);
        exercise();
        EXPECT_LE(sheet().lastVisibleRow, sheet().rowCount);
        EXPECT_LE(sheet().lastVisibleColumn, sheet().columnCount);
        EXPECT_GE(grid->GetTopRow(), 0);
        EXPECT_GE(grid->GetLeftColumn(), 0);
    }
}

TEST_F(BadInput, AViewOfNoPixelsPaintsNothingAndStillMoves)
{
    build(5, 50);
    window->resize(0, 0);
    window->AdjustLayout();
    // The width may fall below zero, so the test does not ask for exactly 0.
    EXPECT_LE(sheet().cellAreaWidth, 0);
    view().DrawWholeView();
    QTest::keyClick(&view(), Qt::Key_Down);
    QTest::keyClick(&view(), Qt::Key_PageDown);
    EXPECT_GT(grid->GetCurrentRow(), 0);
    (void)grabWindow();
}

} // namespace
} // namespace cellgrid::testing
