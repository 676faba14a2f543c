// The factory configuration: the tree, its pop-up menus and the commands that add, configure, delete and
// explore stations and robots, on the offscreen platform with scripted prompts.

#include "PlantreeFixture.h"

#include "Components/Factory/Plantree/CDlgFactoryConfiguration.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/ModalDialogWatch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>

namespace torvoplantreetest {

namespace {

using namespace TORVOPLANTREELib;
using platform::PromptKind;
using torvoplantree::CDlgFactoryConfiguration;

// The dialog's tree, with the tree's items by their path of names ("Plant/Line 1/Robot 1"); the n-th item of
// a path that several items share is asked with its index.
class FactoryConfiguration : public PlantreeTree {
protected:
    // The order counts: Qt needs its application before any widget, and the dialog is made only
    // after the registration has run. A registration that fails is reported, but the setup goes
    // on.
    FactoryConfiguration()
    {
        application();
        EXPECT_EQ(testing_support::ComponentRegistration::run(
                      {testing_support::BuildFolders::programFolder() + "/kvregsvr",
                       testing_support::BuildFolders::programFolder() + "/libTorvoFactory.so"}),
                  0);
        m_dialog = std::make_unique<CDlgFactoryConfiguration>(m_plantree.get());
        m_dialog->show();
    }

    QTreeWidget& tree() const { return *m_dialog->findChild<QTreeWidget*>("tree"); }

    QTreeWidgetItem* item(const std::string& path, int occurrence = 0) const
    {
        QTreeWidgetItemIterator it(&tree());
        for (; *it; ++it) {
            if (pathOf(**it) == path && occurrence-- == 0)
                return *it;
        }
        return nullptr;
    }

    // Climbs to the top item by recursion and puts the names together on the way back. Items of
    // equal names under one parent therefore get equal paths.
    static std::string pathOf(const QTreeWidgetItem& item)
    {
        const std::string name = item.text(0).toStdString();
        return item.parent() ? pathOf(*item.parent()) + "/" + name : name;
    }

    // Every item by its path, in the tree's order.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> paths;
        for (QTreeWidgetItemIterator it(&tree()); *it; ++it)
            paths.push_back(pathOf(**it));
        return paths;
    }

    // The ASSERT leaves only this helper, not the test that called it: after a failed search the
    // test goes on with the item that was current before.
    void select(const std::string& path, int occurrence = 0)
    {
        QTreeWidgetItem* found = item(path, occurrence);
        ASSERT_NE(found, nullptr) << path;
        tree().setCurrentItem(found);
    }

    // The object name of the pop-up a right click at the item shows; empty when none shows.
    std::string popupAt(QTreeWidgetItem* at)
    {
        // Without an item the click goes 5 pixels from the left and 5 above the lower edge of the
        // viewport, which lies below the items as long as they do not fill the tree.
        const QPoint point = at ? tree().visualItemRect(at).center() : QPoint(5, tree().viewport()->height() - 5);
        std::string popup;
        QTimer timer;
        // Runs while OnRightClick is still waiting for the open pop-up, notes its name and closes
        // it, which lets the call return. The timer therefore has to be started before the call.
        // It repeats every 5 ms, so a pop-up that is not up at the first tick is met at a later
        // one.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (QWidget* shownPopup = QApplication::activePopupWidget()) {
                popup = shownPopup->objectName().toStdString();
                shownPopup->close();
            }
        });
        timer.start(5);
        m_dialog->OnRightClick(point);
        return popup;
    }

    // Returns the text of each message box, not just of errors: the questions before a delete are
    // found here as well.
    std::vector<std::string> errors() const
    {
        std::vector<std::string> texts;
        for (const platform::RecordedPrompt& prompt : m_prompts.prompts()) {
            if (prompt.kind == PromptKind::MessageBox)
                texts.push_back(prompt.text);
        }
        return texts;
    }

    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    // Declared before the dialog, which gets a plain pointer to it: members are destroyed in
    // reverse order, so the dialog goes first.
    com::ComPtr<IPlantree> m_plantree = newPlantree();
    std::unique_ptr<CDlgFactoryConfiguration> m_dialog;
};

// The tests compare these texts in full with what the dialog shows, so spelling and line breaks
// have to match.
const char* const stationExists = "Station already exists. Please choose an other name.";
const char* const badFolderName =
    "A filename cannot contain any of the following characters:\n\\ / ; * ? \" < > |";
const char* const folderExists = "Folder already exists. Please choose an other name.";
const char* const robotExists = "The robot already exsists in the station. Please choose an other name.";

} // namespace

