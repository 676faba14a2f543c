// The index file server over the registered line editor.

#include "Components/Utility/TorvoIndexFile/CIndexFile.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

namespace indexfiletest {

namespace {

using namespace TORVOINDEXFILELib;
using testing_support::TemporaryFolder;

const std::string programFolder = testing_support::BuildFolders::programFolder();
// Exactly the five lines that Open skips, so whatever a test appends starts at row 0.
const std::string header = "h1\nh2\nh3\nh4\nh5\n";

BSTR text(const std::string& utf8)
{
    return BSTR::fromUtf8(utf8);
}

class IndexFile : public testing::Test {
protected:
    // The index object is made in the body, after the editor library it relies on has been
    // registered.
    IndexFile()
    {
        EXPECT_EQ(testing_support::ComponentRegistration::run(
                      {programFolder + "/kvregsvr", programFolder + "/libTorvoEditorSimulator.so"}),
                  0);
        m_index = newIndex();
    }
    static com::ComPtr<IIndexFile> newIndex()
    {
        com::ComPtr<IIndexFile> index;
        EXPECT_EQ(com::ComObject<torvoindexfile::CIndexFile>::createFor(IID_IIndexFile, index.putVoid()), S_OK);
        return index;
    }
    HRESULT open(const std::string& bytes) { return m_index->Open(text(m_folder.write("t.ndx", bytes).string())); }
    // Reports a failed Get as a test failure, so it suits only cells that must exist.
    std::string cell(LONG column, LONG row)
    {
        BSTR value;
        EXPECT_EQ(m_index->Get(column, row, &value), S_OK) << column << "," << row;
        return value.toUtf8();
    }
    // The pair holds columns first, then rows; the -1 start values expose a count that was not
    // written.
    std::pair<LONG, LONG> size()
    {
        LONG rows = -1, columns = -1;
        EXPECT_EQ(m_index->GetRows(&rows), S_OK);
        EXPECT_EQ(m_index->GetColumns(&columns), S_OK);
        return {columns, rows};
    }

    // The store is declared first and so destroyed last, after the index object and the folder.
    testing_support::TemporaryRegistryStore m_store;
    TemporaryFolder m_folder;
    com::ComPtr<IIndexFile> m_index;
};

} // namespace

TEST_F(IndexFile, TheHeaderIsSkippedAndRowsAreFoundByName)
{
    EXPECT_EQ(m_index->Open(text(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA "/colour_changes.ndx"))), S_OK);
    EXPECT_EQ(size(), std::make_pair(4, 2));
    LONG row = -2;
    // The same search with flag 0 finds row 1 and with flag 1 finds nothing, so the flag alone
    // makes the difference.
    EXPECT_EQ(m_index->FindInColumn(1, text("a2"), 0, &row), S_OK);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(m_index->FindInColumn(1, text("a2"), 1, &row), S_OK);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(cell(3, 1), "Clean2");
    LONG column = -2;
    EXPECT_EQ(m_index->FindInRow(0, text("LOAD1"), VARIANT_TRUE, &column), S_OK);
    EXPECT_EQ(column, 2);
}

// Five lines are the least that opens: four give S_FALSE, five give S_OK and a table of no rows.
TEST_F(IndexFile, HeaderLengthsDecideTheAnswer)
{
    EXPECT_EQ(open("1\n2\n3\n4"), S_FALSE);
    LONG rows = 0;
    // S_FALSE left the table unopened, and the count answers E_PENDING instead of zero.
    EXPECT_EQ(m_index->GetRows(&rows), E_PENDING);
    // A missing file is no read error; it counts as one too short for the header.
    EXPECT_EQ(m_index->Open(text(m_folder.file("absent.ndx").string())), S_FALSE);
    EXPECT_EQ(open("1\n2\n3\n4\n5"), S_OK);
    EXPECT_EQ(size(), std::make_pair(0, 0));
}

