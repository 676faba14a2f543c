// The frame's commands that hand their work to component servers, and the about box.

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Components/Process/TorvoMotionbank/TorvoMotionbankInterfaces.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Shared/LomarModel/CLomar_Item.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/Registry/CRegistry.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace kelvanetest {

namespace {

const char* const restartText = "You must restart Kelvane before the new settings will take effect.";

// Each test follows the same order: registrations and stored settings first, then the start, then
// the answers to coming dialogs and message boxes, and last the command. The commands open their
// dialogs modally and return only once these are closed, so an answer given after the call would
// come too late.
class ComponentCommandsTest : public ShellFixture {
protected:
    // Only registers the components and starts nothing, so that a test can still change the
    // registry, the environment or the files that the program reads while starting.
    void SetUp() override { registerComponents(); }

    // Asks the application for its frame on each call, so after a second start() it gives the new
    // run's window. It dereferences the pointer unchecked: call it only once the program is
    // started.
    kelvane::CMainFrame& frame() { return *m_app->mainFrame(); }

    // The stored root has to be written between creating the application and InitInstance. A
    // failed assertion here leaves only this helper, not the test that called it.
    void start()
    {
        // A factory root is stored: the commands that need one ask for none, and the movements are saved below it.
        startApp().WriteProfileString("Directories\\", "Default", (m_folder.path() / "factory").string());
        ASSERT_TRUE(m_app->InitInstance());
    }

    std::string program(const std::string& name, const std::string& text)
    {
        return writeFile(name, "MODULE M\r\nPROC Main()\r\n" + text + "\r\nENDPROC\r\nENDMODULE\r\n");
    }

    // The colour-change window of a copied program bound to its copied configuration "cc.cfg".
    void openBoundColourChangeWindow()
    {
        // The editor controls have to be registered before the program starts, because opening the
        // colour-change window below relies on them.
        registerEditorControls();
        ASSERT_TRUE(initInstance());
        const std::filesystem::path data = testing_support::BuildFolders::inSources(KELVANE_COLOR_CHANGE_DATA);
        // Both files are copied side by side into the test's own folder, so that saving an edited
        // configuration changes the copy and leaves the test data in the sources as it was.
        for (const char* name : {"two_sequences_bound_to_cc.prg", "cc.cfg"})
            std::filesystem::copy_file(data / name, m_folder.path() / name);
        ASSERT_NE(frame().OpenColorChangeDocument((m_folder.path() / "two_sequences_bound_to_cc.prg").string()),
                  nullptr);
    }

    // The next configuration dialog gets the signal added and is confirmed.
    static void addSignalInTheNextConfiguration(const char* name)
    {
        // The two dialogs are nested. The answer for "AddSignal" is registered before the click on
        // "Add", since that click returns only when the inner dialog is closed; then the outer one
        // is accepted. The name is kept as a bare pointer until the dialogs show, so callers pass
        // string literals.
        testing_support::ModalDialogWatch::whenShown("IOConfiguration", [name](QDialog& dialog) {
            testing_support::ModalDialogWatch::whenShown("AddSignal", [name](QDialog& add) {
                add.findChild<QLineEdit*>("Name")->setText(name);
                add.accept();
            });
            dialog.findChild<QPushButton*>("Add")->click();
            dialog.accept();
        });
    }

    std::string configurationText() const
    {
        // Reads the file as saved on disk, not what a window holds. A file that cannot be opened
        // gives an empty text, so a search in it fails the test.
        std::ifstream saved(m_folder.path() / "cc.cfg");
        return std::string(std::istreambuf_iterator<char>(saved), {});
    }
};

// The languages in the order the dialog shows them; a dialog without the list gives none, which
// then fails the comparison with the expected names.
std::vector<std::string> listed(QDialog& dialog)
{
    std::vector<std::string> names;
    const auto* list = dialog.findChild<QListWidget*>("Languages");
    for (int row = 0; list && row < list->count(); ++row)
        names.push_back(list->item(row)->text().toStdString());
    return names;
}

} // namespace

// Of the languages recorded here only German is offered, after English, which needs no entry.
// French is left out with its empty value, though it is offered in the refusal test below, where
// its value is filled.
TEST_F(ComponentCommandsTest, OnlyALanguageOtherThanTheStoredOneIsWrittenAndAsksForARestart)
{
    kvshared::CRegistry<std::string> installed;
    installed.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qor\\Zidarudu\\Yx\\Kelvane\\Languages");
    installed.SetValue("German", "German");
    installed.SetValue("French", "");
    // Recorded, but beside the program lies no translation, one that translates nothing but its version, or a
    // file that is no translation.
    installed.SetValue("Chinese Traditional", "Chinese Traditional");
    installed.SetValue("Chinese Simplified", "Chinese Simplified");
    installed.SetValue("Spanish", "Spanish");
    struct Case {
        const char* stored;
        const char* chosen; // null: cancelled
        const char* storedAfter;
        bool restartShown;
    };
    // German chosen over German leaves the setting and shows nothing; English over German is
    // written and asks for the restart. An empty setting does not count as English: choosing
    // English then is a change too, with its message. The last row cancels, so the stored English
    // stays.
    const Case cases[] = {
        {"German", "German", "German", false},
        {"German", "English", "English", true},
        {"", "English", "English", true},
        {"English", nullptr, "English", false},
    };
    start();
    // All rows run in one started program, so each first stores its own language and does not
    // depend on what the row before left.
    for (const Case& test : cases) {
        m_app->WriteProfileString("Settings", "Language", test.stored);
        std::vector<std::string> offered;
        testing_support::ModalDialogWatch::whenShown("SelectLanguage", [&](QDialog& dialog) {
            offered = listed(dialog);
            auto* list = dialog.findChild<QListWidget*>("Languages");
            // Where nothing is to be chosen, or the language is missing from the list, the dialog
            // is rejected. A missing language thus shows up as a wrong stored value below instead
            // of leaving the modal dialog open.
            const auto found = list->findItems(test.chosen ? test.chosen : "", Qt::MatchExactly);
            if (test.chosen && !found.isEmpty()) {
                list->setCurrentItem(found.front());
                dialog.accept();
            } else
                dialog.reject();
        });
        if (test.restartShown)
            m_prompts.answerMessageBox(IDOK);
        // The prompts add up over the rows, so the number is compared with the one before the
        // command.
        const std::size_t promptsBefore = m_prompts.prompts().size();
        frame().OnSetLanguage();
        // The list was filled while the dialog was open. Had no dialog appeared, it would be empty
        // and fail here.
        EXPECT_EQ(offered, (std::vector<std::string>{"English", "German"})) << test.stored;
        EXPECT_EQ(m_app->GetProfileString("Settings", "Language", ""), test.storedAfter) << test.stored;
        // This has to stop the test when it fails: the lines below read the last prompt, which
        // need not exist or would belong to an earlier row.
        ASSERT_EQ(m_prompts.prompts().size(), promptsBefore + (test.restartShown ? 1 : 0)) << test.stored;
        if (test.restartShown) {
            EXPECT_EQ(m_prompts.prompts().back().text, restartText);
            EXPECT_EQ(m_prompts.prompts().back().caption, "Information");
        }
    }
}

// Lets the next language dialog choose the language.
void chooseInTheNextLanguageDialog(const char* language)
{
    testing_support::ModalDialogWatch::whenShown("SelectLanguage", [language](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("Languages");
        const auto found = list->findItems(language, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << language;
        list->setCurrentItem(found.front());
        dialog.accept();
    });
}

// Searches the docks at any depth below the frame, hidden ones included, and compares the whole
// title, so the title tells in which language the frame was built.
bool showsDockTitled(const kelvane::CMainFrame& frame, const QString& title)
{
    const QList<QDockWidget*> docks = frame.findChildren<QDockWidget*>();
    return std::any_of(docks.begin(), docks.end(), [&](const QDockWidget* dock) { return dock->windowTitle() == title; });
}

TEST_F(ComponentCommandsTest, AChosenLanguageIsShownFromTheNextStart)
{
    kvshared::CRegistry<std::string> installed;
    installed.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qor\\Zidarudu\\Yx\\Kelvane\\Languages");
    installed.SetValue("German", "German");
    start();
    chooseInTheNextLanguageDialog("German");
    m_prompts.answerMessageBox(IDOK);

    frame().OnSetLanguage();

    EXPECT_EQ(m_prompts.prompts().back().text, restartText);
    // The setting is already changed here, yet the running frame keeps its English titles.
    EXPECT_TRUE(showsDockTitled(frame(), "Lomar Guide"));
    // Starting again stands for the user's restart: the stored language outlives the first run and
    // is applied while the new frame is built.
    start();
    EXPECT_TRUE(showsDockTitled(frame(), "Lomar-Leitfaden"));
    EXPECT_FALSE(showsDockTitled(frame(), "Lomar Guide"));
}

// The language is offered and can be chosen; its translation file is turned down only after the
// dialog is accepted. The user then gets the file's path with the reason, and the setting stays.
TEST_F(ComponentCommandsTest, ATranslationThatCannotServeTheProgramIsRefusedWithItsReason)
{
    struct Case {
        const char* language;
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"French", "KelvaneShellTests_fra.qm", "was made for another build of the program."},
    };
    kvshared::CRegistry<std::string> installed;
    installed.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qor\\Zidarudu\\Yx\\Kelvane\\Languages");
    start();
    m_app->WriteProfileString("Settings", "Language", "English");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.language);
        // Recorded while the program is already running, and still found in the dialog: the list
        // is read when the dialog opens, not at the start.
        installed.SetValue(test.language, test.language);
        chooseInTheNextLanguageDialog(test.language);
        m_prompts.answerMessageBox(IDOK);

        frame().OnSetLanguage();

        EXPECT_EQ(m_prompts.prompts().back().text,
                  "The translation file [" + (programFolder / test.file).string() + "] " + test.reason +
                      " The language setting is not changed.");
        // English was stored explicitly before the loop, so French here would mean that the
        // refused choice had been written.
        EXPECT_EQ(m_app->GetProfileString("Settings", "Language", ""), "English");
    }
}

