// The controller transfer of program documents: a factory in a temporary folder whose robot "Line 1"/"Robot 1"
// stands at 127.0.0.1, its login setting pointing at an FTP server the test starts, the factory structure and
// XML document servers registered in the test's own store, and the factory root as the program's default
// directory. The test program runs with TZ=UTC, as pyftpdlib lists UTC times.

#include "Applications/Kelvane/modeldoc/CFileServicesDocument.h"
#include "Applications/Kelvane/modeldoc/NoFrame.h"
#include "ControllerServer.h"

#include "Platform/App/CWinApp.h"
#include "Platform/Files/WholeFile.h"
#include "Platform/Registry/RegistryStore.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Ui/PromptCodes.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/ControllerAccess/ControllerLogin.h"
#include "Shared/ControllerAccess/ControllerLoginDialog.h"
#include "Shared/Registry/CRegistry.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <functional>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using kelvane::CFileServicesDocument;
using kelvanetest::ControllerServer;
using platform::PromptKind;
using testing_support::TemporaryFolder;

const std::filesystem::path transferProgramFolder = testing_support::BuildFolders::programFolder();
// 15 June 2020 10:20:30 UTC: old enough to be listed with its year, so its seconds come from MDTM.
constexpr std::time_t robotTime = 1592216430;

void setFileTime(const std::filesystem::path& file, std::time_t time)
{
    const timespec times[2] = {{time, 0}, {time, 0}};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

// What the document tells the main frame: the change log's entries and the folders it has watched.
class FileServicesFrame : public kelvane::NoFrame {
public:
    void Log(const std::string& target, const std::string& action, const std::string&) override
    {
        entries.push_back(action + ": " + target);
    }
    void AddWatchDirectory(const std::string& folder) override { watches.push_back("+" + folder); }
    void RemoveWatchDirectory(const std::string& folder) override { watches.push_back("-" + folder); }
    bool IsReadOnly() const override { return readOnly; }
    void AddMessage(const std::string& text, bool) override { messages.push_back(text); }

    std::vector<std::string> entries;
    std::vector<std::string> watches;
    bool readOnly = false;
    std::vector<std::string> messages;
};

// The document tests' prompts, which can also change the factory while the transfer's question is shown, as
// another user of a shared factory folder may.
class QuestionHookPrompts : public platform::ScriptedPromptService {
public:
    int messageBox(const std::string& text, const std::string& caption, UINT style) override
    {
        if (whileAsked && caption == "File Transfer")
            std::exchange(whileAsked, {})();
        return ScriptedPromptService::messageBox(text, caption, style);
    }

    std::function<void()> whileAsked;
};

// What takes a program's place, or its folder's, while a transfer's question is shown, and how its refusal reads.
struct Swap {
    const char* swapped;
    std::function<void()> swap;
    std::string refusal;
};

void moveAside(const std::filesystem::path& swapped)
{
    std::filesystem::rename(swapped, swapped.string() + ".old");
}

std::time_t timeOf(const std::filesystem::path& file)
{
    struct stat status {};
    ::stat(file.c_str(), &status);
    return status.st_mtime;
}

// A controller's port that takes connections and answers none: whether anything reached it shows afterwards.
class SilentController {
public:
    SilentController() : m_socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_socket, 4) == 0 && ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~SilentController() { ::close(m_socket); }
    SilentController(const SilentController&) = delete;
    SilentController& operator=(const SilentController&) = delete;

    // 0 when it could not listen.
    unsigned port() const { return m_port; }
    // The loopback completes a connection before the client goes on: one made waits here to be taken.
    bool contacted() const
    {
        const int connection = ::accept(m_socket, nullptr, nullptr);
        if (connection >= 0)
            ::close(connection);
        return connection >= 0;
    }

private:
    int m_socket;
    unsigned m_port = 0;
};

class ControllerTransferTest : public testing::Test {
protected:
    ControllerTransferTest() : ControllerTransferTest(true) {}

    explicit ControllerTransferTest(bool withFactoryStructure)
    {
        static int argc = 1;
        static char name[] = "KelvaneModelDocumentTests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
        if (withFactoryStructure)
            registerServer("libPlantree.so");
        registerServer("libQorXml.so");
        m_app.SetRegistryKey("Test\\Kelvane");
        m_app.WriteProfileString("Settings", "Default Directory", (m_folder.path() / "factory").string());
        m_folder.write("factory/Factory.xml", "<Factory><Name>Plant</Name></Factory>");
        m_folder.write("factory/S1/Station.xml", "<Station><Name>Line 1</Name></Station>");
        setRobotAddress("127.0.0.1");
        m_folder.write("served/system.dir", "hd0a\r\n");
        m_document.SetTransferTimeOuts({std::chrono::milliseconds(2000), std::chrono::milliseconds(2000)});
    }

    void TearDown() override
    {
        for (const std::string& fault : m_prompts.faults())
            ADD_FAILURE() << fault;
    }

    static void registerServer(const char* library)
    {
        ASSERT_EQ(testing_support::ComponentRegistration::run(
                      {(transferProgramFolder / "kvregsvr").string(), (transferProgramFolder / library).string()}),
                  0);
    }

    void setRobotAddress(const std::string& address)
    {
        m_folder.write("factory/S1/R1/Robot.xml",
                       "<Robot><Name>Robot 1</Name><IpAddress>" + address + "</IpAddress></Robot>");
    }

    // Kept for the robot's folder, as a transfer keeps the login the user gives.
    void setRobotLogin(unsigned port, const char* user = nullptr, const char* password = nullptr) const
    {
        keepLogin("factory/S1/R1", port, user ? user : kvshared::ControllerLogin::defaultUser,
                  password ? password : kvshared::ControllerLogin::defaultPassword);
    }

    // The same for the robot folder below the test's folder, its controller at 127.0.0.1.
    void keepLogin(const std::string& robotFolder, unsigned port, const char* user, const char* password) const
    {
        kvshared::ControllerLogin login;
        login.user = user;
        login.password = password;
        login.port = port;
        ASSERT_TRUE(kvshared::ControllerLogin::storeForRobotFolder((m_folder.path() / robotFolder).string(),
                                                                   "127.0.0.1", login));
    }

    // As an older version kept it for the robot's folder: by the path as spelled, without "Folder" and "Address".
    void setOlderFolderLogin(unsigned port, const char* user, const char* password) const
    {
        kvshared::CRegistry<std::string> setting;
        setting.Open(HKEY_CURRENT_USER, std::string(kvshared::ControllerLogin::robotLoginsKey) + "\\" +
                                            std::filesystem::canonical(m_folder.path() / "factory/S1/R1").string());
        setting.SetDWordValue("Port", port);
        setting.SetValue("User", user);
        setting.SetValue("Password", password);
    }

    // As an older version kept it, under the robot's names.
    static void setFormerLogin(unsigned port, const char* user, const char* password)
    {
        kvshared::CRegistry<std::string> setting;
        setting.Open(HKEY_CURRENT_USER, std::string(kvshared::ControllerLogin::controllersKey) + "\\Line 1\\Robot 1");
        setting.SetDWordValue("Port", port);
        setting.SetValue("User", user);
        setting.SetValue("Password", password);
    }

    // The program in the robot's controller folder and its copy on the served controller.
    std::filesystem::path program(const std::string& local, std::time_t localTime, const std::string& robot)
    {
        const auto file = m_folder.write("factory/S1/R1/Controller/PROG.PRG", local);
        setFileTime(file, localTime);
        setFileTime(m_folder.write("served/hd0a/PROG.PRG", robot), robotTime);
        return file;
    }

    bool startController(const std::string& user = "kzt", const std::string& password = "kzt")
    {
        if (!m_server.startFtp(m_folder.path() / "served", user, password))
            return false;
        setRobotLogin(m_server.port());
        return true;
    }

    std::filesystem::path served(const char* name) const { return m_folder.path() / "served" / "hd0a" / name; }

