// The file commands of the control created by ProgID: new, open, save, save as and adding a table, with the
// entries they leave in the audit trail.

#include "BrushSheetsFixture.h"

#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Platform/Text/CodePage.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <fstream>
#include <regex>

namespace brusheditortest {

namespace {

namespace id = TORVOBRUSHEDITORLib::dispid::_DTorvoBrushEditor;

const std::string bd1Config = "  ! Brushtable CFG: Alias=[bd1] ChannelMax0=[1000] ChannelMax1=[1000] ChannelMax2=[1000] "
                              "Comment0=[] Comment1=[] Comment2=[] ";

class BrushFileCommands : public BrushSheetsFixture {
protected:
    BrushFileCommands() : BrushSheetsFixture(true) {}

    std::string path(const char* name) const { return (m_folder.path() / name).string(); }

    LONG command(DISPID dispid, std::vector<VARIANT> arguments = {})
    {
        VARIANT converted;
        EXPECT_EQ(call(m_control.get(), dispid, std::move(arguments)).ChangeTypeTo(VT_I4, converted), S_OK);
        return converted.lVal();
    }
    LONG openFile(const std::string& file) { return command(id::Open, {VARIANT(BSTR::fromUtf8(file))}); }
    LONG saveAs(const std::string& file) { return command(id::SaveAs, {VARIANT(BSTR::fromUtf8(file))}); }
    std::string fileName() { return call(m_control.get(), id::GetFileName).bstrVal().toUtf8(); }

    // The next "Configure Brushtable" is answered with OK, the name and, when given, the counts typed.
    LONG configure(const QString& name, const QString& channels = {}, const QString& brushes = {})
    {
        testing_support::ModalDialogWatch::whenShown("ConfigureBrushtable", [=](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("Name")->setText(name);
            if (!channels.isEmpty())
                dialog.findChild<QLineEdit*>("Channels")->setText(channels);
            if (!brushes.isEmpty())
                dialog.findChild<QLineEdit*>("Brushes")->setText(brushes);
            dialog.accept();
        });
        return command(id::ConfigureBrushtable);
    }

    std::vector<std::string> lines() const
    {
        int count = 0;
        EXPECT_EQ(object().GetLineEditor()->GetNumberOfLines(&count), S_OK);
        std::vector<std::string> all;
        for (int index = 0; index < count; ++index) {
            BSTR text;
            EXPECT_EQ(object().GetLineEditor()->GetLine(index, &text), S_OK);
            all.push_back(platform::CodePage::utf16ToUtf8(text.view()));
        }
        return all;
    }
    static std::string bytesOf(const std::string& file) { return testing_support::TemporaryFolder::read(file); }
    std::string entry(const std::string& target, const std::string& action, const std::string& message = {}) const
    {
        return "BrushEditor; " + target + "; " + action + "; " + message;
    }
    bool logged(const std::string& entryText) const
    {
        const std::vector<std::string> entries = m_auditTrail->entries();
        return std::find(entries.begin(), entries.end(), entryText) != entries.end();
    }
    void expectErrorShown(const char* text)
    {
        ASSERT_FALSE(m_prompts.prompts().empty());
        EXPECT_EQ(m_prompts.prompts().back().text, text);
        EXPECT_EQ(m_prompts.prompts().back().caption, "Error");
    }
};

TEST_F(BrushFileCommands, ANewFileWithTableBd1SavedAsBrush1IsTheEightLineProgramAndIsLogged)
{
    EXPECT_EQ(openFile(""), 0);
    EXPECT_EQ(configure("bd1", "3", "10"), 0);
    EXPECT_EQ(textOf(modified(), 10, 3), "0");
    const std::string file = path("Brush1.prg");
    EXPECT_EQ(saveAs(file), 0);

    const std::string bytes = bytesOf(file);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 7);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 7);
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
    const std::string file = path("brush.prg");
    EXPECT_TRUE(logged(entry(file, "Open file")));
    EXPECT_EQ(type(modified(), 3, 1, "2"), nullptr);
    EXPECT_EQ(member(id::Save), 0);
    EXPECT_TRUE(logged(entry(file, "Changes", "bd1: Brush 3 Fluid from 1 to 2")));
    EXPECT_TRUE(logged(entry(file, "Save file")));
    EXPECT_EQ(bytesOf(file).find("[1,8,9]"), std::string::npos);
    EXPECT_NE(bytesOf(file).find("[2,8,9]"), std::string::npos);
    EXPECT_EQ(textOf(original(), 3, 1), "2");
    EXPECT_EQ(member(id::IsModified), 0);

    const std::size_t before = m_auditTrail->entries().size();
    EXPECT_EQ(member(id::Save), 0);
    EXPECT_EQ(m_auditTrail->entries().size(), before + 1) << "only Save file";
}

