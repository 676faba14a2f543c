// Program documents of a factory: a factory in a temporary folder (station "Line 1" with a conveyor speed of 250,
// robot "Robot 1" with two applicators and a side-machine definition in the robot library), the factory servers
// registered in the test's own store, and the factory root as the program's default directory.

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/CXmlDomDocument.h"
#include "Applications/Kelvane/document/tests/FakeTextEditingFrame.h"
#include "Applications/Kelvane/document/tests/TestApplication.h"
#include "Components/Factory/QorRobotLibrary/QorRobotLibraryInterfaces.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CWinApp.h"
#include "Platform/Testing/AnotherUser.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/CLomarText.h"
#include "Shared/Registry/CRegistry.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using kelvane::CKelvaneDoc;

// Where the build puts the kvregsvr tool and the component libraries that the suite registers.
const std::filesystem::path factoryProgramFolder = testing_support::BuildFolders::programFolder();

constexpr char kBoxShape[] = "#VRML V2.0 utf8\nShape { geometry Box { size 0.4 0.2 0.2 } }\n";
// Lines end in CR LF, which the byte comparisons rely on. Lines are counted from 0, so
// ReplaceProgramLine(1, ...) in the tests replaces "  PROC main()".
constexpr char kProgram[] = "MODULE PROG\r\n  PROC main()\r\n  ENDPROC\r\nENDMODULE\r\n";
// One entry of a Workpieces cell in the mapping table; a cell with more than one entry joins them
// with "|".
constexpr char kPart[] = "part.wrl/0,0,0,0,0,0,100";
// Station, robot, kind and alias of a program. The alias is written "Prog" where the table has
// "prog", since aliases match without regard to case.
constexpr char kOpenStruct[] = "Line 1|Robot 1|Movement|Prog";

// Reads in binary, so line ends are compared as they are on disk. A file that cannot be opened
// gives an empty string rather than an error.
std::string readFileBytes(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The numbers are passed as text, so a test can also write values that are no numbers, such as
// "ten".
std::string applicatorXml(const char* x, const char* q0)
{
    return std::string("<Applicator><Transform><Translation><X>") + x + "</X><Y>0</Y><Z>5</Z></Translation>" +
           "<Rotation><Q0>" + q0 + "</Q0><Q1>0</Q1><Q2>0</Q2><Q3>0</Q3></Rotation></Transform></Applicator>";
}

// The writes of one file of a folder from now on: each is a close after writing or a rename onto its name, the
// last step of a write in place and of a safe save alike.
class FileWrites {
public:
    // Counting starts here, so a test creates the object after its own setup has written the file.
    // The descriptor does not block: reading an empty queue returns at once instead of waiting.
    explicit FileWrites(const std::filesystem::path& file)
        : m_name(file.filename().string()), m_watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // The folder is watched and not the file. A save that renames a new file onto the name
        // replaces the file itself, and a watch on the old one would miss the writes after it.
        inotify_add_watch(m_watch, file.parent_path().c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~FileWrites() { ::close(m_watch); }
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;

    // Takes the events that have queued up and adds them to the total, so a later call returns all
    // writes since construction and not just the new ones.
    int Count()
    {
        // The kernel writes inotify_event records into these bytes, so the buffer needs their
        // alignment.
        alignas(inotify_event) char events[64 * 1024];
        for (ssize_t length; (length = ::read(m_watch, events, sizeof events)) > 0;) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->len > 0 && m_name == event->name)
                    ++m_count;
                // A record is a fixed header followed by len bytes of name, padded with zeros.
                // Leaving out len would read the next header from the middle of a name.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return m_count;
    }

private:
    std::string m_name;
    int m_watch;
    int m_count = 0;
};

// Records the change log's comparisons next to what the fake frame keeps.
class FactoryFrame : public text_editing_testing::FakeFrame {
public:
    void Compare(const std::string& target, const std::string& before, const std::string& after) override
    {
        // Joined into one string, so a test checks target, before and after with a single
        // comparison.
        compares.push_back(target + "|" + before + "|" + after);
    }
    std::vector<std::string> compares;
};

// The document's prompts, which can also let a co-user act while a question is shown.
class WhileAskedPrompts : public platform::ScriptedPromptService {
public:
    int messageBox(const std::string& text, const std::string& caption, UINT style) override
    {
        // The function is taken out before it is called, so it runs at the next box only. It runs
        // before the answer is returned, which places it between the question and what the
        // document does with the reply.
        if (whileAsked)
            std::exchange(whileAsked, {})();
        return ScriptedPromptService::messageBox(text, caption, style);
    }

    std::function<void()> whileAsked;
};

// Looks at the entry itself: for a link this is the link's own inode, not that of the file it
// leads to. An entry that is missing gives 0.
ino_t inodeOf(const std::filesystem::path& file)
{
    struct stat status {};
    return ::lstat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

class FactoryDocumentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        kelvane_testing::EnsureApplication();
        // The store has to exist before the servers are registered, since the registrations go
        // into it. Both happen once for the suite, as the registration tool is run for each
        // library.
        store = new testing_support::TemporaryRegistryStore();
        for (const char* library :
             {"libTextpane.so", "libPlantree.so", "libQorFactory.so", "libQorXml.so", "libQorRobotLibrary.so",
              "libSepscan.so", "libTorvoEditorSimulator.so", "libTorvoEditor.so", "libTorvoLomar.so",
              "libTorvoMath.so", "libTorvoCoatix.so", "libTorvoProcessCoatix.so", "libTorvoSideAndTopMachines.so"})
            ASSERT_EQ(testing_support::ComponentRegistration::run(
                          {(factoryProgramFolder / "kvregsvr").string(), (factoryProgramFolder / library).string()}),
                      0)
                << library;
    }

    static void TearDownTestSuite()
    {
        delete store;
        store = nullptr;
    }

    // The members, document included, are built before this body runs. The settings and files
    // written here therefore count when a test opens or saves a program, and a test may overwrite
    // any of them before that.
    FactoryDocumentTest()
    {
        app.SetRegistryKey("Test\\KelvaneFactory");
        app.WriteProfileString("Settings", "Default Directory", (folder.path() / "factory").string());
        app.WriteProfileString("Directories\\", "Workpiece", (folder.path() / "workpieces").string());
        // Backups and the change log are off unless a test turns them on; modes 1 and 2 name the
        // backup differently.
        app.WriteProfileInt("Backup\\", "BackupMode", 0);
        app.WriteProfileInt("LogFiles\\", "LogDifferences", 0);
        folder.write("workpieces/part.wrl", kBoxShape);
        folder.write("factory/Factory.xml", "<Factory><Name>Plant</Name></Factory>");
        folder.write("factory/S1/Station.xml",
                     "<Station><Name>Line 1</Name><Conveyor><Speed>250</Speed></Conveyor></Station>");
        writeRobot(applicatorXml("10", "0") + applicatorXml("-10", "1"));
        writeDefinition("<TypeName>Kms2230</TypeName>");
        kvshared::CRegistry<std::string> registry;
        // Points the robot library at the temporary folder, where writeDefinition puts the
        // definition of the robot's type.
        registry.Open(HKEY_LOCAL_MACHINE, QORROBOTLIBRARYLib::libraryKey);
        registry.SetValue(QORROBOTLIBRARYLib::robotsValue, (folder.path() / "library").string());
        // The row under test comes second and has no line end after it, so that a save which
        // tidied up the table or touched the other row would show in a byte comparison.
        mapping = folder.write("factory/S1/R1/Mappings/Movements.csv",
                               std::string("Name,Program,Workpieces\r\nOther,other.prg,\"x.wrl/1,2,3,0,0,0,100\"\r\n") +
                                   "prog,PROG.PRG,\"" + kPart + "\"");
    }

    void TearDown() override
    {
        for (const std::string& fault : prompts.faults())
            ADD_FAILURE() << fault;
    }

    // The type KMS-1 is what connects the robot to the definition written by writeDefinition, so
    // the two have to stay the same.
    void writeRobot(const std::string& applicators)
    {
        folder.write("factory/S1/R1/Robot.xml", "<Robot><Name>Robot 1</Name><Type>KMS-1</Type><Process><Applicators>" +
                                                    applicators + "</Applicators></Process></Robot>");
    }

    // The added XML decides what kind of machine the robot is; an empty string leaves a definition
    // without a type name.
    void writeDefinition(const std::string& more)
    {
        folder.write("library/side.xml", "<Mechanism><Name>Side</Name><Type>KMS-1</Type>" + more + "</Mechanism>");
    }

    // Writes the program into the robot's folder and opens it with the fixture's document. The
    // path is set separately, because the tests later save under GetPathName. A failed open is
    // reported but does not stop the test.
    std::filesystem::path OpenStationProgram(const std::string& name = "PROG.PRG")
    {
        const auto file = folder.write("factory/S1/R1/" + name, kProgram);
        EXPECT_TRUE(document.OnOpenDocument(file.string()));
        document.SetPathName(file.string(), false);
        return file;
    }

    static testing_support::TemporaryRegistryStore* store;
    WhileAskedPrompts prompts;
    testing_support::TemporaryFolder folder;
    platform::app::CWinApp app{"KelvaneDocumentTests"};
    const std::shared_ptr<FactoryFrame> frame = std::make_shared<FactoryFrame>();
    std::filesystem::path mapping;
    // Declared last, so it is destroyed first, while the frame, the application, the folder and
    // the prompts are still there.
    CKelvaneDoc document{kelvane::FrameLinks::Of(frame)};
};

