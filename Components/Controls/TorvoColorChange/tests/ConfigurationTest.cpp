// The configuration line of a colour-change file: the configuration it binds and where that file lies.

#include "ControlFixture.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ModalDialogWatch.h"

#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <unistd.h>

namespace colorchangecontroltest {

namespace {

const std::filesystem::path configurationDataFolder = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);

// The process's working directory for the life of one test.
class WorkingDirectory {
public:
    // The old folder is read in the initialiser, before the body changes it. The new folder must
    // exist already, or current_path throws and the working directory stays as it was.
    explicit WorkingDirectory(const std::filesystem::path& folder) : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    // An ASSERT that fails returns from the test body, so the folder is restored on that path too,
    // and before the fixture's temporary folder is destroyed.
    ~WorkingDirectory() { std::filesystem::current_path(m_previous); }

private:
    std::filesystem::path m_previous;
};

class Configuration : public ControlFixture {
protected:
    void copyFixture(const char* name, const std::string& as)
    {
        std::filesystem::create_directories(m_folder.file(as).parent_path());
        std::filesystem::copy_file(configurationDataFolder / name, m_folder.file(as));
    }
    std::vector<std::u16string> signalNames() { return m_control->GetSequenceWindow().GetSignalNames(); }

    // The configuration dialog gets one signal added and is confirmed.
    static void addSignalWhenConfiguring(const char* name)
    {
        // The handlers run later, inside the control's call, when this function has returned. They
        // therefore capture a string by value instead of the caller's pointer.
        const std::string signal = name;
        testing_support::ModalDialogWatch::whenShown("IOConfiguration", [signal](QDialog& dialog) {
            // The inner handler has to be in place before Add is clicked, because the click is
            // what brings up the AddSignal dialog.
            testing_support::ModalDialogWatch::whenShown("AddSignal", [signal](QDialog& add) {
                add.findChild<QLineEdit*>("Name")->setText(QString::fromStdString(signal));
                add.accept();
            });
            dialog.findChild<QPushButton*>("Add")->click();
            dialog.accept();
        });
    }
};

} // namespace

TEST_F(Configuration, ARelativeNameIsFoundBesideTheColourChangeFile)
{
    copyFixture("two_sequences_bound_to_cc.prg", "cc/blue.prg");
    copyFixture("cc.cfg", "cc/cc.cfg");
    // A decoy of the same name lies in the working directory. If the relative name were looked up
    // there, the signal list would show WRONG instead of the two valves.
    m_folder.write("elsewhere/cc.cfg", "ColorChange Config File\r\nIO=[WRONG]");
    const WorkingDirectory inElsewhere(m_folder.file("elsewhere"));
    ASSERT_EQ(open("cc/blue.prg"), 1);
    EXPECT_EQ(m_control->GetConfigFile(), BSTR::fromUtf8(native("cc/cc.cfg")).view());
    EXPECT_EQ(signalNames(), (std::vector<std::u16string>{u"VALVE1", u"VALVE2"}));
    EXPECT_EQ(m_control->GetSequenceWindow().GetSignalAliases()[1], u"Valve two");
}

TEST_F(Configuration, ANameWrittenWithBackslashesIsFound)
{
    copyFixture("cc.cfg", "cc/io/cc.cfg");
    // The escaped pair is one backslash in the file, so the line reads io\cc.cfg. It has to lead
    // to cc/io/cc.cfg, counted from the folder of m.prg.
    m_folder.write("cc/m.prg", "MODULE m\r\n  ! ColorChange Config: File=[io\\cc.cfg]\r\nENDMODULE");
    ASSERT_EQ(open("cc/m.prg"), 1);
    EXPECT_EQ(m_control->GetConfigFile(), BSTR::fromUtf8(native("cc/io/cc.cfg")).view());
    EXPECT_EQ(signalNames().size(), 2u);
}

TEST_F(Configuration, AConfigurationLineThatNamesNothingBindsNothing)
{
    copyFixture("cc.cfg", "cc.cfg");
    // A valid cc.cfg lies both beside m.prg and in the working directory, which are the same
    // folder here. The cases that name it would bind if their line were accepted.
    const WorkingDirectory inFolder(m_folder.path());
    // The third case has a blank line after MODULE, which is enough for the configuration line to
    // be ignored: it counts only directly below the module line. The last case is well formed but
    // its file does not exist.
    const std::pair<const char*, const char*> cases[] = {
        {"no closing bracket", "MODULE m\r\n  ! ColorChange Config: File=[cc.cfg\r\nENDMODULE"},
        {"empty brackets", "MODULE m\r\n  ! ColorChange Config: File=[]\r\nENDMODULE"},
        {"not below the module line", "MODULE m\r\n\r\n  ! ColorChange Config: File=[cc.cfg]\r\nENDMODULE"},
        {"a missing file", "MODULE m\r\n  ! ColorChange Config: File=[absent.cfg]\r\nENDMODULE"},
    };
    for (const auto& [label, text] : cases) {
        m_folder.write("m.prg", text);
        // A configuration that cannot be bound does not make the open fail.
        EXPECT_EQ(open("m.prg"), 1) << label;
        EXPECT_EQ(m_control->GetConfigFile(), u"") << label;
        EXPECT_TRUE(signalNames().empty()) << label;
    }
}

