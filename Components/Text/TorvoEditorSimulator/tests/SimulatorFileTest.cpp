// Loading and saving files, the dialogs, and creation of the registered server by its ProgID.

#include "Components/Text/TorvoEditorSimulator/tests/SimulatorTestSupport.h"

#include "Platform/Com/ErrorObject.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/Language/ThreadLocale.h"

#include <sys/stat.h>

#include <filesystem>

namespace simulatortest {

namespace {

using testing_support::TemporaryFolder;

class SimulatorFile : public testing::Test, public SimulatorUnderTest {
protected:
    BSTR path(const std::string& name) { return BSTR::fromUtf8(m_folder.file(name).string()); }
};

} // namespace

// One simulator opens every case in turn, so each OpenFile must also replace the lines left by the
// case before.
TEST_F(SimulatorFile, FilesSplitIntoLinesAtLineFeeds)
{
    const struct {
        const char* label;
        // A std::string, because the NUL case is built with an explicit length to keep all 7 of
        // its bytes; a plain literal would end at the NUL and leave the cut untested.
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty file", "", {""}},
        {"CR LF ends lines, the last is empty", "A\r\nB\r\n", {"A", "B", ""}},
        {"a lone CR is dropped", "a\rb\nc", {"ab", "c"}},
        {"text ends at the first NUL", std::string("a\nb\0c\nd", 7), {"a", "b"}},
        {"bytes of the code page", "caf\xE9", {"caf\xC3\xA9"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.label);
        m_folder.write("in.prg", test.bytes);
        EXPECT_EQ(m_simulator->OpenFile(path("in.prg")), S_OK);
        EXPECT_EQ(lines(), test.lines);
        EXPECT_EQ(isModified(), 0);
    }
}

// The edits go in as UTF-8, and the file must hold the code page's single byte 0xE9 for the last
// letter of the second line. No line break may follow "three", since breaks stand between lines.
TEST_F(SimulatorFile, SaveWritesCrLfBetweenLinesAndClearsTheHistory)
{
    openLines({"one", "two"});
    m_simulator->SetLine(1, text("zwei\xC3\xA9"));
    m_simulator->AddLine(text("three"));
    // The edits have already fired this event, so the count is taken here to prove that the save
    // itself fires it.
    const int undoEventsBefore = m_events->undoStateChanges;
    EXPECT_EQ(m_simulator->SaveAs(path("out.prg")), S_OK);
    EXPECT_EQ(TemporaryFolder::read(m_folder.file("out.prg")), "one\r\nzwei\xE9\r\nthree");
    EXPECT_EQ(isModified(), 0);
    EXPECT_EQ(canUndo(), 0);
    EXPECT_EQ(canRedo(), 0);
    EXPECT_GT(m_events->undoStateChanges, undoEventsBefore);
    BSTR name;
    m_simulator->GetFileName(&name);
    EXPECT_EQ(name, path("out.prg"));
}

// The states last reported stayed "can undo" across a save, so the first edit after it was never announced.
TEST_F(SimulatorFile, TheFirstEditAfterASaveIsAnnounced)
{
    openLines({"one"});
    m_simulator->SetLine(0, text("two"));
    EXPECT_EQ(m_simulator->SaveAs(path("out.prg")), S_OK);
    const int undoEventsAfterSave = m_events->undoStateChanges;
    const int modifiedEventsAfterSave = m_events->modifiedStateChanges;
    m_simulator->SetLine(0, text("three"));
    // Exactly one: the edit makes undo possible and leaves redo impossible, so updateStatus finds
    // a single difference in the undo state.
    EXPECT_EQ(m_events->undoStateChanges, undoEventsAfterSave + 1);
    // More than one is allowed, because setModified announces the change at once and updateStatus
    // again when it compares with the state last reported.
    EXPECT_GT(m_events->modifiedStateChanges, modifiedEventsAfterSave);
    EXPECT_EQ(canUndo(), 1);
    EXPECT_EQ(isModified(), 1);
}

// SaveAs used to clear the modified flag and the history before it wrote, so a failed save looked saved.
TEST_F(SimulatorFile, ASaveAsThatCannotWriteKeepsTheEditsUnsaved)
{
    openLines({"a"});
    m_simulator->SetLine(0, text("b"));
    EXPECT_EQ(m_simulator->SaveAs(path("missing-folder/out.prg")), E_FAIL);
    EXPECT_NE(com::ErrorObject::takenDescription().toUtf8().find("missing-folder"), std::string::npos) << com::ErrorObject::takenDescription().toUtf8();
    EXPECT_EQ(isModified(), 1);
    EXPECT_EQ(canUndo(), 1);
    // A failed save must not create the missing folder on the way.
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("missing-folder")));
}