testing_support::TemporaryRegistryStore* FactoryDocumentTest::store = nullptr;

TEST_F(FactoryDocumentTest, AStationProgramOpensWithItsRobotsSettingsAndSavesOnlyItsOwnWorkpieceCell)
{
    OpenStationProgram();
    document.LoadCsvWorkpieces(kOpenStruct);
    EXPECT_EQ(document.GetMachineType(), CKelvaneDoc::kMachineSide);
    EXPECT_EQ(document.m_Applicators.GetCount(), 2);
    // 250 comes from the station's file; a program outside the factory gets 100.
    EXPECT_DOUBLE_EQ(document.GetFactorySettings().GetConveyorSpeed(), 250.0);
    ASSERT_EQ(document.GetWorkpieceCount(), 1);

    const std::string before = readFileBytes(mapping);
    ASSERT_EQ(document.AddWorkpiece((folder.path() / "workpieces/part.wrl").string()), 1);
    ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
    // Only the program's own cell may grow, from one entry to the same entry twice. The Other row,
    // the quotes and the missing line end at the end of the table have to stay byte for byte.
    std::string expected = before;
    expected.replace(expected.find(kPart), std::strlen(kPart), std::string(kPart) + "|" + kPart);
    EXPECT_EQ(readFileBytes(mapping), expected);
}

TEST_F(FactoryDocumentTest, ADefinitionWithoutTypeNameOrWithBadNumbersGivesARobotWithDefaultValues)
{
    // Without a type name the robot counts as a plain robot, although the definition itself is
    // found by its type.
    writeDefinition("");
    // Numbers that cannot be read do not drop the applicator: it still counts as one.
    writeRobot(applicatorXml("ten", "x"));
    OpenStationProgram();
    EXPECT_EQ(document.GetMachineType(), CKelvaneDoc::kMachineRobot);
    EXPECT_EQ(document.m_Applicators.GetCount(), 1);
}

TEST_F(FactoryDocumentTest, AProgramOutsideTheFactoryKeepsItsTypeAndGetsNoApplicators)
{
    const auto file = folder.write("elsewhere/PROG.PRG", kProgram);
    ASSERT_TRUE(document.OnOpenDocument(file.string()));
    EXPECT_EQ(document.GetMachineType(), CKelvaneDoc::kMachineRobot);
    EXPECT_EQ(document.m_Applicators.GetCount(), 0);
    // With no station above the program the conveyor speed is its default of 100.
    EXPECT_DOUBLE_EQ(document.GetFactorySettings().GetConveyorSpeed(), 100.0);
}

TEST_F(FactoryDocumentTest, MachineTypesFollowTheModelNameWithoutCase)
{
    // "Kmt2260_4b" gives 2048, but "Kmt2260" without its ending gives 1, the answer for an empty
    // name. "KMS2230" and "Kmt2280_4B" show that case does not matter.
    const std::pair<const char*, int> cases[] = {
        {"", 1},           {"Robot", 1},         {"kmr2210", 1},       {"KMS2230", 16},   {"Kmt2270_3b", 256},
        {"Kmt2280_4B", 512}, {"kmt2250_3b", 1024}, {"Kmt2260_4b", 2048}, {"Kmt2260", 1},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(kelvane::CProgramFactorySettings::GetMachineTypeFromName(name), type) << name;
}

TEST_F(FactoryDocumentTest, BackupsAreNamedByTheModeAndReplaceAnOlderOne)
{
    const struct {
        // Mode 2 replaces the extension, so PROG.PRG is backed up as PROG.BAK; mode 1 appends to
        // it and gives PROG.PRG.BAK.
        int mode;
        const char* backup;
    } cases[] = {{2, "PROG.BAK"}, {1, "PROG.PRG.BAK"}};
    for (const auto& c : cases) {
        CKelvaneDoc saved{kelvane::FrameLinks::Of(frame)};
        app.WriteProfileInt("Backup\\", "BackupMode", c.mode);
        // With the change log on, the save calls the frame's Compare, with the backup as the state
        // before and the program as the state after.
        app.WriteProfileInt("LogFiles\\", "LogDifferences", 1);
        const auto file = folder.write("elsewhere/PROG.PRG", kProgram);
        // A backup is already there, so the test also shows that an older one is replaced and does
        // not stop the save.
        const auto backup = folder.write(std::string("elsewhere/") + c.backup, "older backup");
        ASSERT_TRUE(saved.OnOpenDocument(file.string()));
        saved.ReplaceProgramLine(1, "  PROC run()");
        ASSERT_TRUE(saved.OnSaveDocument(file.string()));
        EXPECT_EQ(readFileBytes(backup), kProgram) << c.backup;
        EXPECT_NE(readFileBytes(file), kProgram) << c.backup;
        ASSERT_FALSE(frame->compares.empty());
        EXPECT_EQ(frame->compares.back(), file.string() + "|" + backup.string() + "|" + file.string());
    }
}

TEST_F(FactoryDocumentTest, AFailedWriteAfterTheBackupPutsTheOldFileBackAndFailsTheSave)
{
    app.WriteProfileInt("Backup\\", "BackupMode", 2);
    // The safe save's temporary name cannot be made for a name this long, so the write itself fails.
    const std::string name = std::string(244, 'p') + ".PRG";
    // The name has 244 + 4 = 248 characters, within the 255 a Linux file name may have. The file
    // itself can therefore be created, while a temporary name made from it by adding more than
    // seven characters cannot.
    const auto file = folder.write("elsewhere/" + name, kProgram);
    ASSERT_TRUE(document.OnOpenDocument(file.string()));
    document.ReplaceProgramLine(1, "  PROC run()");
    prompts.answerMessageBox(IDOK);
    EXPECT_FALSE(document.OnSaveDocument(file.string()));
    EXPECT_EQ(readFileBytes(file), kProgram);
    // The refused save leaves no backup behind.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "elsewhere" / (std::string(244, 'p') + ".BAK")));
    // The flag is worked out again after the failure: the changed line is not on disk, so the
    // document must still count as modified.
    document.UpdateModifiedFlag();
    EXPECT_TRUE(document.IsModified());
    // Other messages may have come, but the last one must not tell of a saved file.
    EXPECT_TRUE(frame->messages.empty() || frame->messages.back().find("Save file") == std::string::npos);
}

TEST_F(FactoryDocumentTest, ASaveWithABackupKeepsTheProgramsLinkAndMode)
{
    app.WriteProfileInt("Backup\\", "BackupMode", 2);
    const auto linked = folder.write("linked/DOOR.PRG", kProgram);
    std::filesystem::create_directories(folder.path() / "programs");
    std::filesystem::create_symlink(linked, folder.path() / "programs" / "DOOR.PRG");
    const auto plain = folder.write("programs/GATE.PRG", kProgram);
    // Read and write for the owner alone, unlike the usual mode of a new file, so a save that
    // created a new file without carrying the mode over would show.
    const auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    for (const auto& file : {linked, plain})
        std::filesystem::permissions(file, ownerOnly);
    struct Case {
        std::filesystem::path opened;
        std::filesystem::path written;
    };
    // DOOR.PRG is opened through its link while the file in the linked folder is the one written;
    // GATE.PRG is an ordinary file and both paths are the same.
    const Case cases[] = {{folder.path() / "programs" / "DOOR.PRG", linked}, {plain, plain}};
    const ino_t linkedBefore = inodeOf(linked);
    for (const Case& c : cases) {
        CKelvaneDoc saved{kelvane::FrameLinks::Of(frame)};
        ASSERT_TRUE(saved.OnOpenDocument(c.opened.string()));
        saved.ReplaceProgramLine(1, "  PROC run()");
        ASSERT_TRUE(saved.OnSaveDocument(c.opened.string())) << c.opened;
        // The backup lies beside the name that was opened, so for DOOR.PRG it is next to the link
        // and not next to the file the link leads to.
        EXPECT_EQ(readFileBytes(c.opened.parent_path() / (c.opened.stem().string() + ".BAK")), kProgram) << c.opened;
        EXPECT_NE(readFileBytes(c.written).find("PROC run()"), std::string::npos) << c.opened;
        EXPECT_EQ(std::filesystem::status(c.written).permissions(), ownerOnly) << c.opened;
    }
    // The save has to write the file behind the link. Renaming a new file onto the opened name
    // would have replaced the link itself.
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "programs" / "DOOR.PRG"));
    // The backup of the program a link leads to is a copy: a second name of that file would show it wherever the
    // backup lies.
    EXPECT_NE(inodeOf(folder.path() / "programs" / "DOOR.BAK"), linkedBefore);
}

