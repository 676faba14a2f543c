// The factory transfer dialog against an FTP server on 127.0.0.1 standing for Robot1's controller: the panes
// follow the tree and each other, and the buttons copy, synchronise and report what did not arrive.

#include "PlantreeFixture.h"

#include "Shared/ControllerAccess/ControllerLogin.h"
#include "Shared/Testing/TransferFixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QTreeWidget>

#include <algorithm>
#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace qorplantreetest {

namespace {

using FactoryTransferDialog = Plantree;

constexpr const char* newFolderQuestion = "This Folder does not exist in the other view. Do you want to create it?";

class FactoryTransferWithRobot : public Plantree {
protected:
    FactoryTransferWithRobot()
    {
        write("S1/R1/Robot.xml", "<Robot><Name>Robot1</Name><IpAddress>127.0.0.1</IpAddress></Robot>");
        std::filesystem::create_directories(served());
    }

    std::filesystem::path served() const { return m_folder.path() / "served"; }
    std::filesystem::path robotFolder() const { return std::filesystem::path(root()) / "S1/R1"; }
    // A folder outside the factory laid out as the robot's, for a link swapped in for it to lead to.
    std::filesystem::path outsideRobotFolder() const
    {
        const std::filesystem::path outside = m_folder.path() / "outside";
        std::filesystem::create_directories(outside / "Controller");
        std::filesystem::copy_file(robotFolder() / "Robot.xml", outside / "Robot.xml");
        return outside;
    }
    std::filesystem::path controller() const { return std::filesystem::path(root()) / "S1/R1/Controller"; }

    // Kept for the robot's folder, as a transfer keeps the login the user gives: the station's name is S4's too.
    void setLogin(unsigned port) const
    {
        kvshared::ControllerLogin login;
        login.user = torvoftptest::robotUser;
        login.password = torvoftptest::robotPassword;
        login.port = port;
        ASSERT_TRUE(kvshared::ControllerLogin::storeForRobotFolder(root() + "S1/R1", "127.0.0.1", login));
    }

    bool startServer()
    {
        if (!m_server.startFtp(served()))
            return false;
        setLogin(m_server.port());
        return true;
    }

    // Runs the dialog on the factory, acts on it, then closes it.
    void runDialog(const std::function<void(QDialog&)>& act)
    {
        const com::ComPtr<QorPlantreeLib::IFactoryCommand> command = newCommand();
        command->put_FactoryRoot(text(root()));
        whenShown("CDlgFactoryTransfer", [act](QDialog& dialog) {
            act(dialog);
            click(dialog, "close");
        });
        EXPECT_EQ(command->FactoryTransfer(), S_OK);
    }

    torvoftptest::TestServer m_server;
};

// Stands between the transfers and the controller, passing each connection on: the first connection after arm()
// runs its action before the controller greets, as a co-user's swap may fall between the dialog's check and the
// command's own open of the folder.
class ConnectionHook {
public:
    explicit ConnectionHook(unsigned controllerPort) : m_controllerPort(controllerPort)
    {
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 8) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::pipe(m_stop) != 0)
            ADD_FAILURE() << "no hook";
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { serve(); });
    }
    ~ConnectionHook()
    {
        [[maybe_unused]] const ssize_t written = ::write(m_stop[1], "x", 1);
        m_acceptor.join();
        for (std::thread& passing : m_passing)
            passing.join();
        for (const int descriptor : {m_listener, m_stop[0], m_stop[1]})
            ::close(descriptor);
    }
    ConnectionHook(const ConnectionHook&) = delete;
    ConnectionHook& operator=(const ConnectionHook&) = delete;

    unsigned port() const { return m_port; }
    void arm(std::function<void()> action)
    {
        const std::lock_guard lock(m_mutex);
        m_action = std::move(action);
    }