TEST_F(FactoryConfiguration, TheTreeShowsTheNamedStationsAndRobotsSorted)
{
    EXPECT_EQ(shown(), (std::vector<std::string>{"Plant", "Plant/Line 1", "Plant/Line 1/Robot 1",
                                                 "Plant/Line 1/Robot 2", "Plant/Line 1", "Plant/Line 1/Robot 9",
                                                 "Plant/Line 3"}));
    EXPECT_EQ(item("Plant")->data(0, torvoplantree::FactoryTreeImages::imageRole).toInt(), 0);
    EXPECT_EQ(item("Plant/Line 3")->data(0, torvoplantree::FactoryTreeImages::imageRole).toInt(), 1);
}

TEST_F(FactoryConfiguration, ARobotsImageFollowsItsDefinitionsTypeName)
{
    // The type name is compared with case: "Kmt" gives image 4, while "kmt" gets 2 like the
    // unknown and the empty name.
    const struct {
        const char* typeName;
        int image;
    } cases[] = {{"KmsPainter", 3}, {"Kmt", 4}, {"kmt", 2}, {"Irb", 2}, {"", 2}};
    for (const auto& c : cases) {
        m_folder.write("lib/a.xml", std::string("<Mechanism><Name>Alpha</Name><Type>IRB-A</Type><TypeName>") +
                                        c.typeName + "</TypeName></Mechanism>");
        // The tree is filled again after each rewrite of the definition, and the items are looked
        // up anew instead of being kept from one fill to the next.
        m_dialog->FillUpTree();
        EXPECT_EQ(item("Plant/Line 1/Robot 1")->data(0, torvoplantree::FactoryTreeImages::imageRole).toInt(), c.image)
            << c.typeName;
        // Robot 2 keeps its image through all the cases, which shows that the rewritten definition
        // affects only the robot that uses it.
        EXPECT_EQ(item("Plant/Line 1/Robot 2")->data(0, torvoplantree::FactoryTreeImages::imageRole).toInt(), 2);
    }
}

TEST_F(FactoryConfiguration, ARightClickShowsThePopupOfTheItemsLevelAndSelectsIt)
{
    // Comes first, before a right click has selected anything; a click beside the items shows no
    // pop-up.
    EXPECT_EQ(popupAt(nullptr), "");
    EXPECT_EQ(popupAt(item("Plant")), "popupFactory");
    EXPECT_EQ(popupAt(item("Plant/Line 3")), "popupStation");
    EXPECT_EQ(tree().currentItem(), item("Plant/Line 3"));
    EXPECT_EQ(popupAt(item("Plant/Line 1/Robot 2")), "popupRobot");
    EXPECT_EQ(tree().currentItem(), item("Plant/Line 1/Robot 2"));
}

TEST_F(FactoryConfiguration, AddStationAsksUntilNameAndFolderAreFree)
{
    for (const char* answer : {"Line 1", "", "Line 2", "a:b", "S1", ".", "L2"}) {
        m_prompts.answerInputDialog(answer);
        // An answer that occurs in this list is refused with a message, which needs its own
        // scripted reply. The empty text is found in every string, so it is excluded separately.
        if (std::string("Line 1 a:b S1 .").find(answer) != std::string::npos && *answer)
            m_prompts.answerMessageBox(IDOK);
    }
    select("Plant");
    m_dialog->OnAddStation();
    EXPECT_EQ(errors(), (std::vector<std::string>{stationExists, badFolderName, folderExists, badFolderName}));
    const std::vector<platform::RecordedPrompt>& prompts = m_prompts.prompts();
    // Seven questions and four messages. The first name brings a message (0 and 1), the next two
    // names follow at 2 and 3, so the first folder question is number 4.
    ASSERT_EQ(prompts.size(), 11u);
    EXPECT_EQ(prompts[0].caption, "New Station");
    EXPECT_EQ(prompts[0].text, "Station name:");
    EXPECT_EQ(prompts[4].text, "Folder Name:");
    EXPECT_EQ(prompts[4].initialText, "Line 2") << "the folder question proposes the station's name";
    const std::string file = testing_support::TemporaryFolder::read(root() + "L2/Station.xml");
    EXPECT_NE(file.find("<Name>Line 2</Name>"), std::string::npos);
    EXPECT_EQ(file.find("Conveyor"), std::string::npos);
    EXPECT_NE(item("Plant/Line 2"), nullptr);
    EXPECT_TRUE(m_prompts.faults().empty());
}