TEST_F(Configuration, ConfiguringWithNothingBoundAsksAboutUnknown)
{
    m_folder.write("m.prg", "MODULE m\r\nENDMODULE");
    ASSERT_EQ(open("m.prg"), 1);
    addSignalWhenConfiguring("V1");
    // Declining the question gives 1 and leaves the control unbound, although the signal dialog
    // was accepted. With no file to name, the question says UNKNOWN.
    m_prompts.answerMessageBox(IDCANCEL);
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::ConfigureIOList), 1);
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].text, "Save changes to UNKNOWN?");
    EXPECT_EQ(m_prompts.prompts()[0].caption, "Save changes?");
    EXPECT_EQ(m_prompts.prompts()[0].buttons, static_cast<UINT>(MB_OKCANCEL));
    EXPECT_EQ(m_control->GetConfigFile(), u"");
}

TEST_F(Configuration, ConfiguringSavesTheBoundFileOrDropsTheChanges)
{
    copyFixture("two_sequences_bound_to_cc.prg", "cc/blue.prg");
    copyFixture("cc.cfg", "cc/cc.cfg");
    ASSERT_EQ(open("cc/blue.prg"), 1);
    // The added signal comes last, with type DO, its own name as the alias and 0 as the number.
    // Lines are separated by CRLF, with none after the last.
    const std::string savedWithV3 =
        "ColorChange Config File\r\nIO=[VALVE1,DO,\"Valve one\",5]\r\nIO=[VALVE2,GO,\"Valve two\",1]\r\n"
        "IO=[V3,DO,\"V3\",0]";

    // First round: the question is confirmed, so the result is 0, the file gains V3 and the
    // control shows three signals at once.
    addSignalWhenConfiguring("V3");
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::ConfigureIOList), 0);
    EXPECT_EQ(m_prompts.prompts().back().text, "Save changes to " + native("cc/cc.cfg") + "?");
    EXPECT_EQ(testing_support::TemporaryFolder::read(m_folder.file("cc/cc.cfg")), savedWithV3);
    EXPECT_EQ(signalNames().size(), 3u);

    // Second round: V4 is added but the save is declined, which gives 1.
    addSignalWhenConfiguring("V4");
    m_prompts.answerMessageBox(IDCANCEL);
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::ConfigureIOList), 1);
    // Third round: nothing is edited, yet the save is confirmed. The file would now gain V4 if the
    // declined change had stayed in memory, so an unchanged file shows that it was dropped.
    testing_support::ModalDialogWatch::whenShown("IOConfiguration", [](QDialog& dialog) { dialog.accept(); });
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::ConfigureIOList), 0);
    EXPECT_EQ(testing_support::TemporaryFolder::read(m_folder.file("cc/cc.cfg")), savedWithV3);
}

// Nothing was written, so the edits made before stay undoable; the user hears why the save failed.
TEST_F(Configuration, AConfigurationThatCannotBeSavedKeepsTheUndoStepsAndSaysWhy)
{
    copyFixture("two_sequences_bound_to_cc.prg", "cc/blue.prg");
    copyFixture("cc.cfg", "cc/cc.cfg");
    ASSERT_EQ(open("cc/blue.prg"), 1);
    // Adding a sequence creates the undo step that the failed save must not discard.
    answerNewSequence({"extra"});
    m_control->NewSequence();
    ASSERT_EQ(call(&CTorvoColorChangeCtrl::CanUndo), 1);
    const std::string before = testing_support::TemporaryFolder::read(m_folder.file("cc/cc.cfg"));
    std::filesystem::permissions(m_folder.file("cc/cc.cfg"), std::filesystem::perms::owner_read);

    addSignalWhenConfiguring("V3");
    // Two confirmations are needed: the first agrees to the save, the second closes the error box
    // that follows.
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerMessageBox(IDOK);
    EXPECT_NE(call(&CTorvoColorChangeCtrl::ConfigureIOList), 0);
    EXPECT_EQ(m_prompts.prompts().back().caption, "Error");
    EXPECT_NE(m_prompts.prompts().back().text.find("read-only"), std::string::npos) << m_prompts.prompts().back().text;
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::CanUndo), 1);
    // Comparing the whole content also catches a file that was emptied or partly written before
    // the failure.
    EXPECT_EQ(testing_support::TemporaryFolder::read(m_folder.file("cc/cc.cfg")), before);
}