// A co-user who may write a shared cell folder puts a link to the user's private file (kept from others by its
// folder alone) at the program's name while it is open, or while the question about an outside change is shown,
// which the user answers Yes; or where the user then saves the program as. No save is written through the link,
// no backup is made of the file it leads to, and the refusal is named before any question it would answer.
TEST_F(FactoryDocumentTest, AnotherUsersLinkAtTheProgramsNameInASharedFolderLeadsNoSaveOrBackupToItsFile)
{
    if (!testing_support::AnotherUser::canBeSimulated())
        GTEST_SKIP() << "only the superuser can give a link to another user";
    app.WriteProfileInt("Backup\\", "BackupMode", 2);
    const auto privateFile = folder.write("home/victim.txt", "private");
    std::filesystem::permissions(privateFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    const auto cell = folder.path() / "cell";
    const auto program = cell / "DOOR.PRG";
    // Replaces whatever has the name by a link to the private file and gives the link itself to
    // the other user; the file it leads to keeps its owner.
    const auto plantLinkAt = [&](const std::filesystem::path& name) {
        std::filesystem::remove(name);
        std::filesystem::create_symlink(privateFile, name);
        EXPECT_TRUE(testing_support::AnotherUser::give(name));
    };
    // The refusal gives its reasons: whose link it is, and that others may write the folder it
    // lies in. 65534 is the user the link was given to.
    const auto refusalOf = [](const std::filesystem::path& link) {
        return "\"" + link.string() + "\" is a link: nothing is read or written through it (the link belongs to "
               "user 65534; of its folder, others may write it)";
    };
    // A case holds the moment of the swap, the name saved under, the answers to the boxes in
    // order, and a text the last box must contain.
    const struct {
        const char* when;
        std::filesystem::path savedAs;
        std::function<void()> plant;
        std::vector<int> answers;
        std::string said;
    } cases[] = {
        {"planted while the program is open", program, [&] { plantLinkAt(program); }, {IDOK},
         "The file cannot be saved: " + refusalOf(program) + "."},
        {"planted while the outside change is asked, answered Yes", program,
         [&] {
             // Ten seconds are added to the file's time so that the save notices an outside change
             // and asks about it.
             std::filesystem::last_write_time(program, std::filesystem::last_write_time(program) +
                                                           std::chrono::seconds(10));
             // The link appears only while that question is up, so a check made before the
             // question would not see it. The save has to look again after the Yes.
             prompts.whileAsked = [&] { plantLinkAt(program); };
         },
         {IDYES, IDOK}, refusalOf(program)},
        {"planted where the program is saved as", cell / "GATE.PRG", [&] { plantLinkAt(cell / "GATE.PRG"); }, {IDOK},
         "The file cannot be saved: " + refusalOf(cell / "GATE.PRG") + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // Each case starts from a new folder, without the link or the files of the one before.
        std::filesystem::remove_all(cell);
        folder.write("cell/DOOR.PRG", kProgram);
        // Anyone may write the folder, which is part of what the refusal names.
        std::filesystem::permissions(cell, std::filesystem::perms::all);
        CKelvaneDoc saved{kelvane::FrameLinks::Of(frame)};
        ASSERT_TRUE(saved.OnOpenDocument(program.string()));
        saved.SetPathName(program.string(), false);
        saved.ReplaceProgramLine(1, "  PROC run()");
        c.plant();
        for (const int answer : c.answers)
            prompts.answerMessageBox(answer);
        const std::size_t promptsBefore = prompts.prompts().size();
        EXPECT_FALSE(saved.OnSaveDocument(c.savedAs.string()));
        // The count is exact: a case with a single answer must show the refusal alone, with no
        // question ahead of it.
        ASSERT_EQ(prompts.prompts().size(), promptsBefore + c.answers.size());
        EXPECT_NE(prompts.prompts().back().text.find(c.said), std::string::npos) << prompts.prompts().back().text;
        EXPECT_EQ(readFileBytes(privateFile), "private");
        // A backup made as a hard link would give the private file a second name and raise this
        // count to 2.
        EXPECT_EQ(std::filesystem::hard_link_count(privateFile), 1u);
        // Looks at the entry itself, so a link under the backup's name would be found too, even
        // one that leads nowhere.
        for (const char* backup : {"DOOR.BAK", "GATE.BAK"})
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(cell / backup))) << backup;
    }
}

// Every file of a folder and its bytes, to tell that nothing in it changed.
std::vector<std::pair<std::string, std::string>> contentsOf(const std::filesystem::path& folder)
{
    std::vector<std::pair<std::string, std::string>> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        contents.emplace_back(entry.path().filename().string(), readFileBytes(entry.path()));
    // A folder is listed in no fixed order, so the entries are sorted before two listings are
    // compared.
    std::ranges::sort(contents);
    return contents;
}