TEST_F(FactoryConfiguration, AddRobotMakesItsFolders)
{
    // "Robot 1" is already in this station, so the name is refused once before the next answer is
    // used.
    m_prompts.answerInputDialog("Robot 1");
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerInputDialog("Robot <3> & \"x\"");
    m_prompts.answerInputDialog("R3");
    select("Plant/Line 1", 0);
    m_dialog->OnAddRobot();
    EXPECT_EQ(errors(), (std::vector<std::string>{robotExists}));
    const std::string robot = root() + "S1/R3/";
    EXPECT_TRUE(std::filesystem::is_directory(robot + "Controller"));
    EXPECT_TRUE(std::filesystem::is_directory(robot + "Mappings"));
    const std::string file = testing_support::TemporaryFolder::read(robot + "Robot.xml");
    // In the file <, > and & are escaped, while the quotes stay as they are. The check of the tree
    // below shows that the name is read back unchanged.
    EXPECT_NE(file.find("<Name>Robot &lt;3&gt; &amp; \"x\"</Name>"), std::string::npos) << file;
    EXPECT_NE(item("Plant/Line 1/Robot <3> & \"x\""), nullptr);
}

TEST_F(FactoryConfiguration, CancelAbandonsAnAdd)
{
    m_prompts.answerInputDialog(std::nullopt);
    m_prompts.answerInputDialog("Line 4");
    m_prompts.answerInputDialog(std::nullopt);
    select("Plant");
    m_dialog->OnAddStation();
    m_dialog->OnAddStation();
    EXPECT_FALSE(exists(root() + "Line 4"));
    EXPECT_EQ(shown().size(), 7u);
}

TEST_F(FactoryConfiguration, RenamingARobotToAnotherRobotsNameAsksAgain)
{
    select("Plant/Line 1/Robot 1");
    m_prompts.answerMessageBox(IDOK);
    int shownDialogs = 0;
    // A std::function and not auto, because the lambda passes itself on and an auto variable
    // cannot be used in its own initializer.
    std::function<void(QDialog&)> rename = [&](QDialog& dialog) {
        const char* names[] = {"Robot 2", "Robot 1b"};
        dialog.findChild<QLineEdit*>("name")->setText(names[shownDialogs]);
        // The first pass enters "Robot 2", which is taken, and registers itself for the dialog
        // that follows. This has to happen before the click, since the click sets off the message
        // and the second dialog. The second pass enters "Robot 1b" and registers nothing more, so
        // names is not read past its end.
        if (++shownDialogs == 1)
            testing_support::ModalDialogWatch::whenShown("CDlgConfigureRobot", rename);
        dialog.findChild<QAbstractButton*>("ok")->click();
    };
    testing_support::ModalDialogWatch::whenShown("CDlgConfigureRobot", rename);
    m_dialog->OnConfigureRobot();
    EXPECT_EQ(shownDialogs, 2);
    EXPECT_EQ(errors(), (std::vector<std::string>{robotExists}));
    EXPECT_NE(testing_support::TemporaryFolder::read(root() + "S1/R1/Robot.xml").find("<Name>Robot 1b</Name>"),
              std::string::npos);
    EXPECT_NE(item("Plant/Line 1/Robot 1b"), nullptr);
}

TEST_F(FactoryConfiguration, ConfiguringTheSecondOfTwoSameNamedStationsChangesItsOwnFile)
{
    // Occurrence 1 is the station in S2. A lookup by name alone would end at S1, which is why both
    // files are checked below.
    select("Plant/Line 1", 1);
    testing_support::ModalDialogWatch::whenShown("CDlgConfigureStation", [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("speed")->setText("6");
        dialog.findChild<QAbstractButton*>("ok")->click();
    });
    m_dialog->OnConfigureStation();
    // The 6 entered in the dialog is stored as 100, so the check looks for the converted value and
    // not for the typed text.
    EXPECT_NE(testing_support::TemporaryFolder::read(root() + "S2/Station.xml").find("<Speed>100</Speed>"),
              std::string::npos);
    EXPECT_EQ(testing_support::TemporaryFolder::read(root() + "S1/Station.xml").find("Speed"), std::string::npos);
}

TEST_F(FactoryConfiguration, ASaveThatFailsIsReportedAndTheTreeKept)
{
    select("Plant/Line 3");
    m_prompts.answerMessageBox(IDOK);
    testing_support::ModalDialogWatch::whenShown("CDlgConfigureStation", [&](QDialog& dialog) {
        // The folder disappears while the dialog is open, after the station was selected, so the
        // save that ok starts finds no place to write.
        std::filesystem::remove_all(root() + "S3");
        dialog.findChild<QLineEdit*>("speed")->setText("6");
        dialog.findChild<QAbstractButton*>("ok")->click();
    });
    m_dialog->OnConfigureStation();
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("could not be saved"), std::string::npos);
    // The failed save must not make the folder again, and the item stays in the tree although its
    // folder is gone.
    EXPECT_FALSE(exists(root() + "S3"));
    EXPECT_NE(item("Plant/Line 3"), nullptr);
}

