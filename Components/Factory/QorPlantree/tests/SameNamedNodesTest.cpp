// Two stations of one name, each with a robot of one name at its own address and in its own folders: every
// dialog acts on the station or robot the user picked, never on the first one of that name.

#include "PlantreeFixture.h"

#include "Shared/ControllerAccess/ControllerLogin.h"
#include "Shared/Registry/CRegistry.h"
#include "Shared/Testing/TransferFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <filesystem>

namespace qorplantreetest {

namespace {

// The robot of the station at index station, or the station itself.
void pickNode(QDialog& dialog, int station, bool robot)
{
    auto* tree = dialog.findChild<QTreeWidget*>("FactoryTreeView");
    ASSERT_TRUE(tree && tree->topLevelItem(0) && tree->topLevelItem(0)->child(station));
    QTreeWidgetItem* stationItem = tree->topLevelItem(0)->child(station);
    ASSERT_TRUE(!robot || stationItem->child(0));
    tree->setCurrentItem(robot ? stationItem->child(0) : stationItem);
}

// Line 1/Robot 1 stands at 127.0.0.1, where the test's FTP server answers; the second Line 1/Robot 1 at
// 127.0.0.2, where nothing does (its login is not found, so it is tried on the default port 21, which the test
// takes to be free on that address).
class SameNamedNodes : public Plantree {
protected:
    SameNamedNodes() { std::filesystem::create_directories(m_folder.path() / "served"); }

    // The factory as each case starts from it.
    void writeFactory() const
    {
        for (const char* removed : {"S1/R1/Robot.old", "S4/R2/Robot.old"})
            std::filesystem::remove(root() + removed);
        write("S1/Station.xml", "<Station><Name>Line 1</Name></Station>");
        write("S4/Station.xml", "<Station><Name>Line 1</Name></Station>");
        write("S1/R1/Robot.xml", "<Robot><Name>Robot 1</Name><IpAddress>127.0.0.1</IpAddress></Robot>");
        write("S4/R2/Robot.xml", "<Robot><Name>Robot 1</Name><IpAddress>127.0.0.2</IpAddress></Robot>");
        write("S4/R2/Controller/SECOND.PRG", "MODULE SECOND\r\nENDMODULE\r\n");
    }

    // The relative path of the one fixture file that holds text.
    std::string fileHolding(const std::string& text) const
    {
        std::string holding;
        for (const char* file : {"S1/Station.xml", "S4/Station.xml", "S1/R1/Robot.xml", "S4/R2/Robot.xml"})
            if (std::filesystem::exists(root() + file) && read(root() + file).find(text) != std::string::npos)
                holding += file;
        return holding;
    }

    // Runs the dialog dialogName of the command, acts on it, then closes it with closeButton.
    void runDialog(const char* dialogName, HRESULT (QorPlantreeLib::IFactoryCommand::*run)(),
                   const std::function<void(QDialog&)>& act, const char* closeButton)
    {
        const com::ComPtr<QorPlantreeLib::IFactoryCommand> command = newCommand();
        command->put_FactoryRoot(text(root()));
        whenShown(dialogName, [act, closeButton](QDialog& dialog) {
            act(dialog);
            click(dialog, closeButton);
        });
        EXPECT_EQ((command.get()->*run)(), S_OK);
    }

    // In Configure Factory, the button clicked on the robot of the station at index station, or on the station;
    // the node's own dialog, when one opens, renames the node.
    void clickOnNode(int station, bool robot, const char* button, const char* nodeDialog = nullptr)
    {
        runDialog(
            "CDlgConfigureFactory", &QorPlantreeLib::IFactoryCommand::ConfigureFactory,
            [=](QDialog& dialog) {
                if (nodeDialog)
                    whenShown(nodeDialog, [](QDialog& node) {
                        type(node, "name", "Renamed");
                        click(node, "ok");
                    });
                pickNode(dialog, station, robot);
                click(dialog, button);
            },
            "ok");
    }