    // A controller that knows no SIZE, lists the program as listed and sends and confirms 4000 bytes of it, and
    // the local program, older than the controller's: its path.
    std::filesystem::path serveFourThousandBytes(ControllerServer& server, const std::string& listed)
    {
        m_folder.write("store/system.dir", "hd0a");
        EXPECT_TRUE(server.startScripted({"list=" + listed, "mdtm=213 20200615102030", "retr=" + std::string(4000, 'r'),
                                          "store=" + (m_folder.path() / "store").string()}));
        setRobotLogin(server.port());
        const auto file = m_folder.write("factory/S1/R1/Controller/PROG.PRG", "local work");
        setFileTime(file, robotTime - 1);
        return file;
    }

    // The program is opened nowhere, in read-only mode neither, and its save writes nowhere: each says why.
    void expectOpenedAndSavedNowhere(const std::filesystem::path& program, const std::string& refusal)
    {
        for (const bool readOnly : {false, true}) {
            m_frame->readOnly = readOnly;
            m_prompts.answerMessageBox(IDOK);
            EXPECT_FALSE(m_document.OnOpenDocument(program.string())) << readOnly;
            ASSERT_FALSE(m_prompts.prompts().empty());
            EXPECT_EQ(m_prompts.prompts().back().text, "The file cannot be opened: " + refusal + ".");
        }
        m_frame->readOnly = false;
        expectSavedNowhere(program, refusal);
    }

    // A save to path is refused before it asks anything, and its write writes nothing: each says why.
    void expectSavedNowhere(const std::filesystem::path& path, const std::string& refusal)
    {
        m_prompts.answerMessageBox(IDOK);
        EXPECT_FALSE(m_document.MaySaveAs(path.string()));
        EXPECT_EQ(m_prompts.prompts().back().text, "The file cannot be saved: " + refusal + ".");
        std::string reason;
        EXPECT_FALSE(m_document.WriteOwnFile(path.string(), "saved work", reason));
        EXPECT_EQ(reason, refusal);
    }

    testing_support::TemporaryRegistryStore m_store;
    TemporaryFolder m_folder;
    platform::app::CWinApp m_app{"KelvaneModelDocumentTests"};
    QuestionHookPrompts m_prompts;
    ControllerServer m_server;
    const std::shared_ptr<FileServicesFrame> m_frame = std::make_shared<FileServicesFrame>();
    CFileServicesDocument m_document{kelvane::FrameLinks::Of(m_frame)};
};