// No configuration assigned: the one made for the first sequence gives its rows at once, names shown.
TEST_F(Configuration, ANewFilesFirstSequenceShowsTheRowsOfTheConfigurationMadeForIt)
{
    const WorkingDirectory inFolder(m_folder.path());
    // All answers are queued before New: the open dialog is cancelled, the sequence is named main,
    // V1 is added, saving is confirmed and the file is named made.cfg.
    m_prompts.answerOpenFileDialog(std::nullopt);
    answerNewSequence({"main"});
    addSignalWhenConfiguring("V1");
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerSaveFileDialog(native("made.cfg"));
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::New), 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"MODULE %Filename%", "  ! ColorChange Config: File=[made.cfg]",
                                                 "  PROC main()", "  ENDPROC", "ENDMODULE"}));
    EXPECT_EQ(m_control->GetSequenceWindow().GetRoutineName(), u"main");
    EXPECT_EQ(m_control->GetSequenceWindow().GetSignalNames(), std::vector<std::u16string>{u"V1"});
    EXPECT_TRUE(m_prompts.faults().empty()) << testing::PrintToString(m_prompts.faults());
}

TEST_F(Configuration, AConfigurationChosenElsewhereIsSavedThereAndNamedInFull)
{
    m_folder.write("cc/m.prg", "MODULE m\r\nENDMODULE");
    // Three folders are kept apart: the working directory, cc with the colour-change file, and io
    // with the configuration. A file written under its bare name would land in the working
    // directory, which is checked below.
    const WorkingDirectory inFolder(m_folder.path());
    ASSERT_EQ(open("cc/m.prg"), 1);
    addSignalWhenConfiguring("V1");
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerSaveFileDialog(native("io/chosen.cfg"));
    // The folder must exist before ConfigureIOList, since the configuration is written during that
    // call.
    std::filesystem::create_directories(m_folder.file("io"));
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::ConfigureIOList), 0);
    EXPECT_EQ(testing_support::TemporaryFolder::read(m_folder.file("io/chosen.cfg")),
              "ColorChange Config File\r\nIO=[V1,DO,\"V1\",0]");
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("chosen.cfg")));
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::CanUndo), 0);

    // Since io is not the folder of m.prg, the line carries the full path. Opening the file again
    // shows that the written path leads back to the V1 configuration.
    EXPECT_EQ(saveAs("cc/m.prg"), 1);
    EXPECT_EQ(lines()[1], "  ! ColorChange Config: File=[" + native("io/chosen.cfg") + "]");
    EXPECT_EQ(open("cc/m.prg"), 1);
    EXPECT_EQ(signalNames(), std::vector<std::u16string>{u"V1"});
}

TEST_F(Configuration, AConfigurationBesideTheFileIsNamedBare)
{
    copyFixture("cc.cfg", "cc/cc.cfg");
    // old.cfg does not exist, so the file opens unbound but already has a configuration line.
    // Assigning must replace that line, not add a second one: the text stays at three lines.
    m_folder.write("cc/m.prg", "MODULE m\r\n  ! ColorChange Config: File=[old.cfg]\r\nENDMODULE");
    ASSERT_EQ(open("cc/m.prg"), 1);
    m_prompts.answerOpenFileDialog(native("cc/cc.cfg"));
    LONG result = -1;
    // A null name makes the control ask with the open dialog. The chosen file lies beside m.prg,
    // so only cc.cfg is written.
    EXPECT_EQ(m_control->AssignConfigurationFile(BSTR(), &result), S_OK);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(lines(), (std::vector<std::string>{"MODULE m", "  ! ColorChange Config: File=[cc.cfg]", "ENDMODULE"}));
    EXPECT_EQ(signalNames(), (std::vector<std::u16string>{u"VALVE1", u"VALVE2"}));

    // Saved into another folder, the line names the configuration in full.
    EXPECT_EQ(saveAs("other/m.prg"), 0);
    std::filesystem::create_directories(m_folder.file("other"));
    EXPECT_EQ(saveAs("other/m.prg"), 1);
    EXPECT_EQ(lines()[1], "  ! ColorChange Config: File=[" + native("cc/cc.cfg") + "]");
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::Undo), 0);
}

TEST_F(Configuration, AssigningByNameKeepsTheNameAndCancellingBindsNothing)
{
    m_folder.write("m.prg", "MODULE m\r\nENDMODULE");
    ASSERT_EQ(open("m.prg"), 1);
    m_prompts.answerOpenFileDialog(std::nullopt);
    LONG result = -1;
    EXPECT_EQ(m_control->AssignConfigurationFile(BSTR(), &result), S_OK);
    // Cancelling gives 1 and inserts no line, so the text keeps its two lines.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(lines().size(), 2u);
    // A given name is used without asking and written as it stands. The assignment gives 0 even
    // though sub/io.cfg does not exist.
    EXPECT_EQ(m_control->AssignConfigurationFile(BSTR(u"sub/io.cfg"), &result), S_OK);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(lines()[1], "  ! ColorChange Config: File=[sub/io.cfg]");
}

} // namespace colorchangecontroltest