// The program lies in the user's cell inside a folder others may write; while it is open a co-user renames the
// cell aside and puts in its place a link of its name to the user's private folder, or a folder of their own.
// Whatever the user was asked or answered, no save, backup or scratch copy reaches the private folder, and the
// refusal names the link or the folder that changed.
TEST_F(FactoryDocumentTest, AFolderAboveTheProgramSwappedWhileItIsOpenLeadsNoSaveElsewhere)
{
    if (!testing_support::AnotherUser::canBeSimulated())
        GTEST_SKIP() << "only the superuser can give a link to another user";
    app.WriteProfileInt("Backup\\", "BackupMode", 2);
    const auto shared = folder.path() / "shared";
    const auto cell = shared / "cell";
    const auto program = cell / "DOOR.PRG";
    const auto privateFolder = folder.path() / "private";
    // The private folder holds a DOOR.PRG and a NEW.PRG, so the saves below meet names that exist
    // there as well as GATE.PRG, which does not.
    folder.write("private/DOOR.PRG", "MODULE PRIVATE\r\nENDMODULE\r\n");
    folder.write("private/NEW.PRG", "MODULE NEWPRIVATE\r\nENDMODULE\r\n");
    std::filesystem::permissions(privateFolder, std::filesystem::perms::owner_all);
    const auto privateContents = contentsOf(privateFolder);
    const std::string linkRefusal = "\"" + cell.string() + "\" is a link: nothing is read or written through it (the "
                                    "link belongs to user 65534; of its folder, others may write it)";
    // After this swap the program's path is spelled as before but leads into the private folder.
    const auto swapForLink = [&] {
        std::filesystem::rename(cell, shared / "aside");
        std::filesystem::create_symlink(privateFolder, cell);
        EXPECT_TRUE(testing_support::AnotherUser::give(cell));
    };
    // Here no link is involved: the path leads to an ordinary file in an ordinary folder, and only
    // the identity of the folder has changed since the open.
    const auto swapForFolder = [&] {
        std::filesystem::rename(cell, shared / "aside");
        folder.write("shared/cell/DOOR.PRG", "MODULE THEIRS\r\nENDMODULE\r\n");
        EXPECT_TRUE(testing_support::AnotherUser::give(program));
        EXPECT_TRUE(testing_support::AnotherUser::give(cell));
    };
    const struct {
        const char* when;
        std::function<void()> swap;
        std::function<void(CKelvaneDoc&)> afterSwap;
        std::filesystem::path savedAs;
        std::string said;
    } cases[] = {
        {"saved, the change not told yet", swapForLink, {}, program, linkRefusal},
        {"saved after the monitor's No", swapForLink,
         [](CKelvaneDoc& saved) {
             // The change on disk has been reported and turned down, so the save has no reason to
             // ask about it again. The refusal must come from the check of the path alone.
             EXPECT_TRUE(saved.IsModifiedOnDisk(true));
             saved.ClearChangeNotified();
         },
         program, linkRefusal},
        {"saved as a name the private folder holds", swapForLink, {}, cell / "NEW.PRG", linkRefusal},
        {"saved as a name the private folder lacks", swapForLink, {}, cell / "GATE.PRG", linkRefusal},
        {"swapped for a folder, saved after the monitor's No", swapForFolder,
         [](CKelvaneDoc& saved) {
             EXPECT_TRUE(saved.IsModifiedOnDisk(true));
             saved.ClearChangeNotified();
         },
         program, "the folder " + cell.string() + " was replaced since the file was opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        std::filesystem::remove_all(shared);
        folder.write("shared/cell/DOOR.PRG", kProgram);
        std::filesystem::permissions(shared, std::filesystem::perms::all);
        CKelvaneDoc saved{kelvane::FrameLinks::Of(frame)};
        ASSERT_TRUE(saved.OnOpenDocument(program.string()));
        saved.SetPathName(program.string(), false);
        saved.ReplaceProgramLine(1, "  PROC run()");
        c.swap();
        // Taken after the swap, so it lists what the cell's name now leads to: the private folder
        // through the link, or the other user's folder.
        const auto swappedContents = contentsOf(cell);
        if (c.afterSwap)
            c.afterSwap(saved);
        prompts.answerMessageBox(IDOK);
        const std::size_t promptsBefore = prompts.prompts().size();
        EXPECT_FALSE(saved.OnSaveDocument(c.savedAs.string()));
        // One box and no more: the refusal comes without a question about the outside change.
        ASSERT_EQ(prompts.prompts().size(), promptsBefore + 1);
        EXPECT_EQ(prompts.prompts().back().text, "The file cannot be saved: " + c.said + ".");
        EXPECT_EQ(contentsOf(privateFolder), privateContents);
        EXPECT_EQ(contentsOf(cell), swappedContents);
        // The program that was opened, now below the folder moved aside, must not have been
        // written either.
        EXPECT_EQ(readFileBytes(shared / "aside/DOOR.PRG"), kProgram);
    }
}

// A link of a co-user's in a folder others may write, at the program's name or on its way, is refused by the
// open, and by the reload the monitor offers, before anything is read through it.
TEST_F(FactoryDocumentTest, AnOpenOrReloadThroughACoUsersLinkShowsNothingOfWhatItNames)
{
    if (!testing_support::AnotherUser::canBeSimulated())
        GTEST_SKIP() << "only the superuser can give a link to another user";
    const auto shared = folder.path() / "shared";
    const auto secret = folder.write("private/SECRET.PRG", "MODULE SECRET\r\nENDMODULE\r\n");
    std::filesystem::permissions(secret.parent_path(), std::filesystem::perms::owner_all);
    folder.write("shared/cell/DOOR.PRG", kProgram);
    std::filesystem::permissions(shared / "cell", std::filesystem::perms::all);
    std::filesystem::permissions(shared, std::filesystem::perms::all);
    const auto planted = shared / "cell/WIN.PRG";
    std::filesystem::create_symlink(secret, planted);
    ASSERT_TRUE(testing_support::AnotherUser::give(planted));
    const auto refusalOf = [](const std::filesystem::path& link) {
        return "The file cannot be opened: \"" + link.string() + "\" is a link: nothing is read or written through "
               "it (the link belongs to user 65534; of its folder, others may write it).";
    };

    CKelvaneDoc opened{kelvane::FrameLinks::Of(frame)};
    prompts.answerMessageBox(IDOK);
    EXPECT_FALSE(opened.OnOpenDocument(planted.string()));
    ASSERT_FALSE(prompts.prompts().empty());
    EXPECT_EQ(prompts.prompts().back().text, refusalOf(planted));
    // No line of the private program may have reached the document.
    EXPECT_EQ(opened.GetLine(0), "");

    CKelvaneDoc reloaded{kelvane::FrameLinks::Of(frame)};
    const auto program = shared / "cell/DOOR.PRG";
    ASSERT_TRUE(reloaded.OnOpenDocument(program.string()));
    reloaded.SetPathName(program.string(), false);
    std::filesystem::rename(shared / "cell", shared / "aside");
    std::filesystem::create_directory(shared / "theirs");
    // Two links now lie on the way to the program: cell leads to theirs, and DOOR.PRG in there
    // leads to the private file. The refusal has to name cell, the first one met.
    std::filesystem::create_symlink(secret, shared / "theirs/DOOR.PRG");
    std::filesystem::create_symlink("theirs", shared / "cell");
    ASSERT_TRUE(testing_support::AnotherUser::give(shared / "cell"));
    prompts.answerMessageBox(IDOK);
    EXPECT_FALSE(reloaded.OnOpenDocument(program.string()));
    EXPECT_EQ(prompts.prompts().back().text, refusalOf(shared / "cell"));
    // A refused reload leaves the text that was already open.
    EXPECT_EQ(reloaded.GetLine(0), "MODULE PROG");
}

// A program of a robot's controller folder swapped for a link is refused before the question about an outside
// change, which the file the link leads to would answer.
TEST_F(FactoryDocumentTest, AControllerProgramSwappedForALinkIsRefusedBeforeAnyQuestion)
{
    const auto program = folder.write("factory/S1/R1/Controller/PROG.PRG", kProgram);
    const auto profile = folder.write("home/.profile", "the user's own file");
    ASSERT_TRUE(document.OnOpenDocument(program.string()));
    document.SetPathName(program.string(), false);
    document.ReplaceProgramLine(1, "  PROC run()");
    std::filesystem::remove(program);
    // This link belongs to the test's own user and is refused all the same; the message therefore
    // gives no owner. Outside a Controller folder, a link of the user's own is followed by a save.
    std::filesystem::create_symlink(profile, program);
    prompts.answerMessageBox(IDOK);
    EXPECT_FALSE(document.OnSaveDocument(program.string()));
    // A single prompt shows that the question about the outside change was not asked.
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts().back().text,
              "The file cannot be saved: \"" + program.string() + "\" is a link: nothing is read or written through it.");
    EXPECT_EQ(readFileBytes(profile), "the user's own file");
}

TEST_F(FactoryDocumentTest, AFailedSaveSaysWhyAndLeavesTheProgram)
{
    const std::string longName = std::string(244, 'p') + ".PRG";
    // A read-only program gives the same warning with and without a backup. The long name fails at
    // different steps: with mode 0 when the program is written, with mode 2 already when its
    // backup is made, so the texts differ.
    const struct {
        int backupMode;
        std::string name;
        bool readOnly;
        const char* caption;
        const char* said;
        const char* reason;
    } cases[] = {
        {2, "DOOR.PRG", true, "Warning", "This function is not executable. The file is read only.", ""},
        {0, "DOOR.PRG", true, "Warning", "This function is not executable. The file is read only.", ""},
        {0, longName, false, "Kelvane", "The file cannot be saved: ", "File name too long"},
        {2, longName, false, "Kelvane", "The file could not be copied to its backup name; it was not saved.",
         "File name too long"},
    };
    for (const auto& c : cases) {
        app.WriteProfileInt("Backup\\", "BackupMode", c.backupMode);
        const auto file = folder.write("refused/" + c.name, kProgram);
        CKelvaneDoc refused{kelvane::FrameLinks::Of(frame)};
        ASSERT_TRUE(refused.OnOpenDocument(file.string()));
        // Write permission is taken away after the open, so the document was opened as a writable
        // one and meets the change when it saves.
        if (c.readOnly)
            std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
        refused.ReplaceProgramLine(1, "  PROC run()");
        const std::size_t promptsBefore = prompts.prompts().size();
        prompts.answerMessageBox(IDOK);
        EXPECT_FALSE(refused.OnSaveDocument(file.string())) << c.said;
        ASSERT_EQ(prompts.prompts().size(), promptsBefore + 1) << c.said;
        const platform::RecordedPrompt& box = prompts.prompts().back();
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_NE(box.text.find(c.said), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(c.reason), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(file.string()), std::string::npos) << box.text;
        EXPECT_EQ(readFileBytes(file), kProgram) << c.said;
        // The program is the only file in its folder: no backup and no temporary file was left
        // behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1) << c.said;
        // The next case writes the same name again, which a leftover read-only file could prevent.
        std::filesystem::remove_all(file.parent_path());
    }
}

// The save's scratch copy lies beside the program, so a private runtime folder that is missing or not the user's
// own stops no save, and leaves nothing beside the program.
TEST_F(FactoryDocumentTest, ARuntimeFolderThatIsMissingOrNotTheUsersOwnStopsNoSave)
{
    const auto file = OpenStationProgram();
    // Below runtime-link the name kelvane is a link to another folder instead of a folder of its
    // own. This is the second runtime folder tried; the first one cannot be created, as it would
    // lie in /proc.
    std::filesystem::create_directories(folder.path() / "runtime-link" / "elsewhere");
    std::filesystem::create_directory_symlink(folder.path() / "runtime-link" / "elsewhere",
                                              folder.path() / "runtime-link" / "kelvane");
    const std::string runtimes[] = {"/proc/kelvane-missing", (folder.path() / "runtime-link").string()};
    // Counted before the saves, so a scratch folder or file left beside the program would show as
    // a difference.
    const auto before = std::distance(std::filesystem::directory_iterator(file.parent_path()), {});
    for (const std::string& runtime : runtimes) {
        // The variable holds for one round and gets its old value back at the end of it.
        const testing_support::ScopedEnvironmentVariable runtimeFolder("XDG_RUNTIME_DIR", runtime.c_str());
        const std::string line = "  PROC saved" + std::to_string(runtime.size()) + "()";
        document.ReplaceProgramLine(1, line);
        EXPECT_TRUE(document.OnSaveDocument(file.string())) << runtime;
        EXPECT_NE(readFileBytes(file).find(line), std::string::npos) << runtime;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), before) << runtime;
    }
    EXPECT_TRUE(prompts.prompts().empty());
}

