// The CSV table server over the registered line-array editor.

#include "Components/Utility/TorvoCSV/CCSV.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

namespace csvtabletest {

namespace {

using namespace TORVOCSVLib;
using testing_support::TemporaryFolder;

const std::string programFolder = testing_support::BuildFolders::programFolder();

BSTR text(const std::string& utf8)
{
    return BSTR::fromUtf8(utf8);
}

// Builds the object straight from its class, so the CSV server needs no registration here; only
// the editor it asks for does.
com::ComPtr<ICSV> newTable()
{
    com::ComPtr<ICSV> table;
    EXPECT_EQ(com::ComObject<torvocsv::CCSV>::createFor(IID_ICSV, table.putVoid()), S_OK);
    return table;
}

class CsvTable : public testing::Test {
protected:
    // Members are built before this body runs, so the temporary registry store is already in place
    // when the editor library is registered.
    CsvTable()
    {
        EXPECT_EQ(
            testing_support::ComponentRegistration::run({programFolder + "/kvregsvr", programFolder + "/libTorvoEditor.so"}), 0);
    }
    // Takes raw bytes rather than UTF-8 text, so a test can write a code page byte such as E9 into
    // the file.
    HRESULT open(const std::string& bytes) { return m_table->Open(path(m_folder.write("t.csv", bytes).filename())); }
    BSTR path(const std::filesystem::path& name) { return text((m_folder.path() / name).string()); }
    // Expects S_OK itself, so use it only for cells that must exist; an empty string then means an
    // empty cell.
    std::string cell(LONG column, LONG row)
    {
        BSTR value;
        EXPECT_EQ(m_table->get_Cell(column, row, &value), S_OK) << column << "," << row;
        return value.toUtf8();
    }
    // Columns come first in the pair, then rows. Both start at -1, so a count that was never
    // written cannot pass for zero.
    std::pair<LONG, LONG> size()
    {
        LONG rows = -1, columns = -1;
        EXPECT_EQ(m_table->get_Rows(&rows), S_OK);
        EXPECT_EQ(m_table->get_Columns(&columns), S_OK);
        return {columns, rows};
    }