TEST_F(BrushFileCommands, AFileWithoutBrushdataIsNoBrushfileButStaysLoaded)
{
    const std::string file = path("plain.prg");
    std::ofstream(file) << "MODULE Plain\r\n  PERS num n:=1;\r\nENDMODULE\r\n";
    m_prompts.answerMessageBox(IDOK);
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
    EXPECT_EQ(text[2], "  PERS brushdata bd1{2}:=[[0.0,0.0,0.0],[0.0,0.0,0.0]];");
}

TEST_F(BrushFileCommands, ATableNameThatIsDeclaredAlreadyIsRefused)
{
    load({"MODULE Brushes", bd1Config, "  PERS brushdata bd1{3}:=[[1,2,3],[4,5,6],[1,8,9]];", "ENDMODULE"});
    const std::vector<std::string> before = lines();
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(configure("bd1"), 1);
    expectErrorShown("Can't reconfigure existing brushtable.");
    EXPECT_EQ(lines(), before);
}

TEST_F(BrushFileCommands, SaveAfterNewAsksForTheNameBeforeTheModuleTakesIt)
{
    call(m_control.get(), id::New);
    EXPECT_EQ(configure("bd1", "3", "10"), 0);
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
    EXPECT_EQ(saveAs(missing), 1);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(fileName(), file);
    EXPECT_EQ(member(id::IsModified), 1);
    EXPECT_EQ(lines().front(), "MODULE %Filename%");
    for (const std::string& logEntry : m_auditTrail->entries())
        EXPECT_EQ(logEntry.find("Save file"), std::string::npos) << logEntry;

    EXPECT_EQ(saveAs(path("Front.PRG")), 0);
    EXPECT_TRUE(bytesOf(path("Front.PRG")).starts_with("MODULE Front.PRG\r\n"));
    EXPECT_TRUE(logged(entry(path("Front.PRG"), "Changes", "bd1: Brush 1 Fluid from 1 to 7")));
}

TEST_F(BrushFileCommands, BadFilesAreRefusedAndTheShownFileStays)
{
    load({"MODULE Brushes", bd1Config, "  PERS brushdata bd1{3}:=[[1,2,3],[4,5,6],[1,8,9]];", "ENDMODULE"});
    const std::string shown = path("brush.prg");
    std::filesystem::create_directory(path("folder.prg"));
    EXPECT_EQ(openFile(path("folder.prg")), 1);
    EXPECT_EQ(openFile(path("nosuch.prg")), 1);
    {
        std::ofstream large(path("large.prg"));
    }
    std::filesystem::resize_file(path("large.prg"), 50 * 1024 * 1024);
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(openFile(path("large.prg")), 1);
    expectErrorShown("The file is not a valid brushfile.");
    EXPECT_EQ(fileName(), shown);
    EXPECT_EQ(textOf(modified(), 3, 3), "9");
    EXPECT_EQ(lines().size(), 5u);

    std::ofstream(path("oneline.prg"), std::ios::binary) << "MODULE One  PERS brushdata bd1{1}:=[[1,2,3]]; ENDMODULE";
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(openFile(path("oneline.prg")), 1);
    expectErrorShown("The file is not a valid brushfile.");
    EXPECT_EQ(bytesOf(path("oneline.prg")), "MODULE One  PERS brushdata bd1{1}:=[[1,2,3]]; ENDMODULE");
}

TEST_F(BrushFileCommands, ALatin1CommentOpensAndIsSavedByteForByte)
{
    const std::string bytes = "MODULE Brushes\r\n  ! Brushtable CFG: Alias=[bd1] ChannelMax0=[1000] ChannelMax1=[1000] "
                              "ChannelMax2=[1000] Comment0=[D\xfcse gro\xdf] \r\n"
                              "  PERS brushdata bd1{1}:=[[1,2,3]];\r\nENDMODULE";
    std::ofstream(path("latin1.prg"), std::ios::binary) << bytes;
    EXPECT_EQ(openFile(path("latin1.prg")), 0);
    EXPECT_EQ(textOf(modified(), 1, 4), QString::fromUtf8("D\xc3\xbc" "se gro\xc3\x9f"));
    EXPECT_EQ(member(id::Save), 0);
    EXPECT_EQ(bytesOf(path("latin1.prg")), bytes);
}

