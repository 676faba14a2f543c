/*
 * Tests how command line arguments become settings, file paths and finally the state of an open
 * document. The first group parses arguments into an info object without running InitInstance, or
 * calls the path resolvers directly, and its last two tests do a full start. The second group
 * starts the application against model files in the test folder and inspects the active document.
 * Message boxes are answered from a queue, so a test has to queue its answers before start-up and
 * can read the recorded prompts only afterwards.
 */
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/modeldoc/FactoryServers.h"
#include "Applications/Kelvane/shell/CKelvaneCommandLineInfo.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/Testing/BuildFolders.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace kelvanetest {
namespace {

using kelvane::CKelvaneApp;
using kelvane::CKelvaneCommandLineInfo;
using platform::app::CCommandLineInfo;

class KelvaneCommandLine : public ShellFixture {
protected:
    // The application is created with the arguments and only then parses them into info.
    // InitInstance is not called here, so a test sees the parsed values before start-up acts on
    // them.
    CKelvaneCommandLineInfo parse(const std::vector<std::string>& arguments)
    {
        CKelvaneCommandLineInfo info;
        startApp(arguments).ParseCommandLine(info);
        return info;
    }
};

struct MachineCase {
    const char* argument;
    int machine;
};

TEST_F(KelvaneCommandLine, TheMachineIsReadAsAnIntegerAndIsMinusOneWhenItIsNone)
{
    // The number's prefix chooses the base: 0x200 is 2 * 256 = 512 and the octal 010 is 8. Leading
    // blanks are skipped and trailing letters ignored, so 12abc gives 12. Text without leading
    // digits gives -1, and so do values outside a 32-bit int, such as -2147483649, one below the
    // smallest. A result of -1 therefore does not tell these cases apart.
    const MachineCase cases[] = {
        {"M=0x200", 512}, {"/M=16", 16},  {"-m=010", 8},          {"/M=abc", -1},
        {"/M= 256", 256}, {"/M=12abc", 12}, {"/M=99999999999", -1}, {"/M=-2147483649", -1},
    };
    for (const MachineCase& test : cases) {
        SCOPED_TRACE(test.argument);
        std::string argument = test.argument;
        // Only an argument with a leading slash or dash counts as an option, so the bare M=0x200
        // of the table becomes /M=0x200 here.
        if (argument.front() != '/' && argument.front() != '-')
            argument = "/" + argument;
        EXPECT_EQ(parse({argument}).m_nMachine, test.machine);
    }
}

TEST_F(KelvaneCommandLine, OptionsTakeTheirValueWithoutQuotesAndFlagsTheirLetter)
{
    // Slash and dash are mixed, as are upper and lower case flags, to show that both forms are
    // accepted. The escaped quotes are part of the argument itself and must be gone from the
    // value, while the blank inside stays.
    const CKelvaneCommandLineInfo info =
        parse({"/B=\"a b.prg\"", "-n=Table 2", "/W=part", "/T=gun", "/C=cc.prg", "/L=\"German\"", "/d", "-F", "/G",
               "/r", "door.prg"});

    EXPECT_EQ(info.m_strBrushFile, "a b.prg");
    EXPECT_EQ(info.m_strBrushTable, "Table 2");
    EXPECT_EQ(info.m_strWorkpiece, "part");
    EXPECT_EQ(info.m_strTool, "gun");
    EXPECT_EQ(info.m_strColorChangeFile, "cc.prg");
    EXPECT_EQ(info.m_strLanguage, "German");
    // The four flags are checked as one condition, so a failure here does not say which of them
    // was missed.
    EXPECT_TRUE(info.m_bRestricted && info.m_bFixedFrame && info.m_bGraphicWindow && info.m_bReadOnly);
    EXPECT_EQ(info.m_strFileName, "door.prg");
    // The plain file name is what turns the command into FileOpen; the options before it do not.
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
}

TEST_F(KelvaneCommandLine, WhatTheProgramDoesNotKnowGoesToTheFramework)
{
    const CKelvaneCommandLineInfo printing = parse({"/P", "door.prg"});
    EXPECT_EQ(printing.m_nShellCommand, CCommandLineInfo::FilePrint);
    EXPECT_EQ(printing.m_strFileName, "door.prg");

    // An option with nothing after the equals sign sets no brush file, and it must not keep the
    // file name after it from being opened.
    const CKelvaneCommandLineInfo shortOption = parse({"/B=", "door.prg"});
    EXPECT_TRUE(shortOption.m_strBrushFile.empty());
    EXPECT_EQ(shortOption.m_nShellCommand, CCommandLineInfo::FileOpen);

    const CKelvaneCommandLineInfo unknownOption = parse({"/X=1"});
    EXPECT_EQ(unknownOption.m_nShellCommand, CCommandLineInfo::FileNew);
}

TEST_F(KelvaneCommandLine, AWorkpieceIsFoundWithItsExtensionInTheWorkpieceFolder)
{
    const std::string folder = (m_folder.path() / "workpieces").string();
    const std::string partInFolder = writeFile("workpieces/part.wrl");
    const std::string upperInFolder = writeFile("workpieces/door.WRL");

    // The name part has no extension, so the match comes from adding .wrl, while door.WRL is found
    // as written. A name that is not found comes back unchanged, which lets the caller report it
    // as the user typed it.
    EXPECT_EQ(CKelvaneApp::ResolveModelFile("part", folder), partInFolder);
    EXPECT_EQ(CKelvaneApp::ResolveModelFile("door.WRL", folder), upperInFolder);
    EXPECT_EQ(CKelvaneApp::ResolveModelFile("gone", folder), "gone");
    EXPECT_EQ(CKelvaneApp::ResolveModelFile("part", ""), "part");
    EXPECT_EQ(CKelvaneApp::ResolveModelFile(partInFolder, ""), partInFolder);
}

TEST_F(KelvaneCommandLine, AFileMissingHereIsTakenFromTheDefaultFolder)
{
    const std::string defaultFolder = (m_folder.path() / "programs").string();
    const std::string inDefault = writeFile("programs/door.prg");

    EXPECT_EQ(CKelvaneApp::ResolveFileArgument("door.prg", defaultFolder), inDefault);
    // A folder with a trailing slash has to give the same string as one without, since the paths
    // are compared as text.
    EXPECT_EQ(CKelvaneApp::ResolveFileArgument("door.prg", defaultFolder + "/"), inDefault);
    EXPECT_EQ(CKelvaneApp::ResolveFileArgument("gone.prg", defaultFolder), "gone.prg");
    EXPECT_EQ(CKelvaneApp::ResolveFileArgument(inDefault, ""), inDefault);
}

// A program named on the command line that does not open is reported once, with why, and the program goes on
// with a new one.
TEST_F(KelvaneCommandLine, AFileThatDoesNotOpenIsReportedAndTheProgramGoesOn)
{
    registerComponents();
    const std::string gone = (m_folder.path() / "gone.prg").string();
    // The answer is queued first because the message box appears while initInstance is still
    // running.
    m_prompts.answerMessageBox(IDOK);
    ASSERT_TRUE(initInstance({gone}));
    // This is an ASSERT because the next line reads the first prompt, which must exist.
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].text, "The file cannot be read: " + gone + " (No such file or directory)");
    EXPECT_NE(m_app->mainFrame()->GetActiveDocument(), nullptr) << "no new program to go on with";
}