TEST_F(ComponentCommandsTest, EditingTheMovementsReadsEveryOpenProgramAgain)
{
    // Without a factory root the movements are saved in the user's settings folder: the test's own.
    const testing_support::ScopedEnvironmentVariable settings{"XDG_CONFIG_HOME", m_folder.path().c_str()};
    // Not start(), which would store a factory root and so move the place where the movements are
    // saved.
    ASSERT_TRUE(initInstance());
    const std::string file = program("USER.PRG", "  Spray p10;");
    ASSERT_NE(m_app->OpenDocumentFile(file), nullptr);
    auto* document = dynamic_cast<kelvane::CKelvaneDoc*>(frame().GetActiveDocument());
    ASSERT_NE(document, nullptr);
    // Nobody has defined "Spray" yet, so its line gives no item. This makes sure that the item
    // found at the end comes from the new definition.
    EXPECT_EQ(document->GetProgram().FindItemByLine(2), nullptr);

    const std::string definitions = writeFile(
        "Spray.xml", "<Movements><Instruction><Name>Spray</Name><Parameters><Parameter><Name>T</Name>"
                     "<Type>DestinationTarget</Type></Parameter></Parameters><Movement>Linear</Movement>"
                     "</Instruction></Movements>");
    // This is the frame's own movement object, asked for another interface, so definitions opened
    // through it are the ones the frame works with.
    const auto catalogue =
        com::ComPtr<IUnknown>(frame().GetUserMovements()).as<TORVOMOTIONBANKLib::IMotionbank>();
    ASSERT_TRUE(catalogue);
    // The user adds the movement while the definitions dialog is open.
    testing_support::ModalDialogWatch::whenShown("UserMovements", [&](QDialog& dialog) {
        EXPECT_EQ(catalogue->Open(BSTR::fromUtf8(definitions)), S_OK);
        dialog.accept();
    });
    frame().OnEditUserMotions();
    // The item is looked up afresh in the same document, which was neither closed nor opened
    // again: the line that gave nothing before is now a linear movement.
    const kelvane::CLomar_Item* item = document->GetProgram().FindItemByLine(2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetType(), kelvane::LomarItemType::kUserDefinedLinear);
}

