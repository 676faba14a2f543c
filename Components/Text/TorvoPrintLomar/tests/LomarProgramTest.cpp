// The program printing server over the registered editor simulator, printing into PDF files read back with
// pdftotext.

#include "Components/Text/TorvoPrintLomar/CLomarProgram.h"
#include "Components/Text/TorvoPrintLomar/ContentsEntries.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/Listing/ListingPrinter.h"
#include "Shared/Listing/tests/PdfTextPages.h"

#include <QApplication>
#include <QPrinter>

#include <gtest/gtest.h>

#include <regex>

namespace lomarprogramtest {

namespace {

using namespace TORVOPRINTLOMARLib;
using testing_support::ComponentRegistration;

const std::string programFolder = testing_support::BuildFolders::programFolder();

void application()
{
    // QApplication keeps using argc and argv after its constructor, so they are static like the
    // application itself, which is created once for the whole test process.
    static int argc = 1;
    static char name[] = "TorvoPrintLomarTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

BSTR text(const std::string& utf8)
{
    return BSTR::fromUtf8(utf8);
}

// Two modules of three routines each (PROC, FUNC, TRAP), 120 lines in all.
std::vector<std::string> twoModules()
{
    std::vector<std::string> lines;
    // Each module has 60 lines: its heading, a comment, three routines of 19 lines and the end
    // line. Counted from 0, Alpha's routines start at 2, 21 and 40, and Beta's lines are 60
    // higher.
    for (const std::string module : {"Alpha", "Beta"}) {
        lines.push_back("MODULE " + module);
        lines.push_back("  ! SetDO doA,1;");
        for (const std::string kind : {"PROC", "FUNC", "TRAP"}) {
            const std::string returnType = kind == "FUNC" ? "num " : "";
            lines.push_back("  " + kind + " " + returnType + module + "_" + kind + "()");
            // The tab lets a test see that it reaches the page as blank space.
            for (int body = 0; body < 17; ++body)
                lines.push_back("    WaitTime\t1;");
            lines.push_back("  END" + kind);
        }
        lines.push_back("ENDMODULE");
    }
    return lines;
}

// The layout the printer uses for an A4 page of the default printer settings.
kvshared::ListingLayout layout(std::size_t lineCount)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    return kvshared::ListingPrinter::layoutFor(printer, lineCount);
}

class LomarProgram : public testing::Test {
protected:
    // The order matters: the simulator has to be registered before newProgram(), because the
    // program's constructor creates it by its ProgID.
    LomarProgram()
    {
        application();
        EXPECT_EQ(ComponentRegistration::run({programFolder + "/kvregsvr", programFolder + "/libTorvoEditorSimulator.so"}),
                  0);
        m_program = newProgram();
    }

    static com::ComPtr<ILomarProgram> newProgram()
    {
        com::ComPtr<ILomarProgram> program;
        EXPECT_EQ(com::ComObject<torvoprintlomar::CLomarProgram>::createFor(IID_ILomarProgram, program.putVoid()),
                  S_OK);
        return program;
    }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void addLines(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            ASSERT_EQ(m_program->AddLine(text(line)), S_OK);
        ASSERT_EQ(m_program->SetFileName(text("/cell/two_modules.prg")), S_OK);
    }

    // The pages of the printed PDF, as pdftotext -layout lays them out.
    std::vector<std::string> printedPages()
    {
        const std::string pdf = m_folder.file("program.pdf").string();
        const std::string textFile = m_folder.file("program.txt").string();
        // Both answers are scripted before Print, which asks for the printer and reports the
        // finished file within the one call.
        m_prompts.answerPrintDialog(pdf);
        m_prompts.answerMessageBox(IDOK);
        EXPECT_EQ(m_program->Print(), S_OK);
        EXPECT_EQ(m_prompts.prompts().back().text, "Printed to the PDF file \"" + pdf + "\".");
        return listingtest::pdfTextPages(pdf, textFile);
    }

    static bool holds(const std::string& page, const std::string& pattern)
    {
        return std::regex_search(page, std::regex(pattern));
    }