// A new simulator has no file name. Save answers S_FALSE instead of asking for one as SaveAs does,
// and the added line still counts as unsaved.
TEST_F(SimulatorFile, SaveWithoutANameDoesNothing)
{
    m_simulator->AddLine(text("a"));
    EXPECT_EQ(m_simulator->Save(), S_FALSE);
    EXPECT_EQ(isModified(), 1);
}

// ReadOnly is information for the client: it is 1 after opening, yet SetLine works. The refusal
// comes from the write in Save, which must leave the bytes on disk as they were.
TEST_F(SimulatorFile, AReadOnlyFileOpensEditableAndRefusesTheSave)
{
    const auto file = m_folder.write("locked.prg", "a\nb");
    ::chmod(file.c_str(), 0444);
    EXPECT_EQ(m_simulator->OpenFile(path("locked.prg")), S_OK);
    LONG readOnly = 0;
    EXPECT_EQ(m_simulator->get_ReadOnly(&readOnly), S_OK);
    EXPECT_EQ(readOnly, 1);
    EXPECT_EQ(m_simulator->SetLine(0, text("x")), S_OK);
    EXPECT_EQ(m_simulator->Save(), E_FAIL);
    EXPECT_NE(com::ErrorObject::takenDescription().toUtf8().find("read-only"), std::string::npos) << com::ErrorObject::takenDescription().toUtf8();
    EXPECT_EQ(TemporaryFolder::read(file), "a\nb");
    ::chmod(file.c_str(), 0644);
}

// A missing file and a folder are the two unreadable cases. OpenFile reads the bytes before it
// replaces any member, so the old line survives both.
TEST_F(SimulatorFile, AFileThatCannotBeReadChangesNothing)
{
    openLines({"kept"});
    EXPECT_EQ(m_simulator->OpenFile(path("absent.prg")), TORVOEDITORSIMULATORLib::resultUnreadableFile);
    std::filesystem::create_directory(m_folder.file("folder.prg"));
    EXPECT_EQ(m_simulator->OpenFile(path("folder.prg")), TORVOEDITORSIMULATORLib::resultUnreadableFile);
    EXPECT_EQ(lines(), (std::vector<std::string>{"kept"}));
}

// An empty and a null name both bring up the dialog. Three prompts are expected, in this order:
// open cancelled, open answered with chosen.prg, save cancelled.
TEST_F(SimulatorFile, AnEmptyNameAsksWithTheLomarFilter)
{
    // askForFile looks the prompt service up itself, so the scripted one has to exist before the
    // first call.
    platform::ScriptedPromptService prompts;
    prompts.answerOpenFileDialog(std::nullopt);
    EXPECT_EQ(m_simulator->OpenFile(BSTR(u"")), S_FALSE);
    m_folder.write("chosen.prg", "x");
    prompts.answerOpenFileDialog(m_folder.file("chosen.prg").string());
    EXPECT_EQ(m_simulator->OpenFile(BSTR()), S_OK);
    EXPECT_EQ(lines(), (std::vector<std::string>{"x"}));
    prompts.answerSaveFileDialog(std::nullopt);
    EXPECT_EQ(m_simulator->SaveAs(BSTR(u"")), S_FALSE);
    ASSERT_EQ(prompts.prompts().size(), 3u);
    EXPECT_EQ(prompts.prompts()[0].filter, "Lomar Files (*.prg; *.mod; *.sys)|*.prg;*.mod;*.sys||");
    EXPECT_EQ(prompts.prompts()[0].kind, platform::PromptKind::OpenFileDialog);
    EXPECT_EQ(prompts.prompts()[2].kind, platform::PromptKind::SaveFileDialog);
    EXPECT_TRUE(prompts.faults().empty());
}