// Factory Open keeps the factory root it asks for at once: a run that ends without closing its window, or a
// second instance started meanwhile, starts on that factory, so that a program of its robots named on the command
// line is compared with the robot's controller as through Factory Open.
TEST_F(KelvaneCommandLine, AFactoryRootChosenInFactoryOpenIsTheFactoryOfTheNextStart)
{
    registerComponents();
    const std::string root = (m_folder.path() / "factory").string();
    std::filesystem::create_directories(root);
    startApp().SetDefaultDirectory(root);
    ASSERT_TRUE(initInstance());
    EXPECT_EQ(m_app->GetDefaultDirectory(), root);
    EXPECT_EQ(kelvane::FactoryServers::Root(), root) << "the factory the controller transfer asks about";
}

// Gives each test its own copy of an example program plus one workpiece and one tool model, so
// that options can be followed into a real document.
class KelvaneSceneOptions : public ShellFixture {
protected:
    void SetUp() override
    {
        registerComponents();
        m_program = (m_folder.path() / "DOOR.PRG").string();
        // This overload of copy_file throws when the source is missing or the target exists, so a
        // broken set-up fails here and not later in a test.
        std::filesystem::copy_file(std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_EXAMPLES)) / "painting" / "DOOR.PRG", m_program);
        writeFile("workpieces/door.wrl", box);
        writeFile("tools/gun.wrl", box);
    }

    // The start-up with the model folders of the profile.
    kelvane::CKelvaneDoc* startWith(const std::vector<std::string>& arguments)
    {
        // The order matters: the profile is written through m_app, so the application must exist
        // first, and the folders must be in place before InitInstance uses them.
        startApp(arguments);
        m_app->WriteProfileString("Directories\\", "Workpiece", (m_folder.path() / "workpieces").string());
        m_app->WriteProfileString("Directories\\", "Tool", (m_folder.path() / "tools").string());
        if (!m_app->InitInstance())
            return nullptr;
        // The cast gives null both when no document is active and when it is of another type.
        // Callers therefore check the result before using it.
        return dynamic_cast<kelvane::CKelvaneDoc*>(m_app->mainFrame()->GetActiveDocument());
    }

    static constexpr const char* box = "#VRML V2.0 utf8\nShape { geometry Box { } }\n";
    std::string m_program;
};