// The configuration edited from the File menu is the one an open colour-change window shows: the window
// draws the added signal without being opened again.
TEST_F(ComponentCommandsTest, AnOpenColourChangeWindowShowsTheEditedConfigurationAtOnce)
{
    openBoundColourChangeWindow();
    // Size and layout have to be settled before the first picture is taken; otherwise the pictures
    // could differ without any new signal being drawn.
    frame().MDIGetActive()->showMaximized();
    processEvents();
    QWidget* window = frame().MDIGetActive();
    const QImage before = window->grab().toImage();

    m_prompts.answerOpenFileDialog((m_folder.path() / "cc.cfg").string());
    addSignalInTheNextConfiguration("V3");
    // Called directly on the frame, the command asks for a file, hence the answer prepared above.
    // The next test sends it along the command route instead, where the active window comes into
    // play.
    frame().OnFileConfigurationEdit();
    processEvents();

    // Two separate results: the signal has reached the file, and the open window has drawn itself
    // anew.
    EXPECT_NE(configurationText().find("IO=[V3,"), std::string::npos);
    EXPECT_NE(window->grab().toImage(), before);
}

// In a colour-change window the menu's Edit asks for no file: it edits the configuration the program is bound to.
TEST_F(ComponentCommandsTest, ConfigurationEditInAColourChangeWindowEditsItsOwnConfiguration)
{
    openBoundColourChangeWindow();
    processEvents();
    addSignalInTheNextConfiguration("V4");
    m_prompts.answerMessageBox(IDOK);
    EXPECT_TRUE(frame().routeCommand(kelvane::ID_FILE_CONFIGURATION_EDIT));
    processEvents();

    // The one prompt is the question about saving. A file dialog would be recorded as a second
    // one.
    ASSERT_EQ(m_prompts.prompts().size(), 1u) << "no file dialog";
    EXPECT_NE(m_prompts.prompts()[0].text.find("Save changes to "), std::string::npos);
    EXPECT_NE(configurationText().find("IO=[V4,"), std::string::npos);
}