TEST_F(BrushFileCommands, PrintingWithoutAFileNameHeadsThePageWithAQuestionMarkAndTheTabName)
{
    const std::filesystem::path pdfToText = "/usr/bin/pdftotext";
    if (!std::filesystem::exists(pdfToText))
        GTEST_SKIP() << "no pdftotext to read the printed page";
    EXPECT_EQ(openFile(""), 0);
    EXPECT_EQ(configure("bd1", "3", "4"), 0);
    EXPECT_EQ(type(modified(), 2, 1, "12.5"), nullptr);
    const auto printedText = [&](const char* name) {
        m_prompts.answerPrintDialog(path(name));
        EXPECT_EQ(member(id::Print), 0);
        EXPECT_EQ(testing_support::ChildProcess::run({pdfToText.string(), path(name), path(name) + ".txt"}), 0);
        return bytesOf(path(name) + ".txt");
    };
    const std::string modifiedPage = printedText("modified.pdf");
    EXPECT_NE(modifiedPage.find("? - Modified"), std::string::npos) << modifiedPage;
    // The text reader drops the blanks around the page count's "/".
    EXPECT_TRUE(std::regex_search(modifiedPage, std::regex("\\b1 ?/ ?1\\b"))) << modifiedPage;
    EXPECT_NE(modifiedPage.find("12.5"), std::string::npos) << modifiedPage;
    EXPECT_NE(modifiedPage.find("Fluid"), std::string::npos) << modifiedPage;

    m_window->findChild<QTabWidget*>()->setCurrentIndex(1);
    const std::string originalPage = printedText("original.pdf");
    EXPECT_NE(originalPage.find("? - Original"), std::string::npos) << originalPage;
    EXPECT_EQ(originalPage.find("12.5"), std::string::npos) << originalPage;

    m_prompts.answerPrintDialog(std::nullopt);
    EXPECT_EQ(member(id::Print), 0);
}

struct UseBrushTabLayout {
    const char* name;
    std::vector<std::string> lines;
};

class UseBrushTabPlacement : public BrushFileCommands, public testing::WithParamInterface<UseBrushTabLayout> {};

TEST_P(UseBrushTabPlacement, ASecondApplicatorTableIsUsedAfterTheLastUseBrushTabOfMain)
{
    load(GetParam().lines);
    // The proposal is bd1_A2 in the group bd1 of bd1_A1.
    EXPECT_EQ(configure("bd1_A2"), 0);
    const std::vector<std::string> text = lines();
    const auto last = std::find(text.begin(), text.end(), "    UseBrushTab bd1_A1\\App:=3;");
    ASSERT_NE(last, text.end());
    ASSERT_NE(last + 1, text.end());
    EXPECT_EQ(*(last + 1), "    UseBrushTab bd1_A2\\App:=2;");
    const auto declaration = std::find(text.begin(), text.end(), "  PERS brushdata bd1_A2{2}:=[[1,2,3],[4,5,6]];");
    ASSERT_NE(declaration, text.end());
    EXPECT_TRUE((declaration - 1)->starts_with("  ! Brushtable CFG: Alias=[bd1]")) << *(declaration - 1);
    EXPECT_EQ(*(declaration - 2), "  PERS brushdata bd1_A1{2}:=[[1,2,3],[4,5,6]];");
    EXPECT_EQ(call(m_control.get(), id::GetBrushTables).bstrVal().toUtf8(), "bd1");
    EXPECT_EQ(object().GetTableForApplicator(2), "bd1_A2");
}

const std::string bd1A1 = "  PERS brushdata bd1_A1{2}:=[[1,2,3],[4,5,6]];";

INSTANTIATE_TEST_SUITE_P(
    Layouts, UseBrushTabPlacement,
    testing::Values(UseBrushTabLayout{"TablesAboveMain",
                                      {"MODULE Uses", bd1Config, bd1A1, "  PROC Main()", "    UseBrushTab bd1_A1\\App:=1;",
                                       "    UseBrushTab bd1_A1\\App:=3;", "  ENDPROC", "ENDMODULE"}},
                    UseBrushTabLayout{"TablesBelowMain",
                                      {"MODULE Uses", "  PROC Main()", "    UseBrushTab bd1_A1\\App:=1;",
                                       "    UseBrushTab bd1_A1\\App:=3;", "  ENDPROC", bd1Config, bd1A1,
                                       "ENDMODULE"}}),
    [](const testing::TestParamInfo<UseBrushTabLayout>& info) { return std::string(info.param.name); });

TEST_F(BrushFileCommands, AnOffsetValueGoesIntoTheLineAtOnceAndAnUnreadableTextStoresNothing)
{
    load({"MODULE Brushes", bd1Config, "  PERS brushdata bd1{3}:=[[1,2,3],[4,5,6],[1,8,9]];", "ENDMODULE"});
    select(2, 2, 2, 2);
    offset("ByValue", "10");
    EXPECT_EQ(lines()[2], "  PERS brushdata bd1{3}:=[[1,2,3],[4,15,6],[1,8,9]];");
    object().OnCellValueChanged(1, 1, "abc");
    object().OnCellValueChanged(1, 4, "5");
    object().OnCellValueChanged(4, 1, "5");
    EXPECT_EQ(lines()[2], "  PERS brushdata bd1{3}:=[[1,2,3],[4,15,6],[1,8,9]];");
}

} // namespace
} // namespace brusheditortest