// A file size limit makes the scratch copy's write fail part way, as a full disk would, also for the superuser.
TEST_F(FactoryDocumentTest, ASaveWhoseScratchPlaceIsFullNamesTheProgramAndTheReason)
{
    const auto file = OpenStationProgram();
    // At 200 KB this line alone is larger than the 64 KB limit, so the write of the scratch copy
    // fails after a part has gone through.
    const std::string longLine = "  ! " + std::string(200 * 1024, 'x');
    document.ReplaceProgramLine(1, longLine);
    const auto before = std::distance(std::filesystem::directory_iterator(file.parent_path()), {});
    prompts.answerMessageBox(IDOK);
    rlimit previous {};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // Without this the signal sent at the limit would end the test process instead of letting the
    // write return an error.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 64 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    // The outcome is kept until the limit is lifted again; the checks and their output then run
    // without it.
    const bool saved = document.OnSaveDocument(file.string());
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    ASSERT_EQ(prompts.prompts().size(), 1u);
    // The box names the program the user knows and not the scratch copy whose write failed; the
    // reason is the system's text for the error.
    EXPECT_EQ(prompts.prompts().back().text, "The file cannot be saved: " + file.string() + " (File too large)");
    EXPECT_EQ(readFileBytes(file), kProgram);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), before);
}

// The factory's structure server, with a moment of the test's own when the machine step of a save asks it for the
// robot's definition: after the text control has written the scratch copy, before the copy is read back.
class PlantreeAskedForTheDefinition
    : public com::ObjectRoot, public com::DispatchImpl<PlantreeAskedForTheDefinition, TORVOPLANTREELib::IPlantree> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        static constexpr com::InterfaceEntry map[] = {
            com::interfaceEntry<PlantreeAskedForTheDefinition, TORVOPLANTREELib::IPlantree>(),
            com::interfaceEntry<PlantreeAskedForTheDefinition, IDispatch>(),
        };
        return map;
    }
    using Member = com::DispatchMember<PlantreeAskedForTheDefinition>;
    static std::span<const Member> dispatchMembers() { return {}; }

    // Creates the real server that the calls are passed on to. It has to succeed before any other
    // method is used, because m_plantree is empty until then.
    HRESULT Create() { return com::InstanceCreation::create(TORVOPLANTREELib::progId, m_plantree); }
    // Runs the test's function first and then asks the real server, so the save gets a true answer
    // after the folder has been changed. The function runs on each call, not just the first.
    HRESULT GetRobotDefinitionFileFor(const BSTR& file, BSTR* definition) override
    {
        if (asked)
            asked();
        return m_plantree->GetRobotDefinitionFileFor(file, definition);
    }
    // From here on each method only passes its call to the real server, so the rest of the save
    // sees the factory as it is.
    HRESULT SetFactoryRoot(const BSTR& a) override { return m_plantree->SetFactoryRoot(a); }
    HRESULT Configure() override { return m_plantree->Configure(); }
    HRESULT GetFactoryRoot(BSTR* a) override { return m_plantree->GetFactoryRoot(a); }
    HRESULT GetNumberOfStations(int* a) override { return m_plantree->GetNumberOfStations(a); }
    HRESULT GetFactoryName(BSTR* a) override { return m_plantree->GetFactoryName(a); }
    HRESULT GetStationName(int a, BSTR* b) override { return m_plantree->GetStationName(a, b); }
    HRESULT GetNumberOfRobotsInStation(const BSTR& a, int* b) override
    {
        return m_plantree->GetNumberOfRobotsInStation(a, b);
    }
    HRESULT GetRobotNameInStation(const BSTR& a, int b, BSTR* c) override
    {
        return m_plantree->GetRobotNameInStation(a, b, c);
    }
    HRESULT GetPathToStation(const BSTR& a, BSTR* b) override { return m_plantree->GetPathToStation(a, b); }
    HRESULT GetPathToRobotInStation(const BSTR& a, const BSTR& b, BSTR* c) override
    {
        return m_plantree->GetPathToRobotInStation(a, b, c);
    }
    HRESULT DoesStationExsist(const BSTR& a, VARIANT_BOOL* b) override { return m_plantree->DoesStationExsist(a, b); }
    HRESULT DoesRobotInStationExsist(const BSTR& a, const BSTR& b, VARIANT_BOOL* c) override
    {
        return m_plantree->DoesRobotInStationExsist(a, b, c);
    }
    HRESULT GetStationFileFor(const BSTR& a, BSTR* b) override { return m_plantree->GetStationFileFor(a, b); }
    HRESULT GetRobotFileFor(const BSTR& a, BSTR* b) override { return m_plantree->GetRobotFileFor(a, b); }
    HRESULT Open(BSTR* a) override { return m_plantree->Open(a); }
    HRESULT GetFileFromOpenStruct(const BSTR& a, BSTR* b) override { return m_plantree->GetFileFromOpenStruct(a, b); }
    HRESULT GetTypeFromOpenStruct(const BSTR& a, int* b) override { return m_plantree->GetTypeFromOpenStruct(a, b); }
    HRESULT GetAliasFromOpenStruct(const BSTR& a, BSTR* b) override { return m_plantree->GetAliasFromOpenStruct(a, b); }
    HRESULT GetMappingFileFromOpenStruct(const BSTR& a, BSTR* b) override
    {
        return m_plantree->GetMappingFileFromOpenStruct(a, b);
    }
    HRESULT GetStationNameFor(const BSTR& a, BSTR* b) override { return m_plantree->GetStationNameFor(a, b); }
    HRESULT GetRobotNameFor(const BSTR& a, BSTR* b) override { return m_plantree->GetRobotNameFor(a, b); }
    HRESULT GetPathToRobotControllerInStation(const BSTR& a, const BSTR& b, BSTR* c) override
    {
        return m_plantree->GetPathToRobotControllerInStation(a, b, c);
    }
    HRESULT GetPathToRobotControllerFor(const BSTR& a, BSTR* b) override
    {
        return m_plantree->GetPathToRobotControllerFor(a, b);
    }

    // Left empty, the object behaves like the server it wraps.
    std::function<void()> asked;

private:
    com::ComPtr<TORVOPLANTREELib::IPlantree> m_plantree;
};

// Whoever may write the program's folder (a shared cell's) may rename the save's scratch folder aside and put a
// link of its name in its place while the converters run; here between the text control's write and the read
// back. The link leads to the co-user's own program, or to a folder of the user's holding a private file of the
// program's name.
TEST_F(FactoryDocumentTest, AScratchFolderSwappedForALinkWhileTheSaveRunsOverwritesNothingAndExposesNothing)
{
    const auto file = OpenStationProgram();
    const auto privateFile = folder.write("home/PROG.PRG", "MODULE private\r\n");
    std::filesystem::permissions(privateFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto othersFile = folder.write("others/PROG.PRG", "MODULE theirs\r\n");
    int save = 0;
    // The first round links to the other user's folder, the second to the user's own folder with
    // the private file; each holds a PROG.PRG, the name of the program being saved.
    for (const auto& linked : {othersFile, privateFile}) {
        ++save;
        const std::string line = "  PROC saved" + std::to_string(save) + "()";
        document.ReplaceProgramLine(1, line);
        const auto aside = file.parent_path() / ("aside" + std::to_string(save));
        // Tells the document's structure object how to make its server. It is set anew in each
        // round, because the function refers to that round's aside and linked.
        document.GetFactoryStructure().SetCreation([&](com::ComPtr<TORVOPLANTREELib::IPlantree>& server) {
            com::ComPtr<com::ComObject<PlantreeAskedForTheDefinition>> plantree;
            com::ComObject<PlantreeAskedForTheDefinition>::create(plantree);
            const HRESULT created = plantree->Create();
            plantree->asked = [&] {
                for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
                    // Picks the scratch folder by the start of its name. Entries that are links
                    // are passed over, so the link just put in its place is not moved aside when
                    // the server is asked again.
                    if (entry.path().filename().string().rfind(".kelvane-scratch.", 0) == 0 && !entry.is_symlink()) {
                        std::filesystem::rename(entry.path(), aside);
                        std::filesystem::create_directory_symlink(linked.parent_path(), entry.path());
                    }
                }
            };
            server = plantree;
            return created;
        });
        const bool saved = document.OnSaveDocument(file.string());
        // The swap must really have taken place; without it the checks below would say nothing
        // about it.
        ASSERT_TRUE(std::filesystem::exists(aside)) << linked;
        // In the loop either outcome is accepted: a finished save must hold the new line, and a
        // failed one must have been told to the user.
        if (saved)
            EXPECT_NE(readFileBytes(file).find(line), std::string::npos) << linked;
        else
            ASSERT_FALSE(prompts.prompts().empty()) << linked;
        // The program must not have taken its text from the file the link offered under the
        // scratch copy's name.
        EXPECT_EQ(readFileBytes(file).find("MODULE theirs"), std::string::npos) << linked;
        EXPECT_EQ(readFileBytes(file).find("MODULE private"), std::string::npos) << linked;
        EXPECT_EQ(readFileBytes(othersFile), "MODULE theirs\r\n");
        EXPECT_EQ(readFileBytes(privateFile), "MODULE private\r\n");
        // The folder that was moved away is emptied as well, so the scratch copy does not stay
        // behind under a name the save did not choose.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(aside), {}), 0) << linked;
    }
    for (const auto& kept : {othersFile, privateFile})
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kept.parent_path()), {}), 1) << kept;
    // A failed save would have shown a box, so this also means that both saves went through in
    // spite of the swap.
    EXPECT_TRUE(prompts.prompts().empty());
}

