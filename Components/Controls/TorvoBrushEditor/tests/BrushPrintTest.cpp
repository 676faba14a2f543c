// Printing from the control created by ProgID: the page heading of a file without a name and the tab printed.

#include "BrushFileCommandsFixture.h"

#include "Platform/Testing/ChildProcess.h"

#include <QTabWidget>

#include <regex>

namespace brusheditortest {

namespace {

// The page is checked through its text, so the test is skipped where the tool that reads it is not
// installed. Print takes the tab that is shown.
TEST_F(BrushFileCommands, PrintingWithoutAFileNameHeadsThePageWithAQuestionMarkAndTheTabName)
{
    const std::filesystem::path pdfToText = "/usr/bin/pdftotext";
    if (!std::filesystem::exists(pdfToText))
        GTEST_SKIP() << "no pdftotext to read the printed page";
    EXPECT_EQ(openFile(""), 0);
    EXPECT_EQ(configure("bd1", "3", "4"), 0);
    EXPECT_EQ(type(modified(), 2, 1, "12.5"), nullptr);
    const auto printedText = [&](const char* name) {
        // Both answers are set up before Print runs: first the print dialog with the PDF's path,
        // then the message that reports the file. The text is written beside the PDF and read back
        // as bytes.
        m_prompts.answerPrintDialog(path(name));
        m_prompts.answerMessageBox(IDOK);
        EXPECT_EQ(member(id::Print), 0);
        EXPECT_EQ(m_prompts.prompts().back().text, "Printed to the PDF file \"" + path(name) + "\".");
        EXPECT_EQ(testing_support::ChildProcess::run({pdfToText.string(), path(name), path(name) + ".txt"}), 0);
        return bytesOf(path(name) + ".txt");
    };
    const std::string modifiedPage = printedText("modified.pdf");
    EXPECT_NE(modifiedPage.find("? - Modified"), std::string::npos) << modifiedPage;
    // The text reader drops the blanks around the page count's "/".
    EXPECT_TRUE(std::regex_search(modifiedPage, std::regex("\\b1 ?/ ?1\\b"))) << modifiedPage;
    EXPECT_NE(modifiedPage.find("12.5"), std::string::npos) << modifiedPage;
    EXPECT_NE(modifiedPage.find("Fluid"), std::string::npos) << modifiedPage;

    // Tab 1 is the original sheet. It still has the new table's zeros, so the 12.5 typed on the
    // other sheet must not be on its page.
    m_window->findChild<QTabWidget*>()->setCurrentIndex(1);
    const std::string originalPage = printedText("original.pdf");
    EXPECT_NE(originalPage.find("? - Original"), std::string::npos) << originalPage;
    EXPECT_EQ(originalPage.find("12.5"), std::string::npos) << originalPage;

    // A cancelled print dialog also returns 0, and no message box is answered for it.
    m_prompts.answerPrintDialog(std::nullopt);
    EXPECT_EQ(member(id::Print), 0);
}

} // namespace
} // namespace brusheditortest
