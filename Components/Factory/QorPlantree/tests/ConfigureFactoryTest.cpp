// The configure factory dialog: the buttons follow the kind of the selected node, and removing renames.

#include "PlantreeFixture.h"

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

} // namespace

} // namespace qorplantreetest