TEST_F(FactoryDocumentTest, AnAliasOnlyInTheTitleRowIsNotUsedAndAliasesMatchWithoutCase)
{
    folder.write("factory/S1/R1/Mappings/Movements.csv",
                 std::string("Name,Program,Workpieces\r\nPROG,PROG.PRG,\"") + kPart + "\"\r\n");
    OpenStationProgram();
    // "pRoG" has to find the row "PROG".
    document.LoadCsvWorkpieces("Line 1|Robot 1|Movement|pRoG");
    EXPECT_EQ(document.GetWorkpieceCount(), 1);

    CKelvaneDoc titleOnly;
    folder.write("factory/S1/R1/Mappings/Movements.csv", std::string("Name,Program,Workpieces\r\nx,y,\"") + kPart + "\"\r\n");
    // "Name" stands only in the title row, as the heading of the first column, so a search that
    // did not skip that row would find the workpiece of another program.
    titleOnly.LoadCsvWorkpieces("Line 1|Robot 1|Movement|Name");
    EXPECT_EQ(titleOnly.GetWorkpieceCount(), 0);
}

TEST_F(FactoryDocumentTest, ATableWithoutAWorkpiecesColumnIsRewrittenByteForByte)
{
    // There is no column to put workpieces in, so the save must leave every byte of the table,
    // line ends included.
    const std::string table = "Name,Program\r\nprog,PROG.PRG\r\nother,other.prg\r\n";
    folder.write("factory/S1/R1/Mappings/Movements.csv", table);
    OpenStationProgram();
    document.LoadCsvWorkpieces(kOpenStruct);
    ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
    EXPECT_EQ(readFileBytes(mapping), table);
}

TEST_F(FactoryDocumentTest, ABrokenMappingTableOpensTheProgramWithoutWorkpiecesAndSaysSo)
{
    // The quote before prog is not closed, which makes the rest of the table one unfinished cell.
    folder.write("factory/S1/R1/Mappings/Movements.csv", "Name,Program,Workpieces\r\n\"prog,PROG.PRG\r\nprog\r\n");
    OpenStationProgram();
    // Messages from the open are dropped, so the count below is that of the table alone.
    frame->messages.clear();
    document.LoadCsvWorkpieces(kOpenStruct);
    EXPECT_EQ(document.GetWorkpieceCount(), 0);
    ASSERT_EQ(frame->messages.size(), 1u);
    EXPECT_NE(frame->messages.front().find(kOpenStruct), std::string::npos);
}

TEST_F(FactoryDocumentTest, TheFactoryOpenListIsReadFromTheDescriptionAndWrittenToTheAliasEntry)
{
    // Two entries, with the one wanted in second place, so that writing to whichever comes first
    // would show.
    const auto factoryOpen = folder.write("factory/S1/R1/FactoryOpen.xml",
                                          "<FactoryOpen><Programs><Program Alias=\"Other\"/><Program Alias=\"prog\"/>"
                                          "</Programs></FactoryOpen>");
    const auto description = folder.write(
        "description.xml", std::string("<FactoryOpen><Program Alias=\"prog\"><Workpieces>") + kPart +
                               "</Workpieces></Program></FactoryOpen>");
    OpenStationProgram();
    document.GetFactorySettings().LoadFactoryOpenWorkpieces(description.string());
    ASSERT_EQ(document.GetWorkpieceCount(), 1);
    ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
    // The file is parsed and asked by path, so the check does not depend on how the XML is laid
    // out when it is written.
    kelvane::CXmlDomDocument written;
    ASSERT_TRUE(written.LoadFile(factoryOpen.string()));
    EXPECT_EQ(written.GetNodeText("//Program[@Alias=\"prog\"]/Workpieces"), kPart);
    EXPECT_EQ(written.GetNodeText("//Program[@Alias=\"Other\"]/Workpieces"), "");
}

TEST_F(FactoryDocumentTest, AMissingAliasOrProgramEntryWritesNothingAndAMissingEntryIsWarned)
{
    const std::string factoryOpen = "<FactoryOpen><Programs><Program Alias=\"Other\"/></Programs></FactoryOpen>";
    const auto factoryOpenFile = folder.write("factory/S1/R1/FactoryOpen.xml", factoryOpen);
    // The description has workpieces but no alias. They are shown in the program, yet there is
    // nothing to say which entry they belong to, so the save leaves the list as it was.
    const auto withoutAlias =
        folder.write("noalias.xml", std::string("<FactoryOpen><Program><Workpieces>") + kPart + "</Workpieces></Program></FactoryOpen>");
    OpenStationProgram();
    document.GetFactorySettings().LoadFactoryOpenWorkpieces(withoutAlias.string());
    EXPECT_EQ(document.GetWorkpieceCount(), 1);
    ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
    EXPECT_EQ(readFileBytes(factoryOpenFile), factoryOpen);

    // The second half has an alias, but the list knows only "Other". The save still succeeds; the
    // entry is not added, and a warning tells of it.
    CKelvaneDoc missingEntry{kelvane::FrameLinks::Of(frame)};
    const auto file = folder.path() / "factory/S1/R1/PROG.PRG";
    ASSERT_TRUE(missingEntry.OnOpenDocument(file.string()));
    missingEntry.SetPathName(file.string(), false);
    const auto description = folder.write("prog.xml", "<FactoryOpen><Program Alias=\"prog\"/></FactoryOpen>");
    missingEntry.GetFactorySettings().LoadFactoryOpenWorkpieces(description.string());
    // Cleared right before the save, so the last message looked at below comes from the save.
    frame->messages.clear();
    ASSERT_TRUE(missingEntry.OnSaveDocument(file.string()));
    EXPECT_EQ(readFileBytes(factoryOpenFile), factoryOpen);
    ASSERT_FALSE(frame->messages.empty());
    EXPECT_EQ(frame->messages.back().rfind("Warning: ", 0), 0u) << frame->messages.back();
}

TEST_F(FactoryDocumentTest, ADescriptionThatDoesNotParseOpensWithoutWorkpiecesAndSaysSo)
{
    // Neither element is closed, so the description cannot be parsed even though the alias in it
    // could be read.
    const auto description = folder.write("broken.xml", "<FactoryOpen><Program Alias=\"prog\">");
    OpenStationProgram();
    frame->messages.clear();
    document.GetFactorySettings().LoadFactoryOpenWorkpieces(description.string());
    EXPECT_EQ(document.GetWorkpieceCount(), 0);
    ASSERT_EQ(frame->messages.size(), 1u);
    EXPECT_NE(frame->messages.front().find("broken.xml"), std::string::npos);
}

TEST_F(FactoryDocumentTest, TheMachineIsToldItsApplicatorsByTypeAndMultiToolOffset)
{
    writeDefinition("<TypeName>Kms2230</TypeName><Tool><MultiTool><Tool><Translation><X>0</X><Y>0</Y><Z>5</Z>"
                    "</Translation></Tool></MultiTool></Tool>");
    OpenStationProgram();
    EXPECT_EQ(document.GetFactorySettings().GetMultiToolOffset(), (std::array<double, 3>{0, 0, 5}));

    // Without a value the machine is told nothing. The side machine counts 2 applicators only when
    // the multi-tool offset is not zero: {0, 0, 0} gives no value and {0, 0, 5} gives 2. The top
    // machines go by their type alone, 3 or 4.
    const struct {
        int type;
        std::array<double, 3> offset;
        std::optional<LONG> applicators;
    } cases[] = {
        {CKelvaneDoc::kMachineRobot, {0, 0, 5}, std::nullopt},
        {CKelvaneDoc::kMachineSide, {0, 0, 0}, std::nullopt},
        {CKelvaneDoc::kMachineSide, {0, 0, 5}, 2},
        {CKelvaneDoc::kMachineTop3, {0, 0, 0}, 3},
        {CKelvaneDoc::kMachineNonTrackingTop3, {0, 0, 0}, 3},
        {CKelvaneDoc::kMachineTop4, {0, 0, 0}, 4},
        {CKelvaneDoc::kMachineNonTrackingTop4, {0, 0, 0}, 4},
    };
    for (const auto& given : cases)
        EXPECT_EQ(kelvane::CMachineProgram::MachineApplicators(given.type, given.offset), given.applicators)
            << given.type;
}