// Goes the whole way of a client: the built library is registered in a temporary registry store,
// then created by name. Both the plain ProgID and the one ending in .1 must lead to the class.
TEST(SimulatorServer, IsCreatedByItsProgId)
{
    testing_support::TemporaryRegistryStore store;
    const std::string folder = testing_support::BuildFolders::programFolder();
    ASSERT_EQ(testing_support::ComponentRegistration::run({folder + "/kvregsvr", folder + "/libTorvoEditorSimulator.so"}), 0);
    for (const char16_t* name :
         {u"TorvoEditorSimulator.TorvoEditorSimulator", u"TorvoEditorSimulator.TorvoEditorSimulator.1"}) {
        com::ComPtr<Simulator> simulator;
        EXPECT_EQ(com::InstanceCreation::create(name, simulator), S_OK);
        ASSERT_TRUE(simulator);
        EXPECT_EQ(simulator->AddLine(text("a")), S_OK);
    }
}

// A copy of the server in a folder of its own with the translation of one language beside it, registered in
// place of the built one, asked for a file under that language's locale.
TEST(SimulatorServer, TheFileDialogsFilterIsInTheModulesLanguage)
{
    const struct {
        const char* code;
        const char* locale;
        const char* filter;
    } cases[] = {
        {"deu", "de_DE.UTF-8", "Lomar Dateien (*.prg; *.mod; *.sys)|*.prg;*.mod;*.sys||"},
        {"fra", "fr_FR.UTF-8", "Fichiers Lomar (*.prg; *.mod; *.sys)|*.prg;*.mod;*.sys||"},
        {"jpn", "ja_JP.UTF-8", "Lomar \uFF8C\uFF67\uFF72\uFF99(*.prg; *.mod; *.sys)|*.prg;*.mod;*.sys||"},
        {"chs", "zh_CN.UTF-8", "Lomar \u6587\u4EF6 (*.prg; *.mod; *.sys)|*.prg;*.mod;*.sys||"},
        {"cht", "zh_TW.UTF-8", "Lomar \u6A94 (*.prg; *.mod; *.sys)|*.prg;*.mod;*.sys||"},
    };
    // The loop changes the thread's locale, so the old one is kept here and put back after the
    // last case.
    const QorLanguage::LCID previousLocale = QorLanguage::GetThreadLocale();
    for (const auto& c : cases) {
        // Each case gets its own store and folder, so that the ProgID leads to this case's copy
        // and not to the one registered before.
        testing_support::TemporaryRegistryStore store;
        TemporaryFolder folder;
        // LC_ALL and LC_MESSAGES take precedence over LANG, so they have to be out of the way for
        // LANG to choose the language.
        testing_support::ScopedEnvironmentVariable all{"LC_ALL", nullptr};
        testing_support::ScopedEnvironmentVariable messages{"LC_MESSAGES", nullptr};
        testing_support::ScopedEnvironmentVariable lang{"LANG", c.locale};
        QorLanguage::SetThreadLocale(QorLanguage::LOCALE_USER_DEFAULT);
        const std::string translation = std::string("libTorvoEditorSimulator_") + c.code + ".qm";
        for (const std::string& file : {std::string("libTorvoEditorSimulator.so"), translation})
            std::filesystem::copy_file(testing_support::BuildFolders::programFolder() + "/" + file, folder.path() / file);
        ASSERT_EQ(testing_support::ComponentRegistration::run({testing_support::BuildFolders::programFolder() + "/kvregsvr",
                                                      (folder.path() / "libTorvoEditorSimulator.so").string()}),
                  0);
        com::ComPtr<Simulator> simulator;
        ASSERT_EQ(com::InstanceCreation::create(u"TorvoEditorSimulator.TorvoEditorSimulator", simulator), S_OK);
        platform::ScriptedPromptService prompts;
        prompts.answerOpenFileDialog(std::nullopt);
        // The dialog is cancelled because the filter it was asked with is all the test needs.
        EXPECT_EQ(simulator->OpenFile(BSTR(u"")), S_FALSE);
        ASSERT_EQ(prompts.prompts().size(), 1u);
        EXPECT_EQ(prompts.prompts()[0].filter, c.filter) << c.code;
    }
    QorLanguage::SetThreadLocale(previousLocale);
}

} // namespace simulatortest
