/*
 * Checks painted pixels by grabbing the grid window and comparing colours at computed positions.
 * The helpers turn a cell into a region clear of its borders and count or bound the pixels that
 * differ from the background, so no reference images are needed. The tests cover overflow,
 * alignment, a heading's frame, selection, the area outside the table and grid lines; the last one
 * checks the best size by numbers instead of pixels.
 */
#include "Components/Controls/Cellgrid/engine/CTableCell.h"
#include "Components/Controls/Cellgrid/windows/GridColours.h"
#include "Components/Controls/Cellgrid/windows/tests/GridWindowTestBase.h"

#include <QImage>

#include <cstdlib>
#include <string>

namespace cellgrid::testing {
namespace {

// build sets no widths or heights, so both values must match the grid's defaults or the computed
// positions miss their cells.
constexpr int columnWidth = 75;
constexpr int rowHeight = 20;
const std::string wideText = "A text much wider than its own column";

class Drawing : public GridWindowTest {
protected:
    QColor colour(Colour value) const { return GridColours::ToQColor(value, window->palette()); }

    QRect cellInterior(int col, int row) const
    {
        // Leaves out one pixel at the left and top and two at the right and bottom. Column 1 spans
        // pixels 75 to 149 and gives 76 to 147, clear of the grid line at 149.
        return QRect(col * columnWidth + 1, row * rowHeight + 1, columnWidth - 3, rowHeight - 3);
    }

    // Pixels of a region that are neither the background nor a grid line: text.
    int inkIn(const QImage& image, const QRect& region, const QColor& background) const
    {
        int ink = 0;
        for (int y = region.top(); y <= region.bottom(); ++y)
            for (int x = region.left(); x <= region.right(); ++x)
                if (image.pixelColor(x, y) != background)
                    ++ink;
        return ink;
    }

    QRect inkBounds(const QImage& image, const QRect& region, const QColor& background) const
    {
        // Starts null, and uniting a null rectangle with a pixel gives that pixel; without ink the
        // result stays empty.
        QRect bounds;
        for (int y = region.top(); y <= region.bottom(); ++y)
            for (int x = region.left(); x <= region.right(); ++x)
                if (image.pixelColor(x, y) != background)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    }

    void setAligned(int col, int row, const std::string& text, int alignment)
    {
        CTableCell cell;
        cell.SetText(text);
        cell.SetAlignment(alignment);
        grid->SetCell(col, row, cell);
    }

    void setHeadingCell(int col, int row, const std::string& text)
    {
        CTableCell cell;
        cell.CopyFrom(sheet().headingDefaultCell);
        cell.SetText(text);
        grid->SetCell(col, row, cell);
    }
};

TEST_F(Drawing, CellsDrawThroughTheNormalTypeInOneGrab)
{
    grid->backColour = Rgb(10, 200, 30);
    build(6, 8, 600, 300);
    grid->SetMultiSelect(1);
    // Moves the current cell away from the cells measured below.
    grid->GotoCell(5, 7);
    grid->SetCellText(0, 0, wideText);
    setAligned(0, 1, wideText, kAlignRight);
    setAligned(0, 2, wideText, kAlignCentre);
    setHeadingCell(3, 3, "H");
    // The heading checks below rest on this alignment and border, so another default stops the
    // test here.
    ASSERT_EQ(sheet().headingDefaultCell.GetAlignment(), 36);
    ASSERT_EQ(sheet().headingDefaultCell.GetBorder(), 0x2000);
    grid->ClearSelection();
    grid->SelectRange(4, 4, 5, 5);
    view().InvalidateView();
    const QImage whole = grabWindow();
    if (const char* path = std::getenv("CELLGRID_SCREENSHOT"))
        whole.save(path);
    // The copy starts at the view's corner, so cell positions can be used as they are.
    const QImage image = whole.copy(view().geometry());

    const QColor window = colour(SystemColour(kColourWindow));
    EXPECT_GT(inkIn(image, cellInterior(1, 0), window), 20) << "left-aligned text runs over its empty neighbour";
    EXPECT_EQ(inkIn(image, cellInterior(1, 1), window), 0) << "right-aligned text stays in its cell";
    EXPECT_EQ(inkIn(image, cellInterior(1, 2), window), 0) << "centred text stays in its cell";
    EXPECT_GT(inkIn(image, cellInterior(0, 1), window), 20);

    const QColor face = colour(SystemColour(kColourButtonFace));
    const QRect heading(3 * columnWidth, 3 * rowHeight, columnWidth, rowHeight);
    // The frame is light at the top left and dark at the bottom right; QRect's bottomRight is its
    // last pixel inside, here (299, 79).
    EXPECT_EQ(image.pixelColor(heading.topLeft()), colour(SystemColour(kColourButtonHighlight)));
    EXPECT_EQ(image.pixelColor(heading.bottomRight()), colour(SystemColour(kColourButtonShadow)));
    EXPECT_EQ(image.pixelColor(heading.center().x(), heading.top() + 2), face);
    const QRect text = inkBounds(image, heading.adjusted(1, 1, -1, -1), face);
    EXPECT_LT(text.width(), 20);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_LE(std::abs(text.center().x() - heading.center().x()), 2);
    // The font's full height is centred, not the letter's ink, hence the wider tolerance.
    EXPECT_LE(std::abs(text.center().y() - heading.center().y()), 3);

    EXPECT_EQ(image.pixelColor(cellInterior(5, 5).center()), colour(SystemColour(kColourHighlight)));
    EXPECT_EQ(image.pixelColor(cellInterior(4, 4).center()), colour(SystemColour(kColourHighlight)));
    EXPECT_EQ(image.pixelColor(cellInterior(3, 4).center()), window);

    const QColor back = colour(*grid->backColour);
    // Six columns end at 450 and eight rows at 160, so x 455 and y 165 lie outside the table but
    // inside the view.
    EXPECT_EQ(image.pixelColor(6 * columnWidth + 5, 5), back) << "right of the table";
    EXPECT_EQ(image.pixelColor(5, 8 * rowHeight + 5), back) << "below the table";
    EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1), back);
}

TEST_F(Drawing, GridLinesFollowTheBorderOption)
{
    build(3, 3, 400, 200);
    const QImage lined = grabCells();
    EXPECT_EQ(lined.pixelColor(columnWidth - 1, 5), QColor(220, 220, 220));
    EXPECT_EQ(lined.pixelColor(5, rowHeight - 1), QColor(220, 220, 220));
    sheet().borderOption = 0;
    // borderOption is written straight to the sheet, so the view is told to repaint.
    view().InvalidateView();
    const QImage plain = grabCells();
    EXPECT_EQ(plain.pixelColor(columnWidth - 1, 5), colour(SystemColour(kColourWindow)));
}

TEST_F(Drawing, BestSizeIsTheTextExtentWithAMarginAndAnEmptyCellIsNineByFive)
{
    build(1, 1);
    CCellType& normal = grid->GetCellTypeByIndex(0);
    CTableCell cell;
    GridSize size;
    normal.GetBestSize(*window, size, cell);
    EXPECT_EQ(size.width, 9);
    EXPECT_EQ(size.height, 5);
    cell.SetText("Lomar");
    normal.GetBestSize(*window, size, cell);
    const GridSize extent = window->TextExtent("Lomar", nullptr);
    EXPECT_GT(extent.width, 0);
    EXPECT_EQ(size.width, extent.width + 6);
    EXPECT_EQ(size.height, extent.height + 2);
}

} // namespace
} // namespace cellgrid::testing
