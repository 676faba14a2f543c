// The robot dialog run from the configure factory dialog: a robot added from the template, the refusals, the
// typing filter of the folder names and the type selection.

#include "PlantreeFixture.h"

#include "Components/Factory/QorRobotLibrary/QorRobotLibraryInterfaces.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Shared/ControllerAccess/ControllerLogin.h"
#include "Shared/Registry/CRegistry.h"
#include "Shared/Testing/TranslatedModuleCopy.h"

#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

namespace qorplantreetest {

namespace {

// Each test starts with a readable template and the registry pointing at its folder. A test that
// needs another template overwrites the same file and leaves the registry alone.
class RobotDialog : public Plantree {
protected:
    RobotDialog()
    {
        const std::string programFolder = testing_support::BuildFolders::programFolder();
        EXPECT_EQ(testing_support::ComponentRegistration::run(
                      {programFolder + "/kvregsvr", programFolder + "/libQorRobotLibrary.so"}),
                  0);
        const std::string templates = m_folder.path().string() + "/templates";
        m_folder.write("templates/DefaultRobot.xml",
                       "<Robot><Name>Template</Name><Type>T1</Type><Extra>keep</Extra><Directories>"
                       "<ControllerFolder>Controller</ControllerFolder><GlobalData>GlobalData</GlobalData>"
                       "<syspar>syspar</syspar></Directories></Robot>");
        kvshared::CRegistry<std::string> registry;
        // The value names the folder and not the file, so it stays right when DefaultRobot.xml is
        // replaced later.
        registry.Open(HKEY_LOCAL_MACHINE, QORROBOTLIBRARYLib::libraryKey);
        registry.SetValue("Templates", templates);
    }

    // The robot dialog from the station of Robot 1 (add) or from Robot 1 itself (configure), answered by act;
    // beforeOpening runs after the node was chosen.
    void runRobotDialog(bool configure, const std::function<void(QDialog&)>& act,
                        const std::function<void()>& beforeOpening = [] {})
    {
        const com::ComPtr<QorPlantreeLib::IFactoryCommand> command = newCommand();
        command->put_FactoryRoot(text(root()));
        // Both watches are set before the step that opens their dialog: the outer one before
        // ConfigureFactory, the inner one before the button click. A click that opens a modal
        // dialog returns only after that dialog has closed, so act is finished by the time the
        // factory dialog gets its OK.
        whenShown("CDlgConfigureFactory", [act, configure, beforeOpening](QDialog& dialog) {
            whenShown("CDlgConfigureFactoryRobot", act);
            if (configure) {
                selectNode(dialog, "Robot 1");
                // Selecting needs the label the robot was listed under, so a change to its file
                // has to wait until here. The add branch does not call beforeOpening.
                beforeOpening();
                click(dialog, "configureRobot");
            } else {
                selectStationOf(dialog, "Robot 1");
                click(dialog, "addRobot");
            }
            // The factory dialog is confirmed even when the robot dialog was cancelled, so checks
            // that nothing was written also cover the saving of the factory.
            click(dialog, "ok");
        });
        // The call returns after the dialogs have closed, which lets callbacks capture a test's
        // local variables by reference.
        EXPECT_EQ(command->ConfigureFactory(), S_OK);
    }

