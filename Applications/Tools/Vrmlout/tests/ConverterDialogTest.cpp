/*
 * Drives the converter dialog without a user: the source and target fields are set from code,
 * Convert is called, and the message box it shows is recorded instead of displayed. The tests then
 * compare the caption, icon and text of that box and look at the files in a temporary folder. Most
 * cases go through the fixture's convert, which expects exactly one box per conversion. The names
 * derived for an empty target and the language of the messages are covered too.
 */
#include "Applications/Tools/Vrmlout/CVrmloutDlg.h"

#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/Language/ModuleLanguage.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace vrmlout {
namespace {

// Gives each test its own temporary folder, while the Qt application is shared by the tests of the
// process.
class ConverterDialog : public testing::Test {
protected:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv, and a process may hold one application
        // at a time. As statics they are built at the first SetUp and outlive every test.
        static int argc = 1;
        static char name[] = "VrmloutTests";
        static char* argv[] = {name, nullptr};
        static QApplication application(argc, argv);
    }

    std::filesystem::path writeFile(const std::filesystem::path& relative, const std::string& text)
    {
        const std::filesystem::path file = m_folder.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps the line ends as given. The stream is a temporary, so the text is
        // flushed and closed before the path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // Converts with the given fields and returns the one message box shown.
    platform::RecordedPrompt convert(const std::string& source, const std::string& target)
    {
        // The service is created before the dialog and outlives it, so that it is in place when
        // Convert shows its box.
        platform::ScriptedPromptService prompts;
        prompts.answerMessageBox(IDOK);
        CVrmloutDlg dialog;
        dialog.SetSourceName(source);
        dialog.SetTargetName(target);
        dialog.Convert();
        EXPECT_EQ(prompts.prompts().size(), 1U);
        // A failed EXPECT_EQ does not leave the function, so the empty list is handled here;
        // back() on it would be undefined.
        return prompts.prompts().empty() ? platform::RecordedPrompt{} : prompts.prompts().back();
    }

    testing_support::TemporaryFolder m_folder;
};

TEST_F(ConverterDialog, AnEmptyTargetReplacesOnlyTheFileNamesExtension)
{
    const std::filesystem::path source = writeFile("data.old/door.wpo", "0 0 0 0\n1000 0 0 0\n");
    const std::string target = (m_folder.path() / "data.old" / "door.wrl").string();

    const platform::RecordedPrompt box = convert(source.string(), "");

    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / "data.wrl"));
    EXPECT_EQ(box.caption, "Info");
    EXPECT_EQ(box.icon, MB_ICONINFORMATION);
    EXPECT_EQ(box.text, "Converted WPO file\n\t" + source.string() + "\nto VRML file\n\t" + target
                            + ".\n\nNumber of lines 2.");
}

// Just the last extension of the file name is replaced, a name without one gets .wrl added, and
// dots in folder names do not count.
TEST_F(ConverterDialog, DerivedTargetNames)
{
    EXPECT_EQ(CVrmloutDlg::DerivedTargetName("/parts/door.wpo"), "/parts/door.wrl");
    EXPECT_EQ(CVrmloutDlg::DerivedTargetName("/data.old/door.wpo"), "/data.old/door.wrl");
    EXPECT_EQ(CVrmloutDlg::DerivedTargetName("/data.old/door"), "/data.old/door.wrl");
    EXPECT_EQ(CVrmloutDlg::DerivedTargetName("door.tar.wpo"), "door.tar.wrl");
}

TEST_F(ConverterDialog, AGivenTargetIsWritten)
{
    const std::filesystem::path source = writeFile("door.wpo", "0 0 0 0\n1000 0 0 0\n");
    const std::string target = (m_folder.path() / "scene.wrl").string();
    EXPECT_EQ(convert(source.string(), target).caption, "Info");
    EXPECT_TRUE(std::filesystem::exists(target));
}

