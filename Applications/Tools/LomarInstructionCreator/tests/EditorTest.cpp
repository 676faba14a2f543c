// The program's start-up, the dialog's commands and what OK and Exit write: the catalogue goes back where it
// was read, whatever the current folder, and a catalogue that cannot be written keeps the dialog open.

#include "Applications/Tools/LomarInstructionCreator/tests/CatalogueFixture.h"

#include "Applications/Tools/LomarInstructionCreator/CLomarInstructionCreatorApp.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Ui/PromptCodes.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include <cstdlib>

namespace lomarinstructioncreatortest {

namespace {

using namespace lomarinstructioncreator;

// Folder in the source tree with the sample catalogue; tests copy from it, so the sample itself is
// not changed.
const std::filesystem::path editorDataFolder = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);

// Runs the dialog in the test process on a temporary folder. Answers to prompts are queued in
// m_prompts before the step that raises them, because a prompt is answered during the call that
// shows it.
class Editor : public CatalogueFixture {
protected:
    std::filesystem::path catalogue() const { return m_folder.file("LomarInstructions.xml"); }
    std::filesystem::path legacy() const { return m_folder.file("LomarInstructions.dat"); }

    // The copy must come before start(), since start-up looks for the catalogue in the folder.
    void startWithCatalogue()
    {
        std::filesystem::copy_file(editorDataFolder / "two_topics.xml", catalogue());
        start();
    }
    void start()
    {
        CLomarInstructionCreatorApp::Prepare(m_folder.path(), m_dialog);
        m_dialog.show();
    }
    void click(const char* button)
    {
        auto* found = m_dialog.findChild<QPushButton*>(button);
        // ASSERT_NE leaves only this helper, not the calling test, so a missing button is reported
        // and the test runs on.
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }
    std::string topicShown() const { return m_dialog.findChild<QComboBox*>("Topics")->currentText().toStdString(); }
    std::vector<std::string> instructionsShown() const
    {
        std::vector<std::string> names;
        auto* list = m_dialog.findChild<QListWidget*>("Instructions");
        for (int row = 0; row < list->count(); ++row)
            names.push_back(list->item(row)->text().toStdString());
        return names;
    }
    // The message boxes shown, each text followed by its caption.
    std::string boxes() const
    {
        std::string out;
        for (const auto& prompt : m_prompts.prompts()) {
            // Input dialogs are recorded in the same list under the caption "Input" and are left
            // out. A single warning thus reads "text:Warning|".
            if (prompt.caption != "Input")
                out += prompt.text + ":" + prompt.caption + "|";
        }
        return out;
    }
    // Reads the file on disk, not the catalogue in the dialog, so a comparison before and after
    // shows whether anything was written.
    std::string saved() { return structureOf(catalogue()); }