TEST_F(FactoryConfiguration, DeleteRemovesOnlyTheChosenFolderAfterYes)
{
    m_folder.write("outside/keep.txt", "kept");
    // The link lies inside the station to be deleted and points out of it. Deleting must remove
    // the link without following it, so keep.txt has to survive.
    std::filesystem::create_directory_symlink(m_folder.path() / "outside", root() + "S2/R1/link");
    select("Plant/Line 1", 1);
    // One reply for each of the three attempts; only the last may delete.
    m_prompts.answerMessageBox(IDNO);
    m_prompts.answerMessageBox(IDCANCEL);
    m_prompts.answerMessageBox(IDYES);
    for (int attempt = 0; attempt < 3; ++attempt) {
        select("Plant/Line 1", 1);
        m_dialog->OnDeleteStation();
    }
    EXPECT_EQ(errors()[0], "Are you sure to delete the station \"Line 1\" and all it's contents?");
    EXPECT_FALSE(exists(root() + "S2"));
    EXPECT_TRUE(exists(root() + "S1/R1/Robot.xml")) << "the first station of the same name stays";
    EXPECT_EQ(testing_support::TemporaryFolder::read(m_folder.path() / "outside/keep.txt"), "kept");
    EXPECT_EQ(item("Plant/Line 1", 1), nullptr);
}

TEST_F(FactoryConfiguration, DeleteRobotNamesRobotAndStation)
{
    m_prompts.answerMessageBox(IDYES);
    select("Plant/Line 1/Robot 2");
    m_dialog->OnDeleteRobot();
    // The question is the only message box, so a second one, such as an error after the delete,
    // would fail this comparison.
    EXPECT_EQ(errors(), (std::vector<std::string>{"Are you sure to delete the robot \"Robot 2\" in the station "
                                                  "\"Line 1\" and all it's contents?"}));
    EXPECT_FALSE(exists(root() + "S1/R2"));
    EXPECT_TRUE(exists(root() + "S1/R1"));
}

TEST_F(FactoryConfiguration, AFolderThatNoLongerHoldsItsFileIsNotDeleted)
{
    select("Plant/Line 3");
    // Removed after the tree was filled, so the item is still there to be chosen. Yes is scripted
    // as well, and still the folder with its other file has to stay.
    std::filesystem::remove(root() + "S3/Station.xml");
    m_folder.write("plant/S3/other.txt", "x");
    m_prompts.answerMessageBox(IDYES);
    m_dialog->OnDeleteStation();
    EXPECT_TRUE(exists(root() + "S3/other.txt"));
}

TEST_F(FactoryConfiguration, ExploreOpensTheItemsFolder)
{
    for (const std::string path : {"Plant", "Plant/Line 3", "Plant/Line 1/Robot 2"}) {
        select(path);
        m_dialog->OnExplore();
    }
    std::vector<std::string> explored;
    // Any prompt of another kind is noted as "?", so an unexpected message fails the comparison
    // instead of being passed over.
    for (const platform::RecordedPrompt& prompt : m_prompts.prompts())
        explored.push_back(prompt.kind == PromptKind::Explore ? prompt.text : "?");
    // The root ends with "/", but the folder opened for the factory item is expected without it,
    // like those of stations and robots.
    const std::string rootFolder = root().substr(0, root().size() - 1);
    EXPECT_EQ(explored, (std::vector<std::string>{rootFolder, root() + "S3", root() + "S1/R2"}));
}

TEST_F(FactoryConfiguration, ConfigureAnswersHowTheDialogEnded)
{
    // The fixture's own dialog is of the same class and already shown; it goes first, so that the
    // watch meets the one Configure opens.
    m_dialog.reset();
    testing_support::ModalDialogWatch::whenShown("CDlgFactoryConfiguration", [](QDialog& dialog) {
        dialog.findChild<QAbstractButton*>("ok")->click();
    });
    EXPECT_EQ(m_plantree->Configure(), S_OK);
    testing_support::ModalDialogWatch::whenShown("CDlgFactoryConfiguration", [](QDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(m_plantree->Configure(), S_FALSE);
    // A second server object that was never given a factory root. No reply for a dialog is
    // registered here, as Configure has to fail before showing one.
    com::ComPtr<IPlantree> withoutRoot;
    ASSERT_EQ(com::InstanceCreation::create(progId, withoutRoot), S_OK);
    EXPECT_EQ(withoutRoot->Configure(), E_FAIL);
}

} // namespace torvoplantreetest