// A line of spaces is not empty, so it becomes a row of one cell, which does not fit the four
// cells before it. Without it the file opens, and the leading space stays in the cell.
TEST_F(IndexFile, DataLinesAreTakenAsTheyStand)
{
    EXPECT_EQ(open(header + " 1,A1,Load1,Clean1\n\n   \n"), E_FAIL);
    EXPECT_EQ(open(header + " 1,A1,Load1,Clean1\n"), S_OK);
    EXPECT_EQ(cell(0, 0), " 1");
    // Quotes around a whole line are not removed first, as the CSV table does; the line is one
    // cell against four, and Open fails.
    EXPECT_EQ(open(header + "1,A1,L,C\n\"2,A2,L,C\"\n"), E_FAIL);
    LONG rows = 0;
    // The rows of the successful open before are gone as well.
    EXPECT_EQ(m_index->GetRows(&rows), E_PENDING);
}

// Both calls report success, so only reading the cell again shows that "B" was not stored and the
// row not cleared.
TEST_F(IndexFile, SetAndNewChangeNothing)
{
    EXPECT_EQ(open(header + "1,A1\n"), S_OK);
    EXPECT_EQ(m_index->Set(1, 0, text("B")), S_OK);
    EXPECT_EQ(m_index->New(), S_OK);
    EXPECT_EQ(cell(1, 0), "A1");
    BSTR value;
    EXPECT_EQ(m_index->Get(2, 0, &value), DISP_E_BADINDEX);
    EXPECT_EQ(m_index->Get(0, 0, nullptr), E_POINTER);
}

TEST_F(IndexFile, ASavedFileOpensWithTheSameRows)
{
    EXPECT_EQ(m_index->Save(text(m_folder.file("never.ndx").string())), E_FAIL);
    // The quoted comma belongs to its cell, so both rows have two columns.
    EXPECT_EQ(open(header + "1,\"A,1\"\n2,B\n"), S_OK);
    EXPECT_EQ(m_index->Save(text(m_folder.file("out.ndx").string())), S_OK);
    // Five blank lines replace h1 to h5, and the LF line ends come back as CR LF.
    EXPECT_EQ(TemporaryFolder::read(m_folder.file("out.ndx")), "\r\n\r\n\r\n\r\n\r\n1,\"A,1\"\r\n2,B");
    com::ComPtr<IIndexFile> reopened = newIndex();
    // Swapped in so that size() and cell() read the reopened file.
    m_index = reopened;
    EXPECT_EQ(m_index->Open(text(m_folder.file("out.ndx").string())), S_OK);
    EXPECT_EQ(size(), std::make_pair(2, 2));
    EXPECT_EQ(cell(1, 0), "A,1");
    EXPECT_EQ(m_index->Save(text(m_folder.file("missing-folder/out.ndx").string())), E_FAIL);
}

// Without a registered editor the read fails and Open returns its code. No message box answer is
// prepared, unlike in the CSV test of the same case.
TEST(IndexFileWithoutEditor, OpenFailsWithoutAMessage)
{
    testing_support::TemporaryRegistryStore emptyStore;
    com::ComPtr<IIndexFile> index;
    ASSERT_EQ(com::ComObject<torvoindexfile::CIndexFile>::createFor(IID_IIndexFile, index.putVoid()), S_OK);
    EXPECT_EQ(index->Open(text("any.ndx")), E_FAIL);
}

// Creates the object by name through the registry, not with newIndex; the fixture has already
// registered the editor that Open needs.
TEST_F(IndexFile, TheRegisteredServerIsCreatedByItsProgId)
{
    ASSERT_EQ(
        testing_support::ComponentRegistration::run({programFolder + "/kvregsvr", programFolder + "/libTorvoIndexFile.so"}), 0);
    com::ComPtr<IIndexFile> index;
    ASSERT_EQ(com::InstanceCreation::create(u"TorvoIndexFile.IndexFile", index), S_OK);
    EXPECT_EQ(index->Open(text(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA "/colour_changes.ndx"))), S_OK);
}

} // namespace indexfiletest
