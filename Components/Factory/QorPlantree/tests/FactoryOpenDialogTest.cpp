// The factory open dialog: the file list follows the tree, and OK or a double click gives the chosen file.

#include "PlantreeFixture.h"

#include "Platform/Com/BstrPath.h"

#include <QTreeWidget>

namespace qorplantreetest {

namespace {

using FactoryOpenDialog = Plantree;

QTreeWidgetItem* fileRow(QDialog& dialog, const QString& name)
{
    auto* files = dialog.findChild<QTreeWidget*>("ShellListView");
    if (!files)
        return nullptr;
    const QList<QTreeWidgetItem*> found = files->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// A robot folder's name need not be UTF-8: such a robot's programs are listed and given as any other's.
TEST_F(FactoryOpenDialog, ARobotShowsItsControllerFolderAndADoubleClickGivesTheFile)
{
    write("S1/R\xff/Robot.xml", "<Robot><Name>Robot 9</Name></Robot>");
    write("S1/R\xff/Controller/NINE.PRG", "MODULE NINE\r\nENDMODULE\r\n");
    const struct {
        const char* robot;
        const char* program;
        std::string path;
    } cases[] = {{"Robot 1", "MAIN.PRG", root() + "S1/R1/Controller/MAIN.PRG"},
                 {"Robot 9", "NINE.PRG", root() + "S1/R\xff/Controller/NINE.PRG"}};
    for (const auto& test : cases) {
        const com::ComPtr<QorPlantreeLib::IFactoryCommand> command = newCommand();
        command->put_FactoryRoot(text(root()));
        whenShown("CDlgFactoryCommandOpen", [&test](QDialog& dialog) {
            selectNode(dialog, test.robot);
            QTreeWidgetItem* program = fileRow(dialog, test.program);
            ASSERT_TRUE(program) << test.robot;
            program->setSelected(true);
            emit program->treeWidget()->itemActivated(program, 0);
        });
        BSTR path;
        EXPECT_EQ(command->FactoryOpen(&path), S_OK);
        EXPECT_EQ(com::toPath(path).string(), test.path);
    }
}

TEST_F(FactoryOpenDialog, OkWithNothingSelectedGivesTheFactoryFolder)
{
    const com::ComPtr<QorPlantreeLib::IFactoryCommand> command = newCommand();
    command->put_FactoryRoot(text(root()));
    whenShown("CDlgFactoryCommandOpen", [](QDialog& dialog) {
        selectNode(dialog, "Plant");
        click(dialog, "ok");
    });
    BSTR path;
    EXPECT_EQ(command->FactoryOpen(&path), S_OK);
    EXPECT_EQ(shown(path), root());
}

TEST_F(FactoryOpenDialog, CancelGivesNull)
{
    const com::ComPtr<QorPlantreeLib::IFactoryCommand> command = newCommand();
    command->put_FactoryRoot(text(root()));
    whenShown("CDlgFactoryCommandOpen", [](QDialog& dialog) { click(dialog, "cancel"); });
    BSTR path;
    EXPECT_EQ(command->FactoryOpen(&path), S_OK);
    EXPECT_EQ(shown(path), "<null>");
}

} // namespace

} // namespace qorplantreetest
