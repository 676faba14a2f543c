// The simulator's listing printed into a PDF file, read back with pdftotext.

#include "Shared/Listing/tests/PdfTextPages.h"
#include "SimulatorTestSupport.h"

#include "Platform/Testing/ChildProcess.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/Listing/ListingPrinter.h"

#include <QApplication>
#include <QPrinter>


namespace simulatortest {

namespace {

// The function-local statics make one QApplication on the first call and keep it for every later
// test. QApplication holds references to argc and argv, so these must live as long as it does and
// cannot be plain locals.
void application()
{
    static int argc = 1;
    static char name[] = "TorvoEditorSimulatorTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

class SimulatorPrint : public testing::Test {
protected:
    // QPrinter needs a running application object, so it is made here, before a test body can
    // print or ask for a layout.
    SimulatorPrint() { application(); }

    // The pages of the printed PDF, as pdftotext lays them out.
    std::vector<std::string> printedPages()
    {
        const std::string pdf = m_simulator.m_folder.file("listing.pdf").string();
        const std::string text = m_simulator.m_folder.file("listing.txt").string();
        // Both answers are queued before Print runs: first the file chosen in the print dialog,
        // then OK for the closing message. That message is the last prompt, which is why its text
        // is read from the back of the list.
        m_prompts.answerPrintDialog(pdf);
        m_prompts.answerMessageBox(IDOK);
        EXPECT_EQ(m_simulator.m_simulator->Print(), S_OK);
        EXPECT_EQ(m_prompts.prompts().back().text, "Printed to the PDF file \"" + pdf + "\".");
        return listingtest::pdfTextPages(pdf, text);
    }

    // The layout the printer uses, for an A4 page of the default printer settings.
    static kvshared::ListingLayout layout(std::size_t lineCount)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        return kvshared::ListingPrinter::layoutFor(printer, lineCount);
    }

    // The left edge of the first word of that text in the printed PDF, in points.
    double leftEdgeOf(const std::string& word)
    {
        // This reads the PDF that printedPages() wrote, so a test has to call that first.
        const std::string pdf = m_simulator.m_folder.file("listing.pdf").string();
        const std::string boxes = m_simulator.m_folder.file("boxes.html").string();
        EXPECT_EQ(testing_support::ChildProcess::run({"/usr/bin/pdftotext", "-bbox", pdf, boxes}), 0);
        const std::string html = testing_support::TemporaryFolder::read(boxes);
        // The ">" before the word makes the match a whole word: searching for "7" passes over
        // "line7". The backward search then finds the xMin of the same word element. A word that
        // is not found gives -1.
        const std::size_t end = html.find(">" + word + "</word>");
        const std::size_t start = html.rfind("xMin=\"", end);
        if (end == std::string::npos || start == std::string::npos)
            return -1;
        // Parsing begins after the six characters of xMin=" and stops by itself at the closing
        // quote.
        return std::stod(html.substr(start + 6));
    }

    // Numbering starts at 1, so the text "line7" belongs on the row numbered 7.
    static std::vector<std::string> numbered(std::size_t count)
    {
        std::vector<std::string> lines;
        for (std::size_t number = 1; number <= count; ++number)
            lines.push_back("line" + std::to_string(number));
        return lines;
    }

    platform::ScriptedPromptService m_prompts;
    SimulatorUnderTest m_simulator;
};

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(SimulatorPrint, LinesAreNumberedToTheDigitsOfTheLineCount)
{
    m_simulator.openLines(numbered(100));
    const std::vector<std::string> pages = printedPages();
    ASSERT_GE(pages.size(), 2u);
    EXPECT_TRUE(contains(pages[0], "7 line7\n")) << pages[0];
    EXPECT_TRUE(contains(pages.back(), "100 line100\n")) << pages.back();
    // "  7" and "100" start at one edge: the 7 stands two characters to the right of the 1.
    const double digitWidth = (leftEdgeOf("line100") - leftEdgeOf("100")) / 4;
    // Between the left edges of "100" and "line100" lie three digits and one blank, hence the
    // division by 4 above.
    EXPECT_NEAR(leftEdgeOf("7") - leftEdgeOf("100"), 2 * digitWidth, 0.5);
    EXPECT_NEAR(leftEdgeOf("line7"), leftEdgeOf("line100"), 0.5);
    // Printing must leave the text unmodified and fire no modified event.
    EXPECT_EQ(m_simulator.isModified(), 0);
    EXPECT_EQ(m_simulator.m_events->modifiedStateChanges, 0);
}

TEST_F(SimulatorPrint, ALongLineTakesThreeRowsWithOneNumber)
{
    const int width = layout(1).charsPerLine;
    // With a width of 80, for example, this is 161 characters: two full rows and a third holding
    // only "z". The continuation rows begin with two blanks, one in place of the digit and one for
    // the gap after it.
    m_simulator.openLines({std::string(2 * width, 'a') + "z"});
    const std::vector<std::string> pages = printedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(contains(pages[0], "1 " + std::string(width, 'a') + "\n")) << pages[0];
    EXPECT_TRUE(contains(pages[0], "\n  " + std::string(width, 'a') + "\n")) << pages[0];
    EXPECT_TRUE(contains(pages[0], "\n  z\n")) << pages[0];
}

TEST_F(SimulatorPrint, ALastRowFillingAPageAddsAPageWithOnlyItsFrame)
{
    const std::size_t perPage = static_cast<std::size_t>(layout(10).linesPerPage);
    m_simulator.openLines(numbered(perPage));
    const std::vector<std::string> pages = printedPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(contains(pages[1], "2")) << pages[1];
    // Each line of the text contains "line", so its absence shows that no row spilled onto the
    // second page.
    EXPECT_FALSE(contains(pages[1], "line")) << pages[1];
}

TEST_F(SimulatorPrint, NoLinesPrintOnePageFrame)
{
    m_simulator.openLines({});
    const std::vector<std::string> pages = printedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(contains(pages[0], "1")) << pages[0];
}

TEST_F(SimulatorPrint, ACancelledDialogPrintsNothing)
{
    m_simulator.openLines({"MODULE M"});
    // An empty answer stands for the cancelled dialog. No message box answer is queued, because
    // none should be asked for.
    m_prompts.answerPrintDialog(std::nullopt);
    EXPECT_EQ(m_simulator.m_simulator->Print(), S_FALSE);
    EXPECT_FALSE(std::filesystem::exists(m_simulator.m_folder.file("listing.pdf")));
    EXPECT_TRUE(m_prompts.faults().empty());
}

} // namespace

} // namespace simulatortest