TEST_F(ControllerTransferTest, ANewerControllerCopyIsOfferedInTheQuestionsWords)
{
    ASSERT_TRUE(startController());
    const auto file = program(std::string(1500, 'l'), robotTime - 1, std::string(2500, 'r'));
    m_prompts.answerMessageBox(IDCANCEL);
    EXPECT_FALSE(m_document.DownloadFromController(file.string()));
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    const platform::RecordedPrompt& question = m_prompts.prompts().front();
    EXPECT_EQ(question.text, "The file '/hd0a/PROG.PRG' on the robot 'Robot 1' in station 'Line 1' is newer than the "
                             "local copy. Should the robot file be transfered before opening it locally?\n\n"
                             "\tLocal File:   1kB   15.06.2020  10:20:29\n"
                             "\tRobot File: 2kB   15.06.2020  10:20:30");
    EXPECT_EQ(question.caption, "File Transfer");
    EXPECT_EQ(question.buttons, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(question.icon, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(TemporaryFolder::read(file), std::string(1500, 'l'));
    EXPECT_EQ(timeOf(file), robotTime - 1);
}

// Marks that turn the writing direction would hide what a name of the factory holds: the question
// shows their codes, while the robot is still found by its names as they are.
TEST_F(ControllerTransferTest, TheQuestionShowsTheFactorysNamesEscaped)
{
    m_folder.write("factory/S1/Station.xml", "<Station><Name>Line\xE2\x80\x8F" "1</Name></Station>");
    m_folder.write("factory/S1/R1/Robot.xml",
                   "<Robot><Name>Robot \xE2\x80\xAE" "1</Name><IpAddress>127.0.0.1</IpAddress></Robot>");
    ASSERT_TRUE(m_server.startFtp(m_folder.path() / "served", "kzt", "kzt"));
    kvshared::CRegistry<std::u16string> setting;
    setting.Open(HKEY_CURRENT_USER, platform::CodePage::utf8ToUtf16(std::string(kvshared::ControllerLogin::controllersKey) +
                                                                    "\\Line\xE2\x80\x8F" "1\\Robot \xE2\x80\xAE" "1"));
    setting.SetDWordValue(u"Port", m_server.port());
    const auto file = program("local", robotTime - 1, "robot");
    m_prompts.answerMessageBox(IDCANCEL);
    EXPECT_FALSE(m_document.DownloadFromController(file.string()));
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts().front().text.rfind("The file '/hd0a/PROG.PRG' on the robot 'Robot \\u202E1' in "
                                                     "station 'Line\\u200F1' is newer than the local copy.",
                                                     0),
              0u)
        << m_prompts.prompts().front().text;
}

TEST_F(ControllerTransferTest, YesReplacesTheFileBeforeItOpensAndGivesItTheRobotsTime)
{
    ASSERT_TRUE(startController());
    const auto file = program("local work", robotTime - 1, "robot copy");
    m_prompts.answerMessageBox(IDYES);
    EXPECT_TRUE(m_document.OnOpenDocument(file.string()));
    EXPECT_EQ(TemporaryFolder::read(file), "robot copy");
    EXPECT_EQ(timeOf(file), robotTime);
    EXPECT_EQ(m_frame->entries, std::vector<std::string>{"Transfer file: " + file.string()});
    // The document took the robot's time, so the download is no outside change.
    m_document.SetPathName(file.string(), false);
    EXPECT_FALSE(m_document.IsModifiedOnDisk(false));
}

// Read-only mode writes no program file: a newer controller copy is told once and never fetched, and a controller
// that cannot be reached is no error either.
TEST_F(ControllerTransferTest, ReadOnlyModeKeepsTheLocalFileAndTellsOfTheNewerControllerCopy)
{
    ASSERT_TRUE(startController());
    m_frame->readOnly = true;
    const auto file = program("local work", robotTime - 1, "robot copy");
    EXPECT_TRUE(m_document.OnOpenDocument(file.string()));
    EXPECT_EQ(TemporaryFolder::read(file), "local work");
    EXPECT_EQ(timeOf(file), robotTime - 1);
    EXPECT_EQ(m_frame->messages, std::vector<std::string>{"The controller holds a newer copy of '" + file.string() +
                                                          "' (/hd0a/PROG.PRG); read-only mode keeps the local "
                                                          "file.\r\n"});
    setRobotLogin(ControllerServer::freePort());
    EXPECT_TRUE(m_document.OnOpenDocument(file.string()));
    EXPECT_EQ(TemporaryFolder::read(file), "local work");
    EXPECT_EQ(m_frame->messages.size(), 1u);
    EXPECT_TRUE(m_prompts.prompts().empty());
    EXPECT_TRUE(m_frame->entries.empty());
}

TEST_F(ControllerTransferTest, AControllerCopyOfTheSameTimeOrOlderAsksNothing)
{
    ASSERT_TRUE(startController());
    for (const std::time_t localTime : {robotTime, robotTime + 1}) {
        const auto file = program("local work", localTime, "robot copy");
        EXPECT_FALSE(m_document.DownloadFromController(file.string()));
        EXPECT_EQ(TemporaryFolder::read(file), "local work");
    }
    EXPECT_TRUE(m_prompts.prompts().empty());
}

TEST_F(ControllerTransferTest, FilesOutsideTheControllerFolderAndRobotsWithoutAnAddressAreNeverTransferred)
{
    ASSERT_TRUE(startController());
    program("local work", robotTime - 1, "robot copy");
    const auto inRobotFolder = m_folder.write("factory/S1/R1/PROG.PRG", "local work");
    const auto outside = m_folder.write("elsewhere/hd0a/PROG.PRG", "local work");
    const auto backup = m_folder.write("factory-backup/S1/R1/Controller/PROG.PRG", "local work");
    for (const auto& file : {inRobotFolder, outside, backup}) {
        setFileTime(file, robotTime - 1);
        EXPECT_FALSE(m_document.DownloadFromController(file.string())) << file;
        EXPECT_FALSE(m_document.UploadToController(file.string())) << file;
    }
    // 0.0.0.0 would reach the server on this machine: no question shows that it is never contacted.
    for (const char* address : {"0.0.0.0", ""}) {
        setRobotAddress(address);
        const auto file = program("local work", robotTime - 1, "robot copy");
        EXPECT_TRUE(m_document.OnOpenDocument(file.string()));
        EXPECT_TRUE(m_document.OnSaveDocument(file.string()));
        EXPECT_EQ(TemporaryFolder::read(file), "local work");
    }
    EXPECT_TRUE(m_prompts.prompts().empty());
}

// A file that a link leads out of the robot's controller folder, or a controller folder that is a link out of the
// factory, holds no copy of a controller file, whatever its names say: nothing is asked, fetched or sent.
TEST_F(ControllerTransferTest, NoLinkLeadsATransferOutOfTheControllerFolder)
{
    ASSERT_TRUE(startController());
    program("local work", robotTime - 1, "robot copy");
    setFileTime(m_folder.write("served/hd0a/linked/PROG.PRG", "robot copy"), robotTime);
    const auto controller = m_folder.path() / "factory" / "S1" / "R1" / "Controller";
    const auto elsewhere = m_folder.path() / "elsewhere";
    m_folder.write("elsewhere/PROG.PRG", "outside work");
    m_folder.write("PROG.PRG", "outside work");
    std::filesystem::create_directory_symlink(elsewhere, controller / "linked");
    const auto transfersNothing = [&](const std::filesystem::path& file) {
        SCOPED_TRACE(file.string());
        setFileTime(file, robotTime - 1);
        EXPECT_FALSE(m_document.DownloadFromController(file.string()));
        EXPECT_FALSE(m_document.UploadToController(file.string()));
        EXPECT_EQ(TemporaryFolder::read(file), "outside work");
    };
    transfersNothing(controller / "linked" / "PROG.PRG");
    // By its names the file below; the system takes ".." from where the link leads.
    transfersNothing(controller / "linked" / ".." / "PROG.PRG");

    std::filesystem::remove_all(controller);
    std::filesystem::create_directory_symlink(elsewhere, controller);
    transfersNothing(controller / "PROG.PRG");
    EXPECT_EQ(TemporaryFolder::read(served("PROG.PRG")), "robot copy");
    EXPECT_TRUE(m_prompts.prompts().empty());
}

// A link swapped in for the program or for its Controller folder while the user answers the question is neither
// written by the download nor read by the upload, and neither is a pipe: the transfer is refused and the refusal
// names what took the file's place. The link's target, a file of the user's own, keeps its bytes, and the
// controller keeps its copy.
TEST_F(ControllerTransferTest, ALinkOrPipeSwappedInWhileTheQuestionIsShownIsRefusedAndNamed)
{
    ASSERT_TRUE(startController());
    const auto controller = m_folder.path() / "factory" / "S1" / "R1" / "Controller";
    const auto home = m_folder.path() / "home";
    const auto profile = m_folder.write("home/PROG.PRG", "the user's own file");
    const auto isALink = [](const std::filesystem::path& swapped) {
        return "\"" + swapped.string() + "\" is a link: nothing is read or written through it.";
    };
    const Swap swaps[] = {
        {"the program for a link",
         [&] {
             moveAside(controller / "PROG.PRG");
             std::filesystem::create_symlink(profile, controller / "PROG.PRG");
         },
         isALink(controller / "PROG.PRG")},
        {"its Controller folder for a link",
         [&] {
             moveAside(controller);
             std::filesystem::create_directory_symlink(home, controller);
         },
         isALink(controller)},
        {"the program for a pipe",
         [&] {
             moveAside(controller / "PROG.PRG");
             ::mkfifo((controller / "PROG.PRG").c_str(), 0600);
         },
         (controller / "PROG.PRG").string() + " is no plain file."},
    };
    const struct {
        const char* transfer;
        std::time_t localTime;
        std::function<bool(const std::string&)> run;
        // The download tells whether it fetched the file, the upload whether the user agreed.
        bool result;
        const char* refusal;
    } transfers[] = {
        {"the download", robotTime - 1, [&](const std::string& path) { return m_document.DownloadFromController(path); },
         false, "The local file could not be written: "},
        {"the upload", robotTime + 60, [&](const std::string& path) { return m_document.UploadToController(path); },
         true, "The local file could not be read: "},
    };
    for (const auto& transfer : transfers) {
        for (const auto& swap : swaps) {
            SCOPED_TRACE(std::string(transfer.transfer) + ", " + swap.swapped);
            if (std::filesystem::is_symlink(controller))
                std::filesystem::remove(controller);
            std::filesystem::remove_all(controller);
            std::filesystem::remove_all(controller.string() + ".old");
            const auto file = program("local work", transfer.localTime, "robot copy");
            m_prompts.whileAsked = swap.swap;
            m_prompts.answerMessageBox(IDYES);
            m_prompts.answerMessageBox(IDOK);
            EXPECT_EQ(transfer.run(file.string()), transfer.result);
            ASSERT_FALSE(m_prompts.whileAsked) << "no question was shown";
            const std::string shown = m_prompts.prompts().back().text;
            EXPECT_EQ(shown.rfind(std::string("Error while transferring file!\n\n") + transfer.refusal + swap.refusal, 0),
                      0u)
                << shown;
            EXPECT_EQ(TemporaryFolder::read(profile), "the user's own file");
            EXPECT_EQ(TemporaryFolder::read(served("PROG.PRG")), "robot copy");
        }
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home), {}), 1);
    EXPECT_TRUE(m_frame->entries.empty());
}

// A link, a pipe or a folder that takes the program's place while the download's question is shown is refused by
// the download, and the open goes on through nothing: the document is not opened, and the refusal is its one
// message. Opened through the link, its text would be the user's own file, and a save would write into it.
TEST_F(ControllerTransferTest, AnOpenWhoseDownloadWasRefusedForWhatTookTheProgramsPlaceDoesNotGoOn)
{
    ASSERT_TRUE(startController());
    const auto controller = m_folder.path() / "factory" / "S1" / "R1" / "Controller";
    const auto program = controller / "PROG.PRG";
    const auto profile = m_folder.write("home/.profile", "the user's own file");
    const Swap swaps[] = {
        {"the program for a link",
         [&] {
             moveAside(program);
             std::filesystem::create_symlink(profile, program);
         },
         "\"" + program.string() + "\" is a link: nothing is read or written through it"},
        {"its Controller folder for a link",
         [&] {
             moveAside(controller);
             std::filesystem::create_directory_symlink(profile.parent_path(), controller);
         },
         "\"" + controller.string() + "\" is a link: nothing is read or written through it"},
        {"the program for a pipe", [&] {
             moveAside(program);
             ::mkfifo(program.c_str(), 0600);
         },
         program.string() + " is no plain file"},
        {"the program for a folder", [&] {
             moveAside(program);
             std::filesystem::create_directory(program);
         },
         program.string() + " is no plain file"},
    };
    for (const auto& swap : swaps) {
        SCOPED_TRACE(swap.swapped);
        if (std::filesystem::is_symlink(controller))
            std::filesystem::remove(controller);
        std::filesystem::remove_all(controller);
        std::filesystem::remove_all(controller.string() + ".old");
        this->program("local work", robotTime - 1, "robot copy");
        m_prompts.whileAsked = swap.swap;
        m_prompts.answerMessageBox(IDYES);
        m_prompts.answerMessageBox(IDOK);
        const std::size_t before = m_prompts.prompts().size();
        EXPECT_FALSE(m_document.OnOpenDocument(program.string()));
        ASSERT_EQ(m_prompts.prompts().size(), before + 2);
        EXPECT_EQ(m_prompts.prompts().back().text, "The file cannot be opened: " + swap.refusal + ".");
        EXPECT_EQ(m_prompts.prompts().back().icon, static_cast<UINT>(MB_ICONERROR));
        EXPECT_EQ(TemporaryFolder::read(profile), "the user's own file");
    }
    EXPECT_TRUE(m_frame->watches.empty());
    EXPECT_TRUE(m_frame->entries.empty());
}