TEST_F(KelvaneSceneOptions, WorkpieceToolAndMachineGoToTheOpenedProgram)
{
    kelvane::CKelvaneDoc* document = startWith({m_program, "/W=door", "/T=gun", "/M=16"});
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetWorkpieceCount(), 1);
    EXPECT_EQ(document->m_strToolFile, (m_folder.path() / "tools" / "gun.wrl").string());
    EXPECT_EQ(document->m_nMachineType, 16);
    EXPECT_TRUE(m_prompts.prompts().empty());
}

TEST_F(KelvaneSceneOptions, AMissingWorkpieceIsReportedAndAMachineThatIsNoNumberLeftAlone)
{
    m_prompts.answerMessageBox(IDOK);
    kelvane::CKelvaneDoc* document = startWith({m_program, "/W=gone", "/M=abc"});
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetWorkpieceCount(), 0);
    // The text abc parses to -1, which stands for no machine, so the document stays at type 1 and
    // does not take over -1.
    EXPECT_EQ(document->m_nMachineType, 1);
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].text, "File \"gone\" doesn't exist/ is invalid.");
}

// Started without a file, the program opens a new empty program: that is the program the options go to.
TEST_F(KelvaneSceneOptions, WithoutAFileTheNewProgramTakesThem)
{
    kelvane::CKelvaneDoc* document = startWith({"/W=door", "/M=0x200"});
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetWorkpieceCount(), 1);
    EXPECT_EQ(document->m_nMachineType, 512);
}

// Only a brush file is asked for, so no program opens: the scene options are told once and start-up goes on.
TEST_F(KelvaneSceneOptions, WithoutAProgramTheSceneOptionsAreToldOnceAndStartUpGoesOn)
{
    const std::string notApplied =
        "No program is open: the workpiece (W=), tool (T=) and machine (M=) of the command line are not applied.";
    // Three answers are queued although only one text is counted, which leaves room for other
    // messages during start-up, such as one about the absent brush file.
    for (int answer = 0; answer < 3; ++answer)
        m_prompts.answerMessageBox(IDOK);
    startApp({"/B=absent.prg", "/W=door", "/T=gun", "/M=16"});
    ASSERT_TRUE(m_app->InitInstance());
    std::vector<std::string> texts;
    for (const auto& prompt : m_prompts.prompts())
        texts.push_back(prompt.text);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), notApplied), 1);
    // The notice must also be the last message, after anything else start-up has to report.
    EXPECT_EQ(texts.back(), notApplied);
    EXPECT_NE(m_app->mainFrame(), nullptr);
}

// The profile's Z-axis length is the opened program's; a length the graphics options would refuse is the
// default one.
TEST_F(KelvaneSceneOptions, TheProfilesZAxisLengthReachesTheOpenedProgramOrIsTheDefault)
{
    // Only 0.25 is usable. Zero and negative lengths, nan, inf, the finite but huge 1E300 and
    // plain words all end at 0.1.
    const std::pair<const char*, double> cases[] = {{"0.25", 0.25}, {"-0.2", 0.1}, {"0", 0.1},   {"nan", 0.1},
                                                    {"1E300", 0.1}, {"inf", 0.1},  {"ten", 0.1}, {"", 0.1}};
    for (const auto& [text, length] : cases) {
        SCOPED_TRACE(text);
        // Each case starts a new application. startWith cannot be used because it runs
        // InitInstance itself, leaving no moment to write the Settings entry in between.
        startApp({m_program});
        m_app->WriteProfileString("Settings", "GraphicsZAxisLength", text);
        ASSERT_TRUE(m_app->InitInstance());
        auto* document = dynamic_cast<kelvane::CKelvaneDoc*>(m_app->mainFrame()->GetActiveDocument());
        ASSERT_NE(document, nullptr);
        // Exact comparison works here: 0.25 has an exact binary form, and the default is expected
        // to be the same double as the literal 0.1.
        EXPECT_EQ(document->m_dAxisLength, length);
    }
}

} // namespace
} // namespace kelvanetest