    // The name must belong to an existing line edit, since the lookup result is used at once.
    static QString field(QDialog& dialog, const char* name) { return dialog.findChild<QLineEdit*>(name)->text(); }
};

TEST_F(RobotDialog, AddFromTheTemplateMakesTheWorkingFoldersAndKeepsTheOtherElements)
{
    runRobotDialog(false, [](QDialog& dialog) {
        // The folder starts with the template's name and follows the typed one, so the new robot
        // ends up in S1/Robot 2.
        EXPECT_EQ(field(dialog, "folder"), "Template");
        type(dialog, "name", "Robot 2");
        EXPECT_EQ(field(dialog, "folder"), "Robot 2");
        click(dialog, "ok");
    });
    const std::string robot = root() + "S1/Robot 2/";
    const std::string written = read(robot + "Robot.xml");
    // The template has no Process element, so this one must be added on saving. The open-ended
    // "<Process" matches both an empty and a filled element.
    for (const char* element : {"<Name>Robot 2</Name>", "<Type>T1</Type>", "<Extra>keep</Extra>", "<Process"})
        EXPECT_NE(written.find(element), std::string::npos) << element << " in " << written;
    // These are the three names listed under Directories in the fixture's template.
    for (const char* folder : {"Controller", "GlobalData", "syspar"})
        EXPECT_TRUE(std::filesystem::is_directory(robot + folder)) << folder;
}

TEST_F(RobotDialog, ADuplicateNameIsRefusedAndNothingIsWritten)
{
    m_prompts.answerMessageBox(IDOK);
    runRobotDialog(false, [](QDialog& dialog) {
        // The name differs from the existing "Robot 1" only in case, so the test also pins that
        // names are compared without regard to case.
        type(dialog, "name", "robot 1");
        click(dialog, "ok");
        EXPECT_TRUE(dialog.isVisible());
        // After a refusal the dialog must be cancelled, or the watch would report it as left open.
        click(dialog, "cancel");
    });
    EXPECT_EQ(lastPrompt(), "A robot with this name excists");
    // The existing Robot 1 lives in S1/R1, so a folder called "robot 1" could only come from the
    // refused add.
    EXPECT_FALSE(std::filesystem::exists(root() + "S1/robot 1"));
}

TEST_F(RobotDialog, PastingAnIllegalNameIntoSysparLeavesItsFirstLetter)
{
    // One setText is expected to raise two prompts before the field settles from "a:b" to "a", so
    // two answers are queued and the count is checked at the end.
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerMessageBox(IDOK);
    runRobotDialog(false, [](QDialog& dialog) {
        type(dialog, "syspar", "a:b");
        EXPECT_EQ(field(dialog, "syspar"), "a");
        click(dialog, "cancel");
    });
    EXPECT_EQ(m_prompts.prompts().size(), 2u);
}

// The folder names of an existing robot cannot be edited: whatever they hold, OK writes them back as they were.
class ExistingRobotFolder : public RobotDialog, public testing::WithParamInterface<std::string> {};

TEST_P(ExistingRobotFolder, IsSavedUnchangedOnOk)
{
    const std::string element = GetParam();
    write("S1/R1/Robot.xml", "<Robot><Name>Robot 1</Name><Directories>" + element + "</Directories></Robot>");
    runRobotDialog(true, [](QDialog& dialog) {
        // The new name proves that the file was really rewritten. Without it, an untouched file
        // would also still contain the element.
        type(dialog, "name", "Robot 9");
        click(dialog, "ok");
    });
    const std::string written = read(root() + "S1/R1/Robot.xml");
    EXPECT_NE(written.find(element), std::string::npos) << written;
    EXPECT_NE(written.find("<Name>Robot 9</Name>"), std::string::npos) << written;
    EXPECT_TRUE(m_prompts.prompts().empty());
}

// The values a\b, ".." and a name of 10000 characters are refused when they come from a template
// for a new robot, yet here they must pass without a prompt.
INSTANTIATE_TEST_SUITE_P(RobotDialog, ExistingRobotFolder,
                         testing::Values("<syspar>a\\b</syspar>", "<syspar>..</syspar>",
                                         "<ControllerFolder>x/y</ControllerFolder>",
                                         "<GlobalData>" + std::string(10000, 'g') + "</GlobalData>"));

// A robot file or template that does not load, such as one holding a NUL as a character reference, is told
// when the dialog opens; OK is then refused and nothing is written. The robot's file turns unreadable while the
// factory dialog is open, after the robot was listed by the name it had.
TEST_F(RobotDialog, AnUnreadableRobotFileOrTemplateIsToldAndNothingIsWritten)
{
    const std::string unreadable =
        "<Robot><Name>Robot 1</Name><Directories><syspar>a&#0;b</syspar></Directories></Robot>";
    // The first pass configures Robot 1 with a broken robot file, the second adds a robot from a
    // broken template.
    for (const bool configure : {true, false}) {
        const std::string file =
            configure ? root() + "S1/R1/Robot.xml" : (m_folder.path() / "templates/DefaultRobot.xml").string();
        // The first pass leaves this file unreadable, so it is restored here; the second pass must
        // again find "Robot 1" in the tree to reach its station.
        write("S1/R1/Robot.xml", "<Robot><Name>Robot 1</Name></Robot>");
        if (!configure)
            m_folder.write("templates/DefaultRobot.xml", unreadable);
        m_prompts.answerMessageBox(IDOK);
        runRobotDialog(
            configure,
            [&](QDialog& dialog) {
                // The prompt appears while the dialog is opening, so it is already the last one
                // when this callback starts.
                EXPECT_EQ(lastPrompt(), "This robot file cannot be read; nothing will be written:\n" + file);
                EXPECT_FALSE(dialog.findChild<QPushButton*>("ok")->isEnabled());
                type(dialog, "name", "Robot 2");
                // Clicking a disabled button does nothing in Qt, so accept() is called directly to
                // show that the dialog itself refuses, not just its button.
                dialog.accept();
                EXPECT_TRUE(dialog.isVisible());
                click(dialog, "cancel");
            },
            [&] { write("S1/R1/Robot.xml", unreadable); });
        // Only the configure pass breaks the robot's file, and it must keep exactly those bytes.
        if (configure) {
            EXPECT_EQ(read(file), unreadable);
        }
        EXPECT_FALSE(std::filesystem::exists(root() + "S1/Robot 2")) << configure;
    }
}

// A template's folder names are typed names of the new robot: the refusal names the fault and nothing is made.
struct TemplateRefusal {
    // The text goes into the template's XML as it stands, and the message is compared in full with
    // the last prompt.
    std::string syspar;
    const char* message;
};

class TemplateFolder : public RobotDialog, public testing::WithParamInterface<TemplateRefusal> {};

TEST_P(TemplateFolder, IsRefusedOnAddAndNothingIsWritten)
{
    // This replaces the fixture's template and gives syspar as its only folder name, so the
    // refusal can be tied to that value.
    m_folder.write("templates/DefaultRobot.xml",
                   "<Robot><Name>Template</Name><Directories><syspar>" + GetParam().syspar +
                       "</syspar></Directories></Robot>");
    m_prompts.answerMessageBox(IDOK);
    runRobotDialog(false, [](QDialog& dialog) {
        // A valid, unused name rules out a refusal because of the robot's own name.
        type(dialog, "name", "Robot 2");
        click(dialog, "ok");
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "cancel");
    });
    EXPECT_EQ(lastPrompt(), GetParam().message);
    EXPECT_FALSE(std::filesystem::exists(root() + "S1/Robot 2"));
}

// The two dots get the same message as a name with a backslash, while 10000 letters, all of them
// legal, fail on length alone.
INSTANTIATE_TEST_SUITE_P(
    RobotDialog, TemplateFolder,
    testing::Values(TemplateRefusal{"a\\b", "The folder contains an illegal character (\\/:*?\"<>|)"},
                    TemplateRefusal{"..", "The folder contains an illegal character (\\/:*?\"<>|)"},
                    TemplateRefusal{std::string(10000, 's'), "The folder name is too long"}));

// The server registered from a copy with one language's translation beside it, under that language's locale:
// the robot dialog speaks that language.
TEST_F(RobotDialog, TheDialogsSpeakTheLocalesLanguage)
{
    // The third field holds the window title, the applicator button and the cancel button, joined
    // by bars in the order in which the callback collects them.
    const testing_support::LanguageCase cases[] = {
        {"deu", "de_DE.UTF-8", "Roboter Konfigurieren|Applikatoreinstellung|Abbrechen"},
        {"fra", "fr_FR.UTF-8", "Configurer le robot|Réglage des applicateurs|Annuler"},
        {"jpn", "ja_JP.UTF-8", "ロボットの設定|アプリケータの設定|キャンセル"},
        {"chs", "zh_CN.UTF-8", "配置机器人|喷枪设置|取消"},
        {"cht", "zh_TW.UTF-8", "設定機器人|噴槍設定|取消"},
    };
    write("S1/R1/Robot.xml", "<Robot><Name>Robot 1</Name></Robot>");
    for (const auto& c : cases) {
        // The copy is made inside the loop, so each language has its own and it lives until its
        // dialog has closed.
        const testing_support::TranslatedModuleCopy copy("libQorPlantree.so", c.code, c.locale);
        ASSERT_TRUE(copy.registered()) << c.code;
        QStringList shown;
        runRobotDialog(true, [&shown](QDialog& dialog) {
            shown << dialog.windowTitle();
            for (const char* button : {"applicatorSetup", "cancel"})
                shown << dialog.findChild<QPushButton*>(button)->text();
            click(dialog, "cancel");
        });
        EXPECT_EQ(shown.join('|').toStdString(), c.shown) << c.code;
    }
}

// The login a transfer asked for shows beside the address, and the defaults where none is kept.
TEST_F(RobotDialog, ConfiguringARobotShowsItsFtpUserAndPort)
{
    // The order matters: the first case expects the defaults and must run before the second stores
    // a login for the same robot folder.
    const struct {
        const char* user;
        DWORD port;
        QString shownUser;
        QString shownPort;
    } cases[] = {{nullptr, 0, "kzt", "21"}, {"painter", 2121, "painter", "2121"}};
    for (const auto& test : cases) {
        // A null user means that nothing is stored, and the dialog is then expected to show kzt
        // and 21.
        if (test.user) {
            kvshared::ControllerLogin login;
            login.user = test.user;
            login.port = test.port;
            ASSERT_TRUE(kvshared::ControllerLogin::storeForRobotFolder(root() + "S1/R1", "", login));
        }
        runRobotDialog(true, [&test](QDialog& dialog) {
            EXPECT_EQ(field(dialog, "loginUser"), test.shownUser);
            EXPECT_EQ(field(dialog, "loginPort"), test.shownPort);
            EXPECT_TRUE(dialog.findChild<QLineEdit*>("loginUser")->isReadOnly());
            click(dialog, "cancel");
        });
    }
}

TEST_F(RobotDialog, EscapeInTheTypeSelectionKeepsTheType)
{
    write("S1/R1/Robot.xml", "<Robot><Name>Robot 1</Name><Type>T1</Type></Robot>");
    runRobotDialog(true, [](QDialog& dialog) {
        // Qt turns Escape into reject(), so calling it stands for the key. The watch is set inside
        // the robot dialog's callback because selectType opens a third nested dialog.
        whenShown("CDlgSelectRobot", [](QDialog& select) { select.reject(); });
        click(dialog, "selectType");
        EXPECT_EQ(field(dialog, "type"), "T1");
        click(dialog, "ok");
    });
    EXPECT_NE(read(root() + "S1/R1/Robot.xml").find("<Type>T1</Type>"), std::string::npos);
}

TEST_F(RobotDialog, TheApplicatorSetupReplacesTheProcessElementAsTheLastChild)
{
    // Process stands before Extra here, so finding it after Extra later shows that it was moved to
    // the end and not edited in place.
    write("S1/R1/Robot.xml", "<Robot><Name>Robot 1</Name><Process><Speed>1</Speed></Process><Extra/></Robot>");
    runRobotDialog(true, [](QDialog& dialog) {
        whenShown("CDlgConfigureApplicators", [](QDialog& applicators) {
            click(applicators, "add");
            click(applicators, "close");
        });
        click(dialog, "applicatorSetup");
        click(dialog, "ok");
    });
    const std::string written = read(root() + "S1/R1/Robot.xml");
    const std::size_t process = written.find("<Process>");
    EXPECT_NE(process, std::string::npos) << written;
    // If Extra were lost, find would give npos, the largest value, and this comparison would fail
    // as well.
    EXPECT_LT(written.find("<Extra"), process) << written;
    // Both searches start at Process, so the old Speed must have survived inside or after it. The
    // added applicator's name "1" cannot be mistaken for the robot's, whose element reads "Robot
    // 1".
    EXPECT_NE(written.find("<Speed>1</Speed>", process), std::string::npos) << written;
    EXPECT_NE(written.find("<Name>1</Name>", process), std::string::npos) << written;
}

} // namespace

} // namespace qorplantreetest