// A program of the controller folder that is a link already is neither opened nor saved through it, with or
// without a newer copy on the controller, in read-only mode too; the save of a program swapped for a link after
// its check writes through nothing. A plain program is written where it stands, and a file outside the
// controller folders still by its path.
TEST_F(ControllerTransferTest, AControllerProgramIsOpenedAndSavedOnlyAsAPlainFileReachedWithoutLinks)
{
    ASSERT_TRUE(startController());
    const auto program = this->program("local work", robotTime + 60, "robot copy");
    const auto profile = m_folder.write("home/.profile", "the user's own file");
    const std::string refusal = "\"" + program.string() + "\" is a link: nothing is read or written through it";
    std::string reason;
    EXPECT_TRUE(m_document.MaySaveAs(program.string()));
    EXPECT_TRUE(m_document.WriteOwnFile(program.string(), "saved work", reason)) << reason;
    EXPECT_EQ(TemporaryFolder::read(program), "saved work");

    std::filesystem::remove(program);
    std::filesystem::create_symlink(profile, program);
    expectOpenedAndSavedNowhere(program, refusal);
    EXPECT_EQ(TemporaryFolder::read(profile), "the user's own file");

    const auto made = m_folder.path() / "factory" / "S1" / "R1" / "Controller" / "NEW.PRG";
    EXPECT_TRUE(m_document.MaySaveAs(made.string()));
    EXPECT_TRUE(m_document.WriteOwnFile(made.string(), "new work", reason)) << reason;
    EXPECT_EQ(TemporaryFolder::read(made), "new work");
    const auto outside = m_folder.path() / "elsewhere" / "LINKED.PRG";
    std::filesystem::create_directories(outside.parent_path());
    std::filesystem::create_symlink(profile, outside);
    EXPECT_TRUE(m_document.WriteOwnFile(outside.string(), "outside work", reason)) << reason;
    EXPECT_EQ(TemporaryFolder::read(profile), "outside work");
    EXPECT_TRUE(m_frame->entries.empty());
}

// A co-user who may write the robot's folder may replace its Controller folder, or the robot's folder itself, by
// a link to a folder of theirs before the open starts; the factory structure then names no controller folder for
// the robot. A program below it is still the robot's by its names: the open refuses it and names the link, in
// read-only mode too, and neither a save of it nor a Save As of a new program there writes into the co-user's
// folder.
TEST_F(ControllerTransferTest, AProgramBelowAControllerFolderThatIsALinkIsNeitherOpenedNorSaved)
{
    const auto factory = m_folder.path() / "factory";
    const auto theirs = m_folder.path() / "couser";
    const struct {
        const char* linked;
        std::filesystem::path link;
        std::filesystem::path leadsTo;
        // Where the program's name below the robot's Controller folder leads.
        std::filesystem::path reached;
    } cases[] = {
        {"the Controller folder, to a folder of the co-user", factory / "S1/R1/Controller", theirs / "programs",
         theirs / "programs/SECOND.PRG"},
        {"the Controller folder, to another robot's", factory / "S1/R1/Controller", factory / "S1/R2/Controller",
         factory / "S1/R2/Controller/SECOND.PRG"},
        {"the robot's folder, to a copy the co-user made", factory / "S1/R1", theirs / "robot",
         theirs / "robot/Controller/SECOND.PRG"},
    };
    constexpr uid_t coUser = 65534;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linked);
        for (const char* folder : {"couser", "factory/S1/R1", "factory/S1/R2"})
            std::filesystem::remove_all(m_folder.path() / folder);
        for (const char* robot : {"couser/robot", "factory/S1/R1", "factory/S1/R2"})
            m_folder.write(std::string(robot) + "/Robot.xml", "<Robot><Name>Robot</Name></Robot>");
        const auto second =
            m_folder.write(c.reached.lexically_relative(m_folder.path()).string(), "the co-user's program");
        std::filesystem::remove_all(c.link);
        std::filesystem::create_directory_symlink(c.leadsTo, c.link);
        // Given away where the test runs as the superuser; a link of the user's own is refused all the same.
        const bool coUsersLink = ::lchown(c.link.c_str(), coUser, coUser) == 0;
        SCOPED_TRACE(coUsersLink ? "the co-user's link" : "a link of the user's own");
        const auto program = factory / "S1" / "R1" / "Controller" / "SECOND.PRG";
        const std::string refusal = "\"" + c.link.string() + "\" is a link: nothing is read or written through it";
        expectOpenedAndSavedNowhere(program, refusal);
        expectSavedNowhere(program.parent_path() / "NEW.PRG", refusal);
        EXPECT_EQ(TemporaryFolder::read(second), "the co-user's program");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(c.reached.parent_path()), {}), 1);
    }
    EXPECT_TRUE(m_frame->watches.empty());
    EXPECT_TRUE(m_frame->entries.empty());
}

// Only a file the controller already holds is replaced; the user who agreed hears why nothing was sent.
TEST_F(ControllerTransferTest, AnUploadToAControllerThatLacksTheFileOrHoldsItEmptySendsNothingAndSaysWhy)
{
    ASSERT_TRUE(startController());
    const auto file = program("local work", robotTime, "");
    for (const bool held : {true, false}) {
        if (!held)
            std::filesystem::remove(served("PROG.PRG"));
        m_prompts.answerMessageBox(IDYES);
        m_prompts.answerMessageBox(IDOK);
        EXPECT_TRUE(m_document.UploadToController(file.string())) << held;
        EXPECT_EQ(m_prompts.prompts().back().text,
                  "Error while transferring file!\n\nThe controller holds no file '/hd0a/PROG.PRG'; nothing was sent.");
    }
    EXPECT_FALSE(std::filesystem::exists(served("PROG.PRG")));
    EXPECT_TRUE(m_frame->entries.empty());
}

// The user who says No has the controller contacted for nothing, or is even asked for its login first.
TEST_F(ControllerTransferTest, TheUploadIsOfferedBeforeTheControllerIsContacted)
{
    const SilentController controller;
    ASSERT_NE(controller.port(), 0u);
    setRobotLogin(controller.port());
    const auto file = m_folder.write("factory/S1/R1/Controller/PROG.PRG", "local work");
    m_prompts.answerMessageBox(IDNO);
    EXPECT_FALSE(m_document.UploadToController(file.string()));
    EXPECT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_FALSE(controller.contacted());
}

TEST_F(ControllerTransferTest, YesToTheUploadSendsIdenticalBytesAndNoKeepsTheControllersCopy)
{
    ASSERT_TRUE(startController());
    std::string bytes(300 * 1024, '\0');
    for (std::size_t at = 0; at < bytes.size(); ++at)
        bytes[at] = static_cast<char>(at * 13);
    const auto file = program(bytes, robotTime + 60, std::string(2048, 'r'));
    m_prompts.answerMessageBox(IDNO);
    EXPECT_FALSE(m_document.UploadToController(file.string()));
    EXPECT_EQ(TemporaryFolder::read(served("PROG.PRG")), std::string(2048, 'r'));
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts().front().text,
              "Should the file 'PROG.PRG' be automatically transfered to the robot 'Robot 1' in station "
              "'Line 1'?\n\n\tLocal File:   300kB   15.06.2020  10:21:30\n\tRobot File: -");
    EXPECT_EQ(m_prompts.prompts().front().caption, "File Transfer");
    EXPECT_EQ(m_prompts.prompts().front().buttons, static_cast<UINT>(MB_YESNO));
    EXPECT_TRUE(m_frame->entries.empty());

    m_prompts.answerMessageBox(IDYES);
    EXPECT_TRUE(m_document.OnSaveDocument(file.string()));
    EXPECT_EQ(TemporaryFolder::read(served("PROG.PRG")), bytes);
    EXPECT_EQ(m_frame->entries, std::vector<std::string>{"Transfer file: " + file.string()});
    // The upload arrived under a name of its own and took the program's name: nothing else is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(served("")), {}), 1);
}

