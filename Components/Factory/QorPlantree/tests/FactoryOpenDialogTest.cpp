// The factory open dialog: the file list follows the tree, and OK or a double click gives the chosen file.

#include "PlantreeFixture.h"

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

TEST_F(FactoryOpenDialog, ARobotShowsItsControllerFolderAndADoubleClickGivesTheFile)
{
    const com::ComPtr<QorPlantreeLib::IFactoryCommand> command = newCommand();
    command->put_FactoryRoot(text(root()));
    whenShown("CDlgFactoryCommandOpen", [](QDialog& dialog) {
        selectNode(dialog, "Robot 1");
        QTreeWidgetItem* program = fileRow(dialog, "MAIN.PRG");
        ASSERT_TRUE(program);
        program->setSelected(true);
        emit program->treeWidget()->itemActivated(program, 0);
    });
    BSTR path;
    EXPECT_EQ(command->FactoryOpen(&path), S_OK);
    EXPECT_EQ(shown(path), root() + "S1/R1/Controller/MAIN.PRG");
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