    // Members are destroyed in reverse order, so the program is released while the prompts, the
    // folder and the registry store still exist.
    testing_support::TemporaryRegistryStore m_store;
    testing_support::TemporaryFolder m_folder;
    platform::ScriptedPromptService m_prompts;
    com::ComPtr<ILomarProgram> m_program;
};

TEST_F(LomarProgram, AddedLinesPrintAfterOneContentsPageOfTheirModulesAndRoutines)
{
    const std::vector<std::string> lines = twoModules();
    ASSERT_EQ(lines.size(), 120u);
    addLines(lines);
    const kvshared::ListingLayout pageLayout = layout(lines.size());
    // The page count below allows for one contents page, so the eight entries must fit on it.
    ASSERT_GT(pageLayout.linesPerPage, 8);
    // Rounds up after adding one line, because text that ends exactly at the foot of a page is
    // followed by an empty page. At 50 lines a page this gives 170 / 50 = 3; at 40 it gives 160 /
    // 40 = 4, the last one empty.
    const int textPages = (120 + 1 + pageLayout.linesPerPage - 1) / pageLayout.linesPerPage;
    const int pageCount = textPages + 1;

    const std::vector<std::string> pages = printedPages();
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(pageCount));
    // The lines count from 0. Module names are expected in capitals although the text has "Alpha",
    // while routine names keep their spelling.
    const struct {
        std::string title;
        int line;
    } entries[] = {
        {"MODULE ALPHA", 0}, {"  PROC Alpha_PROC", 2}, {"  FUNC Alpha_FUNC", 21}, {"  TRAP Alpha_TRAP", 40},
        {"MODULE BETA", 60}, {"  PROC Beta_PROC", 62}, {"  FUNC Beta_FUNC", 81},  {"  TRAP Beta_TRAP", 100},
    };
    std::size_t position = 0;
    for (const auto& entry : entries) {
        const std::string page = std::to_string(entry.line / pageLayout.linesPerPage + 2);
        const std::string word = entry.title.substr(entry.title.find_first_not_of(' '));
        // The search text leaves out the indentation, but the dots are counted from the whole
        // title, since the indentation takes up width. For "  PROC Alpha_PROC" on page 2 with 80
        // characters, 79 - 17 - 1 gives 61 dots.
        const std::string padded =
            word + std::string(pageLayout.charsPerLine - 1 - entry.title.size() - page.size(), '.') + page;
        // Searching from the previous hit also checks the order of the entries; after a miss the
        // position stays, so the later ones are still looked for.
        const std::size_t found = pages[0].find(padded + "\n", position);
        EXPECT_NE(found, std::string::npos) << padded << "\n" << pages[0];
        if (found != std::string::npos)
            position = found;
    }
    EXPECT_FALSE(holds(pages[0], "WaitTime"));
    // The printed line numbers start at 1, so the entry with index 0 above is number 1 here.
    EXPECT_TRUE(holds(pages[1], "\\b1 +MODULE Alpha\n"));
    EXPECT_TRUE(holds(pages[1], "\\b3 +PROC Alpha_PROC\\(\\)\n"));
    EXPECT_TRUE(holds(pages[1], "WaitTime +1;"));
    EXPECT_TRUE(holds(pages.back(), "\\b120 +ENDMODULE\n"));
    for (int page = 1; page <= pageCount; ++page) {
        // The contents page counts in both numbers of the footer.
        const std::string footer = std::to_string(page) + " / " + std::to_string(pageCount);
        EXPECT_TRUE(holds(pages[page - 1], "two_modules\\.prg")) << page;
        EXPECT_TRUE(holds(pages[page - 1], "\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d +" + footer + "\n")) << page;
    }
    EXPECT_EQ(m_prompts.waitCursorsShown(), 1);
    // A depth of 0 shows that the one wait cursor was also ended.
    EXPECT_EQ(m_prompts.waitCursorDepth(), 0);
    EXPECT_TRUE(m_prompts.faults().empty());
}

TEST_F(LomarProgram, WithoutTheContentsFlagLineOneIsOnPageOne)
{
    m_program->put_bTableOfContents(0);
    // Starting from -1 proves that the getter wrote the 0.
    LONG flag = -1;
    EXPECT_EQ(m_program->get_bTableOfContents(&flag), S_OK);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(m_program->get_bTableOfContents(nullptr), E_POINTER);
    addLines(twoModules());
    const std::vector<std::string> pages = printedPages();
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(holds(pages[0], "\\b1 +MODULE Alpha\n"));
    EXPECT_TRUE(holds(pages[0], " 1 / " + std::to_string(pages.size()) + "\n"));
}

// Open fills the simulator without running the parser, so the contents flag is on by default but
// there is no module to list.
TEST_F(LomarProgram, AfterOpenAloneNoContentsArePrinted)
{
    std::string file;
    for (const std::string& line : twoModules())
        file += line + "\n";
    const std::string path = m_folder.write("opened.prg", file).string();
    EXPECT_EQ(m_program->Open(text(path)), S_OK);
    const std::vector<std::string> pages = printedPages();
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(holds(pages[0], "\\b1 +MODULE Alpha\n"));
    // The capitals can only come from a contents entry, as the file itself has "MODULE Alpha".
    EXPECT_FALSE(holds(pages[0], "MODULE ALPHA"));
    EXPECT_TRUE(holds(pages[0], "opened\\.prg"));
}

TEST_F(LomarProgram, AFileThatCannotBeReadIsNotTakenAsLoaded)
{
    // The simulator's own result has to arrive unchanged; turning it into S_OK would hide that
    // nothing was loaded.
    EXPECT_EQ(m_program->Open(text(m_folder.file("missing.prg").string())),
              TORVOEDITORSIMULATORLib::resultUnreadableFile);
}

TEST_F(LomarProgram, TextFillingItsPageIsFollowedByAFramedEmptyPage)
{
    m_program->put_bTableOfContents(0);
    const int rows = layout(1000).linesPerPage;
    addLines(std::vector<std::string>(static_cast<std::size_t>(rows), "    WaitTime 1;"));
    // The row count was taken from a layout for 1000 lines, so this makes sure that the shorter
    // text gets the same number of rows.
    ASSERT_EQ(layout(static_cast<std::size_t>(rows)).linesPerPage, rows);
    const std::vector<std::string> pages = printedPages();
    // With n lines on pages of n, (n + 1 + n - 1) / n gives 2 pages.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(holds(pages[1], " 2 / 2\n"));
    EXPECT_FALSE(holds(pages[1], "WaitTime"));
}

TEST_F(LomarProgram, ACancelledPrintDialogPrintsNothing)
{
    addLines(twoModules());
    m_prompts.answerPrintDialog(std::nullopt);
    EXPECT_EQ(m_program->Print(), S_FALSE);
    // The cursor may appear only after the dialog has been accepted.
    EXPECT_EQ(m_prompts.waitCursorsShown(), 0);
    EXPECT_TRUE(m_prompts.faults().empty());
}

TEST_F(LomarProgram, TheRegisteredClassIsCreatedByItsProgId)
{
    EXPECT_EQ(ComponentRegistration::run({programFolder + "/kvregsvr", programFolder + "/libTorvoPrintLomar.so"}), 0);
    com::ComPtr<ILomarProgram> program;
    // The ProgID is asked for with the suffix ".1", which the class table's own progId does not
    // have.
    EXPECT_EQ(com::InstanceCreation::create(u"TorvoPrintLomar.LomarProgram.1", program), S_OK);
    ASSERT_TRUE(program);
    // S_OK also shows that the new object found its simulator, since AddLine would answer E_FAIL
    // without one.
    EXPECT_EQ(program->AddLine(text("MODULE M")), S_OK);
}

TEST(LomarProgramWithoutSimulator, SaysSoOnceAndRefusesEveryCall)
{
    // This test does without the fixture, so the simulator is never registered in this store and
    // its creation fails.
    testing_support::TemporaryRegistryStore store;
    platform::ScriptedPromptService prompts;
    prompts.answerMessageBox(IDOK);
    com::ComPtr<ILomarProgram> program;
    // Creation itself succeeds; the missing simulator shows only in the message box and in the
    // later calls.
    ASSERT_EQ(com::ComObject<torvoprintlomar::CLomarProgram>::createFor(IID_ILomarProgram, program.putVoid()), S_OK);
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].text, "TorvoEditorSimulator.dll not correctly installed");
    EXPECT_EQ(prompts.prompts()[0].caption, "Error");
    EXPECT_EQ(prompts.prompts()[0].icon, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(program->AddLine(text("MODULE M")), E_FAIL);
    EXPECT_EQ(program->Open(text("/x.prg")), E_FAIL);
    EXPECT_EQ(program->SetFileName(text("/x.prg")), E_FAIL);
    // Print has a different error code from the other calls here.
    EXPECT_EQ(program->Print(), E_POINTER);
    EXPECT_TRUE(prompts.faults().empty());
}

TEST(ContentsEntries, PaddingFillsTheRowUpToOneCharacterShortOfTheWidth)
{
    // The second case has 13 - 8 - 2 = 3 dots. The third is longer than its width and is neither
    // cut nor dotted. The last fills its 9 characters exactly, so no dot fits.
    const struct {
        std::u16string title;
        int page;
        int width;
        std::u16string row;
    } cases[] = {
        {u"MODULE A", 2, 14, u"MODULE A....2"},
        {u"  PROC p", 12, 14, u"  PROC p...12"},
        {u"MODULE LONGNAME", 3, 10, u"MODULE LONGNAME3"},
        {u"MODULE A", 2, 10, u"MODULE A2"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(torvoprintlomar::ContentsEntries::padded(entry.title, entry.page, entry.width), entry.row);
}

} // namespace

} // namespace lomarprogramtest