TEST_F(ControllerTransferTest, ACancelledUploadLeavesTheControllersCopyAsItWasAndTellsNoError)
{
    ASSERT_TRUE(startController());
    const auto file = program(std::string(64 * 1024 * 1024, 'p'), robotTime + 60, "robot copy");
    // Cancelled once the controller holds a part of the new file.
    m_document.SetTransferCancelCheck([this] {
        std::error_code missing;
        const auto arrived = std::filesystem::file_size(served("~PROG.PRG"), missing);
        return !missing && arrived > 0;
    });
    m_prompts.answerMessageBox(IDYES);
    EXPECT_TRUE(m_document.UploadToController(file.string()));
    EXPECT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(TemporaryFolder::read(served("PROG.PRG")), "robot copy");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(served("")), {}), 1);
}

TEST_F(ControllerTransferTest, AFailedStoreIsShownAsATransferError)
{
    ASSERT_TRUE(m_server.startScripted({"list=-rw-r--r--   1 owner group   2500 Jun 15 2020 PROG.PRG",
                                        "mdtm=213 20200615102030", "retr=hd0a", "stor=reset"}));
    setRobotLogin(m_server.port());
    const auto file = m_folder.write("factory/S1/R1/Controller/PROG.PRG", std::string(8 * 1024 * 1024, 'p'));
    m_prompts.answerMessageBox(IDYES);
    m_prompts.answerMessageBox(IDOK);
    EXPECT_TRUE(m_document.UploadToController(file.string()));
    ASSERT_EQ(m_prompts.prompts().size(), 2u);
    EXPECT_EQ(m_prompts.prompts().back().text,
              "Error while transferring file!\n\nThe robot file 'PROG.PRG' was left as it was.");
    EXPECT_EQ(m_prompts.prompts().back().caption, "Transfer Error");
    EXPECT_EQ(m_prompts.prompts().back().icon, static_cast<UINT>(MB_ICONERROR));
}

// A refusal in the controller's words: the user tells a full disk or a missing right from a broken connection.
TEST_F(ControllerTransferTest, AnUploadTheControllerRefusesSaysTheControllersReason)
{
    ASSERT_TRUE(startController());
    const auto file = program("local work", robotTime + 60, "robot copy");
    std::filesystem::create_directory(served("~PROG.PRG"));
    m_prompts.answerMessageBox(IDYES);
    m_prompts.answerMessageBox(IDOK);
    EXPECT_TRUE(m_document.UploadToController(file.string()));
    ASSERT_EQ(m_prompts.prompts().size(), 2u);
    EXPECT_EQ(m_prompts.prompts().back().text,
              "Error while transferring file!\n\nThe controller refused the new file: \"550 Is a directory.\" The "
              "robot file 'PROG.PRG' was left as it was.");
    EXPECT_EQ(TemporaryFolder::read(served("PROG.PRG")), "robot copy");
}

// Controllers that rename in their own ways or confirm a part of the file: the program on the controller is
// the old one or the whole new one, and nothing is left beside it.
TEST_F(ControllerTransferTest, TheControllersProgramStaysUntilTheWholeNewOneStandsUnderItsName)
{
    struct Case {
        const char* option;
        std::string outcome;
    };
    const std::string program(5000, 'n');
    const auto file = m_folder.write("factory/S1/R1/Controller/PROG.PRG", program);
    const auto store = m_folder.path() / "store";
    const std::string leftAsItWas = " The robot file 'PROG.PRG' was left as it was.";
    const std::vector<Case> cases = {
        {"rename=unknown", ""},
        {"rename=notonto", ""},
        {"rename=refused", "The controller refused to rename the new file: \"550 Cannot rename.\"" + leftAsItWas},
        {"stor=short", "The controller did not keep the whole new file." + leftAsItWas},
    };
    for (const Case& row : cases) {
        const std::string label = row.option;
        std::filesystem::remove_all(store);
        m_folder.write("store/system.dir", "hd0a");
        m_folder.write("store/PROG.PRG", "robot copy");
        ControllerServer scripted;
        ASSERT_TRUE(scripted.startScripted({"mdtm=213 20200615102030", "store=" + store.string(), row.option}));
        setRobotLogin(scripted.port());
        m_prompts.answerMessageBox(IDYES);
        const bool failed = !row.outcome.empty();
        if (failed)
            m_prompts.answerMessageBox(IDOK);
        EXPECT_TRUE(m_document.UploadToController(file.string())) << label;
        if (failed) {
            EXPECT_EQ(m_prompts.prompts().back().text, "Error while transferring file!\n\n" + row.outcome);
        }
        EXPECT_EQ(TemporaryFolder::read(store / "PROG.PRG"), failed ? "robot copy" : program) << label;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(store), {}), 2) << label;
    }
}

TEST_F(ControllerTransferTest, AControllerThatRenamesNothingIsWrittenOverOnlyOnceItHoldsTheWholeFile)
{
    // Its stores of more than 1000 bytes under the program's own name break off.
    const auto store = m_folder.path() / "store";
    struct Case {
        std::size_t bytes;
        bool failed;
    };
    for (const Case& row : {Case{600, false}, Case{5000, true}}) {
        std::filesystem::remove_all(store);
        m_folder.write("store/system.dir", "hd0a");
        m_folder.write("store/PROG.PRG", "robot copy");
        const std::string program(row.bytes, 'n');
        const auto file = m_folder.write("factory/S1/R1/Controller/PROG.PRG", program);
        ControllerServer scripted;
        ASSERT_TRUE(scripted.startScripted(
            {"mdtm=213 20200615102030", "store=" + store.string(), "rename=unknown", "stor=break"}));
        setRobotLogin(scripted.port());
        m_prompts.answerMessageBox(IDYES);
        if (row.failed)
            m_prompts.answerMessageBox(IDOK);
        EXPECT_TRUE(m_document.UploadToController(file.string())) << row.bytes;
        EXPECT_EQ(TemporaryFolder::read(store / (row.failed ? "~PROG.PRG" : "PROG.PRG")), program) << row.bytes;
        EXPECT_EQ(std::filesystem::exists(store / "~PROG.PRG"), row.failed) << row.bytes;
        if (row.failed) {
            EXPECT_EQ(m_prompts.prompts().back().text,
                      "Error while transferring file!\n\nThe robot file 'PROG.PRG' may be incomplete; the controller "
                      "holds the whole new file as '~PROG.PRG'.");
        }
    }
    EXPECT_EQ(m_prompts.prompts().size(), 3u);
}

// Types the login into the login dialog once it shows, or cancels it when no user is given. The transfer's
// progress window may show first, while the controller takes its time to refuse.
void answerLoginDialog(std::string user, std::string password)
{
    const auto answer = [user, password](QDialog& dialog) {
        if (user.empty()) {
            dialog.reject();
            return;
        }
        dialog.findChild<QLineEdit*>("User")->setText(user.c_str());
        dialog.findChild<QLineEdit*>("Password")->setText(password.c_str());
        dialog.accept();
    };
    testing_support::ModalDialogWatch::whenShownPassing(kvshared::ControllerLoginDialog::objectName, answer,
                                                        "TransferProgress");
}

TEST_F(ControllerTransferTest, ADownloadThatEndsShortOfItsSizeLeavesTheLocalProgramAndSaysSo)
{
    const auto file = serveFourThousandBytes(m_server, "-rw-r--r--   1 owner group  100000 Jun 15 2020 PROG.PRG");
    m_prompts.answerMessageBox(IDYES);
    m_prompts.answerMessageBox(IDOK);
    EXPECT_TRUE(m_document.OnOpenDocument(file.string()));
    ASSERT_EQ(m_prompts.prompts().size(), 2u);
    EXPECT_EQ(m_prompts.prompts().back().text, "Error while transferring file!\n\nThe robot file was not taken: "
                                               "only 4000 of 100000 bytes arrived (by its listing). The local file was "
                                               "left as it was.");
    EXPECT_EQ(m_prompts.prompts().back().caption, "Transfer Error");
    EXPECT_EQ(TemporaryFolder::read(file), "local work");
    EXPECT_EQ(timeOf(file), robotTime - 1);
    EXPECT_TRUE(m_frame->entries.empty());
}