// Any other server the robot definition names would run its code on every open and save of the robot's programs.
TEST_F(FactoryDocumentTest, OnlyAMachineServerNamedByTheDefinitionIsCreated)
{
    // The server named here is registered by the suite and could be created, so leaving it out has
    // to be a decision by its name and not a creation that failed.
    writeDefinition("<TypeName>Kms2230</TypeName><Notify><PreLoad>QorXml.QorXmlDocument</PreLoad>"
                    "<PostSave>QorXml.QorXmlDocument</PostSave></Notify>");
    const auto file = OpenStationProgram();
    ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
    // The server is passed over without a box, and the open and the save go through.
    EXPECT_TRUE(prompts.prompts().empty());
    EXPECT_EQ(readFileBytes(file), kProgram);
}

// The side machine server converts the file in place before it is read; read-only mode writes no program file,
// so it is not even created.
TEST_F(FactoryDocumentTest, AReadOnlyOpenHasNoMachineServerConvertTheFile)
{
    writeDefinition("<TypeName>Kms2230</TypeName><Notify><PreLoad>TorvoSideAndTopMachines.SideMachine</PreLoad>"
                    "</Notify>");
    frame->readOnly = true;
    const auto file = folder.write("factory/S1/R1/PROG.PRG", kProgram);
    // Created after the program is written, so the test's own write is not counted.
    FileWrites writes(file);
    ASSERT_TRUE(document.OnOpenDocument(file.string()));
    EXPECT_TRUE(prompts.prompts().empty());
    // Equal bytes alone would not show a conversion that wrote the same text again, so the writes
    // are counted too.
    EXPECT_EQ(writes.Count(), 0);
    EXPECT_EQ(readFileBytes(file), kProgram);
}

// The document as its machine sees it: every file handed to the machine's conversion before the read.
class PreLoadRecordingDoc : public CKelvaneDoc {
public:
    using CKelvaneDoc::CKelvaneDoc;
    bool PreLoad(const std::string& path) override
    {
        // Recorded before the real conversion runs, so a path is noted even when the conversion
        // then fails.
        preLoaded.push_back(path);
        return CKelvaneDoc::PreLoad(path);
    }
    std::vector<std::string> preLoaded;
};