    // The login of Line 1/Robot 1 at 127.0.0.1, as a transfer keeps what the user gives: by its folder, since the
    // names are the second robot's too.
    void keepFirstRobotsLogin() const
    {
        kvshared::ControllerLogin login;
        login.user = torvoftptest::robotUser;
        login.password = torvoftptest::robotPassword;
        login.port = m_server.port();
        ASSERT_TRUE(kvshared::ControllerLogin::storeForRobotFolder(root() + "S1/R1", "127.0.0.1", login));
    }

    torvoftptest::TestServer m_server;
};

std::string rowsOf(QDialog& dialog, const char* paneName)
{
    std::string rows;
    auto* list = dialog.findChild<QTreeWidget*>(paneName);
    for (int row = 0; list && row < list->topLevelItemCount(); ++row)
        rows += list->topLevelItem(row)->text(0).toStdString() + " ";
    return rows;
}

} // namespace

TEST_F(SameNamedNodes, EachDialogUsesTheAddressFolderAndFileOfThePickedNode)
{
    ASSERT_TRUE(m_server.startFtp(m_folder.path() / "served"));
    keepFirstRobotsLogin();

    using Used = std::function<std::string(int station)>;
    const struct {
        const char* dialog;
        Used used;
        std::string expected[2];
    } cases[] = {
        {"Factory Transfer: the robot's address and its controller folder",
         [this](int station) {
             std::string used;
             runDialog(
                 "CDlgFactoryTransfer", &QorPlantreeLib::IFactoryCommand::FactoryTransfer,
                 [&used, station](QDialog& dialog) {
                     pickNode(dialog, station, true);
                     used = dialog.findChild<QGroupBox*>("RobotGroup")->title().toStdString() + ", " +
                            dialog.findChild<QLabel*>("RobotText")->text().toStdString() + ", " +
                            rowsOf(dialog, "LocalPane");
                 },
                 "close");
             return used;
         },
         {"Robot 1 (127.0.0.1), , MAIN.PRG ", "-- / --, Cannot connect to this robot., SECOND.PRG "}},
        {"Factory Open: the robot's programs",
         [this](int station) {
             const com::ComPtr<QorPlantreeLib::IFactoryCommand> command = newCommand();
             command->put_FactoryRoot(text(root()));
             whenShown("CDlgFactoryCommandOpen", [station](QDialog& dialog) {
                 pickNode(dialog, station, true);
                 auto* files = dialog.findChild<QTreeWidget*>("ShellListView");
                 ASSERT_TRUE(files && files->topLevelItemCount() == 1);
                 files->topLevelItem(0)->setSelected(true);
                 emit files->itemActivated(files->topLevelItem(0), 0);
             });
             BSTR path;
             EXPECT_EQ(command->FactoryOpen(&path), S_OK);
             return shown(path).substr(root().size());
         },
         {"S1/R1/Controller/MAIN.PRG", "S4/R2/Controller/SECOND.PRG"}},
        {"Configure Robot: the robot's file",
         [this](int station) {
             clickOnNode(station, true, "configureRobot", "CDlgConfigureFactoryRobot");
             return fileHolding("<Name>Renamed</Name>");
         },
         {"S1/R1/Robot.xml", "S4/R2/Robot.xml"}},
        {"Remove Robot: the robot's file",
         [this](int station) {
             m_prompts.answerMessageBox(IDYES);
             clickOnNode(station, true, "removeRobot");
             return fileHolding("Robot 1");
         },
         {"S4/R2/Robot.xml", "S1/R1/Robot.xml"}},
        {"Browse Robot: the robot's folder",
         [this](int station) {
             clickOnNode(station, true, "browseRobot");
             return lastPrompt().substr(root().size());
         },
         {"S1/R1/", "S4/R2/"}},
        {"Configure Station: the station's file",
         [this](int station) {
             clickOnNode(station, false, "configureStation", "CDlgAddStation");
             return fileHolding("<Name>Renamed</Name>");
         },
         {"S1/Station.xml", "S4/Station.xml"}},
    };
    for (const auto& test : cases)
        for (const int station : {0, 1}) {
            writeFactory();
            EXPECT_EQ(test.used(station), test.expected[station]) << test.dialog << ", station " << station;
        }
}

// The first robot's login is kept for its folder, the second's as an older version kept it, by the folder's path
// (the key text is what users' hives hold): Factory Transfer reaches each robot's own controller with its
// own login and port, and Configure Robot shows each robot's own user and port.
TEST_F(SameNamedNodes, FactoryTransferAndConfigureRobotUseEachRobotsOwnLogin)
{
    writeFactory();
    const std::filesystem::path served[] = {m_folder.path() / "served", m_folder.path() / "served2"};
    std::filesystem::create_directories(served[1]);
    write("S1/R1/Controller/FIRST.PRG", "first");
    ASSERT_TRUE(m_server.startFtp(served[0]));
    torvoftptest::TestServer second;
    ASSERT_TRUE(second.startFtp(served[1], "127.0.0.2", "welder", "secret of robot 2"));
    keepFirstRobotsLogin();
    kvshared::CRegistry<std::string> login;
    login.Open(HKEY_CURRENT_USER, "Software\\Qor\\Zidarudu\\Yx\\Kelvane\\RobotLogins\\" +
                                      std::filesystem::canonical(root() + "S4/R2").string());
    login.SetValue("User", "welder");
    login.SetValue("Password", "secret of robot 2");
    login.SetDWordValue("Port", second.port());

    const struct {
        const char* program;
        std::string robot;
        std::string shownLogin;
    } cases[] = {
        {"FIRST.PRG", "Robot 1 (127.0.0.1), ", std::string(torvoftptest::robotUser) + " " +
                                                   std::to_string(m_server.port())},
        {"SECOND.PRG", "Robot 1 (127.0.0.2), ", "welder " + std::to_string(second.port())},
    };
    for (const int station : {0, 1}) {
        const auto& test = cases[station];
        std::string robot;
        // The older version's login records no address: the user confirms it for the second robot's once.
        if (station == 1)
            m_prompts.answerMessageBox(IDYES);
        runDialog(
            "CDlgFactoryTransfer", &QorPlantreeLib::IFactoryCommand::FactoryTransfer,
            [&robot, &test, station](QDialog& dialog) {
                pickNode(dialog, station, true);
                robot = dialog.findChild<QGroupBox*>("RobotGroup")->title().toStdString() + ", " +
                        dialog.findChild<QLabel*>("RobotText")->text().toStdString();
                auto* local = dialog.findChild<QTreeWidget*>("LocalPane");
                const QList<QTreeWidgetItem*> program = local->findItems(test.program, Qt::MatchExactly);
                ASSERT_EQ(program.size(), 1);
                program.first()->setSelected(true);
                click(dialog, "toRobot");
            },
            "close");
        EXPECT_EQ(robot, test.robot) << "station " << station;
        EXPECT_TRUE(std::filesystem::exists(served[station] / test.program)) << "station " << station;
        EXPECT_FALSE(std::filesystem::exists(served[1 - station] / test.program)) << "station " << station;

        std::string shownLogin;
        runDialog(
            "CDlgConfigureFactory", &QorPlantreeLib::IFactoryCommand::ConfigureFactory,
            [&shownLogin, station](QDialog& dialog) {
                whenShown("CDlgConfigureFactoryRobot", [&shownLogin](QDialog& robotDialog) {
                    shownLogin = robotDialog.findChild<QLineEdit*>("loginUser")->text().toStdString() + " " +
                                 robotDialog.findChild<QLineEdit*>("loginPort")->text().toStdString();
                    click(robotDialog, "cancel");
                });
                pickNode(dialog, station, true);
                click(dialog, "configureRobot");
            },
            "ok");
        EXPECT_EQ(shownLogin, test.shownLogin) << "station " << station;
    }
}

} // namespace qorplantreetest
