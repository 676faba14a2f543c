/*
 * Checks the scripted service itself: answers are queued first, prompts then take them from the
 * front, and prompts() and faults() tell afterwards what happened. Prompts are made both on the
 * service directly and through PromptService::current(), the way code under test reaches it. The
 * last test follows which service is current as several come and go. File dialogs change the
 * folder of the whole process, so the tests also check when it changes and when it is put back.
 */
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Platform/Ui/WaitCursor.h"

#include <filesystem>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using platform::FileDialogRequest;
using platform::PromptKind;
using platform::PromptService;
using platform::ScriptedPromptService;
using platform::UnexpectedPrompt;
using platform::WaitCursor;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// The folder a file dialog leaves current is process-wide; each test puts it back.
class ScriptedPrompts : public testing::Test {
protected:
    void TearDown() override { std::filesystem::current_path(m_startFolder); }

    const std::filesystem::path m_startFolder = std::filesystem::current_path();
    testing_support::TemporaryFolder m_folder;
    ScriptedPromptService m_prompts;
};

} // namespace

TEST_F(ScriptedPrompts, RecordsEachPromptAndAnswersFromTheScriptInOrder)
{
    // Three answers serve the five prompts below, because beep and explore take none.
    m_prompts.answerMessageBox(IDNO);
    m_prompts.answerInputDialog("M2");
    m_prompts.answerSaveFileDialog((m_folder.path() / "out.prg").string());
    // The fixture's service is the newest and so the current one; from here on the test sees it
    // only through its base class.
    PromptService& prompts = PromptService::current();

    EXPECT_EQ(prompts.messageBox("Syntax errors found, save anyway?", "Kelvane",
                                 MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2),
              IDNO);
    EXPECT_EQ(prompts.inputDialog("Create Movement", "New Module:", "M1"), "M2");
    prompts.beep();
    FileDialogRequest request;
    request.title = "Save Workspace";
    request.filter = "Configuration Files (*.cfg)|*.cfg|";
    request.defaultExtension = "cfg";
    request.initialFolder = "/home";
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    // No OFN_NOCHANGEDIR is given, so this choice also makes the temporary folder current until
    // the fixture puts the old one back.
    EXPECT_EQ(prompts.saveFileDialog(request), (m_folder.path() / "out.prg").string());
    prompts.explore("/home/plant/Line 1");

    const std::vector<platform::RecordedPrompt>& recorded = m_prompts.prompts();
    ASSERT_EQ(recorded.size(), 5u);
    EXPECT_EQ(recorded[0].kind, PromptKind::MessageBox);
    EXPECT_EQ(recorded[0].text, "Syntax errors found, save anyway?");
    EXPECT_EQ(recorded[0].caption, "Kelvane");
    // The one style value is recorded in three parts, so a test can check icon, buttons and
    // default button separately.
    EXPECT_EQ(recorded[0].icon, MB_ICONWARNING);
    EXPECT_EQ(recorded[0].buttons, MB_YESNO);
    EXPECT_EQ(recorded[0].defaultButton, MB_DEFBUTTON2);
    EXPECT_EQ(recorded[1].kind, PromptKind::InputDialog);
    EXPECT_EQ(recorded[1].caption, "Create Movement");
    EXPECT_EQ(recorded[1].text, "New Module:");
    EXPECT_EQ(recorded[1].initialText, "M1");
    EXPECT_EQ(recorded[2].kind, PromptKind::Beep);
    EXPECT_EQ(recorded[3].kind, PromptKind::SaveFileDialog);
    EXPECT_EQ(recorded[3].caption, "Save Workspace");
    EXPECT_EQ(recorded[3].filter, "Configuration Files (*.cfg)|*.cfg|");
    EXPECT_EQ(recorded[3].defaultExtension, "cfg");
    EXPECT_EQ(recorded[3].initialFolder, "/home");
    EXPECT_EQ(recorded[3].flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    EXPECT_EQ(recorded[4].kind, PromptKind::Explore);
    EXPECT_EQ(recorded[4].text, "/home/plant/Line 1");
    EXPECT_THAT(m_prompts.faults(), IsEmpty());
}

TEST_F(ScriptedPrompts, CancelledDialogsGiveNoValue)
{
    m_prompts.answerOpenFileDialog(std::nullopt);
    m_prompts.answerInputDialog(std::nullopt);

    EXPECT_EQ(m_prompts.openFileDialog({}), std::nullopt);
    EXPECT_EQ(m_prompts.inputDialog("Caption", "Name:", ""), std::nullopt);
    // A cancelled file dialog has no chosen folder and leaves the current one alone.
    EXPECT_EQ(std::filesystem::current_path(), m_startFolder);
}

TEST_F(ScriptedPrompts, ChosenFileFolderBecomesCurrentUnlessNoChangeDirIsGiven)
{
    const std::filesystem::path chosen = m_folder.write("robot/Station.cfg", "");
    const struct {
        DWORD flags;
        std::filesystem::path currentAfter;
    } cases[] = {
        {OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR, m_startFolder},
        {OFN_FILEMUSTEXIST, chosen.parent_path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // Each case starts from the same folder, so the result cannot come from the case before.
        std::filesystem::current_path(m_startFolder);
        m_prompts.answerOpenFileDialog(chosen.string());
        FileDialogRequest request;
        request.flags = c.flags;
        EXPECT_EQ(m_prompts.openFileDialog(request), chosen.string());
        EXPECT_EQ(std::filesystem::current_path(), c.currentAfter);
    }
}

TEST_F(ScriptedPrompts, TheFolderAFileDialogMadeCurrentIsPutBackWhenTheServiceGoes)
{
    const std::filesystem::path chosen = m_folder.write("robot/Station.cfg", "");
    {
        // Built while the start folder is current, which is therefore the folder it must put back.
        ScriptedPromptService prompts;
        prompts.answerOpenFileDialog(chosen.string());
        prompts.openFileDialog(FileDialogRequest());
        EXPECT_EQ(std::filesystem::current_path(), chosen.parent_path());
    }
    EXPECT_EQ(std::filesystem::current_path(), m_startFolder);
}

TEST_F(ScriptedPrompts, PromptsTheScriptDoesNotExpectAreThrownAndRecorded)
{
    // The script is still empty, so the first prompt already fails.
    EXPECT_THROW(m_prompts.messageBox("Too many events!", "Error", MB_ICONERROR), UnexpectedPrompt);

    m_prompts.answerInputDialog("name");
    // The kinds differ, so the prompt fails but the answer stays in the script: the input dialog
    // below still receives "name".
    EXPECT_THROW(m_prompts.openFileDialog({}), UnexpectedPrompt);

    m_prompts.answerMessageBox(IDYES);
    EXPECT_EQ(m_prompts.inputDialog("Create Movement", "New Routine:", "mvPath1"), "name");
    // An OK box cannot answer IDYES. Unlike an answer of the wrong kind, this one is used up, for
    // it is not among the unused answers below.
    EXPECT_THROW(m_prompts.messageBox("Failed setting location", "Error", MB_OK), UnexpectedPrompt);
    // Never asked for, so faults() has to name it as left over.
    m_prompts.answerOpenFileDialog(std::nullopt);

    // The three failed prompts come in the order they happened, followed by the unused answer.
    EXPECT_THAT(m_prompts.faults(),
                ElementsAre(HasSubstr("unexpected message box \"Too many events!\" (caption \"Error\", "
                                      "MB_OK | MB_ICONERROR): the script has no answer left"),
                            HasSubstr("unexpected open file dialog \"\" (filter \"\"): the script expects an input "
                                      "dialog"),
                            HasSubstr("the script answers IDYES to message box \"Failed setting location\" "
                                      "(caption \"Error\", MB_OK), which has no such button"),
                            HasSubstr("unused answer Cancel for an open file dialog")));
    // Failed prompts are recorded too: three that threw and the input dialog that was answered.
    EXPECT_EQ(m_prompts.prompts().size(), 4u);
}

TEST_F(ScriptedPrompts, WaitCursorsNestAndUnbalancedEndsAreFaults)
{
    {
        WaitCursor outer;
        {
            WaitCursor inner;
            EXPECT_EQ(m_prompts.waitCursorDepth(), 2);
        }
        EXPECT_EQ(m_prompts.waitCursorDepth(), 1);
    }
    EXPECT_EQ(m_prompts.waitCursorDepth(), 0);
    // Counts the begins and does not go down again, unlike the depth.
    EXPECT_EQ(m_prompts.waitCursorsShown(), 2);
    EXPECT_THAT(m_prompts.faults(), IsEmpty());

    // The surplus end is noted but must not take the depth below 0: after the next begin the depth
    // is 1, as the second fault says.
    m_prompts.endWaitCursor();
    m_prompts.beginWaitCursor();
    EXPECT_THAT(m_prompts.faults(), ElementsAre("wait cursor ended without a begin",
                                                "wait cursor still shown: 1 begin(s) without end"));
}

TEST(PromptServiceCurrent, NewestServiceIsCurrentAndTheOneBeforeReturnsWhenItGoes)
{
    // No fixture is used here, because its service would already be current. With none alive,
    // current() throws while find() gives null.
    EXPECT_THROW(PromptService::current(), std::logic_error);
    EXPECT_EQ(PromptService::find(), nullptr);
    auto first = std::make_unique<ScriptedPromptService>();
    EXPECT_EQ(&PromptService::current(), first.get());
    {
        ScriptedPromptService second;
        EXPECT_EQ(&PromptService::current(), &second);
        // Bound to the second service, which is current at this moment.
        auto cursor = std::make_unique<WaitCursor>();
        {
            ScriptedPromptService third;
            EXPECT_EQ(&PromptService::current(), &third);
            // Ends the cursor while the third service is current; the end must still reach the
            // second, whose depth is checked below.
            cursor.reset();
            EXPECT_EQ(third.waitCursorsShown(), 0);
        }
        EXPECT_EQ(&PromptService::current(), &second);
        EXPECT_EQ(second.waitCursorsShown(), 1);
        EXPECT_EQ(second.waitCursorDepth(), 0);
        // A service that is not the newest may go first, and the current one must not change.
        first.reset();
        EXPECT_EQ(&PromptService::current(), &second);
        EXPECT_EQ(PromptService::find(), &second);
    }
    // The first service went earlier, so when the second goes there is none to return to.
    EXPECT_THROW(PromptService::current(), std::logic_error);
    EXPECT_EQ(PromptService::find(), nullptr);
}