// The controller answers LIST of the program with its whole folder, whose first line is another program's, and
// knows no SIZE: the question shows the program's own size, or none, and Yes takes no part for the whole.
TEST_F(ControllerTransferTest, TheDownloadQuestionAndItsTransferTakeTheSizeOfTheProgramsOwnListingLine)
{
    struct Case {
        const char* listed;
        const char* robotInformation;
        // The second prompt and the answer it takes.
        const char* outcome;
        int answer;
    };
    const Case cases[] = {
        {"-rw-r--r--   1 owner group  100000 Jun 15 2020 PROG.PRG", "97kB   15.06.2020  10:20:30",
         "Error while transferring file!\n\nThe robot file was not taken: only 4000 of 100000 bytes arrived (by its "
         "listing). The local file was left as it was.",
         IDOK},
        {"-rw-r--r--   1 owner group      -1 Jun 15 2020 PROG.PRG", "size unknown   15.06.2020  10:20:30",
         "The controller gives no size for the file '/hd0a/PROG.PRG'", IDNO},
    };
    for (const Case& row : cases) {
        ControllerServer scripted;
        const auto file = serveFourThousandBytes(
            scripted, std::string("-rw-r--r--   1 owner group    4000 Jun 15 2020 OTHER.PRG\r\n") + row.listed);
        const std::size_t before = m_prompts.prompts().size();
        m_prompts.answerMessageBox(IDYES);
        m_prompts.answerMessageBox(row.answer);
        EXPECT_FALSE(m_document.DownloadFromController(file.string())) << row.listed;
        ASSERT_EQ(m_prompts.prompts().size(), before + 2) << row.listed;
        const std::string question = m_prompts.prompts()[before].text;
        EXPECT_NE(question.find("\tRobot File: " + std::string(row.robotInformation)), std::string::npos) << question;
        EXPECT_NE(m_prompts.prompts().back().text.find(row.outcome), std::string::npos)
            << m_prompts.prompts().back().text;
        EXPECT_EQ(TemporaryFolder::read(file), "local work") << row.listed;
    }
}

TEST_F(ControllerTransferTest, ADownloadOfUnknownLengthReplacesTheLocalProgramOnlyAsTheUserSays)
{
    // The program is listed with the size -1 or as a link of 13 bytes; the controller names no count.
    for (const char* listed : {"-rw-r--r--   1 owner group      -1 Jun 15 2020 PROG.PRG",
                               "lrwxrwxrwx   1 owner group      13 Jun 15 2020 PROG.PRG -> /hd0a/x.PRG"}) {
        for (const bool agreed : {false, true}) {
            ControllerServer scripted;
            const auto file = serveFourThousandBytes(scripted, listed);
            m_prompts.answerMessageBox(IDYES);
            m_prompts.answerMessageBox(agreed ? IDYES : IDNO);
            EXPECT_EQ(m_document.DownloadFromController(file.string()), agreed) << listed;
            EXPECT_NE(m_prompts.prompts().back().text.find("gives no size for the file '/hd0a/PROG.PRG'"),
                      std::string::npos)
                << m_prompts.prompts().back().text;
            EXPECT_EQ(m_prompts.prompts().back().defaultButton, static_cast<UINT>(MB_DEFBUTTON2));
            EXPECT_EQ(TemporaryFolder::read(file), agreed ? std::string(4000, 'r') : "local work") << listed;
        }
    }
}

TEST_F(ControllerTransferTest, ADownloadTheLocalDiskRefusesNamesTheFileAndTheReason)
{
    const auto file = serveFourThousandBytes(m_server, "-rw-r--r--   1 owner group    4000 Jun 15 2020 PROG.PRG");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    m_prompts.answerMessageBox(IDYES);
    m_prompts.answerMessageBox(IDOK);
    EXPECT_FALSE(m_document.DownloadFromController(file.string()));
    EXPECT_EQ(m_prompts.prompts().back().text, "Error while transferring file!\n\nThe local file could not be written: "
                                               "cannot replace " + file.string() + ": the file is read-only. The local "
                                               "file was left as it was.");
    EXPECT_EQ(TemporaryFolder::read(file), "local work");
}

TEST_F(ControllerTransferTest, TheRobotsOwnLoginIsSent)
{
    ASSERT_TRUE(m_server.startFtp(m_folder.path() / "served", "painter", "secret of robot 1"));
    const auto file = program("local work", robotTime - 1, "robot copy");
    setRobotLogin(m_server.port());
    answerLoginDialog("", "");
    EXPECT_FALSE(m_document.DownloadFromController(file.string()));
    setRobotLogin(m_server.port(), "painter", "secret of robot 1");
    m_prompts.answerMessageBox(IDYES);
    EXPECT_TRUE(m_document.DownloadFromController(file.string()));
    EXPECT_EQ(TemporaryFolder::read(file), "robot copy");
}

// A robot folder's name need not be UTF-8: its programs are found below it and transferred with its own login.
TEST_F(ControllerTransferTest, AProgramOfARobotFolderWhoseNameIsNotUtf8TransfersWithThatRobotsLogin)
{
    ASSERT_TRUE(m_server.startFtp(m_folder.path() / "served", "painter", "secret of robot 9"));
    m_folder.write("factory/S1/R\xff/Robot.xml", "<Robot><Name>Robot 9</Name><IpAddress>127.0.0.1</IpAddress></Robot>");
    keepLogin("factory/S1/R\xff", m_server.port(), "painter", "secret of robot 9");
    setFileTime(m_folder.write("served/hd0a/PROG.PRG", "robot copy"), robotTime);
    const auto file = m_folder.write("factory/S1/R\xff/Controller/PROG.PRG", "local work");
    setFileTime(file, robotTime - 1);
    m_prompts.answerMessageBox(IDYES);
    EXPECT_TRUE(m_document.DownloadFromController(file.string()));
    EXPECT_EQ(TemporaryFolder::read(file), "robot copy");
    m_folder.write("factory/S1/R\xff/Controller/PROG.PRG", "edited");
    m_prompts.answerMessageBox(IDYES);
    EXPECT_TRUE(m_document.UploadToController(file.string()));
    EXPECT_EQ(TemporaryFolder::read(served("PROG.PRG")), "edited");
}

// A refused login asks the user once; the login given is kept, its password out of the setting, and the next
// transfer logs in with it without asking.
TEST_F(ControllerTransferTest, ARefusedLoginAsksOnceAndTheNextTransferUsesTheLoginGiven)
{
    ASSERT_TRUE(m_server.startFtp(m_folder.path() / "served", "painter", "secret of robot 1"));
    const auto file = program("local work", robotTime - 1, "robot copy");
    setRobotLogin(m_server.port());
    answerLoginDialog("painter", "secret of robot 1");
    m_prompts.answerMessageBox(IDNO);
    EXPECT_FALSE(m_document.DownloadFromController(file.string()));
    ASSERT_EQ(m_prompts.prompts().size(), 1u) << "the login given reached no question of the transfer";

    const kvshared::ControllerLogin kept =
        kvshared::ControllerLogin::forRobotFolder((m_folder.path() / "factory/S1/R1").string(), "", std::nullopt);
    EXPECT_EQ(kept.user, "painter");
    EXPECT_EQ(kept.password, "secret of robot 1");
    const std::optional<std::string> hive = platform::readWholeFile(m_store.path() / "HKEY_CURRENT_USER.reg");
    ASSERT_TRUE(hive);
    EXPECT_EQ(hive->find("secret of robot 1"), std::string::npos) << "the password is kept in clear";

    // A login dialog now would be a second question: the watch fails the test, closes it and goes on watching until
    // its own dialog at the end shows.
    testing_support::ModalDialogWatch::whenShown("end of the watch", [](QDialog& dialog) { dialog.reject(); });
    m_prompts.answerMessageBox(IDYES);
    EXPECT_TRUE(m_document.DownloadFromController(file.string()));
    EXPECT_EQ(TemporaryFolder::read(file), "robot copy");
    QDialog endOfWatch;
    endOfWatch.setObjectName("end of the watch");
    endOfWatch.exec();
}

