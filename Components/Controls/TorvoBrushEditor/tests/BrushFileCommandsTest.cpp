// The file commands of the control created by ProgID: new, open, save, save as and adding a table, with the
// entries they leave in the audit trail.

#include "BrushFileCommandsFixture.h"

#include <fstream>

namespace brusheditortest {

namespace {

TEST_F(BrushFileCommands, ANewFileWithTableBd1SavedAsBrush1IsTheEightLineProgramAndIsLogged)
{
    // Opening an empty name starts a new file, which is logged with an empty target.
    EXPECT_EQ(openFile(""), 0);
    EXPECT_EQ(configure("bd1", "3", "10"), 0);
    EXPECT_EQ(textOf(modified(), 10, 3), "0");
    const std::string file = path("Brush1.prg");
    EXPECT_EQ(saveAs(file), 0);

    const std::string bytes = bytesOf(file);
    // Eight lines have seven line ends, as nothing follows ENDMODULE. Equal counts of both
    // characters go with CR LF line ends throughout.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 7);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 7);
    // The module takes the file's name without its extension: Brush1.prg becomes Brush1.
    EXPECT_TRUE(bytes.starts_with("MODULE Brush1\r\n")) << bytes;
    EXPECT_NE(bytes.find("  PERS brushdata bd1{10}:=[[0,0,0],"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\r\n    UseBrushTab bd1;\r\n"), std::string::npos) << bytes;
    EXPECT_TRUE(bytes.ends_with("\r\nENDMODULE")) << bytes;
    EXPECT_EQ(fileName(), file);
    EXPECT_EQ(member(id::IsModified), 0);
    EXPECT_TRUE(logged(entry("", "Create new file")));
    EXPECT_TRUE(logged(entry(file, "Save file")));
}

TEST_F(BrushFileCommands, AChangedValueIsLoggedWhenSavedAndTheSavedValueIsTheNewReference)
{
    load({"MODULE Brushes", bd1Config, "  PERS brushdata bd1{3}:=[[1,2,3],[4,5,6],[1,8,9]];", "ENDMODULE"});
    // load() writes to this same path, so Save has a name and asks for none.
    const std::string file = path("brush.prg");
    EXPECT_TRUE(logged(entry(file, "Open file")));
    EXPECT_EQ(type(modified(), 3, 1, "2"), nullptr);
    EXPECT_EQ(member(id::Save), 0);
    // The entry counts brushes from 1 and names the channel by its heading: row 3, column 1 is
    // "Brush 3 Fluid". The change is logged on saving, with the value last saved and the new one.
    EXPECT_TRUE(logged(entry(file, "Changes", "bd1: Brush 3 Fluid from 1 to 2")));
    EXPECT_TRUE(logged(entry(file, "Save file")));
    EXPECT_EQ(bytesOf(file).find("[1,8,9]"), std::string::npos);
    EXPECT_NE(bytesOf(file).find("[2,8,9]"), std::string::npos);
    EXPECT_EQ(textOf(original(), 3, 1), "2");
    EXPECT_EQ(member(id::IsModified), 0);

    // The first save made 2 the reference, so a second one finds no difference and adds its own
    // entry without a "Changes" entry.
    const std::size_t before = m_auditTrail->entries().size();
    EXPECT_EQ(member(id::Save), 0);
    EXPECT_EQ(m_auditTrail->entries().size(), before + 1) << "only Save file";
}

TEST_F(BrushFileCommands, AFileWithoutBrushdataIsNoBrushfileButStaysLoaded)
{
    const std::string file = path("plain.prg");
    std::ofstream(file) << "MODULE Plain\r\n  PERS num n:=1;\r\nENDMODULE\r\n";
    m_prompts.answerMessageBox(IDOK);
    // The command reports 1 and shows the error, yet the text is loaded and the file name is set.
    // That is what lets a table be added to it below.
    EXPECT_EQ(openFile(file), 1);
    expectErrorShown("The file is not a valid brushfile.");
    EXPECT_EQ(fileName(), file);
    EXPECT_EQ(call(m_control.get(), id::GetBrushTables).bstrVal().toUtf8(), "");

    // A table added to such a text goes after its MODULE line.
    EXPECT_EQ(configure("bd1", "3", "2"), 0);
    const std::vector<std::string> text = lines();
    ASSERT_GE(text.size(), 3u);
    EXPECT_EQ(text[0], "MODULE Plain");
    EXPECT_TRUE(text[1].starts_with("  ! Brushtable CFG: Alias=[bd1]")) << text[1];
    // Adding a table writes its zeros as 0.0. The saved file in the first test has them as 0.
    EXPECT_EQ(text[2], "  PERS brushdata bd1{2}:=[[0.0,0.0,0.0],[0.0,0.0,0.0]];");
}

TEST_F(BrushFileCommands, ATableNameThatIsDeclaredAlreadyIsRefused)
{
    load({"MODULE Brushes", bd1Config, "  PERS brushdata bd1{3}:=[[1,2,3],[4,5,6],[1,8,9]];", "ENDMODULE"});
    const std::vector<std::string> before = lines();
    m_prompts.answerMessageBox(IDOK);
    // Name alone is typed and the counts stay as the dialog has them, so the refusal comes from
    // the name bd1 being declared already. The command returns 1 and the text stays as it was.
    EXPECT_EQ(configure("bd1"), 1);
    expectErrorShown("Can't reconfigure existing brushtable.");
    EXPECT_EQ(lines(), before);
}

TEST_F(BrushFileCommands, AnEmptyTableNameIsRefusedAndNothingIsWritten)
{
    load({"MODULE Brushes", bd1Config, "  PERS brushdata bd1{3}:=[[1,2,3],[4,5,6],[1,8,9]];", "ENDMODULE"});
    const std::string file = path("brush.prg");
    // This save sets the reference: the lines and bytes it leaves must be the same after the
    // refused dialog and one more save.
    ASSERT_EQ(member(id::Save), 0);
    const std::string bytesBefore = bytesOf(file);
    const std::vector<std::string> linesBefore = lines();
    m_prompts.answerMessageBox(IDOK);
    bool refused = false;
    // Two blanks count as an empty name. accept() then shows the message and leaves the dialog
    // open, which isVisible() tells. reject() must follow, or the modal dialog would stay open and
    // the command would not return. The capture by reference holds because the dialog runs inside
    // the command call below.
    testing_support::ModalDialogWatch::whenShown("ConfigureBrushtable", [&](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("Name")->setText("  ");
        dialog.accept();
        refused = dialog.isVisible();
        dialog.reject();
    });
    EXPECT_EQ(command(id::ConfigureBrushtable), 1);
    EXPECT_TRUE(refused);
    EXPECT_EQ(lines(), linesBefore);
    EXPECT_EQ(member(id::IsModified), 0);
    EXPECT_EQ(member(id::Save), 0);
    EXPECT_EQ(bytesOf(file), bytesBefore);
}

TEST_F(BrushFileCommands, SaveAfterNewAsksForTheNameBeforeTheModuleTakesIt)
{
    call(m_control.get(), id::New);
    EXPECT_EQ(configure("bd1", "3", "10"), 0);
    // No file name stands for a cancelled dialog. Save then returns 1, the placeholder stays in
    // the MODULE line and the text still counts as modified, so the next Save asks again.
    m_prompts.answerSaveFileDialog(std::nullopt);
    EXPECT_EQ(member(id::Save), 1);
    EXPECT_EQ(lines().front(), "MODULE %Filename%");
    EXPECT_EQ(member(id::IsModified), 1);

    const std::string file = path("Front.prg");
    m_prompts.answerSaveFileDialog(file);
    EXPECT_EQ(member(id::Save), 0);
    EXPECT_TRUE(bytesOf(file).starts_with("MODULE Front\r\n"));
    EXPECT_EQ(fileName(), file);
}

TEST_F(BrushFileCommands, ASaveIntoAMissingFolderFailsLogsNothingAndKeepsNameAndText)
{
    load({"MODULE %Filename%", bd1Config, "  PERS brushdata bd1{3}:=[[1,2,3],[4,5,6],[1,8,9]];", "ENDMODULE"});
    const std::string file = path("brush.prg");
    EXPECT_EQ(type(modified(), 1, 1, "7"), nullptr);
    const std::string missing = path("missing/Other.prg");
    // The write fails before anything is taken over: the old file name, the placeholder and the
    // modified state remain, and no "Save file" entry is logged.
    EXPECT_EQ(saveAs(missing), 1);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(fileName(), file);
    EXPECT_EQ(member(id::IsModified), 1);
    EXPECT_EQ(lines().front(), "MODULE %Filename%");
    for (const std::string& logEntry : m_auditTrail->entries())
        EXPECT_EQ(logEntry.find("Save file"), std::string::npos) << logEntry;

    EXPECT_EQ(saveAs(path("Front.PRG")), 0);
    // The capital extension stays in the title, made a name the controller accepts.
    EXPECT_TRUE(bytesOf(path("Front.PRG")).starts_with("MODULE Front_PRG\r\n"));
    // The failed save did not use up the change: it is logged now, with the new file as its target
    // and the step from 1 to 7 complete.
    EXPECT_TRUE(logged(entry(path("Front.PRG"), "Changes", "bd1: Brush 1 Fluid from 1 to 7")));
}

TEST_F(BrushFileCommands, BadFilesAreRefusedAndTheShownFileStays)
{
    load({"MODULE Brushes", bd1Config, "  PERS brushdata bd1{3}:=[[1,2,3],[4,5,6],[1,8,9]];", "ENDMODULE"});
    const std::string shown = path("brush.prg");
    // A folder with the right extension and a name that does not exist are both refused with 1.
    std::filesystem::create_directory(path("folder.prg"));
    EXPECT_EQ(openFile(path("folder.prg")), 1);
    EXPECT_EQ(openFile(path("nosuch.prg")), 1);
    {
        // The block closes the empty file before it is resized. resize_file then brings it to 50
        // MiB (52,428,800 bytes) without a write of that much data here.
        std::ofstream large(path("large.prg"));
    }
    std::filesystem::resize_file(path("large.prg"), 50 * 1024 * 1024);
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(openFile(path("large.prg")), 1);
    expectErrorShown("The file is not a valid brushfile.");
    EXPECT_EQ(fileName(), shown);
    EXPECT_EQ(textOf(modified(), 3, 3), "9");
    // load() ends each of its four lines with a line end, so an empty fifth line follows the last
    // one.
    EXPECT_EQ(lines().size(), 5u);

    // The declaration is there, but it shares one line with MODULE and ENDMODULE. Such a file is
    // refused, and opening it must not change its bytes.
    std::ofstream(path("oneline.prg"), std::ios::binary) << "MODULE One  PERS brushdata bd1{1}:=[[1,2,3]]; ENDMODULE";
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(openFile(path("oneline.prg")), 1);
    expectErrorShown("The file is not a valid brushfile.");
    EXPECT_EQ(bytesOf(path("oneline.prg")), "MODULE One  PERS brushdata bd1{1}:=[[1,2,3]]; ENDMODULE");
}

TEST_F(BrushFileCommands, ALatin1CommentOpensAndIsSavedByteForByte)
{
    // The bytes FC and DF are one character each in Latin-1. The cell shows them as the same
    // letters, which take two bytes each in UTF-8, and the save must write the single bytes again.
    const std::string bytes = "MODULE Brushes\r\n  ! Brushtable CFG: Alias=[bd1] ChannelMax0=[1000] ChannelMax1=[1000] "
                              "ChannelMax2=[1000] Comment0=[D\xfcse gro\xdf] \r\n"
                              "  PERS brushdata bd1{1}:=[[1,2,3]];\r\nENDMODULE";
    std::ofstream(path("latin1.prg"), std::ios::binary) << bytes;
    EXPECT_EQ(openFile(path("latin1.prg")), 0);
    EXPECT_EQ(textOf(modified(), 1, 4), QString::fromUtf8("D\xc3\xbc" "se gro\xc3\x9f"));
    EXPECT_EQ(member(id::Save), 0);
    EXPECT_EQ(bytesOf(path("latin1.prg")), bytes);
}

} // namespace
} // namespace brusheditortest
