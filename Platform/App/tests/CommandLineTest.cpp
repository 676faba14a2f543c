/*
 * Checks how the application turns its arguments into a CCommandLineInfo and what
 * ProcessShellCommand makes of one. The parsing tests set the arguments on the fixture's
 * application and parse them into a fresh info object. The shell command test fills that object by
 * hand, so it does not rest on the parser.
 */
#include "Platform/App/CCommandLineInfo.h"
#include "Platform/App/tests/AppTestDocument.h"

namespace apptest {
namespace {

using platform::app::CCommandLineInfo;

struct CommandLineCase {
    const char* label;
    std::vector<std::string> arguments;
    int shellCommand;
    std::string fileName;
    std::string printerName;
};

class CommandLine : public AppFixture {};

TEST_F(CommandLine, TheStandardParsingFindsTheShellCommandAndTheFile)
{
    const CommandLineCase cases[] = {
        {"nothing asks for a new document", {}, CCommandLineInfo::FileNew, "", ""},
        {"a file opens", {"door.prg"}, CCommandLineInfo::FileOpen, "door.prg", ""},
        {"an absolute path is a file, not a flag", {"/tmp/kelvane/door.prg"}, CCommandLineInfo::FileOpen,
         "/tmp/kelvane/door.prg", ""},
        {"/p prints", {"/p", "door.prg"}, CCommandLineInfo::FilePrint, "door.prg", ""},
        {"-P prints", {"-P", "door.prg"}, CCommandLineInfo::FilePrint, "door.prg", ""},
        {"/pt prints to a printer", {"/pt", "door.prg", "Laser"}, CCommandLineInfo::FilePrintTo, "door.prg", "Laser"},
        {"/dde waits for the shell", {"/dde"}, CCommandLineInfo::FileDDE, "", ""},
        {"an unknown flag changes nothing", {"/x", "door.prg"}, CCommandLineInfo::FileOpen, "door.prg", ""},
    };
    for (const CommandLineCase& test : cases) {
        SCOPED_TRACE(test.label);
        // The first argument stands for the program itself and must not be taken for a file: the
        // case without arguments still passes one entry and has to give FileNew.
        std::vector<std::string> arguments{"Program"};
        arguments.insert(arguments.end(), test.arguments.begin(), test.arguments.end());
        m_app->SetArguments(arguments);
        // Made anew for each case, so that a flag or name found by one case cannot show in the
        // next.
        CCommandLineInfo info;

        m_app->ParseCommandLine(info);

        EXPECT_EQ(info.m_nShellCommand, test.shellCommand);
        EXPECT_EQ(info.m_strFileName, test.fileName);
        EXPECT_EQ(info.m_strPrinterName, test.printerName);
    }
}

TEST_F(CommandLine, EmbeddingStartsWithoutSplash)
{
    m_app->SetArguments({"Program", "-Embedding"});
    CCommandLineInfo info;

    m_app->ParseCommandLine(info);

    EXPECT_TRUE(info.m_bRunEmbedded);
    EXPECT_FALSE(info.m_bShowSplash);
}

TEST_F(CommandLine, AShellOpenOfAFileThatDoesNotOpenFailsTheStartUp)
{
    addTextTemplate();
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FileOpen;
    // Nothing writes this file, so the document's OnOpenDocument returns false although a template
    // is there to take it.
    info.m_strFileName = (m_folder.path() / "missing.txt").string();

    EXPECT_FALSE(m_app->ProcessShellCommand(info));

    info.m_nShellCommand = CCommandLineInfo::FileNothing;
    // FileNothing succeeds without opening anything; the count of 0 also shows that the failed
    // open left no document behind.
    EXPECT_TRUE(m_app->ProcessShellCommand(info));
    EXPECT_EQ(m_app->GetOpenDocumentCount(), 0);
}

} // namespace
} // namespace apptest