// Two stations "Line 1" each hold a "Robot 1", at two addresses with two logins: the second robot's program is
// compared with its own controller on open and sent there on save, as the first robot's is with its.
TEST_F(ControllerTransferTest, TheSecondOfTwoSameNamedRobotsTransfersWithItsOwnControllerAndLogin)
{
    ASSERT_TRUE(m_server.startFtp(m_folder.path() / "served", "painter", "secret of robot 1"));
    keepLogin("factory/S1/R1", m_server.port(), "painter", "secret of robot 1");
    const auto first = program("first local", robotTime - 1, "first robot copy");
    m_folder.write("factory/S4/Station.xml", "<Station><Name>Line 1</Name></Station>");
    m_folder.write("factory/S4/R2/Robot.xml", "<Robot><Name>Robot 1</Name><IpAddress>127.0.0.2</IpAddress></Robot>");
    m_folder.write("served2/system.dir", "hd0a\r\n");
    ControllerServer second;
    ASSERT_TRUE(second.startFtp(m_folder.path() / "served2", "welder", "secret of robot 2", "127.0.0.2"));
    // The key text is what users' hives hold.
    kvshared::CRegistry<std::string> login;
    login.Open(HKEY_CURRENT_USER, "Software\\Qor\\Zidarudu\\Yx\\Kelvane\\RobotLogins\\" +
                                      std::filesystem::canonical(m_folder.path() / "factory/S4/R2").string());
    login.SetValue("User", "welder");
    login.SetValue("Password", "secret of robot 2");
    login.SetDWordValue("Port", second.port());
    setFileTime(m_folder.write("served2/hd0a/PROG.PRG", "second robot copy"), robotTime);
    const auto file = m_folder.write("factory/S4/R2/Controller/PROG.PRG", "second local");
    setFileTime(file, robotTime - 1);

    // The older key records no address: it goes to the controller once the user confirms it for 127.0.0.2.
    m_prompts.answerMessageBox(IDYES);
    m_prompts.answerMessageBox(IDYES);
    EXPECT_TRUE(m_document.DownloadFromController(file.string()));
    EXPECT_EQ(TemporaryFolder::read(file), "second robot copy");
    m_folder.write("factory/S4/R2/Controller/PROG.PRG", "second edited");
    m_prompts.answerMessageBox(IDYES);
    EXPECT_TRUE(m_document.UploadToController(file.string()));
    EXPECT_EQ(TemporaryFolder::read(m_folder.path() / "served2/hd0a/PROG.PRG"), "second edited");
    ASSERT_EQ(m_prompts.prompts().size(), 3u);
    EXPECT_EQ(m_prompts.prompts().back().text.rfind("Should the file 'PROG.PRG' be automatically transfered to the "
                                                    "robot 'Robot 1' in station 'Line 1'?",
                                                    0),
              0u)
        << m_prompts.prompts().back().text;

    m_prompts.answerMessageBox(IDYES);
    EXPECT_TRUE(m_document.DownloadFromController(first.string()));
    EXPECT_EQ(TemporaryFolder::read(first), "first robot copy");
    EXPECT_EQ(TemporaryFolder::read(served("PROG.PRG")), "first robot copy");
}

// A login an older version kept under the robot's names goes to the robot they lead to at its first transfer, once
// the user confirms it for the robot's address, and is that folder's alone afterwards: a station folder renamed so
// that the names lead to another robot of the same names hands it to neither. Names two robots bear hand it to
// none the user declines it for.
TEST_F(ControllerTransferTest, AnOlderLoginUnderTheNamesGoesToItsRobotOnceAndNoRenameHandsItToAnother)
{
    ASSERT_TRUE(m_server.startFtp(m_folder.path() / "served", "painter", "secret of robot 1"));
    setFormerLogin(m_server.port(), "painter", "secret of robot 1");
    const auto file = program("local work", robotTime - 1, "robot copy");
    m_prompts.answerMessageBox(IDYES);
    m_prompts.answerMessageBox(IDYES);
    EXPECT_TRUE(m_document.DownloadFromController(file.string()));
    EXPECT_EQ(m_prompts.prompts().front().caption, "Controller Login");
    EXPECT_FALSE(kvshared::ControllerLogin::forRobot("Line 1", "Robot 1").stored) << "the older key stays";

    const std::filesystem::path factory = m_folder.path() / "factory";
    std::filesystem::rename(factory / "S1", factory / "S3");
    m_folder.write("factory/S2/Station.xml", "<Station><Name>Line 1</Name></Station>");
    m_folder.write("factory/S2/R1/Robot.xml", "<Robot><Name>Robot 1</Name><IpAddress>127.0.0.2</IpAddress></Robot>");
    const auto loginOf = [&](const char* robotFolder, const char* address) {
        return kvshared::ControllerLogin::forRobotFolderIn(factory.string(), (factory / robotFolder).string(), address)
            .password;
    };
    EXPECT_EQ(loginOf("S2/R1", "127.0.0.2"), "kzt") << "the other robot the names lead to now";
    EXPECT_EQ(loginOf("S3/R1", "127.0.0.1"), "kzt") << "the renamed folder is asked anew";

    setFormerLogin(m_server.port(), "painter", "secret of robot 1");
    m_prompts.answerMessageBox(IDNO);
    m_prompts.answerMessageBox(IDNO);
    EXPECT_EQ(loginOf("S2/R1", "127.0.0.2"), "kzt") << "names two robots bear";
    EXPECT_EQ(loginOf("S3/R1", "127.0.0.1"), "kzt") << "names two robots bear";
    EXPECT_TRUE(kvshared::ControllerLogin::forRobot("Line 1", "Robot 1").stored);
}

// An older version kept the login of S1/R1 without its controller's address; that folder was renamed and a new
// S1/R1 made for another controller. Its program opens after the user has said whether the login may go to the new
// controller's address: No sends nothing, not even the defaults, and asks for this controller's login; Yes sends
// it and records the address, so that the next transfer asks no more.
TEST_F(ControllerTransferTest, AnOlderLoginWithoutAnAddressGoesToAControllerOnlyOnceTheUserConfirmsIt)
{
    const SilentController silent;
    ASSERT_NE(silent.port(), 0u);
    setOlderFolderLogin(silent.port(), "painter", "secret of the old robot");
    const auto file = program("local work", robotTime - 1, "robot copy");
    m_prompts.answerMessageBox(IDNO);
    answerLoginDialog("", "");
    EXPECT_TRUE(m_document.OnOpenDocument(file.string()));
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    const platform::RecordedPrompt& question = m_prompts.prompts().front();
    EXPECT_EQ(question.caption, "Controller Login");
    const std::string robotFolder = std::filesystem::canonical(m_folder.path() / "factory/S1/R1").string();
    const std::string namedInQuestion[] = {"'painter'", "'" + robotFolder + "'", "controller at 127.0.0.1 "};
    for (const std::string& named : namedInQuestion)
        EXPECT_NE(question.text.find(named), std::string::npos) << named << " in: " << question.text;
    EXPECT_FALSE(silent.contacted()) << "a login went out before the user confirmed it";
    EXPECT_EQ(TemporaryFolder::read(file), "local work");

    platform::registry::RegistryStore::instance().deleteTree(HKEY_CURRENT_USER,
                                                             kvshared::ControllerLogin::robotLoginsKey);
    ASSERT_TRUE(m_server.startFtp(m_folder.path() / "served", "painter", "secret of the old robot"));
    setOlderFolderLogin(m_server.port(), "painter", "secret of the old robot");
    m_prompts.answerMessageBox(IDYES);
    m_prompts.answerMessageBox(IDYES);
    EXPECT_TRUE(m_document.DownloadFromController(file.string()));
    EXPECT_EQ(TemporaryFolder::read(file), "robot copy");
    setFileTime(m_folder.write("factory/S1/R1/Controller/PROG.PRG", "local again"), robotTime - 1);
    m_prompts.answerMessageBox(IDNO);
    EXPECT_FALSE(m_document.DownloadFromController(file.string()));
    ASSERT_EQ(m_prompts.prompts().size(), 4u);
    EXPECT_EQ(m_prompts.prompts().back().caption, "File Transfer");
}

