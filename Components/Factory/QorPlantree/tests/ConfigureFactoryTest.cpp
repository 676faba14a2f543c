// The configure factory dialog: the buttons follow the kind of the selected node, and removing renames.

#include "PlantreeFixture.h"

#include "Shared/FactoryFiles/FactoryXmlDocument.h"

#include <QListWidget>
#include <QPushButton>

#include <filesystem>

namespace qorplantreetest {

namespace {

using ConfigureFactory = Plantree;

QStringList enabledButtons(QDialog& dialog)
{
    QStringList names;
    for (const char* name : {"addStation", "configureStation", "removeStation", "addRobot", "configureRobot",
                             "removeRobot", "browseRobot"})
        if (dialog.findChild<QPushButton*>(name)->isEnabled())
            names << name;
    return names;
}

TEST_F(ConfigureFactory, ButtonsFollowTheNodeKind)
{
    const com::ComPtr<QorPlantreeLib::IFactoryCommand> command = newCommand();
    command->put_FactoryRoot(text(root()));
    whenShown("CDlgConfigureFactory", [](QDialog& dialog) {
        EXPECT_EQ(enabledButtons(dialog), QStringList{"addStation"});
        selectNode(dialog, "Robot 1");
        EXPECT_EQ(enabledButtons(dialog), (QStringList{"configureRobot", "removeRobot", "browseRobot"}));
        selectStationOf(dialog, "Robot 1");
        EXPECT_EQ(enabledButtons(dialog), (QStringList{"configureStation", "removeStation", "addRobot"}));
        click(dialog, "ok");
    });
    EXPECT_EQ(command->ConfigureFactory(), S_OK);
}

TEST_F(ConfigureFactory, RemoveRobotRenamesItsFileAfterTheQuestion)
{
    const com::ComPtr<QorPlantreeLib::IFactoryCommand> command = newCommand();
    command->put_FactoryRoot(text(root()));
    m_prompts.answerMessageBox(IDYES);
    whenShown("CDlgConfigureFactory", [](QDialog& dialog) {
        selectNode(dialog, "Robot 1");
        click(dialog, "removeRobot");
        click(dialog, "ok");
    });
    EXPECT_EQ(command->ConfigureFactory(), S_OK);
    EXPECT_EQ(lastPrompt(), "Are you sure you want to remove this robot?");
    EXPECT_FALSE(std::filesystem::exists(root() + "S1/R1/Robot.xml"));
    EXPECT_TRUE(std::filesystem::exists(root() + "S1/R1/Robot.old"));
}

// The tree leaves such stations out with their robots, and such robots; the dialog lists each station and robot
// with its reason (the station's line stands for its robots), and a robot mended in its dialog is no longer listed.
TEST_F(ConfigureFactory, StationsAndRobotsWhoseFilesCannotServeAreListedWithTheirReasons)
{
    write("S1/R2/Robot.xml", "<Robot><Name>Robot 2");
    write("S1/R3/Robot.xml", "<Robot><Type>T1</Type></Robot>");
    write("S1/R4/Robot.xml", std::string(kvshared::FactoryXmlDocument::maxFileBytes + 1, ' '));
    write("S1/R5/notes.txt", "no robot");
    write("S5/Station.xml", "<Station><Conveyor><Speed>250</Speed></Conveyor></Station>");
    write("S5/R1/Robot.xml", "<Robot><Name>Robot 1");
    write("S6/Station.xml", std::string(kvshared::FactoryXmlDocument::maxFileBytes + 1, ' '));
    const com::ComPtr<QorPlantreeLib::IFactoryCommand> command = newCommand();
    command->put_FactoryRoot(text(root()));
    whenShown("CDlgConfigureFactory", [this](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("unreadableFiles");
        ASSERT_TRUE(list);
        std::vector<std::string> rows;
        for (int row = 0; row < list->count(); ++row)
            rows.push_back(list->item(row)->text().toStdString());
        EXPECT_EQ(rows, (std::vector<std::string>{"S1/R2/Robot.xml: The file is not well-formed XML.",
                                                  "S1/R3/Robot.xml: The file names no robot.",
                                                  "S1/R4/Robot.xml: The file is too large for a robot file.",
                                                  "S3/Station.xml: The file is not well-formed XML.",
                                                  "S5/Station.xml: The file names no station.",
                                                  "S6/Station.xml: The file is too large for a station file."}));
        EXPECT_EQ(list->item(0)->toolTip().toStdString(), root() + "S1/R2/Robot.xml");
        write("S1/R2/Robot.xml", "<Robot><Name>Robot 2</Name></Robot>");
        selectNode(dialog, "Robot 1");
        whenShown("CDlgConfigureFactoryRobot", [](QDialog& robot) { click(robot, "cancel"); });
        click(dialog, "configureRobot");
        EXPECT_EQ(list->count(), 5);
        click(dialog, "ok");
    });
    EXPECT_EQ(command->ConfigureFactory(), S_OK);
}

} // namespace

} // namespace qorplantreetest