TEST_F(ComponentCommandsTest, WithoutItsServerACommandWarnsAndOpensNothing)
{
    start();
    struct Case {
        const char* label;
        std::function<void()> run;
        const char* text; // null: nothing shown
        UINT icon;
    };
    // Each row is a command, the message expected from it and its icon. The last one shows
    // nothing, so no answer is prepared for it and only the number of prompts is checked.
    const Case cases[] = {
        {"new configuration", [this] { frame().OnFileConfigurationNew(); },
         "TorvoColorChangeConfig.dll not correct registered.", MB_ICONWARNING},
        {"configure factory", [this] { frame().OnConfigureFactory(); },
         "QorPlantree.dll or one of it's components not installed properly!", MB_ICONERROR},
        {"factory transfer", [this] { frame().OnFactoryTransfer(); },
         "QorPlantree.dll or one of it's components not installed properly!", MB_ICONERROR},
        {"factory open", [this] { frame().OnFactoryOpen(); },
         "TorvoPlantree.dll or one of it's components not installed properly!", MB_ICONERROR},
        {"configure factory open", [this] { frame().OnConfigureFactoryOpen(); }, nullptr, 0},
    };
    for (const Case& test : cases) {
        if (test.text)
            m_prompts.answerMessageBox(IDOK);
        const std::size_t promptsBefore = m_prompts.prompts().size();
        test.run();
        ASSERT_EQ(m_prompts.prompts().size(), promptsBefore + (test.text ? 1 : 0)) << test.label;
        if (!test.text)
            continue;
        EXPECT_EQ(m_prompts.prompts().back().text, test.text) << test.label;
        EXPECT_EQ(m_prompts.prompts().back().caption, "Error") << test.label;
        EXPECT_EQ(m_prompts.prompts().back().icon, test.icon) << test.label;
    }
    // The default asked for is 0, so a 1 can only come from a stored value.
    EXPECT_EQ(m_app->GetProfileInt("Settings", "NewFactoryOpen", 0), 1u);
}

