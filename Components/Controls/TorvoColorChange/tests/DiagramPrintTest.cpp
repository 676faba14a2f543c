// The printed I/O diagram: its grid step and time labels for a length, its fills and value texts, and printing
// through the control into a PDF file.

#include "ControlFixture.h"

#include "Components/Controls/TorvoColorChange/CDiagramPrintLayout.h"

#include <cstdlib>
#include <filesystem>

namespace colorchangecontroltest {

namespace {

using torvocolorchange::CDiagramPrintLayout;
using torvocolorchange::PrintInput;
using torvocolorchange::PrintPrimitive;

// Texts 10 units a letter and 30 high: row height 34, x of time 0 at 106 + 30 for the label "doA".
PrintInput diagramOf(long long lengthMs)
{
    PrintInput input;
    input.names = {u"doA", u"goB", u"doC"};
    input.labels = input.names;
    input.types = {u"DO", u"GO", u"DO"};
    // The three changes sit at the start, the middle and the end: for 5000 ms at 0, 2500 and 5000.
    // doC is listed without a change so that one row stays idle.
    input.changes = {{0, u"doA", u"1"}, {lengthMs / 2, u"goB", u"12"}, {lengthMs, u"doA", u"0"}};
    input.length = lengthMs;
    input.title = "cc.prg - main";
    input.page = QSize(2000, 2800);
    // A fixed measure makes every position independent of the installed fonts, so the tests can
    // expect exact coordinates.
    input.measure = [](const QString& text) { return QSize(10 * static_cast<int>(text.size()), 30); };
    return input;
}

std::vector<QString> timeLabels(const std::vector<PrintPrimitive>& primitives)
{
    std::vector<QString> labels;
    for (const PrintPrimitive& primitive : primitives) {
        // Time labels are the texts at height -200; signal names, values and the title lie
        // elsewhere and are left out.
        if (primitive.kind == PrintPrimitive::Kind::Text && primitive.from.y() == -200)
            labels.push_back(primitive.text);
    }
    return labels;
}

TEST(DiagramPrint, TheGridStepIsAPowerOfTenNearAHundredthOfTheLength)
{
    struct Case {
        double length;
        double step;
    };
    // The expected steps follow from rounding log10 of the length and dividing that power by 100.
    // 5 s gives 0.7, rounded to 1, so 10 / 100 = 0.1; 2 s gives 0.3, rounded to 0, so 0.01. 3.1623
    // lies just above the square root of ten, where rounding turns upward. Zero and negative
    // lengths have no logarithm and give 0.
    const Case cases[] = {{5.0, 0.1}, {2.0, 0.01}, {32.0, 1.0}, {0.5, 0.01}, {3.1623, 0.1}, {0.0, 0.0}, {-1.0, 0.0}};
    for (const Case& test : cases)
        EXPECT_DOUBLE_EQ(CDiagramPrintLayout::StepFor(test.length), test.step) << test.length << " s";
}

TEST(DiagramPrint, EveryTenthGridLineIsLabelled)
{
    struct Case {
        long long length;
        std::vector<QString> labels;
        int gridLines;
    };
    // Both ends count as lines: 5 s in steps of 0.1 s makes 50 steps and 51 lines. At 32 s the
    // step is 1 s, so labels come every 10 s and the last one is 30s; the end itself gets a label
    // only when it falls on a tenth line.
    const Case cases[] = {
        {5000, {"0s", "1s", "2s", "3s", "4s", "5s"}, 51},
        {2000,
         {"0s", "0.1s", "0.2s", "0.3s", "0.4s", "0.5s", "0.6s", "0.7s", "0.8s", "0.9s", "1s", "1.1s", "1.2s", "1.3s",
          "1.4s", "1.5s", "1.6s", "1.7s", "1.8s", "1.9s", "2s"},
         201},
        {32000, {"0s", "10s", "20s", "30s"}, 33},
    };
    for (const Case& test : cases) {
        const std::vector<PrintPrimitive> primitives = CDiagramPrintLayout::Compute(diagramOf(test.length));
        EXPECT_EQ(timeLabels(primitives), test.labels) << test.length << " ms";
        // Heights run downward as negative numbers. With rows 34 high the first row begins at
        // -234, and a solid grid line ends 4 units above that, at -230.
        const auto gridLines = std::count_if(primitives.begin(), primitives.end(), [](const PrintPrimitive& line) {
            // Dotted, or solid and reaching above the first row (the right border stops at it).
            return line.kind == PrintPrimitive::Kind::Line && line.colour == QColor(128, 128, 128) &&
                   (line.dotted || line.to.y() == -(200 + 34) + 4);
        });
        EXPECT_EQ(gridLines, test.gridLines) << test.length << " ms";
    }
}

TEST(DiagramPrint, ARoutineWithoutLengthOrRowsPrintsNothing)
{
    // Without a length the grid step would be 0, so nothing can be laid out.
    EXPECT_TRUE(CDiagramPrintLayout::Compute(diagramOf(0)).empty());
    // Starts from a diagram that does print, so the missing rows are the only reason for the empty
    // result.
    PrintInput noRows = diagramOf(5000);
    noRows.names.clear();
    noRows.labels.clear();
    EXPECT_TRUE(CDiagramPrintLayout::Compute(noRows).empty());
}

// doA is a digital output set to 1, goB a group output set to 12, doC never changes.
TEST(DiagramPrint, SetBarsAreBlackAndOnlyValuesOtherThanADigitalOneAreWritten)
{
    const std::vector<PrintPrimitive> primitives = CDiagramPrintLayout::Compute(diagramOf(5000));
    // Returns the colour seen at x in a row. The loop runs on after a match because later fills
    // cover earlier ones, so the last match is the visible one. Without a match the colour stays
    // invalid and equals none of the expected ones.
    auto fillAt = [&](int row, int x) {
        QColor colour;
        // Row 0 spans -234 to -268, row 1 spans -268 to -302.
        const int top = -(200 + (row + 1) * 34);
        for (const PrintPrimitive& fill : primitives) {
            if (fill.kind == PrintPrimitive::Kind::Fill && fill.from.y() == top && fill.to.y() == top - 34 &&
                fill.from.x() <= x && x < fill.to.x())
                colour = fill.colour;
        }
        return colour;
    };
    // Time 0 lies at 136. The samples 200 units either side of this point, at 936 and 1336, fall
    // before and after goB's change at 2500 ms.
    const int middle = 136 + 1000;
    EXPECT_EQ(fillAt(0, middle), QColor(Qt::black)) << "doA set";
    EXPECT_EQ(fillAt(1, middle + 200), QColor(Qt::black)) << "goB set";
    EXPECT_EQ(fillAt(1, middle - 200), QColor(192, 192, 192)) << "goB before its change";
    EXPECT_EQ(fillAt(2, middle), QColor(192, 192, 192)) << "doC never switched";
    // Value texts are white on the black bars. doA's 1 on a digital output adds nothing to its bar
    // and is left out, so only goB's 12 remains.
    std::vector<QString> whiteTexts;
    for (const PrintPrimitive& text : primitives) {
        if (text.kind == PrintPrimitive::Kind::Text && text.colour == QColor(Qt::white))
            whiteTexts.push_back(text.text);
    }
    EXPECT_EQ(whiteTexts, std::vector<QString>{"12"});
}

class DiagramPrinting : public ControlFixture {};

TEST_F(DiagramPrinting, PrintingWritesTheDiagramAndARoutineWithoutChangesPrintsNothing)
{
    struct Case {
        std::string body;
        bool printed;
    };
    // The last number of each line is the wait since the line before, so the changes fall at 0.5,
    // 1.5 and 5 s. The second routine is empty and has no length to draw.
    const Case cases[] = {
        {"    SetTMSignal \"doA\",1,0.5;\r\n    SetTMSignal \"goB\",12,1;\r\n    SetTMSignal \"doA\",0,3.5;\r\n", true},
        {"", false},
    };
    for (const Case& test : cases) {
        m_folder.write("w.prg", "MODULE W\r\n  PROC main()\r\n" + test.body + "  ENDPROC\r\nENDMODULE");
        ASSERT_EQ(open("w.prg"), 1);
        // Removes the first case's PDF, which would otherwise make the second case look printed.
        // Removing a file that isn't there is no error.
        std::filesystem::remove(native("diagram.pdf"));
        m_prompts.answerPrintDialog(native("diagram.pdf"));
        m_prompts.answerMessageBox(IDOK);
        // Returns 0 in both cases; whether a PDF was written shows only in the message and on
        // disk.
        EXPECT_EQ(call(&CTorvoColorChangeCtrl::Print), 0);
        EXPECT_EQ(std::filesystem::exists(native("diagram.pdf")), test.printed) << test.body;
        const std::string told = test.printed ? "Printed to the PDF file \"" + native("diagram.pdf") + "\"."
                                              : "Nothing was printed: the PDF file \"" + native("diagram.pdf") +
                                                    "\" was not written.";
        // Prompts pile up over the cases, so the newest one is compared.
        EXPECT_EQ(m_prompts.prompts().back().text, told);
        // Keeps a copy of the PDF for viewing when the variable names a folder; without it the
        // test runs the same.
        if (const char* folder = std::getenv("KELVANE_PICTURE_FOLDER"); folder && test.printed)
            std::filesystem::copy_file(native("diagram.pdf"), std::filesystem::path(folder) / "Diagram.pdf",
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // An empty answer stands for cancelling the dialog, which Print reports as 1.
    m_prompts.answerPrintDialog(std::nullopt);
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::Print), 1) << "cancelled";
}

} // namespace

} // namespace colorchangecontroltest
