// Painting the cell view of a 64,000 x 30 sheet scrolled to its middle, 1280 x 1024 pixels, against
// the floor of drawing the same visible texts with QPainter::drawText into an image of that size;
// and a one-row scroll through UpdateView against the floor of moving the image's pixels by one row
// and drawing the uncovered row's texts. Each benchmark times its floor in the same run and reports
// the ratio as "vs_floor"; a scroll must stay within one frame (16 ms).

#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/windows/CTableCellView.h"
#include "Components/Controls/Cellgrid/windows/CTableGridWindow.h"

#include "bench/CellgridBench/BenchApplication.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyle>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int paintedRowCount = 64000;
constexpr int paintedColumnCount = 30;
constexpr int viewWidth = 1280;
constexpr int viewHeight = 1024;
constexpr int middleRow = paintedRowCount / 2;
// Only the rows around the middle hold texts: the view never shows the others.
constexpr int filledRows = 200;

struct PlacedText {
    QString text;
    QPoint position;
};

using cellgridbench::application;

std::string paintedCellText(int col, int row) { return "R" + std::to_string(row) + "C" + std::to_string(col); }

struct PaintedGrid {
    PaintedGrid()
    {
        application();
        window = std::make_unique<cellgrid::CTableGridWindow>();
        grid = std::make_unique<cellgrid::CTableGrid>(window.get());
        const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        window->resize(viewWidth + grid->Sheet().rowHeadingWidth + bar,
                       viewHeight + grid->Sheet().columnHeadingHeight + bar);
        window->CreateGrid(*grid);
        grid->SetColumnCount(paintedColumnCount, 0);
        grid->SetRowCount(paintedRowCount, 0);
        for (int row = middleRow - filledRows / 2; row < middleRow + filledRows / 2; ++row)
            for (int col = 0; col < paintedColumnCount; ++col)
                grid->SetCellText(col, row, paintedCellText(col, row));
        window->AdjustLayout();
        grid->SetTopRow(middleRow);
        window->CellView().DrawWholeView();
    }

    std::unique_ptr<cellgrid::CTableGridWindow> window;
    std::unique_ptr<cellgrid::CTableGrid> grid;
};

PaintedGrid& paintedGrid()
{
    static PaintedGrid painted;
    return painted;
}

// The texts the view shows from a top row, where the normal cell type places them.
std::vector<PlacedText> visibleTexts(int topRow, int rows)
{
    const cellgrid::CTableSheet& sheet = paintedGrid().grid->Sheet();
    const QFontMetrics metrics(QApplication::font());
    std::vector<PlacedText> texts;
    int y = 0;
    for (int row = topRow; row < topRow + rows && y < viewHeight; ++row, y += sheet.defaultRowHeight) {
        int x = 0;
        for (int col = 0; col < paintedColumnCount && x < viewWidth; x += sheet.ColumnWidth(col), ++col)
            texts.push_back({QString::fromStdString(paintedCellText(col, row)),
                             QPoint(x + sheet.textMargin, y + 1 + metrics.ascent())});
    }
    return texts;
}

void drawTexts(QImage& image, const std::vector<PlacedText>& texts)
{
    QPainter painter(&image);
    for (const PlacedText& placed : texts)
        painter.drawText(placed.position, placed.text);
}

template <class Work>
double paintSecondsOf(benchmark::IterationCount passes, Work work)
{
    const auto start = std::chrono::steady_clock::now();
    for (benchmark::IterationCount i = 0; i < passes; ++i)
        work(i);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void report(benchmark::State& state, double seconds, double floorSeconds)
{
    const double passes = static_cast<double>(state.iterations());
    state.counters["ms_per_pass"] = seconds * 1e3 / passes;
    state.counters["floor_ms_per_pass"] = floorSeconds * 1e3 / passes;
    state.counters["vs_floor"] = floorSeconds > 0 ? seconds / floorSeconds : 0;
}

void PaintWholeView(benchmark::State& state)
{
    PaintedGrid& painted = paintedGrid();
    cellgrid::CTableCellView& view = painted.window->CellView();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        view.DrawWholeView();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const std::vector<PlacedText> texts = visibleTexts(painted.grid->GetTopRow(), viewHeight);
    QImage image(viewWidth, viewHeight, QImage::Format_ARGB32_Premultiplied);
    report(state, seconds,
           paintSecondsOf(state.iterations(), [&](benchmark::IterationCount) { drawTexts(image, texts); }));
}

void FloorDrawVisibleTexts(benchmark::State& state)
{
    const std::vector<PlacedText> texts = visibleTexts(paintedGrid().grid->GetTopRow(), viewHeight);
    QImage image(viewWidth, viewHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        drawTexts(image, texts);
}

// The plainest one-row scroll: move every pixel line up by a row, draw the uncovered row's texts.
void scrollImageByOneRow(QImage& image, int rowHeight, const std::vector<PlacedText>& lastRow)
{
    for (int y = rowHeight; y < image.height(); ++y)
        std::memmove(image.scanLine(y - rowHeight), image.constScanLine(y), static_cast<std::size_t>(image.bytesPerLine()));
    drawTexts(image, lastRow);
}

void ScrollOneRow(benchmark::State& state)
{
    PaintedGrid& painted = paintedGrid();
    cellgrid::CTableGrid& grid = *painted.grid;
    painted.window->CellView().DrawWholeView();
    double seconds = 0;
    benchmark::IterationCount pass = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        grid.SetTopRow(middleRow + static_cast<int>(pass++ % 2));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const int rowHeight = grid.Sheet().defaultRowHeight;
    const std::vector<PlacedText> lastRow = visibleTexts(middleRow + viewHeight / rowHeight, 1);
    QImage image(viewWidth, viewHeight, QImage::Format_ARGB32_Premultiplied);
    report(state, seconds,
           paintSecondsOf(state.iterations(),
                          [&](benchmark::IterationCount) { scrollImageByOneRow(image, rowHeight, lastRow); }));
}

} // namespace

BENCHMARK(PaintWholeView)->Unit(benchmark::kMillisecond);
BENCHMARK(FloorDrawVisibleTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollOneRow)->Unit(benchmark::kMillisecond);
