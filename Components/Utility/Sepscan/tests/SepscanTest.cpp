// The CSV parser server over the registered line editor.

#include "Components/Utility/Sepscan/CSepscan.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

namespace sepscantest {

namespace {

using namespace SEPSCANLib;
using testing_support::TemporaryFolder;

const std::string programFolder = testing_support::BuildFolders::programFolder();

BSTR text(const std::string& utf8)
{
    return BSTR::fromUtf8(utf8);
}

com::ComPtr<ISepscan> newTable()
{
    com::ComPtr<ISepscan> table;
    EXPECT_EQ(com::ComObject<sepscan::CSepscan>::createFor(IID_ISepscan, table.putVoid()), S_OK);
    return table;
}

class Sepscan : public testing::Test {
protected:
    // Open works through the line editor, so its server is registered for each test. The members
    // are made before this body runs: the store is ready to receive the entries, and m_table needs
    // no editor until it opens a file.
    Sepscan()
    {
        EXPECT_EQ(testing_support::ComponentRegistration::run(
                      {programFolder + "/kvregsvr", programFolder + "/libTorvoEditorSimulator.so"}),
                  0);
    }
    HRESULT open(const std::string& name, const std::string& bytes)
    {
        return m_table->Open(text(m_folder.write(name, bytes).string()));
    }
    std::string cell(LONG column, LONG row)
    {
        BSTR value;
        EXPECT_EQ(m_table->Get(column, row, &value), S_OK) << column << "," << row;
        return value.toUtf8();
    }
    // Returns columns first, then rows, the order in which SetSize takes them. Both calls must
    // succeed, so it fails on a table that is not open.
    std::pair<LONG, LONG> size()
    {
        LONG rows = -1, columns = -1;
        EXPECT_EQ(m_table->GetRows(&rows), S_OK);
        EXPECT_EQ(m_table->GetColumns(&columns), S_OK);
        return {columns, rows};
    }
    BSTR path(const std::string& name) { return text(m_folder.file(name).string()); }