// The failures come from different steps but share one message: a list of one entry, a source that
// does not exist, a target in a missing folder, and a target that is itself a folder.
TEST_F(ConverterDialog, FailedConversionsReportMessage107)
{
    const std::string onePoint = writeFile("one.wpo", "1 2 3 0\n").string();
    const std::string twoPoints = writeFile("two.wpo", "1 2 3 0\n4 5 6 0\n").string();
    // Extreme numbers are no failure: the two lines still load as at least two entries, so this
    // source converts with the Info box at the end of the test.
    const std::string tooLong = writeFile("long.wpo", std::string(100000, '7') + "\n1e999 nan\n").string();
    const std::string outside = (m_folder.path() / "missing" / "a.wrl").string();
    const std::string missing = (m_folder.path() / "missing.wpo").string();
    struct Case {
        std::string source;
        std::string target;
    };
    for (const Case& failing : {Case{onePoint, ""}, Case{missing, ""}, Case{twoPoints, outside},
                                Case{twoPoints, m_folder.path().string()}}) {
        const platform::RecordedPrompt box = convert(failing.source, failing.target);
        EXPECT_EQ(box.caption, "Error") << failing.source << " " << failing.target;
        EXPECT_EQ(box.text, "Error while convertion detected. Please repeat convertion.");
        EXPECT_EQ(box.icon, MB_ICONEXCLAMATION);
    }
    // The one-point conversion reports an error and yet leaves an empty file under the derived
    // name.
    EXPECT_EQ(std::filesystem::file_size(m_folder.path() / "one.wrl"), 0U);
    EXPECT_EQ(convert(tooLong, "").caption, "Info");
}

// Writing the scene would overwrite the points it was made from. An empty target leads back to
// x.wrl because the source already has that extension; the other two reach it by a "." in the path
// and by a symbolic link, so comparing the names as text would not find them.
TEST_F(ConverterDialog, ATargetThatIsTheSourceIsRefusedAndTheSourceKept)
{
    const std::string points = "0 0 0 0\n1000 0 0 0\n";
    const std::filesystem::path source = writeFile("x.wrl", points);
    const std::filesystem::path link = m_folder.path() / "link.wrl";
    std::filesystem::create_symlink(source, link);
    for (const std::string& target : {std::string(), (m_folder.path() / "." / "x.wrl").string(), link.string()}) {
        const platform::RecordedPrompt box = convert(source.string(), target);
        // The message shows the target as it was entered, not the resolved path; for an empty
        // field it shows the derived name, here equal to the source.
        const std::string named = target.empty() ? source.string() : target;
        EXPECT_EQ(box.caption, "Error") << named;
        EXPECT_EQ(box.icon, MB_ICONEXCLAMATION);
        EXPECT_EQ(box.text, "The output file\n\t" + named + "\nis the input file. Please choose another output file.");
        EXPECT_EQ(testing_support::TemporaryFolder::read(source), points) << named;
    }
}

TEST_F(ConverterDialog, AnEmptySourceDoesNothing)
{
    // No answer is scripted, since no box may appear.
    platform::ScriptedPromptService prompts;
    CVrmloutDlg dialog;
    dialog.Convert();
    EXPECT_TRUE(prompts.prompts().empty());
}

TEST_F(ConverterDialog, GermanTextsUnderAGermanEnvironment)
{
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they are put out of the way for LANG to
    // decide.
    testing_support::ScopedEnvironmentVariable all("LC_ALL", nullptr);
    testing_support::ScopedEnvironmentVariable messages("LC_MESSAGES", nullptr);
    testing_support::ScopedEnvironmentVariable language("LANG", "de_DE.UTF-8");
    // A new thread takes its language from the environment.
    std::thread([] { QorLanguage::ModuleLanguage::Reload(); }).join();

    EXPECT_EQ(CVrmloutDlg::ConvertedText("a.wpo", "a.wrl", 3),
              "Konvertierte WPO Datei\n\ta.wpo\nnach VRML Datei\n\ta.wrl.\n\nAnzahl der Zeilen 3.");
    // A single point makes the conversion fail, which brings up the German error text.
    const platform::RecordedPrompt box = convert(writeFile("one.wpo", "1 2 3 0\n").string(), "");
    EXPECT_EQ(box.caption, "Fehler");
    EXPECT_EQ(box.text, "Fehler während der Konvertierung. Bitte wiederholen Sie die Konvertierung.");
    EXPECT_EQ(CVrmloutDlg::TargetIsSourceText("a.wrl"),
              "Die Zieldatei\n\ta.wrl\nist die Quelldatei. Bitte wählen Sie eine andere Zieldatei.");
}

} // namespace
} // namespace vrmlout
