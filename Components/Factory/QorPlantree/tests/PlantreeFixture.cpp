/*
 * Registers the servers the tests need and drives their modal dialogs from test code. A test hands
 * a callback to whenShown before making the call that opens the dialog; inside the callback the
 * helpers find widgets by object name and act on them as a user would. A missing widget fails an
 * ASSERT, which leaves only that helper, so the callback goes on with its next step.
 */
#include "PlantreeFixture.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ControlHost.h"
#include "Platform/Testing/ModalDialogWatch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <fstream>
#include <sstream>

namespace qorplantreetest {

Plantree::Plantree()
{
    testing_support::ControlHost::application();
    // GoogleTest's fatal assertions cannot be used in a constructor, so a failed registration is
    // recorded and the test body still runs.
    EXPECT_TRUE(testing_support::ControlHost::registerLibrary(testing_support::BuildFolders::programFolder() + "/libTorvoFTP.so"));
    EXPECT_TRUE(testing_support::ControlHost::registerLibrary(testing_support::BuildFolders::programFolder() + "/libQorPlantree.so"));
    // The transfer finds a robot's login through the factory structure server.
    EXPECT_TRUE(testing_support::ControlHost::registerLibrary(testing_support::BuildFolders::programFolder() + "/libPlantree.so"));
}

com::ComPtr<QorPlantreeLib::IFactoryCommand> Plantree::newCommand() const
{
    com::ComPtr<QorPlantreeLib::IFactoryCommand> command;
    EXPECT_EQ(com::InstanceCreation::create(QorPlantreeLib::progId, command), S_OK);
    return command;
}

void Plantree::whenShown(const char* dialogName, const std::function<void(QDialog&)>& act)
{
    // The function is captured by value because it runs later, when the caller's argument may be
    // gone.
    testing_support::ModalDialogWatch::whenShown(dialogName, [act](QDialog& dialog) {
        act(dialog);
        // An open modal dialog would keep the call that opened it from returning, so the failure
        // is recorded first and the dialog is then closed as rejected.
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog.done(QDialog::Rejected);
        }
    });
}

void Plantree::selectNode(QDialog& dialog, const QString& label)
{
    auto* tree = dialog.findChild<QTreeWidget*>("FactoryTreeView");
    ASSERT_TRUE(tree);
    // The recursive flag reaches nodes below the top level. With duplicate labels the first match
    // wins.
    const QList<QTreeWidgetItem*> found = tree->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty()) << label.toStdString();
    tree->setCurrentItem(found.first());
}

void Plantree::selectStationOf(QDialog& dialog, const QString& robot)
{
    selectNode(dialog, robot);
    auto* tree = dialog.findChild<QTreeWidget*>("FactoryTreeView");
    // A failed selectNode returns here all the same, so the current item is checked again, along
    // with its parent.
    ASSERT_TRUE(tree && tree->currentItem() && tree->currentItem()->parent());
    tree->setCurrentItem(tree->currentItem()->parent());
}

void Plantree::click(QDialog& dialog, const char* button)
{
    auto* found = dialog.findChild<QPushButton*>(button);
    ASSERT_TRUE(found) << button;
    found->click();
}

void Plantree::type(QDialog& dialog, const char* edit, const QString& value)
{
    auto* found = dialog.findChild<QLineEdit*>(edit);
    ASSERT_TRUE(found) << edit;
    found->setText(value);
}

std::string Plantree::lastPrompt() const
{
    // Calling back() on an empty container is undefined, so having no prompt gives an empty
    // string.
    return m_prompts.prompts().empty() ? std::string() : m_prompts.prompts().back().text;
}

std::string Plantree::read(const std::string& path)
{
    // A file that cannot be opened also gives an empty string, so a missing file shows up as text
    // that is not found.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

} // namespace qorplantreetest