    testing_support::TemporaryRegistryStore m_store;
    TemporaryFolder m_folder;
    com::ComPtr<ISepscan> m_table = newTable();
};

} // namespace

TEST_F(Sepscan, AMissingFileOpensAsAnEmptyTable)
{
    // A missing file is no error: the table counts as open, with no rows and no columns.
    EXPECT_EQ(m_table->Open(path("absent.csv")), S_OK);
    EXPECT_EQ(size(), std::make_pair(0, 0));
    BSTR value;
    EXPECT_EQ(m_table->Get(0, 0, &value), DISP_E_BADINDEX);
}

TEST_F(Sepscan, BlankLinesAreSkippedAndRowsTrimmed)
{
    // Only the third and fifth line hold anything, which makes two rows of two cells.
    EXPECT_EQ(open("t.csv", "\r\n  \r\nName, Workpieces \r\n\r\n\t a ,b\r\n"), S_OK);
    EXPECT_EQ(size(), std::make_pair(2, 2));
    // Blanks are cut at the ends of the line, not of each field. So Workpieces loses the blank
    // behind it but keeps the one after the comma, and "a " keeps the blank in front of its comma.
    EXPECT_EQ(cell(1, 0), " Workpieces");
    EXPECT_EQ(cell(0, 1), "a ");
    BSTR value;
    EXPECT_EQ(m_table->Get(-1, 0, &value), DISP_E_BADINDEX);
    EXPECT_EQ(m_table->Get(0, 2, &value), DISP_E_BADINDEX);
    EXPECT_EQ(m_table->GetFileName(&value), S_OK);
    EXPECT_EQ(value, path("t.csv"));
}

TEST_F(Sepscan, ARowOfAnotherLengthFailsTheOpen)
{
    // The first row sets the width to two, and the third has three fields. The two good rows are
    // not kept either: the table stays unopened, so the count and the save fail below.
    EXPECT_EQ(open("t.csv", "a,b\nc,d\ne,f,g\n"), E_FAIL);
    LONG rows = 0;
    EXPECT_EQ(m_table->GetRows(&rows), E_PENDING);
    EXPECT_EQ(m_table->Save(), E_FAIL);
}

// A line whose first and last fields were quoted used to be unquoted as a whole into one wrong cell.
TEST_F(Sepscan, OnlyALineOfOneQuotedFieldIsUnquotedAsAWhole)
{
    // The first line is one quoted field, so its quotes come off and the content is split at the
    // comma into two cells. The second line begins and ends with a quote too, but holds two fields
    // that are unquoted separately.
    EXPECT_EQ(open("t.csv", "\"Name,Workpieces\"\n\"x\",\"y\"\n"), S_OK);
    EXPECT_EQ(size(), std::make_pair(2, 2));
    EXPECT_EQ(cell(0, 0), "Name");
    EXPECT_EQ(cell(1, 0), "Workpieces");
    EXPECT_EQ(cell(0, 1), "x");
    EXPECT_EQ(cell(1, 1), "y");
}

TEST_F(Sepscan, CellsWithCommasAndQuotesSurviveSaveAndOpen)
{
    EXPECT_EQ(open("t.csv", "Name,Workpieces\nP1,W\n"), S_OK);
    EXPECT_EQ(m_table->Set(0, 1, text("a,b")), S_OK);
    EXPECT_EQ(m_table->Set(1, 1, text("c,d")), S_OK);
    EXPECT_EQ(m_table->Set(0, 0, text("say \"hi\"")), S_OK);
    EXPECT_EQ(m_table->Save(), S_OK);
    // Quotes inside a cell are doubled, and a cell with a comma or a quote is enclosed in quotes.
    // Every line now ends in CR LF although the file was written with LF alone, because a changed
    // table is rebuilt from its cells.
    EXPECT_EQ(TemporaryFolder::read(m_folder.file("t.csv")), "\"say \"\"hi\"\"\",Workpieces\r\n\"a,b\",\"c,d\"\r\n");
    com::ComPtr<ISepscan> reopened = newTable();
    // Replaces the table, since cell() reads m_table and should see what the file says, not what
    // was still in memory.
    m_table = reopened;
    EXPECT_EQ(m_table->Open(path("t.csv")), S_OK);
    EXPECT_EQ(cell(0, 0), "say \"hi\"");
    EXPECT_EQ(cell(0, 1), "a,b");
    EXPECT_EQ(cell(1, 1), "c,d");
}

// A table read and saved without a change is written back byte for byte: blank lines, blanks around fields,
// quoted lines and the final line break stay.
TEST_F(Sepscan, AnUntouchedTableSavesByteForByte)
{
    for (const std::string& bytes : {std::string("Name,Workpieces\r\nP1,W\r\n"), std::string("Name,Workpieces\r\nP1,W"),
                                    std::string("\r\n  \r\nName, Workpieces \r\n\r\n\"a,b\"\r\n\r\n")}) {
        EXPECT_EQ(open("t.csv", bytes), S_OK);
        EXPECT_EQ(m_table->Save(), S_OK);
        EXPECT_EQ(TemporaryFolder::read(m_folder.file("t.csv")), bytes);
        // Saving again after a save must give the same bytes too, so the first one may not drop
        // the remembered lines.
        EXPECT_EQ(m_table->SaveAs(path("copy.csv")), S_OK);
        EXPECT_EQ(TemporaryFolder::read(m_folder.file("copy.csv")), bytes);
    }
}

TEST_F(Sepscan, AChangedTableKeepsItsFinalLineBreak)
{
    // Each pair holds the file before and after the edit. Column 1 of row 1 turns from W to X, and
    // the line break at the end stays present or absent as it was.
    for (const auto& [bytes, saved] :
         {std::pair<std::string, std::string>{"Name,W\r\nP1,W\r\n", "Name,W\r\nP1,X\r\n"},
          std::pair<std::string, std::string>{"Name,W\r\nP1,W", "Name,W\r\nP1,X"}}) {
        EXPECT_EQ(open("t.csv", bytes), S_OK);
        EXPECT_EQ(m_table->Set(1, 1, text("X")), S_OK);
        EXPECT_EQ(m_table->Save(), S_OK);
        EXPECT_EQ(TemporaryFolder::read(m_folder.file("t.csv")), saved);
    }
}

TEST_F(Sepscan, SearchesCompareWholeCellsWithCaseSensitivityOnlyForOne)
{
    EXPECT_EQ(open("t.csv", "Key,Name\nname,x\n"), S_OK);
    // Only the flag value 1 asks for matching case. With 0 and with VARIANT_TRUE, which is -1,
    // "name" finds "Name" in column 1; with 1 nothing in row 0 matches.
    const struct {
        VARIANT_BOOL flag;
        LONG column;
    } cases[] = {{0, 1}, {1, -1}, {VARIANT_TRUE, 1}};
    for (const auto& test : cases) {
        // Starts at -2, because -1 is itself an answer: no match.
        LONG column = -2;
        EXPECT_EQ(m_table->FindInRow(0, text("name"), test.flag, &column), S_OK);
        EXPECT_EQ(column, test.column) << test.flag;
    }
    LONG row = -2;
    EXPECT_EQ(m_table->FindInColumn(1, text("Name"), 1, &row), S_OK);
    EXPECT_EQ(row, 0);
    // "nam" is only part of the cell "name", so it does not match.
    EXPECT_EQ(m_table->FindInColumn(0, text("nam"), 0, &row), S_OK);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(m_table->FindInColumn(2, text("x"), 0, &row), DISP_E_BADINDEX);
    EXPECT_EQ(m_table->FindInRow(2, text("x"), 0, &row), DISP_E_BADINDEX);
    EXPECT_EQ(m_table->FindInRow(0, text("x"), 0, nullptr), E_POINTER);
}

TEST_F(Sepscan, SetRefusesMissingCells)
{
    EXPECT_EQ(m_table->Set(0, 0, text("x")), E_FAIL);
    EXPECT_EQ(open("t.csv", "a,b\n"), S_OK);
    // The two dimensions answer differently: a column past the end gives E_FAIL, a row outside the
    // table DISP_E_BADINDEX.
    EXPECT_EQ(m_table->Set(2, 0, text("x")), E_FAIL);
    EXPECT_EQ(m_table->Set(0, -1, text("x")), DISP_E_BADINDEX);
    EXPECT_EQ(m_table->Set(0, 1, text("x")), DISP_E_BADINDEX);
    EXPECT_EQ(cell(0, 0), "a");
}

TEST_F(Sepscan, ANewTableOfEmptyRowsIsWrittenAndReadBack)
{
    // Asking for rows at once is refused and leaves the table unopened, so AddRow and SaveAs fail
    // as well until a valid SetSize.
    EXPECT_EQ(m_table->SetSize(3, 2), DISP_E_BADINDEX);
    EXPECT_EQ(m_table->AddRow(), E_FAIL);
    EXPECT_EQ(m_table->SaveAs(path("new.csv")), E_FAIL);
    EXPECT_EQ(m_table->SetSize(3, 0), S_OK);
    // SetSize works once: the table now counts as open, and a second call cannot wipe it.
    EXPECT_EQ(m_table->SetSize(3, 0), E_FAIL);
    m_table->AddRow();
    m_table->AddRow();
    EXPECT_EQ(size(), std::make_pair(3, 2));
    EXPECT_EQ(m_table->SaveAs(path("new.csv")), S_OK);
    // Three empty cells are written as two commas. No file was read, so there is no final line
    // break to keep.
    EXPECT_EQ(TemporaryFolder::read(m_folder.file("new.csv")), ",,\r\n,,");
    m_table->Set(1, 0, text("v"));
    // Save has a name to write to because the SaveAs above stored it.
    EXPECT_EQ(m_table->Save(), S_OK);
    com::ComPtr<ISepscan> reopened = newTable();
    EXPECT_EQ(reopened->Open(path("new.csv")), S_OK);
    m_table = reopened;
    EXPECT_EQ(size(), std::make_pair(3, 2));
    EXPECT_EQ(cell(1, 0), "v");
}

// The editor answers 1, a success code, for a file it cannot create; that used to count as saved.
TEST_F(Sepscan, ASaveThatCannotWriteFails)
{
    EXPECT_EQ(open("t.csv", "a,b\n"), S_OK);
    // The failed save must not take over the new name; otherwise a later Save would go to the
    // missing folder.
    EXPECT_EQ(m_table->SaveAs(path("missing-folder/t.csv")), E_FAIL);
    BSTR name;
    EXPECT_EQ(m_table->GetFileName(&name), S_OK);
    EXPECT_EQ(name, path("t.csv"));
}

TEST(SepscanWithoutEditor, OpenShowsTheMissingEditorAndFails)
{
    // A plain TEST instead of the fixture, whose constructor would register the editor; this store
    // stays empty.
    testing_support::TemporaryRegistryStore emptyStore;
    platform::ScriptedPromptService prompts;
    // The answer is queued before Open, which shows its message box during the call.
    prompts.answerMessageBox(IDOK);
    com::ComPtr<ISepscan> table = newTable();
    EXPECT_EQ(table->Open(text("any.csv")), E_FAIL);
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].text, "TorvoEditorSimulator.dll or one of it's components not installed properly!");
    EXPECT_EQ(prompts.prompts()[0].caption, "Error");
    // No file was opened, so SaveAs returns before it reaches the editor, and the number of
    // prompts stays at one.
    EXPECT_EQ(table->SaveAs(text("any.csv")), E_FAIL);
    EXPECT_EQ(prompts.prompts().size(), 1u);
}

TEST_F(Sepscan, TheRegisteredServerIsCreatedByItsProgId)
{
    // Adds the table's own server to the editor that the fixture has already registered; Open on
    // the created object needs both.
    ASSERT_EQ(testing_support::ComponentRegistration::run({programFolder + "/kvregsvr", programFolder + "/libSepscan.so"}), 0);
    com::ComPtr<ISepscan> table;
    ASSERT_EQ(com::InstanceCreation::create(u"Sepscan.Sepscan.1", table), S_OK);
    m_folder.write("t.csv", "a,b\n");
    EXPECT_EQ(table->Open(path("t.csv")), S_OK);
    LONG columns = 0;
    EXPECT_EQ(table->GetColumns(&columns), S_OK);
    EXPECT_EQ(columns, 2);
}

} // namespace sepscantest
