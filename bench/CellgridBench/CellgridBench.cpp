// Reading every cell of a 10,000 x 20 sheet through the grid, row by row and column by column,
// against the floor of copying the same texts out of nested vectors in the same order. Each
// benchmark times its floor in the same run and reports the ratio as "vs_floor".

#include "Components/Controls/Cellgrid/engine/CTableGrid.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

// Both the grid and the plain table are built once, on first use, and shared by the benchmarks
// below, which only read them. A grid benchmark sums the time of its own passes, then runs the
// floor for as many passes and turns both totals into counters. The floor is also registered as
// benchmarks of its own, one for each order.
constexpr int rowCount = 10000;
constexpr int columnCount = 20;
// A pass visits 10,000 x 20 = 200,000 cells; being a double, it keeps the per-cell divisions out
// of integer arithmetic.
constexpr double cellsPerPass = static_cast<double>(rowCount) * columnCount;

using Table = std::vector<std::vector<std::string>>;

std::string cellText(int col, int row) { return "R" + std::to_string(row) + "C" + std::to_string(col); }

const Table& plainTable()
{
    static const Table table = [] {
        Table rows(rowCount, std::vector<std::string>(columnCount));
        for (int row = 0; row < rowCount; ++row)
            for (int col = 0; col < columnCount; ++col)
                rows[row][col] = cellText(col, row);
        return rows;
    }();
    return table;
}

cellgrid::CTableGrid& filledGrid()
{
    static cellgrid::CTableGrid grid;
    // The static flag makes the fill run once, on the first call. The lambda needs no capture
    // because the grid is static too.
    static const bool filled = [] {
        grid.SetColumnCount(columnCount, 0);
        grid.SetRowCount(rowCount, 0);
        for (int row = 0; row < rowCount; ++row)
            for (int col = 0; col < columnCount; ++col)
                grid.SetCellText(col, row, cellText(col, row));
        return true;
    }();
    benchmark::DoNotOptimize(filled);
    return grid;
}

// Both orders visit the same cells, so only the order differs: row by row goes (0,0), (1,0) as
// column and row, column by column (0,0), (0,1).
template <class Visit>
void eachCell(bool rowByRow, Visit visit)
{
    if (rowByRow) {
        for (int row = 0; row < rowCount; ++row)
            for (int col = 0; col < columnCount; ++col)
                visit(col, row);
        return;
    }
    for (int col = 0; col < columnCount; ++col)
        for (int row = 0; row < rowCount; ++row)
            visit(col, row);
}

void copyPlainTexts(bool rowByRow)
{
    const Table& table = plainTable();
    // One string serves the whole pass, so its storage can be reused from cell to cell.
    std::string text;
    eachCell(rowByRow, [&](int col, int row) {
        text = table[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
        benchmark::DoNotOptimize(text.data());
    });
}

void readGridCells(bool rowByRow)
{
    cellgrid::CTableGrid& grid = filledGrid();
    // Reused for every read, as the floor reuses its string.
    cellgrid::CTableCell cell;
    eachCell(rowByRow, [&](int col, int row) {
        grid.GetCell(col, row, cell);
        benchmark::DoNotOptimize(cell.GetText());
    });
}

double secondsOf(void (*pass)(bool), bool rowByRow, benchmark::IterationCount passes)
{
    const auto start = std::chrono::steady_clock::now();
    for (benchmark::IterationCount i = 0; i < passes; ++i)
        pass(rowByRow);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void reportAgainstFloor(benchmark::State& state, bool rowByRow, double gridSeconds)
{
    // Runs after the timed loop, so the floor adds nothing to the benchmark's own time. Equal pass
    // counts make the ratio of totals the ratio per pass.
    const double floorSeconds = secondsOf(copyPlainTexts, rowByRow, state.iterations());
    state.counters["floor_ns_per_cell"] = floorSeconds * 1e9 / (cellsPerPass * state.iterations());
    // For example, 0.1 s over 10 passes is 0.1e9 / 2,000,000 = 50 ns a cell.
    state.counters["ns_per_cell"] = gridSeconds * 1e9 / (cellsPerPass * state.iterations());
    state.counters["vs_floor"] = floorSeconds > 0 ? gridSeconds / floorSeconds : 0;
}

void runGridReads(benchmark::State& state, bool rowByRow)
{
    // Both are built before any clock starts; otherwise the first grid pass or the first floor
    // pass would include the filling.
    filledGrid();
    plainTable();
    double gridSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        readGridCells(rowByRow);
        gridSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportAgainstFloor(state, rowByRow, gridSeconds);
}

void GetCellRowByRow(benchmark::State& state) { runGridReads(state, true); }
void GetCellColumnByColumn(benchmark::State& state) { runGridReads(state, false); }

void FloorCopyRowByRow(benchmark::State& state)
{
    plainTable();
    for (auto _ : state)
        copyPlainTexts(true);
}

void FloorCopyColumnByColumn(benchmark::State& state)
{
    plainTable();
    for (auto _ : state)
        copyPlainTexts(false);
}

} // namespace

BENCHMARK(GetCellRowByRow)->Unit(benchmark::kMillisecond);
BENCHMARK(FloorCopyRowByRow)->Unit(benchmark::kMillisecond);
BENCHMARK(GetCellColumnByColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(FloorCopyColumnByColumn)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