// A choice in the factory structure's own open dialog whose program the robot's mapping files do not name opens
// nothing, and the user is told so rather than left with a click that did nothing.
TEST_F(ComponentCommandsTest, AFactoryChoiceThatNamesNoProgramIsSaid)
{
    // Unlike the test before, this one needs the factory's servers. Each library is registered by
    // running the registration program, which has to end with 0, before the program starts.
    for (const char* library : {"libPlantree.so", "libTorvoCSV.so", "libTorvoIndexFile.so", "libSepscan.so",
                                "libTorvoEditorSimulator.so"})
        ASSERT_EQ(testing_support::ComponentRegistration::run(
                      {(programFolder / "kvregsvr").string(), (programFolder / library).string()}),
                  0);
    start();
    m_app->WriteProfileInt("Settings", "NewFactoryOpen", 0);
    writeFile("factory/S1/Station.xml", "<Station><Name>Line 1</Name></Station>");
    writeFile("factory/S1/R1/Robot.xml", "<Robot><Name>Robot 1</Name></Robot>");
    writeFile("factory/S1/R1/Mappings/Movements.csv", "Name,Program\r\nGreen,green.prg\r\n");
    testing_support::ModalDialogWatch::whenShown("CDlgOpen", [](QDialog& open) {
        auto* tree = open.findChild<QTreeWidget*>("tree");
        // The robot hangs below its station in the tree, so the search has to be recursive;
        // without that flag only the top level is looked through.
        const QList<QTreeWidgetItem*> robots = tree->findItems("Robot 1", Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(robots.size(), 1);
        tree->setCurrentItem(robots.first());
        // The order matters: the entries belong to the selected robot, so it is picked first, then
        // the styles are switched on, and only then is there the single row to choose.
        open.findChild<QAbstractButton*>("stylesButton")->click();
        auto* entries = open.findChild<QListWidget*>("entries");
        ASSERT_EQ(entries->count(), 1);
        entries->setCurrentRow(0);
        open.findChild<QPushButton*>("ok")->click();
    });
    m_prompts.answerMessageBox(IDOK);
    // Counted before the command, so that an equal number afterwards shows that no window was
    // opened.
    const auto windows = frame().mdiArea()->subWindowList().size();
    frame().OnFactoryOpen();
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts().back().text,
              "The robot's mapping files name no program for this choice:\nLine 1|Robot 1|Movement|Green");
    EXPECT_EQ(frame().mdiArea()->subWindowList().size(), windows);
}

// Without the tools server nothing of the program is needed to tell the user.
using AboutBox = ShellFixture;

// The alias gives these tests their own suite name and leaves out the component registration that
// the fixture above does in SetUp.
TEST_F(AboutBox, WithoutTheToolsServerItIsAWarning)
{
    // The application is only created here, without InitInstance: the warning has to appear even
    // so.
    startApp();
    m_prompts.answerMessageBox(IDOK);
    m_app->OnAppAbout();
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts().front().text, "TorvoTools.dll not correct registered.");
    EXPECT_EQ(m_prompts.prompts().front().caption, "Error");
    EXPECT_EQ(m_prompts.prompts().front().icon, static_cast<UINT>(MB_ICONWARNING));
}

} // namespace kelvanetest
