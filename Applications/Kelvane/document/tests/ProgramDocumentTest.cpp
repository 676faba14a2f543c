#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace {

using kelvane::CKelvaneDoc;

const std::filesystem::path programFolder = KELVANE_PROGRAM_FOLDER;
const std::filesystem::path doorProgram = std::filesystem::path(KELVANE_EXAMPLES) / "painting" / "DOOR.PRG";

std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The bytes with one line (counted from 0, ended by CR LF) in place of the old one.
std::string withLine(const std::string& bytes, int line, const std::string& text)
{
    std::size_t start = 0;
    for (int index = 0; index < line; ++index)
        start = bytes.find("\r\n", start) + 2;
    const std::size_t end = bytes.find("\r\n", start);
    return bytes.substr(0, start) + text + bytes.substr(end);
}

class ProgramDocumentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "KelvaneDocumentTests";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
        store = new testing_support::TemporaryRegistryStore();
        ASSERT_EQ(testing_support::ChildProcess::run(
                      {(programFolder / "kvregsvr").string(), (programFolder / "libTextpane.so").string()}),
                  0);
    }

    static void TearDownTestSuite()
    {
        delete store;
        store = nullptr;
    }

    void TearDown() override { EXPECT_TRUE(prompts.faults().empty()) << prompts.faults().front(); }

    // A copy of the example program, opened.
    std::filesystem::path OpenDoorCopy()
    {
        const auto file = folder.write("DOOR.PRG", readBytes(doorProgram));
        EXPECT_TRUE(document.OnOpenDocument(file.string()));
        document.SetPathName(file.string(), false);
        return file;
    }

    static testing_support::TemporaryRegistryStore* store;
    platform::ScriptedPromptService prompts;
    testing_support::TemporaryFolder folder;
    CKelvaneDoc document;
};

testing_support::TemporaryRegistryStore* ProgramDocumentTest::store = nullptr;

TEST_F(ProgramDocumentTest, OpenServesTheParserEveryLineOfTheFile)
{
    OpenDoorCopy();
    EXPECT_EQ(document.GetLineCount(), 41);
    EXPECT_EQ(document.GetLine(5), "MODULE DOOR");
    EXPECT_EQ(document.GetParser().GetProgram().GetModuleCount(), 2);
    EXPECT_EQ(document.GetParser().GetProgram().GetRobtargetCount(), 8);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(ProgramDocumentTest, SavingAnEditedLineChangesThatLineAlone)
{
    const auto file = OpenDoorCopy();
    const std::string original = readBytes(file);
    const std::string edited = "  CONST robtarget pHome:=[[801,-900,1400],[0.707107,0.707107,0,0],[0,0,0,0],"
                               "[9E9,9E9,9E9,9E9,9E9,9E9]];";
    document.ReplaceProgramLine(11, edited + "\r\n");
    document.UpdateModifiedFlag();
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetTitle(), file.string() + " *");

    ASSERT_TRUE(document.OnSaveDocument(file.string()));
    EXPECT_EQ(readBytes(file), withLine(original, 11, edited));
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.GetTitle(), file.string());
}

TEST_F(ProgramDocumentTest, AFileThatCannotBeReadFailsTheOpenWithTheErrorShown)
{
    prompts.answerMessageBox(IDOK);
    EXPECT_FALSE(document.OnOpenDocument((folder.path() / "missing.prg").string()));
    ASSERT_EQ(prompts.prompts().size(), 1u);
}

TEST_F(ProgramDocumentTest, AFailedSaveKeepsTheOldFileAndTheDocumentModified)
{
    const auto file = OpenDoorCopy();
    const std::string original = readBytes(file);
    document.ReplaceProgramLine(0, "%%% changed");
    prompts.answerMessageBox(IDOK);
    const auto unwritable = folder.path() / "no such folder" / "DOOR.PRG";
    EXPECT_FALSE(document.OnSaveDocument(unwritable.string()));
    EXPECT_EQ(readBytes(file), original);
    document.UpdateModifiedFlag();
    EXPECT_TRUE(document.IsModified());
}

TEST_F(ProgramDocumentTest, AnOutsideWriteIsToldOnceAndAgainOnlyAfterTheAnswer)
{
    const auto file = OpenDoorCopy();
    const auto writtenLater = [&file] {
        std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(10));
    };
    EXPECT_FALSE(document.IsModifiedOnDisk(true));
    writtenLater();
    EXPECT_TRUE(document.IsModifiedOnDisk(true));
    writtenLater();
    EXPECT_FALSE(document.IsModifiedOnDisk(true));
    document.ClearChangeNotified();
    writtenLater();
    EXPECT_TRUE(document.IsModifiedOnDisk(true));
}

TEST_F(ProgramDocumentTest, TheDocumentsOwnSaveIsNeverToldAsAnOutsideWrite)
{
    const auto file = OpenDoorCopy();
    // The file was last written long before, so the save gives it a later time.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
    document.ReplaceProgramLine(0, "%%% saved");
    ASSERT_TRUE(document.OnSaveDocument(file.string()));
    EXPECT_FALSE(document.IsModifiedOnDisk(true));

    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(10));
    EXPECT_TRUE(document.IsModifiedOnDisk(true));
}

TEST_F(ProgramDocumentTest, EmptyUnendedAndLongLineFilesOpenAndSaveUnchanged)
{
    const std::string longLine = "  ! " + std::string(10000, 'x');
    for (const std::string& bytes : {std::string(), std::string("MODULE M\r\nENDMODULE"),
                                     "MODULE M\r\n" + longLine + "\r\nENDMODULE\r\n"}) {
        CKelvaneDoc fresh;
        const auto file = folder.write("bad.prg", bytes);
        ASSERT_TRUE(fresh.OnOpenDocument(file.string()));
        ASSERT_TRUE(fresh.OnSaveDocument(file.string()));
        EXPECT_EQ(readBytes(file), bytes);
        EXPECT_FALSE(fresh.IsModified());
    }
}

} // namespace
