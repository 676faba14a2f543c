// Colour-change files created, opened and saved through the control's members.

#include "ControlFixture.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ModalDialogWatch.h"

#include <QDialog>

#include <filesystem>
#include <optional>

namespace colorchangecontroltest {

namespace {

// Fixtures are read from the source tree but opened only as copies in the temporary folder, so a
// save in a test cannot alter the source data.
const std::filesystem::path dataFolder = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);

class ColourChangeFile : public ControlFixture {
protected:
    // Makes the parent folders first, because copy_file does not create them. It also throws when
    // the target exists, so a test can use each target name once.
    void copyFixture(const char* name, const std::string& as)
    {
        std::filesystem::create_directories(m_folder.file(as).parent_path());
        std::filesystem::copy_file(dataFolder / name, m_folder.file(as));
    }
    // All three outputs start at -1, so an output the control leaves untouched cannot pass for 0
    // or 1. Only the undo flag is handed back; the other two are not checked.
    short canUndo()
    {
        short can = -1;
        short redo = -1;
        LONG result = -1;
        EXPECT_EQ(m_control->CanUndoRedo(&can, &redo, &result), S_OK);
        return can;
    }
};

} // namespace

TEST_F(ColourChangeFile, NewAsksForTheConfigurationAndTheFirstSequence)
{
    copyFixture("cc.cfg", "a.cfg");
    // Both answers must be waiting before New is called, because the dialogs come up inside that
    // call.
    m_prompts.answerOpenFileDialog(native("a.cfg"));
    answerNewSequence({"main"});
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::New), 1);
    // The dialog returned a full path, yet the line holds the bare name. %Filename% stays in the
    // text until a save gives the module its name.
    EXPECT_EQ(lines(), (std::vector<std::string>{"MODULE %Filename%", "  ! ColorChange Config: File=[a.cfg]",
                                                 "  PROC main()", "  ENDPROC", "ENDMODULE"}));
    // Inserting the configuration line and the first sequence belongs to making the file, so
    // neither counts as an undo step.
    EXPECT_EQ(canUndo(), 0);
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::CanUndo), 0);
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].filter, "Configuration Files (*.cfg)|*.cfg||");
    ASSERT_EQ(m_newSequenceDialogs.size(), 1u);
    EXPECT_EQ(m_newSequenceDialogs[0].title, "New ColorChange Sequence");
    EXPECT_EQ(m_newSequenceDialogs[0].label, "Routine Name:");
    EXPECT_EQ(m_newSequenceDialogs[0].proposal, "main");
    EXPECT_EQ(m_control->GetSequenceWindow().GetRoutineName(), u"main");
    EXPECT_EQ(m_control->GetSequenceWindow().GetSignalNames(), (std::vector<std::u16string>{u"VALVE1", u"VALVE2"}));
    EXPECT_EQ(m_control->GetRoutineComboSelection(), u"main");
}

// The host left a window of a new file that held no sequence and asked to save it.
TEST_F(ColourChangeFile, ANewFileWhoseFirstSequenceIsCancelledIsNoFile)
{
    copyFixture("cc.cfg", "a.cfg");
    // The first pass cancels the configuration dialog, the second picks a.cfg. Both then reject
    // the sequence dialog, and New has to give 0 either way.
    for (const std::optional<std::string>& configuration :
         {std::optional<std::string>(), std::optional(native("a.cfg"))}) {
        SCOPED_TRACE(configuration.value_or("configuration cancelled"));
        m_prompts.answerOpenFileDialog(configuration);
        testing_support::ModalDialogWatch::whenShown("NewSequence", [](QDialog& dialog) { dialog.reject(); });
        EXPECT_EQ(call(&CTorvoColorChangeCtrl::New), 0);
        // Checked inside the loop so that the trace tells which pass left a fault; the fixture's
        // own check comes only at the end.
        EXPECT_TRUE(m_prompts.faults().empty()) << testing::PrintToString(m_prompts.faults());
    }
}

TEST_F(ColourChangeFile, TheProposalIsTheFirstFreeNameAndATakenNameIsAskedAgain)
{
    copyFixture("two_sequences_bound_to_cc.prg", "cc/blue.prg");
    copyFixture("cc.cfg", "cc/cc.cfg");
    ASSERT_EQ(open("cc/blue.prg"), 1);
    // The fixture already holds main and main1, so the first proposal is main2. "MAIN" collides
    // with main because case is ignored; the message box is confirmed, and the second dialog
    // starts from the refused text.
    answerNewSequence({"MAIN", "second"});
    m_prompts.answerMessageBox(IDOK);
    m_control->NewSequence();
    ASSERT_EQ(m_newSequenceDialogs.size(), 2u);
    EXPECT_EQ(m_newSequenceDialogs[0].proposal, "main2");
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].text, "Object 'MAIN' already exists.");
    EXPECT_EQ(m_prompts.prompts()[0].caption, "Error");
    EXPECT_EQ(m_newSequenceDialogs[1].proposal, "MAIN");
    // The file had seven lines, indexes 0 to 6. The new routine goes in before ENDMODULE, taking
    // indexes 6 and 7 and moving ENDMODULE to 8; undoing it brings the count back to seven.
    EXPECT_EQ(lines()[6], "  PROC second()");
    EXPECT_EQ(lines()[7], "  ENDPROC");
    EXPECT_EQ(lines()[8], "ENDMODULE");

    // The new sequence is one undo step; undoing it leaves the routine the combo still selects.
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::Undo), 0);
    EXPECT_EQ(lines().size(), 7u);
    EXPECT_EQ(m_control->GetSequenceWindow().GetRoutineName(), u"");
}

