// The sequence window's columns, ruler labels and the rows of signals the configuration lacks.

#include "ControlFixture.h"

#include "Components/Controls/TorvoColorChange/CIODiagramWnd.h"
#include "Components/Controls/TorvoColorChange/CLomarColorChangeWnd.h"

#include <QImage>

namespace colorchangecontroltest {

namespace {

using torvocolorchange::CIODiagramWnd;
using torvocolorchange::CLomarColorChangeWnd;

// Checks how a routine becomes columns, labels, rows and pixels. The window tests write a small
// program, open it through the control and query the sequence window. The chart tests skip the
// control: they fill a ChartState by hand, render it to an image and sample single pixels, so
// times must be converted to pixels through the grid and the box size. With 100 ms a column and
// boxes of 10 pixels, a change at 500 ms lies at x = 50 when the chart is not scrolled.
class SequenceWindow : public ControlFixture {
protected:
    // Wraps the lines in a routine main and opens the file. The function returns void because
    // ASSERT_EQ can be used only in such functions.
    void openRoutine(const std::string& body)
    {
        m_folder.write("w.prg", "MODULE W\r\n  PROC main()\r\n" + body + "  ENDPROC\r\nENDMODULE");
        ASSERT_EQ(open("w.prg"), 1);
    }
    CLomarColorChangeWnd& window() { return m_control->GetSequenceWindow(); }
};

TEST_F(SequenceWindow, TheColumnsCoverTheSequenceAndTenMore)
{
    // Each delay counts from the change before it, so the length is 0.5 + 2 = 2.5 s. At 50 ms a
    // column that gives 50 columns plus 10, and at 100 ms 25 plus 10.
    openRoutine("    SetTMSignal \"doA\",1,0.5;\r\n    SetTMSignal \"doA\",0,2;\r\n");
    EXPECT_DOUBLE_EQ(window().GetSequenceLength(), 2.5);
    EXPECT_EQ(window().GetGrid(), 50.0);
    EXPECT_EQ(window().GetColumns(), 60);
    window().SetGrid(100.0);
    EXPECT_EQ(window().GetColumns(), 35);
    // A grid of zero would mean a division by zero when columns are counted. It is raised to 10
    // ms, which gives 2500 / 10 + 10 = 260.
    window().SetGrid(0.0);
    EXPECT_EQ(window().GetGrid(), 10.0);
    EXPECT_EQ(window().GetColumns(), 260);
}

TEST_F(SequenceWindow, ARoutineWithoutChangesIsTenSecondsLong)
{
    // With no change to measure, the window falls back to 10 s instead of a length of zero.
    openRoutine("");
    EXPECT_DOUBLE_EQ(window().GetSequenceLength(), 10.0);
}

TEST_F(SequenceWindow, AFineGridOverALongSequenceGivesABoundedColumnCount)
{
    openRoutine("    SetTMSignal \"doA\",1,1000;\r\n");
    // The grid of 1 ms is raised to 10 ms. The 1000 s then take 1,000,000 / 10 = 100,000 columns
    // plus 10, not a million.
    window().SetGrid(1.0);
    EXPECT_EQ(window().GetColumns(), 100'010);
}

TEST_F(SequenceWindow, TheRulerLabelsEveryFifthColumnInMillisecondsOrSeconds)
{
    struct Case {
        double grid;
        int column;
        std::u16string label;
    };
    // The label is the column times the grid, in milliseconds for the grids of 50 and 100 and in
    // seconds for those of 200 and 1000: column 5 at 200 ms is "1s". Columns that are not a
    // multiple of five get an empty label.
    const Case cases[] = {
        {100.0, 0, u"0ms"},  {100.0, 5, u"500ms"}, {100.0, 10, u"1000ms"}, {100.0, 3, u""},
        {200.0, 0, u"0s"},   {200.0, 5, u"1s"},    {200.0, 10, u"2s"},      {200.0, 7, u""},
        {50.0, 15, u"750ms"}, {1000.0, 5, u"5s"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CLomarColorChangeWnd::RulerLabel(test.column, test.grid), test.label)
            << test.grid << " ms, column " << test.column;
}

TEST_F(SequenceWindow, ASignalMissingFromTheConfigurationGetsATypeFromItsName)
{
    // The type comes from the first two letters, here with regard to case: "aoX" is AO, but "Ao"
    // falls back to DO, as does the unknown "xo". White space around a name is dropped before it
    // is used.
    openRoutine("    SetTMSignal \"aoX\",1,0.5;\r\n    SetTMSignal \" goY \",3,0.5;\r\n"
                "    SetTMSignal \"Ao\",1,0.5;\r\n    SetTMSignal \"AOX\",1,0.5;\r\n"
                "    SetTMSignal \"xoW\",0,0.5;\r\n");
    // "AOX" is the row "aoX" again: names are compared without regard to case.
    const std::vector<std::u16string> names = {u"aoX", u"goY", u"Ao", u"xoW"};
    const std::vector<std::u16string> types = {u"AO", u"GO", u"DO", u"DO"};
    EXPECT_EQ(window().GetSignalNames(), names);
    EXPECT_EQ(window().GetSignalTypes(), types);
    // Without a configuration entry there is no alias to show, so the name stands in for it.
    EXPECT_EQ(window().GetSignalAliases(), names);
}

// Rows A, B, C; boxes of 10 pixels, 100 ms a column; A=1 at 0 s, B=0 at 0.5 s, A=0 at 1 s (the end).
TEST(SequenceChart, CellsAreBlackWhiteGreyOrHatchedAfterTheLastChange)
{
    application();
    CIODiagramWnd::ChartState state;
    state.rows = {u"A", u"B", u"C"};
    // The last change spells the signal "a" and must still act on row A.
    state.changes = {{0, u"A", u"1"}, {500, u"B", u"0"}, {1000, u"a", u"0"}};
    state.hasRoutine = true;
    state.sequenceLength = 1000;
    state.grid = 100.0;
    state.boxSize = 10;
    state.showGrid = false;
    const QImage chart = CIODiagramWnd::Render(state, QSize(200, 60));
    // Samples the middle of a box, so that border lines and markers at its edge do not affect the
    // result.
    auto cell = [&](int column, int row) { return chart.pixelColor(column * 10 + 5, row * 10 + 5); };
    EXPECT_EQ(cell(2, 0), QColor(Qt::black)) << "A set";
    EXPECT_EQ(cell(2, 1), QColor(192, 192, 192)) << "B not switched yet";
    EXPECT_EQ(cell(7, 1), QColor(Qt::white)) << "B reset";
    EXPECT_EQ(cell(7, 2), QColor(192, 192, 192)) << "C never switched";
    bool hatchLine = false;
    bool background = false;
    // Column 12 starts at 1.2 s, after the end at 1 s. A hatch mixes two colours, so the ten
    // pixels across the box must contain both the line colour and the white between the lines.
    for (int x = 120; x < 130; ++x) {
        hatchLine = hatchLine || chart.pixelColor(x, 5) == QColor(128, 128, 128);
        background = background || chart.pixelColor(x, 5) == QColor(Qt::white);
    }
    EXPECT_TRUE(hatchLine && background) << "A after the last change: hatch on white";
    // Three rows of 10 pixels end at y = 30, so y = 45 shows the empty background.
    EXPECT_EQ(chart.pixelColor(5, 45), QColor(160, 160, 160)) << "below the last row";
}

// Boxes of 10 pixels, 100 ms a column: B waits at 0.5 s, A's change at 0.2 s calls routines, the end at 1 s.
TEST(SequenceChart, MarkersShowRoutineCallsWaitsAndTheEnd)
{
    application();
    struct Case {
        bool waitBeforeExit;
        QColor end;
    };
    const Case cases[] = {{false, QColor(0, 240, 0)}, {true, QColor(240, 128, 0)}};
    for (const Case& test : cases) {
        CIODiagramWnd::ChartState state;
        state.rows = {u"A", u"B"};
        // The fourth value on B's change marks it as waiting; the other two leave it out.
        state.changes = {{200, u"A", u"1"}, {500, u"B", u"1", 1}, {1000, u"A", u"0"}};
        state.hasRoutine = true;
        state.sequenceLength = 1000;
        state.grid = 100.0;
        state.boxSize = 10;
        state.showGrid = false;
        state.waitBeforeExit = test.waitBeforeExit;
        // The first value stands for calls before the first change, the list for the changes that
        // have calls below them, by index. Index 0 is A's change at 0.2 s.
        state.calls = {true, {0}};
        const QImage chart = CIODiagramWnd::Render(state, QSize(200, 40));
        const QColor calls(64, 64, 255);
        EXPECT_EQ(chart.pixelColor(0, 15), calls) << "lines before the first change";
        EXPECT_EQ(chart.pixelColor(20, 5), calls) << "A's change at 0.2 s";
        EXPECT_NE(chart.pixelColor(20, 15), calls) << "only in A's row";
        // The wait belongs to B, yet the pixel is taken in A's row, which shows that the marker
        // crosses the rows.
        EXPECT_EQ(chart.pixelColor(50, 5), QColor(240, 128, 0)) << "the wait at 0.5 s over all rows";
        // The end at 1 s lies at x = 100. It is green normally and takes the colour of a wait when
        // the routine waits before it exits.
        EXPECT_EQ(chart.pixelColor(100, 15), test.end) << "the end";
    }
}

// 100 rows S0..S99 scrolled to their last five and to 1 s; boxes of 10 pixels, 100 ms a column, with the grid
// between them. Row 97 is named
// "S3" again: its signal's changes are row 3's. The changes before the first column shown give the rows their
// values there; a change beyond the last column shows nothing.
TEST(SequenceChart, AChartScrolledDownAndRightShowsEachRowsOwnChanges)
{
    application();
    CIODiagramWnd::ChartState state;
    for (int row = 0; row < 100; ++row)
        state.rows.push_back(u"S" + QString::number(row == 97 ? 3 : row).toStdU16String());
    // The names vary in case and white space and must still find their rows. The sequence is set
    // to 9 s long so that no visible column falls after its end and gets hatched.
    state.changes = {{0, u"s95", u"1"},     {0, u" S96\t", u"0"}, {0, u"S3", u"1"}, {100, u"S1", u"1"},
                     {1200, u"S96", u"1"},  {1500, u"S99", u"1"}, {9000, u"S98", u"1"}};
    state.hasRoutine = true;
    state.sequenceLength = 9000;
    state.grid = 100.0;
    state.boxSize = 10;
    // Five rows fit the height of 50 pixels, so rows 95 to 99 are visible. The 20 visible columns
    // are 10 to 29, from 1 s up to 3 s.
    state.firstRow = 95;
    state.firstColumn = 10;
    const QImage chart = CIODiagramWnd::Render(state, QSize(200, 50));
    auto cell = [&](int column, int shownRow) { return chart.pixelColor(column * 10 + 5, shownRow * 10 + 5); };
    const QColor grey(192, 192, 192);
    EXPECT_EQ(cell(0, 0), QColor(Qt::black)) << "S95 set before the first column shown, spelled in lower case";
    EXPECT_EQ(cell(0, 1), QColor(Qt::white)) << "S96 reset, spelled with white space around it";
    // Shown column 3 is column 13 of the sequence, 1.3 s, just after the change at 1.2 s.
    EXPECT_EQ(cell(3, 1), QColor(Qt::black)) << "S96 set at 1.2 s";
    EXPECT_EQ(cell(0, 2), grey) << "the second row named S3 takes none of the first one's changes";
    EXPECT_EQ(cell(19, 3), grey) << "S98 changes only at 9 s, beyond the last column shown";
    EXPECT_EQ(cell(4, 4), grey) << "S99 before its change";
    EXPECT_EQ(cell(6, 4), QColor(Qt::black)) << "S99 set at 1.5 s";
    const QColor gridLine(128, 128, 128);
    // The grid takes the last pixel of each box, x = 9 and y = 9 in the first one's own
    // coordinates with further lines at the same step, while cell() samples offset 5 and stays
    // clear of it.
    EXPECT_EQ(chart.pixelColor(9, 5), gridLine) << "the grid's first column line";
    EXPECT_EQ(chart.pixelColor(5, 10), gridLine) << "the grid's first row line";
    EXPECT_EQ(chart.pixelColor(199, 49), gridLine) << "the grid's last column line to the bottom";
}

TEST(SequenceChart, NarrowOrEmptyChartsDrawNothingAndNeverHang)
{
    application();
    CIODiagramWnd::ChartState state;
    state.rows = {u"A"};
    state.hasRoutine = true;
    state.changes = {{0, u"A", u"1"}};
    // A window may have no area yet; the result is then an empty image of the same size.
    EXPECT_EQ(CIODiagramWnd::Render(state, QSize(0, 0)).size(), QSize(0, 0));
    // At 9 pixels wide no cell is drawn, and the pixel keeps the background colour.
    EXPECT_EQ(CIODiagramWnd::Render(state, QSize(9, 100)).pixelColor(4, 4), QColor(160, 160, 160));
    // A million milliseconds at 1 ms a column, far more columns than the 400 pixels can show.
    state.grid = 1.0;
    state.sequenceLength = 1'000'000;
    EXPECT_EQ(CIODiagramWnd::Render(state, QSize(400, 40)).pixelColor(5, 5), QColor(Qt::black));
}

} // namespace

} // namespace colorchangecontroltest