    // As a member of the derived class it is built after the prompts and the folder of the base
    // class and destroyed before them.
    CLomarInstructionCreatorDlg m_dialog;
};

TEST_F(Editor, WithNeitherFileItWarnsNamingBothPathsXmlFirst)
{
    m_prompts.answerMessageBox(IDOK);
    start();
    EXPECT_EQ(boxes(), "Error finding configuration file\n\n'" + catalogue().string() + "'\n\nor\n\n'"
                           + legacy().string() + "':Warning|");
    EXPECT_EQ(m_dialog.GetInstructions().GetTopics().GetCount(), 0);
    // Runs only when the variable is set: it loads the sample topics, fills the dialog again
    // through OnInitDialog and saves a picture of it to the named path.
    if (const char* picture = std::getenv("LOMAR_INSTRUCTION_CREATOR_PNG")) {
        m_dialog.GetInstructions().Load(editorDataFolder / "two_topics.xml");
        m_dialog.OnInitDialog();
        m_dialog.grab().save(picture);
    }
}

TEST_F(Editor, WithOnlyTheLegacyFileAnEmptyCatalogueIsWrittenBeforeTheDialog)
{
    m_folder.write("LomarInstructions.dat", "");
    start();
    ASSERT_TRUE(std::filesystem::exists(catalogue()));
    // The new file must exist but contain no topic element.
    EXPECT_EQ(testing_support::TemporaryFolder::read(catalogue()).find("Topic"), std::string::npos);
    EXPECT_EQ(boxes(), "");
}

TEST_F(Editor, OkWritesTheCatalogueItReadAndLeavesTheCurrentFolderUntouched)
{
    testing_support::TemporaryFolder elsewhere;
    const auto before = std::filesystem::current_path();
    // Start-up and saving both happen while the current folder is a different one, so a path
    // resolved against it would leave a file in elsewhere.
    std::filesystem::current_path(elsewhere.path());
    startWithCatalogue();
    m_prompts.answerInputDialog("Nozzles");
    click("AddTopic");
    m_dialog.accept();
    // Restored before the checks, so that neither later tests nor the removal of elsewhere meet a
    // changed current folder.
    std::filesystem::current_path(before);
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_NE(saved().find("Name=Nozzles"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
    // The test copied only the XML file, so the empty legacy file comes from the program.
    EXPECT_EQ(std::filesystem::file_size(legacy()), 0u);
    // A separate catalogue reads the file afresh, which proves the topic reached the disk and not
    // just the dialog.
    CLomarInstructions guide;
    guide.Load(catalogue());
    EXPECT_NE(guide.FindTopic("nozzles"), nullptr) << "the instruction guide lists the topic added";
}

TEST_F(Editor, AReadOnlyCatalogueShowsTheFailureAndTheDialogStays)
{
    startWithCatalogue();
    const std::string before = saved();
    // The permission is withdrawn only after start-up, so that reading succeeds and the save alone
    // fails.
    std::filesystem::permissions(catalogue(), std::filesystem::perms::owner_read);
    m_prompts.answerInputDialog("Nozzles");
    click("AddTopic");
    m_prompts.answerMessageBox(IDOK);
    m_dialog.accept();
    EXPECT_TRUE(m_dialog.isVisible());
    EXPECT_NE(boxes().find("'" + catalogue().string() + "'"), std::string::npos) << boxes();
    EXPECT_EQ(saved(), before);
    // The failed save does not lose the user's work: the added topic is still in the dialog and
    // still selected.
    EXPECT_EQ(topicShown(), "Nozzles");
}

TEST_F(Editor, ExitOnAModifiedCatalogueAsks)
{
    startWithCatalogue();
    const std::string before = saved();
    m_prompts.answerInputDialog("PaintL");
    click("AddInstruction");
    // Cancel returns to the dialog. The second Exit asks again, and No closes the dialog without
    // writing, hence two questions and an unchanged file.
    m_prompts.answerMessageBox(IDCANCEL);
    click("Exit");
    EXPECT_TRUE(m_dialog.isVisible());
    m_prompts.answerMessageBox(IDNO);
    click("Exit");
    EXPECT_FALSE(m_dialog.isVisible());
    const std::string question = "Instruction document mofidied.\n\n\tSave ?:Quit|";
    EXPECT_EQ(boxes(), question + question);
    EXPECT_EQ(saved(), before);
}

TEST_F(Editor, ExitOnAnUnmodifiedCatalogueEndsWithoutAQuestionOrASave)
{
    startWithCatalogue();
    m_prompts.answerInputDialog("Nozzles");
    click("AddTopic");
    // No answer is queued for a message box here. The topic lives only in the dialog's catalogue
    // and must not turn up in the file.
    click("Exit");
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_EQ(saved().find("Nozzles"), std::string::npos);
}

TEST_F(Editor, ABrokenCatalogueStartsEmptyWithoutAMessageAndExitKeepsIt)
{
    // The elements are never closed, so the file is not well-formed XML and cannot be parsed.
    m_folder.write("LomarInstructions.xml", "<LomarInstructions><Topic>");
    start();
    EXPECT_EQ(boxes(), "");
    EXPECT_EQ(m_dialog.GetInstructions().GetTopics().GetCount(), 0);
    m_prompts.answerInputDialog("Nozzles");
    click("AddTopic");
    click("Exit");
    // Compared as raw text, since structureOf expects a readable XML file.
    EXPECT_EQ(testing_support::TemporaryFolder::read(catalogue()), "<LomarInstructions><Topic>");
}

TEST_F(Editor, EnterEndsWithOkAndSavesAnAddedTopic)
{
    startWithCatalogue();
    m_prompts.answerInputDialog("Nozzles");
    click("AddTopic");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the result can be checked on the next line
    // without running an event loop.
    QApplication::sendEvent(&m_dialog, &enter);
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_NE(saved().find("Name=Nozzles"), std::string::npos);
}

TEST_F(Editor, NamesThatExistAreRefusedAndAskedAgain)
{
    startWithCatalogue();
    struct Case {
        const char* button;
        const char* existing;
        const char* message;
    };
    // Each name matches an existing one except for case. An empty new name is refused with the
    // same message as a taken one, and the wording differs between adding ("name") and renaming
    // ("Name").
    const Case cases[] = {
        {"AddTopic", "MOTION", "Topic name already exists.:Error|"},
        {"RenameTopic", "motion", "Topic Name already exists.:Error|"},
        {"RenameTopic", "", "Topic Name already exists.:Error|"},
        {"AddInstruction", "movej", "Instruction name already exists.:Error|"},
        {"RenameInstruction", "MOVEJ", "Instruction Name already exists.:Error|"},
    };
    for (const Case& c : cases) {
        // The prompt record keeps growing over the cases, so only entries from this index on
        // belong to the current one.
        const std::size_t first = m_prompts.prompts().size();
        // Three answers per case: the refused name, OK for the error, then a cancelled input
        // dialog. Without the last one the repeated question would have no answer.
        m_prompts.answerInputDialog(std::string(c.existing));
        m_prompts.answerMessageBox(IDOK);
        m_prompts.answerInputDialog(std::nullopt);
        click(c.button);
        std::string shown;
        for (std::size_t index = first; index < m_prompts.prompts().size(); ++index) {
            if (m_prompts.prompts()[index].caption == "Error")
                shown += m_prompts.prompts()[index].text + ":Error|";
        }
        EXPECT_EQ(shown, c.message) << c.button << " " << c.existing;
    }
    // After all the refusals the catalogue must still hold its original names in their original
    // order.
    EXPECT_EQ(outline(m_dialog.GetInstructions()), "Motion[MoveL,MoveJ,Düse]Painting[]");
}

TEST_F(Editor, DeletingATopicAnsweredNoKeepsIt)
{
    startWithCatalogue();
    m_prompts.answerMessageBox(IDNO);
    click("DeleteTopic");
    EXPECT_EQ(boxes(), "Sure to delete topic [Motion]?:Warning|");
    EXPECT_EQ(outline(m_dialog.GetInstructions()), "Motion[MoveL,MoveJ,Düse]Painting[]");
    // The same command is answered with Yes this time; the topic goes with its instructions and
    // the remaining topic becomes the selected one.
    m_prompts.answerMessageBox(IDYES);
    click("DeleteTopic");
    EXPECT_EQ(outline(m_dialog.GetInstructions()), "Painting[]");
    EXPECT_EQ(topicShown(), "Painting");
}

TEST_F(Editor, RenamingAnInstructionAndEditingItsTextMarksAndKeepsThem)
{
    startWithCatalogue();
    EXPECT_EQ(topicShown(), "Motion");
    // The list is shown in alphabetical order, while the catalogue itself keeps MoveL, MoveJ,
    // Düse.
    EXPECT_EQ(instructionsShown(), (std::vector<std::string>{"Düse", "MoveJ", "MoveL"}));
    m_prompts.answerInputDialog("Sprühdüse");
    click("RenameInstruction");
    // A line break and an umlaut are used because both must survive being written to XML and read
    // back.
    m_dialog.findChild<QTextEdit*>("Text")->setPlainText("Öffnet\nsie.");
    m_dialog.accept();
    CLomarInstructions reloaded;
    ASSERT_TRUE(reloaded.Load(catalogue()));
    // Checked with ASSERT because the next line dereferences the instruction found.
    ASSERT_NE(reloaded.FindTopic("motion")->FindInstruction("SPRÜHDÜSE"), nullptr);
    EXPECT_EQ(reloaded.FindTopic("motion")->FindInstruction("SPRÜHDÜSE")->GetText(), "Öffnet\nsie.");
}

} // namespace

} // namespace lomarinstructioncreatortest
