/*
 * Sets up the servers under test and drives their dialog by finding its widgets by object name.
 * open() registers the answer first and then calls the server, whose Open runs the dialog and
 * returns once it has ended. The static steps are meant to be called from within that answer,
 * while the dialog is showing.
 */
#include "FactoryOpenFixture.h"

#include "Platform/Com/BstrPath.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ControlHost.h"
#include "Platform/Testing/ModalDialogWatch.h"

#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

namespace torvofactoryopentest {

namespace {

// The search covers all levels of the tree and compares the whole label; of several matches the
// first is taken, and none gives null.
QTreeWidgetItem* itemLabelled(QTreeWidget& tree, const QString& label)
{
    const QList<QTreeWidgetItem*> found = tree.findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

// EXPECT is used because gtest's ASSERT macros return from the function, which a constructor does
// not allow.
FactoryOpen::FactoryOpen()
{
    testing_support::ControlHost::application();
    EXPECT_TRUE(testing_support::ControlHost::registerLibrary(testing_support::BuildFolders::programFolder() + "/libTorvoFTP.so"));
    EXPECT_TRUE(testing_support::ControlHost::registerLibrary(testing_support::BuildFolders::programFolder() + "/libTorvoFactoryOpen.so"));
}

void FactoryOpen::writeAliases(const std::string& programs) const
{
    write("S1/R1/FactoryOpen.xml", "<FactoryOpen><Programs>" + programs + "</Programs></FactoryOpen>");
}

com::ComPtr<TorvoFactoryOpenLib::IFactory> FactoryOpen::newServer() const
{
    com::ComPtr<TorvoFactoryOpenLib::IFactory> server;
    EXPECT_EQ(com::InstanceCreation::create(TorvoFactoryOpenLib::progId, server), S_OK);
    // EXPECT lets the function run on after a failed creation, so the pointer is tested before
    // use.
    if (server) {
        EXPECT_EQ(server->put_FactoryRoot(qorfactorytest::text(root())), S_OK);
    }
    return server;
}

FactoryOpen::Result FactoryOpen::open(const std::function<void(QDialog&)>& act) const
{
    testing_support::ModalDialogWatch::whenShown("CDlgFactoryOpen", [act](QDialog& dialog) {
        act(dialog);
        // A dialog left open would keep Open from returning and hang the test, so it is reported
        // and closed.
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog.done(QDialog::Rejected);
        }
    });
    BSTR file;
    BSTR data;
    const HRESULT hr = newServer()->Open(&file, &data);
    // A path need not be UTF-8, so it is converted as a path and not as text. Null has no path and
    // goes through shown(), which gives "<null>".
    return {hr, file.IsNull() ? shown(file) : com::toPath(file).string(), shown(data)};
}

void FactoryOpen::selectRobot(QDialog& dialog, const QString& label)
{
    auto* tree = dialog.findChild<QTreeWidget*>("FactoryTreeView");
    ASSERT_TRUE(tree);
    QTreeWidgetItem* robot = itemLabelled(*tree, label);
    ASSERT_TRUE(robot);
    tree->setCurrentItem(robot);
}

void FactoryOpen::selectTab(QDialog& dialog, int tab)
{
    dialog.findChild<QTabBar*>("tabs")->setCurrentIndex(tab);
}

QStringList FactoryOpen::rows(QDialog& dialog)
{
    QStringList aliases;
    auto* programs = dialog.findChild<QTreeWidget*>("programs");
    for (int row = 0; row < programs->topLevelItemCount(); ++row)
        aliases << programs->topLevelItem(row)->text(0);
    return aliases;
}

void FactoryOpen::selectRow(QDialog& dialog, const QString& alias)
{
    auto* programs = dialog.findChild<QTreeWidget*>("programs");
    QTreeWidgetItem* row = itemLabelled(*programs, alias);
    ASSERT_TRUE(row);
    programs->setCurrentItem(row);
}

void FactoryOpen::selectFiles(QDialog& dialog, const QStringList& names)
{
    auto* files = dialog.findChild<QTreeWidget*>("ShellListView");
    ASSERT_TRUE(files);
    // Drops an earlier selection, so that the names given are the whole selection and an empty
    // list leaves none.
    files->clearSelection();
    for (const QString& name : names) {
        QTreeWidgetItem* row = itemLabelled(*files, name);
        ASSERT_TRUE(row) << name.toStdString();
        row->setSelected(true);
    }
}

void FactoryOpen::clickOk(QDialog& dialog)
{
    dialog.findChild<QPushButton*>("ok")->click();
}

} // namespace torvofactoryopentest