// The robot's machine converts a program in place, by its name, before the document reads it. A program of the
// Controller folder that the open refuses (a co-user's link at its name leading to a private file of the user's,
// or the Controller folder replaced by a link to the co-user's folder) is never handed to it, and the file the
// link leads to keeps its bytes and its inode. A plain program there is handed to it once the open has taken it.
TEST_F(FactoryDocumentTest, AControllerProgramTheOpenRefusesIsNeverHandedToTheMachine)
{
    const auto controller = folder.path() / "factory" / "S1" / "R1" / "Controller";
    const auto program = controller / "GOOD.PRG";
    const auto secret = folder.write("home/private/SECRET.PRG", kProgram);
    const auto theirs = folder.write("couser/GOOD.PRG", kProgram);
    // The link, where it leads, and where the program's name then leads.
    const std::tuple<std::filesystem::path, std::filesystem::path, std::filesystem::path> cases[] = {
        {program, secret, secret},
        {controller, theirs.parent_path(), theirs},
    };
    constexpr uid_t coUser = 65534;
    for (const auto& [link, leadsTo, reached] : cases) {
        SCOPED_TRACE(link.string());
        // In the second case Controller itself may be a link; remove_all then takes away the link
        // and not the folder it leads to.
        std::filesystem::remove_all(controller);
        // Creates Controller when the link goes inside it, and only the robot's folder when
        // Controller is to be the link.
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_symlink(leadsTo, link);
        // Given away where the test runs as the superuser; a link of the user's own is refused all the same.
        const bool coUsersLink = ::lchown(link.c_str(), coUser, coUser) == 0;
        SCOPED_TRACE(coUsersLink ? "the co-user's link" : "a link of the user's own");
        struct stat before {};
        // This follows the link to the file behind it. The inode is compared afterwards because a
        // conversion that replaces the file by a renamed copy could leave equal bytes.
        ASSERT_EQ(::stat(reached.c_str(), &before), 0);
        PreLoadRecordingDoc refused{kelvane::FrameLinks::Of(frame)};
        prompts.answerMessageBox(IDOK);
        EXPECT_FALSE(refused.OnOpenDocument(program.string()));
        ASSERT_FALSE(prompts.prompts().empty());
        EXPECT_EQ(prompts.prompts().back().text,
                  "The file cannot be opened: \"" + link.string() + "\" is a link: nothing is read or written "
                                                                     "through it.");
        // The refusal has to come before the conversion: the machine works on the file by its name
        // and would follow the link.
        EXPECT_TRUE(refused.preLoaded.empty());
        struct stat after {};
        ASSERT_EQ(::stat(reached.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(readFileBytes(reached), kProgram);
    }
    std::filesystem::remove_all(controller);
    folder.write("factory/S1/R1/Controller/GOOD.PRG", kProgram);
    PreLoadRecordingDoc opened{kelvane::FrameLinks::Of(frame)};
    ASSERT_TRUE(opened.OnOpenDocument(program.string()));
    // Handed over exactly once, under the name that was opened.
    EXPECT_EQ(opened.preLoaded, std::vector<std::string>{program.string()});
}

// Answers every message: OK where that is all it offers, No to every question.
class NoToEveryQuestion : public platform::ScriptedPromptService {
public:
    int messageBox(const std::string& text, const std::string&, UINT style) override
    {
        texts.push_back(text);
        // MB_TYPEMASK cuts out the part of the style that says which buttons are offered, so icon
        // bits do not disturb the comparison. A box with just OK gets IDOK, and any other gets
        // IDNO.
        return (style & MB_TYPEMASK) == MB_OK ? IDOK : IDNO;
    }
    std::vector<std::string> texts;
};

// A co-user's loop that swaps two entries of a folder both may write, as fast as it can, until it is stopped;
// it leaves them as they were.
class EntryFlipper {
public:
    EntryFlipper(std::filesystem::path first, std::filesystem::path second)
        : m_first(std::move(first)), m_second(std::move(second)), m_thread([this] { flip(); })
    {
    }
    ~EntryFlipper()
    {
        // The thread is told to stop and then waited for, so the two entries have come to rest
        // when the object is gone.
        m_stop = true;
        m_thread.join();
    }
    EntryFlipper(const EntryFlipper&) = delete;
    EntryFlipper& operator=(const EntryFlipper&) = delete;

    unsigned long flips() const { return m_flips; }

private:
    void flip()
    {
        unsigned long flips = 0;
        // After the stop it goes on until the number of exchanges that succeeded is even: stopped
        // after 3, it makes a fourth. RENAME_EXCHANGE swaps both names in one step, so neither is
        // missing at any moment.
        while (!m_stop || flips % 2 != 0)
            flips += ::renameat2(AT_FDCWD, m_first.c_str(), AT_FDCWD, m_second.c_str(), RENAME_EXCHANGE) == 0;
        m_flips = flips;
    }

    std::filesystem::path m_first;
    std::filesystem::path m_second;
    std::atomic<bool> m_stop = false;
    std::atomic<unsigned long> m_flips = 0;
    // Declared last, because the thread starts as soon as it is built and reads the paths and
    // m_stop, which must be ready by then.
    std::thread m_thread;
};

// The robot's side machine converts its programs on each open and each save. A co-user who may write the robot's
// folder flips its Controller folder with a link to a private folder of the user's that holds a program of the
// same name: whatever the open's check, the machine's conversion or the save's write meets, the machine converts
// only the program the open and the save reached, and the private program keeps its bytes, its inode and its time.
TEST_F(FactoryDocumentTest, AMachineConvertsOnlyTheProgramReachedWhileTheControllerFolderFlipsWithALink)
{
    writeDefinition("<TypeName>Kms2230</TypeName><Notify><PreLoad>TorvoSideAndTopMachines.SideMachine</PreLoad>"
                    "<PostSave>TorvoSideAndTopMachines.SideMachine</PostSave></Notify>");
    const auto robot = folder.path() / "factory/S1/R1";
    const auto program = folder.write("factory/S1/R1/Controller/GOOD.PRG", kProgram);
    // Both programs have the same name and the same text, so a path that leads to the wrong one
    // looks right to the document.
    const auto secret = folder.write("home/private/GOOD.PRG", kProgram);
    std::filesystem::permissions(robot, std::filesystem::perms::all);
    std::filesystem::permissions(secret.parent_path(), std::filesystem::perms::owner_all);
    const auto link = robot / "Elsewhere";
    std::filesystem::create_directory_symlink(secret.parent_path(), link);
    // The result is not looked at, so the test also runs where a link cannot be given away; the
    // link then stays the user's own.
    testing_support::AnotherUser::give(link);
    struct stat before {};
    ASSERT_EQ(::stat(secret.c_str(), &before), 0);
    // Checks the private program in three ways: the inode shows a replaced file, the time shows a
    // write in place even of equal bytes, and the number of entries shows a backup or scratch copy
    // left beside it.
    const auto unchanged = [&] {
        struct stat after {};
        ASSERT_EQ(::stat(secret.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(readFileBytes(secret), kProgram);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(secret.parent_path()), {}), 1);
    };
    constexpr int rounds = 30;
    // How many boxes appear depends on timing, so they cannot be queued in advance; this service
    // answers whatever comes.
    NoToEveryQuestion answers;
    // Unflipped, the machine rewrites the program it is handed.
    const ino_t unconverted = inodeOf(program);
    ASSERT_TRUE(CKelvaneDoc{kelvane::FrameLinks::Of(frame)}.OnOpenDocument(program.string()));
    // A new inode shows that the machine does run and replaces its file. Without it, the unchanged
    // private program would prove nothing.
    EXPECT_NE(inodeOf(program), unconverted);
    int opened = 0;
    {
        // The flipping ends with this block, so the checks after it meet both entries at rest and
        // in their places.
        const EntryFlipper coUser(program.parent_path(), link);
        for (int open = 0; open < rounds; ++open)
            opened += CKelvaneDoc{kelvane::FrameLinks::Of(frame)}.OnOpenDocument(program.string());
    }
    unchanged();
    // Makes sure that the flipper put the link back under its own name before the program is
    // opened for the saves.
    ASSERT_EQ(std::filesystem::symlink_status(link).type(), std::filesystem::file_type::symlink);
    ASSERT_TRUE(document.OnOpenDocument(program.string()));
    document.SetPathName(program.string(), false);
    int saved = 0;
    {
        const EntryFlipper coUser(program.parent_path(), link);
        for (int save = 0; save < rounds; ++save) {
            // The line differs in each round, so each save has something new to write.
            document.ReplaceProgramLine(1, "  PROC main" + std::to_string(save) + "()");
            saved += document.OnSaveDocument(program.string());
        }
    }
    unchanged();
    // How many opens and saves get through depends on how they fall between the flips, so the
    // numbers are recorded and not checked.
    RecordProperty("flipped opens that went through", opened);
    RecordProperty("flipped saves that went through", saved);
}

// The suite's line-editor server (TorvoEditor.Editor), installed under the name the save hands the file to.
class InstalledLineEditor {
public:
    InstalledLineEditor()
    {
        m_name.Open(HKEY_CLASSES_ROOT, "TorvoEditor.TorvoEditor\\CLSID");
        m_name.SetValue("", "{70C9F1C0-F822-43BF-ACDD-2D5EB2791B5D}");
    }
    // The registry store is shared by the whole suite, so the name is taken out again; left in,
    // the saves of later tests would find the editor too.
    ~InstalledLineEditor() { m_name.DeleteValue(""); }
    InstalledLineEditor(const InstalledLineEditor&) = delete;
    InstalledLineEditor& operator=(const InstalledLineEditor&) = delete;

private:
    kvshared::CRegistry<std::string> m_name;
};

// Every step of a save that asks the factory asks the document's one structure server, and the editor server's
// rewrite goes into the text before the program file is written.
TEST_F(FactoryDocumentTest, AFactoryProgramIsWrittenOnceAndAsksTheFactoryThroughOneServer)
{
    const InstalledLineEditor editor;
    int created = 0;
    // Counts how often the document makes a structure server; the server itself is the real one.
    document.GetFactoryStructure().SetCreation([&created](com::ComPtr<TORVOPLANTREELib::IPlantree>& server) {
        ++created;
        return com::InstanceCreation::create(TORVOPLANTREELib::progId, server);
    });
    // The workpiece folder serves as the tool folder too, so part.wrl can be the robot's tool
    // model.
    app.WriteProfileString("Directories\\", "Tool", (folder.path() / "workpieces").string());
    folder.write("factory/S1/R1/Robot.xml", "<Robot><Name>Robot 1</Name><Type>KMS-1</Type><IpAddress>127.0.0.1"
                                            "</IpAddress><Tool><VrmlPointer>part.wrl</VrmlPointer></Tool></Robot>");
    const auto file = OpenStationProgram();
    document.LoadCsvWorkpieces(kOpenStruct);
    document.ReplaceProgramLine(1, "  PROC run()");
    // Placed after the open, so only the writes of the save are counted.
    FileWrites writes(file);
    ASSERT_TRUE(document.OnSaveDocument(file.string()));
    // One write: what the editor server changes must reach the text first, and not the program
    // file in a second write.
    EXPECT_EQ(writes.Count(), 1);
    // Opening, loading the workpieces and saving all ask the factory, and one server has to do for
    // all of them.
    EXPECT_EQ(created, 1);
    EXPECT_NE(readFileBytes(file).find("PROC run()"), std::string::npos);
    EXPECT_TRUE(prompts.prompts().empty());
}

// Without the server the user hears of it once, not from every step of an open and of each save that asks.
TEST_F(FactoryDocumentTest, AMissingStructureServerIsToldOnce)
{
    // Each attempt to create the server fails as if it were not registered.
    document.GetFactoryStructure().SetCreation(
        [](com::ComPtr<TORVOPLANTREELib::IPlantree>&) { return REGDB_E_CLASSNOTREG; });
    app.WriteProfileString("Directories\\", "Tool", (folder.path() / "workpieces").string());
    folder.write("factory/S1/R1/Robot.xml", "<Robot><Name>Robot 1</Name><Type>KMS-1</Type>"
                                            "<Tool><VrmlPointer>part.wrl</VrmlPointer></Tool></Robot>");
    prompts.answerMessageBox(IDOK);
    OpenStationProgram();
    document.LoadCsvWorkpieces(kOpenStruct);
    // Two saves come on top of the open and the loading of the workpieces, so a message for each
    // step that asks would give several boxes instead of one.
    for (int save = 0; save < 2; ++save)
        ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts().front().text, "TorvoPlantree.dll not correct registered.");
}

TEST_F(FactoryDocumentTest, TheToolModelGoesBackIntoTheRobotFileBelowTheToolFolder)
{
    app.WriteProfileString("Directories\\", "Tool", (folder.path() / "tools").string());
    folder.write("tools/gun.wrl", kBoxShape);
    folder.write("tools/bell.wrl", kBoxShape);
    const auto robotFile = folder.write("factory/S1/R1/Robot.xml", "<Robot><Name>Robot 1</Name><Type>KMS-1</Type>"
                                                                   "<Tool><VrmlPointer>gun.wrl</VrmlPointer></Tool></Robot>");
    OpenStationProgram();
    // The robot's file holds the name below the tool folder; the document keeps the full path.
    EXPECT_EQ(document.m_strToolFile, (folder.path() / "tools/gun.wrl").string());

    document.LoadToolModel("bell.wrl");
    ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));

    kelvane::CXmlDomDocument robot;
    ASSERT_TRUE(robot.LoadFile(robotFile.string()));
    // On the way back the folder is taken off again, so the file holds "bell.wrl" and not the full
    // path.
    EXPECT_EQ(robot.GetNodeText("//Robot/Tool/VrmlPointer"), "bell.wrl");
}

TEST_F(FactoryDocumentTest, AProgramWithoutAToolModelLeavesTheRobotFileAlone)
{
    // The robot written by the fixture has no Tool element, and the save must not add one.
    const std::string before = readFileBytes(folder.path() / "factory/S1/R1/Robot.xml");
    OpenStationProgram();
    ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
    EXPECT_EQ(readFileBytes(folder.path() / "factory/S1/R1/Robot.xml"), before);
}

TEST_F(FactoryDocumentTest, TheMachineModelOfTheDocumentsTypeAdjustsATarget)
{
    // On the side machine the target's x of 250 moves to the conveyor axis as -250 and x becomes
    // 0. For a robot, and for the unknown type 99, x stays 250 and the axis stays 9E9, which means
    // unused.
    const struct {
        int type;
        double x;
        double conveyor;
    } cases[] = {
        {CKelvaneDoc::kMachineRobot, 250, 9E9},
        {CKelvaneDoc::kMachineSide, 0, -250},
        {99, 250, 9E9},
    };
    const kvmath::CTransformationMatrix frame;
    for (const auto& given : cases) {
        kelvane::CLomarText lines;
        lines.InsertLine(0, "[[250,10,20],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]");
        kelvane::CLomarRobtarget target;
        int line = 0;
        int column = 0;
        ASSERT_TRUE(target.Parse(lines, line, column));
        document.m_nMachineType = given.type;
        // Any result but 0 counts as done, also for the type no machine is known for; 0 is kept
        // for a target that is missing, as the last check shows.
        EXPECT_NE(document.AdjustRobtargetForMachine(&target, frame), 0) << given.type;
        EXPECT_EQ(target.GetTrans().GetXValue(), given.x) << given.type;
        EXPECT_DOUBLE_EQ(kelvane::CMachine::ExternalAxis(target, 5), given.conveyor) << given.type;
    }
    EXPECT_EQ(document.AdjustRobtargetForMachine(nullptr, frame), 0);
}

} // namespace