private:
    static sockaddr_in loopback(unsigned port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        return address;
    }

    void serve()
    {
        pollfd waits[] = {{m_listener, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        while (::poll(waits, 2, -1) > 0 && !(waits[1].revents & POLLIN)) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            std::function<void()> action;
            {
                const std::lock_guard lock(m_mutex);
                action = std::exchange(m_action, {});
            }
            if (action)
                action();
            m_passing.emplace_back([this, client] { pass(client); });
        }
    }

    void pass(int client)
    {
        const int controller = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = loopback(m_controllerPort);
        if (::connect(controller, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            pollfd waits[] = {{client, POLLIN, 0}, {controller, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
            char buffer[4096];
            while (::poll(waits, 3, -1) > 0 && !(waits[2].revents & POLLIN)) {
                const int from = (waits[0].revents & (POLLIN | POLLHUP | POLLERR)) ? 0 : 1;
                const ssize_t got = ::read(waits[from].fd, buffer, sizeof buffer);
                if (got <= 0 || ::send(waits[1 - from].fd, buffer, static_cast<std::size_t>(got), MSG_NOSIGNAL) != got)
                    break;
            }
        }
        ::close(controller);
        ::close(client);
    }

    unsigned m_controllerPort;
    unsigned m_port = 0;
    int m_listener = -1;
    int m_stop[2] = {-1, -1};
    std::mutex m_mutex;
    std::function<void()> m_action;
    std::thread m_acceptor;
    std::vector<std::thread> m_passing;
};

QWidget* pane(QDialog& dialog, const char* name)
{
    return dialog.findChild<QWidget*>(name);
}

QTreeWidget* view(QDialog& dialog, const char* paneName)
{
    QWidget* found = pane(dialog, paneName);
    return found ? qobject_cast<QTreeWidget*>(found) : nullptr;
}

std::vector<std::string> rows(QDialog& dialog, const char* paneName)
{
    std::vector<std::string> names;
    QTreeWidget* list = view(dialog, paneName);
    for (int row = 0; list && row < list->topLevelItemCount(); ++row)
        names.push_back(list->topLevelItem(row)->text(0).toStdString());
    return names;
}

void selectRow(QDialog& dialog, const char* paneName, const char* name)
{
    QTreeWidget* list = view(dialog, paneName);
    ASSERT_TRUE(list) << paneName;
    const QList<QTreeWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << name;
    list->clearSelection();
    found.first()->setSelected(true);
}

void openRow(QDialog& dialog, const char* paneName, const char* name)
{
    selectRow(dialog, paneName, name);
    QTreeWidget* list = view(dialog, paneName);
    emit list->itemActivated(list->selectedItems().first(), 0);
}

std::string robotTitle(QDialog& dialog)
{
    return dialog.findChild<QGroupBox*>("RobotGroup")->title().toStdString();
}

} // namespace

TEST_F(FactoryTransferDialog, OpensOnTheFactoryWithBothPanesHiddenAndTheLomarFilesFilter)
{
    const com::ComPtr<QorPlantreeLib::IFactoryCommand> command = newCommand();
    command->put_FactoryRoot(text(root()));
    whenShown("CDlgFactoryTransfer", [](QDialog& dialog) {
        EXPECT_FALSE(pane(dialog, "LocalPane")->isVisible());
        EXPECT_FALSE(pane(dialog, "RobotPane")->isVisible());
        EXPECT_EQ(robotTitle(dialog), "-- / --");
        auto* filter = dialog.findChild<QComboBox*>("fileTypes");
        ASSERT_EQ(filter->count(), 2);
        EXPECT_EQ(filter->itemText(0).toStdString(), "All Files (*.*)");
        EXPECT_EQ(filter->itemText(1).toStdString(), "Lomar Files (*.prg; *.mod; *.sys)");
        EXPECT_EQ(filter->currentIndex(), 1);
        dialog.reject();
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "close");
        EXPECT_EQ(dialog.result(), 8);
    });
    EXPECT_EQ(command->FactoryTransfer(), S_OK);
}

TEST_F(FactoryTransferWithRobot, ARobotsPanesCopyBothWaysAndSynchronise)
{
    ASSERT_TRUE(startServer());
    std::ofstream(served() / "REMOTE.PRG") << "remote";
    runDialog([this](QDialog& dialog) {
        selectNode(dialog, "Robot1");
        EXPECT_EQ(robotTitle(dialog), "Robot1 (127.0.0.1)");
        EXPECT_TRUE(pane(dialog, "LocalPane")->isVisible());
        EXPECT_TRUE(pane(dialog, "RobotPane")->isVisible());
        EXPECT_EQ(rows(dialog, "LocalPane"), std::vector<std::string>{"MAIN.PRG"});
        EXPECT_EQ(rows(dialog, "RobotPane"), std::vector<std::string>{"REMOTE.PRG"});

        click(dialog, "synchronize");
        EXPECT_EQ(read((served() / "MAIN.PRG").string()), "MODULE MAIN\r\nENDMODULE\r\n");

        std::ofstream(controller() / "NEW.MOD") << "new";
        std::ofstream(served() / "OTHER.SYS") << "other";
        // Another filter lists both folders again.
        dialog.findChild<QComboBox*>("fileTypes")->setCurrentIndex(0);
        selectRow(dialog, "LocalPane", "NEW.MOD");
        click(dialog, "toRobot");
        EXPECT_EQ(read((served() / "NEW.MOD").string()), "new");
        selectRow(dialog, "RobotPane", "OTHER.SYS");
        click(dialog, "toLocal");
        EXPECT_EQ(read((controller() / "OTHER.SYS").string()), "other");
    });
    EXPECT_TRUE(m_prompts.prompts().empty()) << lastPrompt();
}

// The Robot pane is given the robot's address, its FTP mode and its folder, one after the other: each selection
// of the robot costs its controller one connection, one login and one listing. A controller that takes no login
// hears it once a selection too: one that counts failed logins would otherwise lock its user out twice as soon.
TEST_F(FactoryTransferWithRobot, EachSelectionOfARobotLogsInAndListsItsFolderOnce)
{
    std::ofstream(served() / "REMOTE.PRG") << "remote";
    const struct {
        const char* mode;
        std::vector<std::string> shown;
        std::size_t listings;
    } controllers[] = {{"norename", {"REMOTE.PRG"}, 1}, {"refuselogin", {}, 0}};
    const std::filesystem::path commands = served().string() + ".commands";
    for (const auto& controller : controllers) {
        SCOPED_TRACE(controller.mode);
        torvoftptest::TestServer server;
        ASSERT_TRUE(server.startScripted(controller.mode, served()));
        setLogin(server.port());
        runDialog([&](QDialog& dialog) {
            for (int selection = 1; selection <= 2; ++selection) {
                SCOPED_TRACE(selection);
                std::filesystem::remove(commands);
                selectNode(dialog, "Robot1");
                EXPECT_EQ(pane(dialog, "RobotPane")->isVisible(), !controller.shown.empty());
                EXPECT_EQ(rows(dialog, "RobotPane"), controller.shown);
                std::size_t connections = 0;
                std::size_t logins = 0;
                std::size_t listings = 0;
                std::istringstream sent(read(commands.string()));
                for (std::string line; std::getline(sent, line);) {
                    connections += line == "CONNECT";
                    logins += line.starts_with("USER ");
                    listings += line.starts_with("LIST");
                }
                EXPECT_EQ(connections, 1u);
                EXPECT_EQ(logins, 1u);
                EXPECT_EQ(listings, controller.listings);
                selectStationOf(dialog, "Robot1");
            }
        });
    }
}

// A login an older version kept without the controller's address is sent only once the user says Yes: the Robot
// pane, given the robot's address, its FTP mode and its folder one after the other, asks once per selection, and
// a No leaves the controller unasked.
TEST_F(FactoryTransferWithRobot, AKeptLoginTheUserDeclinesIsAskedForOncePerSelection)
{
    ASSERT_TRUE(m_server.startScripted("norename", served()));
    kvshared::ControllerLogin login;
    login.user = torvoftptest::robotUser;
    login.password = torvoftptest::robotPassword;
    login.port = m_server.port();
    ASSERT_TRUE(kvshared::ControllerLogin::storeForRobotFolder(root() + "S1/R1", "", login));
    constexpr int selections = 2;
    // A question too many finds a No left over, so the count below tells it rather than an unexpected prompt.
    for (int answer = 0; answer < 2 * selections; ++answer)
        m_prompts.answerMessageBox(IDNO);
    const auto questions = [this] {
        return std::count_if(m_prompts.prompts().begin(), m_prompts.prompts().end(),
                             [](const platform::RecordedPrompt& prompt) { return prompt.caption == "Controller Login"; });
    };
    runDialog([&](QDialog& dialog) {
        for (int selection = 1; selection <= selections; ++selection) {
            SCOPED_TRACE(selection);
            selectNode(dialog, "Robot1");
            EXPECT_EQ(questions(), selection);
            EXPECT_FALSE(pane(dialog, "RobotPane")->isVisible());
            selectStationOf(dialog, "Robot1");
        }
    });
    EXPECT_FALSE(std::filesystem::exists(served().string() + ".commands")) << read(served().string() + ".commands");
}

TEST_F(FactoryTransferWithRobot, AFolderMissingOnTheRobotIsCreatedOnYesAndSwitchesTheRobotOffOnNo)
{
    ASSERT_TRUE(startServer());
    std::filesystem::create_directories(controller() / "Sub");
    struct Case {
        int answer;
        bool created;
        const char* title;
    };
    for (const Case test : {Case{IDYES, true, "Robot1 (127.0.0.1)"}, Case{IDNO, false, "-- / --"}}) {
        std::filesystem::remove_all(served() / "Sub");
        m_prompts.answerMessageBox(test.answer);
        runDialog([&](QDialog& dialog) {
            selectNode(dialog, "Robot1");
            openRow(dialog, "LocalPane", "Sub");
            EXPECT_EQ(std::filesystem::is_directory(served() / "Sub"), test.created) << test.answer;
            EXPECT_EQ(pane(dialog, "RobotPane")->isVisible(), test.created) << test.answer;
            EXPECT_EQ(robotTitle(dialog), test.title);
        });
        ASSERT_FALSE(m_prompts.prompts().empty());
        EXPECT_EQ(m_prompts.prompts().back().text, newFolderQuestion);
        EXPECT_EQ(m_prompts.prompts().back().caption, "New Folder");
    }
}

TEST_F(FactoryTransferWithRobot, ARobotThatDoesNotAnswerIsShownAsNotConnected)
{
    torvoftptest::SilentServer silent;
    setLogin(silent.port());
    runDialog([](QDialog& dialog) {
        selectNode(dialog, "Robot1");
        EXPECT_FALSE(pane(dialog, "RobotPane")->isVisible());
        EXPECT_EQ(robotTitle(dialog), "-- / --");
        EXPECT_EQ(dialog.findChild<QLabel*>("RobotText")->text().toStdString(), "Cannot connect to this robot.");
    });
}

// An escape or a right-to-left mark in the robot's name would act on the caption around it: the caption shows
// their codes, while the robot's login is still found under its name as its file has it.
TEST_F(FactoryTransferWithRobot, TheRobotsCaptionShowsItsNameEscaped)
{
    const std::string name = "Robot1\x1B[31m\xE2\x80\x8F";
    write("S1/R1/Robot.xml", "<Robot><Name>" + name + "</Name><IpAddress>127.0.0.1</IpAddress></Robot>");
    ASSERT_TRUE(m_server.startFtp(served()));
    setLogin(m_server.port());
    runDialog([](QDialog& dialog) {
        selectNode(dialog, "Robot1\\x1B[31m\\u200F");
        EXPECT_EQ(robotTitle(dialog), "Robot1\\x1B[31m\\u200F (127.0.0.1)");
        EXPECT_TRUE(pane(dialog, "RobotPane")->isVisible());
    });
}

// The last line of each side's description: the file's size.
std::string sizesOf(const std::string& question)
{
    const std::size_t between = question.find(" | ");
    const std::string left = question.substr(0, between);
    return left.substr(left.rfind('\n') + 1) + " | " + question.substr(question.rfind('\n') + 1);
}

// The overwrite question shows the local file on the left and the robot's on the right, as the panes stand, under
// the picture of the copy's own direction: a user who answers by the sides or by the picture keeps the copy meant.
TEST_F(FactoryTransferWithRobot, TheOverwriteQuestionShowsEachFileOnItsPanesSideUnderThePictureOfTheCopy)
{
    ASSERT_TRUE(startServer());
    const struct {
        const char* button;
        const char* fromPane;
        const char* picture;
    } cases[] = {{"toRobot", "LocalPane", "picture208"}, {"toLocal", "RobotPane", "picture209"}};
    for (const auto& test : cases) {
        std::ofstream(controller() / "MAIN.PRG") << "local";
        std::ofstream(served() / "MAIN.PRG") << std::string(2000, 'r');
        torvoftptest::OverwriteAnswers answers({"no"}, "CDlgFactoryTransfer");
        runDialog([&test](QDialog& dialog) {
            selectNode(dialog, "Robot1");
            selectRow(dialog, test.fromPane, "MAIN.PRG");
            click(dialog, test.button);
        });
        ASSERT_EQ(answers.questions.size(), 1u) << test.button;
        EXPECT_EQ(sizesOf(answers.questions.front()), "1 KB | 2 KB") << test.button;
        EXPECT_EQ(answers.pictures.front(), test.picture) << test.button;
        EXPECT_EQ(read((controller() / "MAIN.PRG").string()), "local") << test.button;
    }
}

// Whoever can write the station's folder may swap the robot's folder for a link once the robot is selected: the
// click finds it and transfers nothing, and a robot whose folder is a link when it is selected shows no Local pane.
TEST_F(FactoryTransferWithRobot, ARobotFolderSwappedForALinkAfterTheSelectionLeadsNoTransferElsewhere)
{
    ASSERT_TRUE(startServer());
    std::ofstream(served() / "REMOTE.PRG") << "remote";
    const std::filesystem::path robot = robotFolder();
    const std::filesystem::path outside = outsideRobotFolder();
    m_prompts.answerMessageBox(IDOK);
    runDialog([&](QDialog& dialog) {
        selectNode(dialog, "Robot1");
        ASSERT_TRUE(pane(dialog, "LocalPane")->isVisible());
        std::filesystem::rename(robot, m_folder.path() / "R1.moved");
        std::filesystem::create_symlink(outside, robot);
        click(dialog, "synchronize");
        selectStationOf(dialog, "Robot1");
        selectNode(dialog, "Robot1");
        EXPECT_FALSE(pane(dialog, "LocalPane")->isVisible());
        EXPECT_NE(dialog.findChild<QLabel*>("LocalText")->text().toStdString().find("link"), std::string::npos);
    });
    EXPECT_TRUE(std::filesystem::is_empty(outside / "Controller"));
    EXPECT_FALSE(std::filesystem::exists(served() / "MAIN.PRG"));
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts().front().text.rfind("The transfer did not complete.", 0), 0u) << lastPrompt();
    EXPECT_NE(lastPrompt().find((robot / "Controller/").string()), std::string::npos) << lastPrompt();
}