TEST_F(ColourChangeFile, SaveAsNamesTheModuleAfterTheFile)
{
    // A .prg ending is dropped, even twice, while .mod becomes _mod. Blanks turn into underscores
    // and a leading digit gets an M in front, so "2 blue doors.prg" gives M2_blue_doors.
    const struct {
        const char* file;
        const char* moduleLine;
    } cases[] = {{"Blue.prg", "MODULE Blue"}, {"Blue.mod", "MODULE Blue_mod"}, {"x.prg.prg", "MODULE x"},
                 {"2 blue doors.prg", "MODULE M2_blue_doors"}};
    for (const auto& test : cases) {
        // Each pass opens a text that still has the placeholder, since it is the save that
        // replaces it with the module name.
        m_folder.write("new.prg", "MODULE %Filename%\r\n  PROC main()\r\n  ENDPROC\r\nENDMODULE");
        ASSERT_EQ(open("new.prg"), 1);
        EXPECT_EQ(saveAs(test.file), 1) << test.file;
        EXPECT_EQ(testing_support::TemporaryFolder::read(m_folder.file(test.file)),
                  std::string(test.moduleLine) + "\r\n  PROC main()\r\n  ENDPROC\r\nENDMODULE")
            << test.file;
        BSTR fileName;
        // After the save the control reports the new path in full, not the new.prg it was opened
        // from.
        EXPECT_EQ(m_control->GetFileName(&fileName), S_OK);
        EXPECT_EQ(shown(fileName), native(test.file));
    }
}

TEST_F(ColourChangeFile, AFailedOpenOrSaveKeepsTheFile)
{
    copyFixture("two_sequences_bound_to_cc.prg", "cc/blue.prg");
    ASSERT_EQ(open("cc/blue.prg"), 1);
    // Three opens fail in different ways: a cancelled dialog gives 0, a null name gives E_POINTER
    // in the result while the call itself returns S_OK, and a missing file gives 0. The text and
    // the routine list of blue.prg must outlast all three.
    m_prompts.answerOpenFileDialog(std::nullopt);
    LONG result = -1;
    EXPECT_EQ(m_control->Open(BSTR(u""), &result), S_OK);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(m_control->Open(BSTR(), &result), S_OK);
    EXPECT_EQ(result, E_POINTER);
    EXPECT_EQ(open("cc/missing.prg"), 0);
    EXPECT_EQ(lines().size(), 7u);
    EXPECT_EQ(m_control->GetRoutineComboItems(), (std::vector<std::u16string>{u"main", u"main1"}));

    // Saving does not create missing folders, so this fails. The file on disk must still begin
    // with its module line, whose first 11 characters are "MODULE Blue".
    EXPECT_EQ(saveAs("no/such/folder/Blue.prg"), 0);
    EXPECT_EQ(testing_support::TemporaryFolder::read(m_folder.file("cc/blue.prg")).substr(0, 11), "MODULE Blue");
}

TEST_F(ColourChangeFile, SaveWithoutANameAsksAndReportsAFailedWrite)
{
    m_folder.write("new.prg", "MODULE %Filename%\r\nENDMODULE");
    ASSERT_EQ(open("new.prg"), 1);
    // Clear leaves the control without a file name, which is what makes the following Save ask for
    // one.
    ASSERT_EQ(call(&CTorvoColorChangeCtrl::Clear), 0);
    m_prompts.answerSaveFileDialog(std::nullopt);
    // A cancelled dialog gives 1, just as a successful save does; only a failed write gives 0. A
    // result of 1 therefore does not prove that anything was written, hence the check for the file
    // at the end.
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::Save), 1);
    m_prompts.answerSaveFileDialog(native("no/such/folder/x.prg"));
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::Save), 0);
    // The chosen name stays, so the next Save writes there without asking.
    std::filesystem::create_directories(m_folder.file("no/such/folder"));
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::Save), 1);
    EXPECT_EQ(m_prompts.prompts()[0].filter, "ColorChange Files (*.prg;*.mod)|*.prg;*.mod||");
    EXPECT_EQ(m_prompts.prompts()[0].defaultExtension, "prg");
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("no/such/folder/x.prg")));
}

TEST_F(ColourChangeFile, AFileWithoutModuleOpensWithoutSequencesOrConfiguration)
{
    m_folder.write("loose.prg", "  ! ColorChange Config: File=[cc.cfg]\r\n  PROC main()\r\n  ENDPROC");
    // The named configuration does exist beside the file, so an empty configuration name can only
    // come from the missing MODULE line.
    copyFixture("cc.cfg", "cc.cfg");
    EXPECT_EQ(open("loose.prg"), 1);
    EXPECT_TRUE(m_control->GetRoutineComboItems().empty());
    EXPECT_EQ(m_control->GetConfigFile(), u"");
    EXPECT_TRUE(m_control->GetSequenceWindow().GetSignalNames().empty());
    // The text goes back exactly as it came: no module line is added, and no line ending after the
    // last line.
    EXPECT_EQ(saveAs("loose.prg"), 1);
    EXPECT_EQ(testing_support::TemporaryFolder::read(m_folder.file("loose.prg")),
              "  ! ColorChange Config: File=[cc.cfg]\r\n  PROC main()\r\n  ENDPROC");
}

} // namespace colorchangecontroltest
