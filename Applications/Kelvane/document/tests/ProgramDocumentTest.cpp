#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/CWorkobjectCommand.h"
#include "Applications/Kelvane/document/tests/RecordingFrame.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CWinApp.h"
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
const std::filesystem::path fakeCheckers = KELVANE_FAKE_LIBRARIES;
const std::filesystem::path testData = KELVANE_DOCUMENT_TEST_DATA;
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

// The main window of an application whose documents report to the output window.
class RecordingMainFrame : public platform::app::CMDIFrameWnd, public kelvane_testing::RecordingFrame {
};

class DocumentSyntaxCheckTest : public ProgramDocumentTest {
protected:
    void SetUp() override
    {
        app.m_pMainWnd = &frame;
        document.SetProgramFolder(programs.path());
    }

    // The program folder with the real compiler and its message files.
    void linkRealChecker()
    {
        for (const char* name : {"libVq7SynChk.so", "pgmbtn.eng", "rlb.eng"})
            std::filesystem::create_symlink(programFolder / name, programs.file(name));
    }

    std::filesystem::path openCopy(const std::filesystem::path& program)
    {
        const auto file = folder.write(program.filename().string(), readBytes(program));
        EXPECT_TRUE(document.OnOpenDocument(file.string()));
        document.SetPathName(file.string(), false);
        return file;
    }

    platform::app::CWinApp app{"KelvaneDocumentTests"};
    RecordingMainFrame frame;
    testing_support::TemporaryFolder programs;
};

TEST_F(DocumentSyntaxCheckTest, TheRealCompilerFindsAMissingSemicolon)
{
    linkRealChecker();
    const auto file = openCopy(testData / "MISSING_SEMICOLON.PRG");
    EXPECT_EQ(document.CheckSyntaxOfProgram(true), 1);
    ASSERT_EQ(frame.records.size(), 4u);
    EXPECT_EQ(frame.records[0], kelvane_testing::note("Checking file: " + file.string()));
    EXPECT_EQ(frame.records[1].m_strFile, file.string());
    EXPECT_EQ(frame.records[1].m_strKind, "Error");
    EXPECT_EQ(frame.records[1].m_nLine, 4);
    EXPECT_EQ(frame.records[1].m_strText, "Expected ';'");
    EXPECT_EQ(frame.records[3], kelvane_testing::note(file.string() + " - 1 error(s), 0 warning(s)"));
}

TEST_F(DocumentSyntaxCheckTest, ASaveWithErrorsAsksAndNoShowsTheErrorsAndWritesNothing)
{
    std::filesystem::copy_file(fakeCheckers / "libFakeSyntaxChecker.so", programs.file("libVq7SynChk.so"));
    programs.write("status", "-1202");
    programs.write("prepared.log", "E, line = 1, column = 1: Unexpected text\n");
    const auto file = OpenDoorCopy();
    const std::string original = readBytes(file);
    document.ReplaceProgramLine(0, "%%% changed");

    prompts.answerMessageBox(IDNO);
    EXPECT_FALSE(document.DoSave(file.string()));
    EXPECT_EQ(readBytes(file), original);
    EXPECT_EQ(frame.shownTabs, std::vector<int>{0});
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].text, "Syntax errors found, save anyway?");
    EXPECT_EQ(prompts.prompts()[0].caption, "Kelvane");
    EXPECT_EQ(prompts.prompts()[0].buttons, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(prompts.prompts()[0].defaultButton, static_cast<UINT>(MB_DEFBUTTON2));

    prompts.answerMessageBox(IDYES);
    EXPECT_TRUE(document.DoSave(file.string()));
    EXPECT_NE(readBytes(file), original);
}

TEST_F(DocumentSyntaxCheckTest, TheDocumentsCommandsCheckAndMirrorUnlessReadOnly)
{
    std::filesystem::copy_file(fakeCheckers / "libFakeSyntaxChecker.so", programs.file("libVq7SynChk.so"));
    programs.write("status", "0");
    OpenDoorCopy();
    EXPECT_TRUE(document.OnCmdMsg(CKelvaneDoc::ID_CHECK_SYNTAX, nullptr));
    EXPECT_EQ(frame.records.size(), 3u);

    frame.readOnly = true;
    platform::app::CCmdUI state(CKelvaneDoc::ID_EDIT_MIRROR);
    EXPECT_TRUE(document.OnCmdMsg(CKelvaneDoc::ID_EDIT_MIRROR, &state));
    EXPECT_FALSE(state.isEnabled());
    EXPECT_TRUE(document.OnCmdMsg(CKelvaneDoc::ID_EDIT_MIRROR, nullptr));
    EXPECT_TRUE(prompts.prompts().empty());
}

class WorkobjectCommandTest : public ProgramDocumentTest {
protected:
    // Runs the command on a program as the dialog would end with points shifted by (100, 0, 0).
    std::string run(const std::string& text)
    {
        const auto file = folder.write("WOBJ.PRG", text);
        EXPECT_TRUE(document.OnOpenDocument(file.string()));
        kelvane::CWorkobjectCommand command(
            {[this]() -> kelvane::CLomar_Program& { return document.GetParser().GetProgram(); },
             [this] { return document.GetLineCount(); },
             [this](int line, const std::string& inserted) { document.InsertProgramText(line, inserted); }},
            [](const kelvane::CLomar_Program&) { return kelvane::WorkobjectFrame{{100, 0, 0}, {1, 0, 0, 0}}; });
        command.OnWorkobject();
        std::string lines;
        for (int index = 0; index < document.GetLineCount(); ++index)
            lines += document.GetLine(index) + "|";
        return lines;
    }
};

TEST_F(WorkobjectCommandTest, TheNewWorkObjectTakesTheNextFreeNameAboveTheFirstRoutine)
{
    const std::string declaration = "  PERS wobjdata wobj4:=[FALSE,FALSE,\"\",[[0,0,0],[1,0,0,0]],[[100,0,0],[1,0,0,0]]];";
    EXPECT_EQ(run("MODULE M\r\n  PERS wobjdata wobj2:=[FALSE,TRUE,\"\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];\r\n"
                  "  PERS wobjdata wobj3:=[FALSE,TRUE,\"\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];\r\n"
                  "  PROC main()\r\n  ENDPROC\r\nENDMODULE\r\n"),
              "MODULE M|  PERS wobjdata wobj2:=[FALSE,TRUE,\"\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];|"
              "  PERS wobjdata wobj3:=[FALSE,TRUE,\"\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];|" +
                  declaration + "|  PROC main()|  ENDPROC|ENDMODULE||");
    EXPECT_EQ(run("MODULE M\r\n\r\n  PROC main()\r\n  ENDPROC\r\nENDMODULE\r\n"),
              "MODULE M|" + std::string("  PERS wobjdata wobj2:=[FALSE,FALSE,\"\",[[0,0,0],[1,0,0,0]],[[100,0,0],[1,0,0,0]]];") +
                  "||  PROC main()|  ENDPROC|ENDMODULE||");
}

TEST_F(WorkobjectCommandTest, AProgramWithoutModulesFirstGetsADefaultModule)
{
    EXPECT_EQ(run("! no module\r\n"),
              "! no module|MODULE M1|  PERS wobjdata wobj2:=[FALSE,FALSE,\"\",[[0,0,0],[1,0,0,0]],[[100,0,0],[1,0,0,0]]];|"
              "ENDMODULE||");
}

} // namespace