// The swap comes after the click's check, as the command connects to the controller and before it opens the local
// folder: the command is told which folder was checked and writes into no other.
TEST_F(FactoryTransferWithRobot, ARobotFolderSwappedBetweenTheClicksCheckAndTheCommandLeadsNoTransferElsewhere)
{
    ASSERT_TRUE(m_server.startFtp(served()));
    ConnectionHook hook(m_server.port());
    setLogin(hook.port());
    std::ofstream(served() / "REMOTE.PRG") << "remote";
    const std::filesystem::path robot = robotFolder();
    const std::filesystem::path outside = outsideRobotFolder();
    m_prompts.answerMessageBox(IDOK);
    runDialog([&](QDialog& dialog) {
        selectNode(dialog, "Robot1");
        selectRow(dialog, "RobotPane", "REMOTE.PRG");
        hook.arm([&] {
            std::filesystem::rename(robot, m_folder.path() / "R1.moved");
            std::filesystem::create_directory_symlink(outside, robot);
        });
        click(dialog, "toLocal");
    });
    EXPECT_TRUE(std::filesystem::is_symlink(robot));
    EXPECT_TRUE(std::filesystem::is_empty(outside / "Controller"));
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / "R1.moved/Controller/REMOTE.PRG"));
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(lastPrompt().rfind("The transfer did not complete.", 0), 0u) << lastPrompt();
    EXPECT_NE(lastPrompt().find("is no longer the one checked"), std::string::npos) << lastPrompt();
}