    // Destroyed in reverse order: the table goes first, then the folder, and the registry store
    // last.
    testing_support::TemporaryRegistryStore m_store;
    TemporaryFolder m_folder;
    com::ComPtr<ICSV> m_table = newTable();
};

} // namespace

// Before Open or SetSize the counts are readable as zero, while cell access fails with E_FAIL and
// not with an index error.
TEST_F(CsvTable, ANewTableAnswersItsCountsAndRefusesCells)
{
    EXPECT_EQ(size(), std::make_pair(0, 0));
    BSTR value;
    EXPECT_EQ(m_table->get_Cell(0, 0, &value), E_FAIL);
    EXPECT_EQ(m_table->put_Cell(0, 0, text("x")), E_FAIL);
    EXPECT_EQ(m_table->Save(), E_FAIL);
    EXPECT_EQ(m_table->get_Rows(nullptr), E_POINTER);
}

TEST_F(CsvTable, AMissingFileOpensAsAnEmptyOpenedTable)
{
    EXPECT_EQ(m_table->Open(path("absent.csv")), S_OK);
    EXPECT_EQ(size(), std::make_pair(0, 0));
    BSTR value;
    // Also empty, but opened: the answer is now the index error instead of E_FAIL.
    EXPECT_EQ(m_table->get_Cell(0, 0, &value), DISP_E_BADINDEX);
}

// Of the four lines two are blank and skipped, which leaves rows 0 and 1; row 2 and column 2 are
// the first indexes past the end.
TEST_F(CsvTable, RowsAreTrimmedBlankLinesSkippedAndIndexesChecked)
{
    EXPECT_EQ(open("\r\n Name,Program \r\n\r\nP1,main.prg\r\n"), S_OK);
    EXPECT_EQ(size(), std::make_pair(2, 2));
    EXPECT_EQ(cell(1, 0), "Program");
    EXPECT_EQ(cell(1, 1), "main.prg");
    BSTR value;
    EXPECT_EQ(m_table->get_Cell(0, 2, &value), DISP_E_BADINDEX);
    EXPECT_EQ(m_table->get_Cell(-1, 0, &value), DISP_E_BADINDEX);
    EXPECT_EQ(m_table->put_Cell(2, 0, text("x")), DISP_E_BADINDEX);
    EXPECT_EQ(m_table->SetSize(1, 1), E_FAIL);
}

TEST_F(CsvTable, ARowOfAnotherLengthFailsTheOpen)
{
    EXPECT_EQ(open("a,b\nc\n"), E_FAIL);
    EXPECT_EQ(size(), std::make_pair(0, 0));
    BSTR value;
    // E_FAIL rather than DISP_E_BADINDEX shows that the failed Open left the table unopened, not
    // just empty.
    EXPECT_EQ(m_table->get_Cell(0, 0, &value), E_FAIL);
}

// Column 0 holds "Name" above "name". Flag 0 ignores case, so both searches stop at index 0. Flag
// 1 respects it: row 0 has no "name" and gives -1, while the column gives row 1. VARIANT_TRUE is
// -1, which the row search takes as true, but the column search compares with 1 and again finds
// row 0.
TEST_F(CsvTable, TheTwoSearchesReadTheCaseFlagDifferently)
{
    EXPECT_EQ(open("Name,Program\nname,x\n"), S_OK);
    const struct {
        VARIANT_BOOL flag;
        LONG inRow;
        LONG inColumn;
    } cases[] = {{0, 0, 0}, {1, -1, 1}, {VARIANT_TRUE, -1, 0}};
    for (const auto& test : cases) {
        // Neither an index nor the -1 of a failed search, so a result left unwritten shows up.
        LONG found = -2;
        EXPECT_EQ(m_table->FindInRow(0, text("name"), test.flag, &found), S_OK);
        EXPECT_EQ(found, test.inRow) << test.flag;
        EXPECT_EQ(m_table->FindInColumn(0, text("name"), test.flag, &found), S_OK);
        EXPECT_EQ(found, test.inColumn) << test.flag;
    }
    LONG found = 0;
    // An index outside the table is an error, unlike text that is not found, which is S_OK with
    // -1.
    EXPECT_EQ(m_table->FindInRow(2, text("x"), 0, &found), DISP_E_BADINDEX);
    EXPECT_EQ(m_table->FindInColumn(-1, text("x"), 0, &found), DISP_E_BADINDEX);
}

// A line whose first and last fields were quoted used to be unquoted as a whole into one wrong cell.
TEST_F(CsvTable, QuotedCellsSurviveSaveAndOpen)
{
    EXPECT_EQ(m_table->SetSize(2, 1), S_OK);
    EXPECT_EQ(m_table->put_Cell(0, 0, text("a,b")), S_OK);
    EXPECT_EQ(m_table->put_Cell(1, 0, text("c,d")), S_OK);
    EXPECT_EQ(m_table->SaveAs(path("q.csv")), S_OK);
    EXPECT_EQ(TemporaryFolder::read(m_folder.file("q.csv")), "\"a,b\",\"c,d\"");
    // A fresh table, so the cells checked below can only come from the file.
    m_table = newTable();
    EXPECT_EQ(m_table->Open(path("q.csv")), S_OK);
    EXPECT_EQ(size(), std::make_pair(2, 1));
    EXPECT_EQ(cell(0, 0), "a,b");
    EXPECT_EQ(cell(1, 0), "c,d");
}

// A row that reading would unquote as a whole is written quoted once more, so every file that opens opens
// again after a save with the same cells.
TEST_F(CsvTable, WhatOpensOpensAgainTheSameAfterASave)
{
    // The samples put quotes at line ends, double them inside fields and set them around commas.
    // In the last one the first row is a single empty cell; written without quotes it would be a
    // blank line, and the row would vanish on reading.
    const std::string files[] = {"\"a\"\"b,\"\"c", "\"\"\"x,y\"\"\"\n\"\"\"u,v\"\"\"", "Name,\"a\"\"b\"\n\"\"\"p\"\",\"\"q\"\"\",z",
                                 "\"\"\nx"};
    for (const std::string& file : files) {
        m_table = newTable();
        // ASSERT ends the test here, because after a failed open there would be no cells to
        // compare.
        ASSERT_EQ(open(file), S_OK) << file;
        const auto opened = size();
        std::vector<std::string> cells;
        for (LONG row = 0; row < opened.second; ++row)
            for (LONG column = 0; column < opened.first; ++column)
                cells.push_back(cell(column, row));
        ASSERT_EQ(m_table->SaveAs(path("saved.csv")), S_OK) << file;
        m_table = newTable();
        ASSERT_EQ(m_table->Open(path("saved.csv")), S_OK) << file;
        // Compared ahead of the cells, since the second loop walks the size of the first table and
        // not that of the reopened one.
        EXPECT_EQ(size(), opened) << file;
        std::vector<std::string> reread;
        for (LONG row = 0; row < opened.second; ++row)
            for (LONG column = 0; column < opened.first; ++column)
                reread.push_back(cell(column, row));
        EXPECT_EQ(reread, cells) << file;
    }
}

// The first line loses its outer quotes and then splits into two cells. The second only ends in a
// quote, so it is split first and its last field unquoted alone. Byte E9 of the code page comes
// back as C3 A9 in UTF-8.
TEST_F(CsvTable, ALineOfOneQuotedFieldIsUnquotedAsAWhole)
{
    EXPECT_EQ(open("\"Name,Program\"\nP1,\"caf\xE9\"\n"), S_OK);
    EXPECT_EQ(size(), std::make_pair(2, 2));
    EXPECT_EQ(cell(0, 0), "Name");
    EXPECT_EQ(cell(1, 1), "caf\xC3\xA9");
}

TEST_F(CsvTable, NewTablesOfEmptyRows)
{
    EXPECT_EQ(m_table->SetSize(0, 5), DISP_E_BADINDEX);
    EXPECT_EQ(m_table->SetSize(3, 0), DISP_E_BADINDEX);
    // Refused, as both SetSize calls above failed, yet the path is remembered: the plain Save
    // further down writes to never.csv.
    EXPECT_EQ(m_table->SaveAs(path("never.csv")), E_FAIL);
    EXPECT_EQ(m_table->SetSize(3, 2), S_OK);
    EXPECT_EQ(size(), std::make_pair(3, 2));
    EXPECT_EQ(m_table->Save(), S_OK);
    // Three empty cells need two commas. CR LF stands between rows, with none after the last.
    EXPECT_EQ(TemporaryFolder::read(m_folder.file("never.csv")), ",,\r\n,,");

    // Empty rows of one column are written quoted: as blank lines they would be skipped on reading.
    com::ComPtr<ICSV> single = newTable();
    EXPECT_EQ(single->SetSize(1, 3), S_OK);
    EXPECT_EQ(single->SaveAs(path("single.csv")), S_OK);
    EXPECT_EQ(TemporaryFolder::read(m_folder.file("single.csv")), "\"\"\r\n\"\"\r\n\"\"");
    com::ComPtr<ICSV> reopened = newTable();
    EXPECT_EQ(reopened->Open(path("single.csv")), S_OK);
    LONG rows = -1;
    reopened->get_Rows(&rows);
    EXPECT_EQ(rows, 3);
}

// The table itself is fine here; the folder does not exist, so the editor's save fails and that
// reaches the caller as E_FAIL.
TEST_F(CsvTable, ASaveThatCannotWriteFails)
{
    EXPECT_EQ(m_table->SetSize(1, 1), S_OK);
    EXPECT_EQ(m_table->SaveAs(path("missing-folder/t.csv")), E_FAIL);
}

// Uses no fixture, so no editor is registered in the store.
TEST(CsvTableWithoutEditor, OpenAndSaveAsShowTheMissingEditor)
{
    testing_support::TemporaryRegistryStore emptyStore;
    platform::ScriptedPromptService prompts;
    // One answer is queued for each expected message box: Open and SaveAs each look for the editor
    // and each report it.
    prompts.answerMessageBox(IDOK);
    prompts.answerMessageBox(IDOK);
    com::ComPtr<ICSV> table = newTable();
    EXPECT_EQ(table->Open(text("any.csv")), E_PENDING);
    // The table is unopened, which alone would give E_FAIL; E_PENDING shows that the editor is
    // looked for first.
    EXPECT_EQ(table->SaveAs(text("any.csv")), E_PENDING);
    ASSERT_EQ(prompts.prompts().size(), 2u);
    EXPECT_EQ(prompts.prompts()[0].text, "TorvoEditor.dll or one of it's components not installed properly!");
    EXPECT_EQ(prompts.prompts()[0].caption, "Error");
}

// Goes through registration instead of newTable. The class table names only TorvoCSV.CSV, so
// creating it with the suffix .1 covers the versioned name as well.
TEST_F(CsvTable, TheRegisteredServerIsCreatedByItsProgId)
{
    // Joins the editor that the fixture registered; both are needed, because Open creates the
    // editor by name.
    ASSERT_EQ(testing_support::ComponentRegistration::run({programFolder + "/kvregsvr", programFolder + "/libTorvoCSV.so"}), 0);
    com::ComPtr<ICSV> table;
    ASSERT_EQ(com::InstanceCreation::create(u"TorvoCSV.CSV.1", table), S_OK);
    m_folder.write("t.csv", "a,b\n");
    EXPECT_EQ(table->Open(path("t.csv")), S_OK);
    LONG columns = 0;
    EXPECT_EQ(table->get_Columns(&columns), S_OK);
    EXPECT_EQ(columns, 2);
}

} // namespace csvtabletest
