// The file field names the one file the checks and the conversions work on; a file that cannot be written is
// reported and left as it was.

#include "Applications/Tools/Evbrush/tests/EvbrushFixture.h"

#include <QLineEdit>

namespace evbrushtest {

namespace {

class FileField : public EvbrushFixture {};

TEST_F(FileField, BrowseAsksForAProgramAndFillsTheField)
{
    const auto file = copyOfData("events_and_setbrush.prg");
    m_prompts.answerOpenFileDialog(file.string());
    // No message box is expected: Browse uses up the file dialog answer queued above.
    ASSERT_TRUE(click("Browse", 0));
    EXPECT_EQ(m_dialog.findChild<QLineEdit*>("File")->text().toStdString(), file.string());
    // A path filled in by Browse updates the buttons just as a typed one does.
    EXPECT_TRUE(isEnabled("ConvertToEvent"));
    EXPECT_TRUE(isEnabled("ConvertToSetBrush"));
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    const platform::RecordedPrompt& dialog = m_prompts.prompts().front();
    EXPECT_EQ(dialog.kind, platform::PromptKind::OpenFileDialog);
    // Label and pattern alternate between bars and a double bar ends the list, the form MFC file
    // dialogs take.
    EXPECT_EQ(dialog.filter, "Mox Program (*.prg)|*.prg|All Files (*.*)|*.*||");
    EXPECT_EQ(dialog.initialText, "*.prg");
    EXPECT_EQ(dialog.defaultExtension, "");
    EXPECT_EQ(dialog.flags, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);

    // An answer without a path, as after Cancel, must leave the earlier path in the field.
    m_prompts.answerOpenFileDialog(std::nullopt);
    ASSERT_TRUE(click("Browse", 0));
    EXPECT_EQ(m_dialog.findChild<QLineEdit*>("File")->text().toStdString(), file.string());
    EXPECT_TRUE(m_prompts.faults().empty());
}

TEST_F(FileField, ATypedPathIsTheFileConverted)
{
    const auto chosen = copyOfData("setbrush_not_first.prg", "chosen.prg");
    // Both copies have the same convertible content, so only the path in the field decides which
    // one changes. Typing after Browse must win over the chosen file.
    const auto typed = copyOfData("setbrush_not_first.prg", "typed.prg");
    const std::string chosenBefore = testing_support::TemporaryFolder::read(chosen);
    m_prompts.answerOpenFileDialog(chosen.string());
    ASSERT_TRUE(click("Browse", 0));
    type(typed);
    ASSERT_TRUE(click("ConvertToEvent"));
    EXPECT_EQ(lineOf(typed, 3), "    PaintL p10,v500\\E1:=[0,10,2],z10,tool0;");
    EXPECT_EQ(testing_support::TemporaryFolder::read(chosen), chosenBefore);
}

TEST_F(FileField, AReadOnlyFileIsReportedAndLeftAsItWas)
{
    for (const char* button : {"ConvertToEvent", "ConvertToSetBrush"}) {
        // Each button gets its own copy, ConvertToEvent.prg and ConvertToSetBrush.prg, because the
        // first one is read-only by the time the second round starts.
        const auto file = copyOfData("events_and_setbrush.prg", std::string(button) + ".prg");
        const std::string before = testing_support::TemporaryFolder::read(file);
        std::filesystem::permissions(file, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                               std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
        type(file);
        ASSERT_TRUE(click(button)) << button;
        // Boxes add up over both rounds, so only the last one belongs to this click.
        EXPECT_EQ(boxes().back(), notSaved + ":Evbrush") << button;
        EXPECT_EQ(testing_support::TemporaryFolder::read(file), before) << button;
        EXPECT_TRUE(isEnabled(button)) << "the buttons follow the file as it stayed";
    }
    EXPECT_TRUE(m_prompts.faults().empty());
}

TEST_F(FileField, AFileRemovedBeforeTheConversionIsNotCreated)
{
    const auto file = copyOfData("events_and_setbrush.prg");
    type(file);
    // Removed after typing: the buttons are still enabled from the check of the existing file, so
    // the click goes through and the save is what fails.
    std::filesystem::remove(file);
    ASSERT_TRUE(click("ConvertToEvent"));
    EXPECT_EQ(boxes().back(), notSaved + ":Evbrush");
    EXPECT_FALSE(std::filesystem::exists(file));
    // The buttons are evaluated again after the failed save and now find no file.
    EXPECT_FALSE(isEnabled("ConvertToEvent"));
}

TEST_F(FileField, WithoutTheObjectModelAConversionTellsAndSavesNothing)
{
    const auto file = copyOfData("events_and_setbrush.prg");
    const std::string before = testing_support::TemporaryFolder::read(file);
    type(file);
    // Unregistered only after typing, so that the button is already enabled and the conversion
    // itself meets the failure. ButtonsTest covers the opposite order, where the checks meet it.
    EXPECT_EQ(torvolomartest::runRegistrationTool({"-u", torvolomartest::serverPath}), 0);
    ASSERT_TRUE(click("ConvertToSetBrush"));
    // The whole list is compared: further boxes would mean that the checks ran again after the
    // conversion gave up.
    EXPECT_EQ(boxes(), std::vector<std::string>{notInstalled + ":Error"});
    EXPECT_EQ(testing_support::TemporaryFolder::read(file), before);
    EXPECT_TRUE(isEnabled("ConvertToSetBrush")) << "the buttons are not evaluated again";
}

} // namespace

} // namespace evbrushtest