// A folder's name need not be UTF-8: such a robot is listed, its local folder shown and its login kept for it as
// for any other, and it transfers both ways.
TEST_F(FactoryTransferWithRobot, ARobotWhoseFolderNameIsNotUtf8IsListedAndTransfersAsTheOthers)
{
    write("S1/R1/Robot.xml", "<Robot><Name>Robot1</Name><IpAddress>127.0.0.9</IpAddress></Robot>");
    write("S1/R\xff/Robot.xml", "<Robot><Name>Robot9</Name><IpAddress>127.0.0.1</IpAddress></Robot>");
    const std::filesystem::path nineController = std::filesystem::path(root()) / "S1/R\xff/Controller";
    std::filesystem::create_directories(nineController);
    std::ofstream(nineController / "NINE.PRG") << "nine";
    std::ofstream(served() / "REMOTE.PRG") << "remote";
    ASSERT_TRUE(m_server.startFtp(served()));
    kvshared::ControllerLogin login;
    login.user = torvoftptest::robotUser;
    login.password = torvoftptest::robotPassword;
    login.port = m_server.port();
    ASSERT_TRUE(kvshared::ControllerLogin::storeForRobotFolder(root() + "S1/R\xff", "127.0.0.1", login));
    runDialog([&](QDialog& dialog) {
        selectNode(dialog, "Robot9");
        EXPECT_EQ(robotTitle(dialog), "Robot9 (127.0.0.1)");
        ASSERT_TRUE(pane(dialog, "LocalPane")->isVisible());
        EXPECT_EQ(rows(dialog, "LocalPane"), std::vector<std::string>{"NINE.PRG"});
        EXPECT_EQ(rows(dialog, "RobotPane"), std::vector<std::string>{"REMOTE.PRG"});
        click(dialog, "synchronize");
    });
    EXPECT_EQ(read((served() / "NINE.PRG").string()), "nine");
    EXPECT_EQ(read((nineController / "REMOTE.PRG").string()), "remote");
    EXPECT_TRUE(m_prompts.prompts().empty()) << lastPrompt();
}