// Two stations "Line 1" each hold a "Robot 1", and an older version kept a login under those names. Opening the
// first robot's program asks whether the login is its robot's, saying that another robot bears the names: No sends
// nothing and the password no longer stands in the settings; Yes moves the login, its port with it, to this robot.
TEST_F(ControllerTransferTest, AnOlderLoginUnderNamesTwoRobotsBearIsOfferedAndItsPasswordLeavesTheSettings)
{
    const SilentController silent;
    ASSERT_NE(silent.port(), 0u);
    m_folder.write("factory/S4/Station.xml", "<Station><Name>Line 1</Name></Station>");
    m_folder.write("factory/S4/R2/Robot.xml", "<Robot><Name>Robot 1</Name><IpAddress>127.0.0.2</IpAddress></Robot>");
    setFormerLogin(silent.port(), "painter", "pw1");
    const auto file = program("local work", robotTime - 1, "robot copy");
    const auto hiveHoldsPassword = [&] {
        const std::optional<std::string> hive = platform::readWholeFile(m_store.path() / "HKEY_CURRENT_USER.reg");
        return !hive || hive->find("pw1") != std::string::npos;
    };
    m_prompts.answerMessageBox(IDNO);
    answerLoginDialog("", "");
    EXPECT_TRUE(m_document.OnOpenDocument(file.string()));
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    const std::string question = m_prompts.prompts().front().text;
    const std::string robotFolder = std::filesystem::canonical(m_folder.path() / "factory/S1/R1").string();
    const std::string namedInQuestion[] = {"'Robot 1' in station 'Line 1'", "Other robots bear these names",
                                           "'" + robotFolder + "'", "controller at 127.0.0.1?"};
    for (const std::string& named : namedInQuestion)
        EXPECT_NE(question.find(named), std::string::npos) << named << " in: " << question;
    EXPECT_FALSE(silent.contacted()) << "a login went out before the user confirmed it";
    EXPECT_FALSE(hiveHoldsPassword());
    EXPECT_EQ(kvshared::ControllerLogin::forRobot("Line 1", "Robot 1").password, "pw1") << "declined, it stays";

    ASSERT_TRUE(m_server.startFtp(m_folder.path() / "served", "painter", "pw1"));
    kvshared::CRegistry<std::string> former;
    former.Open(HKEY_CURRENT_USER, std::string(kvshared::ControllerLogin::controllersKey) + "\\Line 1\\Robot 1");
    former.SetDWordValue("Port", m_server.port());
    m_prompts.answerMessageBox(IDYES);
    m_prompts.answerMessageBox(IDYES);
    EXPECT_TRUE(m_document.DownloadFromController(file.string()));
    EXPECT_EQ(TemporaryFolder::read(file), "robot copy");
    EXPECT_FALSE(hiveHoldsPassword());
    EXPECT_FALSE(kvshared::ControllerLogin::forRobot("Line 1", "Robot 1").stored) << "moved, the names key goes";
    const std::filesystem::path factory = m_folder.path() / "factory";
    EXPECT_FALSE(kvshared::ControllerLogin::forRobotFolderIn(factory.string(), (factory / "S4/R2").string(),
                                                             "127.0.0.2")
                     .stored);
    EXPECT_EQ(m_prompts.prompts().size(), 3u);
}

// The user who cancels the login of a save is told that the controller did not get the program.
TEST_F(ControllerTransferTest, AnUploadWhoseLoginIsCancelledSaysTheProgramWasNotSent)
{
    ASSERT_TRUE(startController("painter", "secret of robot 1"));
    const auto file = program("local work", robotTime + 60, "robot copy");
    answerLoginDialog("", "");
    m_prompts.answerMessageBox(IDYES);
    m_prompts.answerMessageBox(IDOK);
    EXPECT_TRUE(m_document.UploadToController(file.string()));
    ASSERT_EQ(m_prompts.prompts().size(), 2u);
    EXPECT_EQ(m_prompts.prompts().back().text, "Error while transferring file!\n\nThe program was saved on this "
                                               "computer only. The login was cancelled, so it was not sent to the "
                                               "robot's controller.");
    EXPECT_EQ(TemporaryFolder::read(served("PROG.PRG")), "robot copy");
}

TEST_F(ControllerTransferTest, ASystemFolderThatLeadsOutOfItsPlaceOrAnUnreachableControllerTransfersNothing)
{
    ASSERT_TRUE(startController());
    const auto file = program("local work", robotTime - 1, "robot copy");
    m_folder.write("served/system.dir", "hd0a/..\r\n");
    EXPECT_FALSE(m_document.DownloadFromController(file.string()));
    m_prompts.answerMessageBox(IDYES);
    m_prompts.answerMessageBox(IDOK);
    EXPECT_TRUE(m_document.UploadToController(file.string()));
    EXPECT_EQ(m_prompts.prompts().back().text, "Error while transferring file!\n\nThe controller's system folder "
                                               "leads out of its place; nothing was sent.");
    setRobotLogin(ControllerServer::freePort());
    m_prompts.answerMessageBox(IDYES);
    m_prompts.answerMessageBox(IDOK);
    EXPECT_TRUE(m_document.OnOpenDocument(file.string()));
    EXPECT_TRUE(m_document.OnSaveDocument(file.string()));
    EXPECT_EQ(m_prompts.prompts().back().text, "Error while transferring file!\n\nThe controller at 127.0.0.1 could "
                                               "not be reached or took no login; nothing was sent.");
    EXPECT_EQ(TemporaryFolder::read(file), "local work");
    EXPECT_EQ(TemporaryFolder::read(served("PROG.PRG")), "robot copy");
}

class WithoutFactoryStructureTest : public ControllerTransferTest {
protected:
    WithoutFactoryStructureTest() : ControllerTransferTest(false) {}
};

TEST_F(WithoutFactoryStructureTest, TheMissingServerIsShownAndTheFileOpensUnchanged)
{
    const auto file = m_folder.write("factory/S1/R1/Controller/PROG.PRG", "local work");
    m_prompts.answerMessageBox(IDOK);
    EXPECT_TRUE(m_document.OnOpenDocument(file.string()));
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts().front().text, "TorvoPlantree.dll not correct registered.");
    EXPECT_EQ(m_prompts.prompts().front().caption, "Error");
    EXPECT_EQ(m_prompts.prompts().front().icon, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(TemporaryFolder::read(file), "local work");
}

} // namespace

// One registration per document: the frame counts them, so a second one for the same folder would keep it
// watched after the document closed.
TEST_F(ControllerTransferTest, TheFolderOfTheDocumentsFileIsWatchedOnceUntilItCloses)
{
    const auto first = m_folder.write("elsewhere/P.PRG", "first");
    const auto second = m_folder.write("other/P.PRG", "second");
    EXPECT_TRUE(m_document.OnOpenDocument(first.string()));
    EXPECT_TRUE(m_document.OnSaveDocument(first.string()));
    EXPECT_TRUE(m_document.OnSaveDocument(second.string()));
    m_document.OnCloseDocument();
    const std::string firstFolder = first.parent_path().string();
    const std::string secondFolder = second.parent_path().string();
    EXPECT_EQ(m_frame->watches,
              (std::vector<std::string>{"+" + firstFolder, "-" + firstFolder, "+" + secondFolder, "-" + secondFolder}));
    EXPECT_TRUE(m_frame->entries.empty());
}