// A Controller folder that is a link leaves the controller unasked: the Robot pane says why, not that the
// controller cannot be reached, and says it within the dialog's width, the Close button in sight.
TEST_F(FactoryTransferWithRobot, TheRobotPaneOfAControllerFolderThatIsALinkSaysSoWithinTheDialogsWidth)
{
    ASSERT_TRUE(startServer());
    const std::filesystem::path outside = m_folder.path() / "outside";
    std::filesystem::create_directories(outside);
    runDialog([&](QDialog& dialog) {
        selectNode(dialog, "Robot1");
        ASSERT_TRUE(pane(dialog, "RobotPane")->isVisible());
        // At its narrowest, whatever the fonts' widths, the dialog has no room for the reason in one line.
        dialog.resize(dialog.minimumSizeHint().width(), dialog.height());
        const int width = dialog.width();
        std::filesystem::rename(controller(), m_folder.path() / "Controller.moved");
        std::filesystem::create_directory_symlink(outside, controller());
        selectStationOf(dialog, "Robot1");
        selectNode(dialog, "Robot1");
        dialog.layout()->activate();
        EXPECT_FALSE(pane(dialog, "RobotPane")->isVisible());
        for (const char* name : {"RobotText", "LocalText"}) {
            const QLabel* reason = dialog.findChild<QLabel*>(name);
            EXPECT_GE(reason->height(), reason->heightForWidth(reason->width())) << name << ": its lines are cut";
            EXPECT_LE(reason->mapTo(&dialog, reason->rect().bottomRight()).x(), dialog.width()) << name;
        }
        EXPECT_EQ(dialog.findChild<QLabel*>("RobotText")->text().toStdString(),
                  "Nothing is transferred with this robot: its local folder is reached through a link.");
        EXPECT_EQ(dialog.width(), width);
        const QWidget* close = dialog.findChild<QWidget*>("close");
        EXPECT_LE(close->mapTo(&dialog, close->rect().bottomRight()).x(), dialog.width());
    });
}

TEST_F(FactoryTransferWithRobot, ACopyThatFailsSaysWhatDidNotArrive)
{
    ASSERT_TRUE(startServer());
    m_prompts.answerMessageBox(IDOK);
    runDialog([this](QDialog& dialog) {
        selectNode(dialog, "Robot1");
        selectRow(dialog, "LocalPane", "MAIN.PRG");
        std::filesystem::remove(controller() / "MAIN.PRG");
        click(dialog, "toRobot");
    });
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts().front().text.rfind("The transfer did not complete.", 0), 0u)
        << m_prompts.prompts().front().text;
    EXPECT_NE(m_prompts.prompts().front().text.find("MAIN.PRG"), std::string::npos)
        << m_prompts.prompts().front().text;
    EXPECT_FALSE(std::filesystem::exists(served() / "MAIN.PRG"));
}

} // namespace qorplantreetest
