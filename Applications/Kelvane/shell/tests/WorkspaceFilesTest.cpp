// Workspaces of the running program: brush tables, the recent-workspace list, the main frame's place and the
// windows of the last run.

#include "Applications/Kelvane/document/CBrushEditorDoc.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/shell/CKelvaneWorkspaceManagerEx.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CRecentFileList.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Ui/PromptCodes.h"

#include <QAction>
#include <QSettings>

#include <filesystem>
#include <map>

namespace kelvanetest {

namespace {

using kelvane::CKelvaneWorkspaceManagerEx;

const std::string programText = "MODULE M\n  PROC main()\n  ENDPROC\nENDMODULE\n";

// The alias is used twice, in the Brushtable comment and as the name of the declared data: "bd1"
// gives both Alias=[bd1] and bd1{1}.
std::string brushFileText(const std::string& alias)
{
    return "MODULE Brushes\n"
           "  ! Brushtable CFG: Alias=[" + alias + "] ChannelMax0=[1000] ChannelMax1=[1000] ChannelMax2=[1000] "
           "Comment0=[] Comment1=[] Comment2=[] \n"
           "  PERS brushdata " + alias + "{1}:=[[1,2,3]];\n"
           "ENDMODULE\n";
}

class KelvaneWorkspaceFiles : public ShellFixture {
protected:
    KelvaneWorkspaceFiles()
    {
        registerComponents();
        // These libraries are needed in addition to the shell's own components. The check is an
        // EXPECT because gtest's fatal assertions return from the function, which a constructor
        // does not allow.
        for (const char* library : {"libTorvoBrushEditor.so", "libTorvoEditorSimulator.so", "libCellgrid.so"})
            EXPECT_EQ(testing_support::ComponentRegistration::run(
                          {(programFolder / "kvregsvr").string(), (programFolder / library).string()}),
                      0);
    }

    kelvane::CMainFrame& frame() { return *m_app->mainFrame(); }
    CKelvaneWorkspaceManagerEx& manager() { return *frame().workspaceManager(); }

    std::vector<platform::app::CDocument*> documentsOf(UINT resource) const
    {
        for (platform::app::CMultiDocTemplate* docTemplate : m_app->GetTemplates())
            if (docTemplate->GetResourceId() == resource)
                return docTemplate->GetDocuments();
        // A resource with no template gives the same empty list as a template with no open
        // documents.
        return {};
    }

    kelvane::CKelvaneDoc* programOf(const std::string& path) const
    {
        // Paths are compared as plain strings, so callers must pass the path in the form in which
        // the document was opened.
        for (platform::app::CDocument* document : documentsOf(kelvane::IDR_PROGRAM_TEXT))
            if (document->GetPathName() == path)
                return dynamic_cast<kelvane::CKelvaneDoc*>(document);
        return nullptr;
    }

    std::string brushFileOf(const std::string& program) const
    {
        const kelvane::CKelvaneDoc* document = programOf(program);
        // "(none)" stands both for a program that is not open and for one without a brush table. A
        // test that must tell these apart checks programOf as well.
        return document && document->GetBrushTable() ? document->GetBrushTable()->GetPathName() : "(none)";
    }

    // The document groups numbered the other way round, so that the brush tables open before their programs.
    static void reverseDocuments(const std::string& file)
    {
        QSettings workspace(QString::fromStdString(file), QSettings::IniFormat);
        std::vector<std::map<QString, QVariant>> documents;
        // Groups are numbered from 1 without gaps, so the first missing number ends the loop. Each
        // group is closed again before the next test of childGroups, which lists the groups below
        // the current one.
        for (int number = 1; workspace.childGroups().contains(QString("Document%1").arg(number)); ++number) {
            workspace.beginGroup(QString("Document%1").arg(number));
            std::map<QString, QVariant>& values = documents.emplace_back();
            for (const QString& name : workspace.childKeys())
                values[name] = workspace.value(name);
            workspace.endGroup();
        }
        const int count = static_cast<int>(documents.size());
        // All values are in memory by now, so groups can be overwritten freely. With four
        // documents, index 0 (Document1) is written to Document4 and index 3 to Document1.
        for (int index = 0; index < count; ++index) {
            // Removing the group first keeps keys that only its former document had from mixing
            // with the new ones.
            workspace.remove(QString("Document%1").arg(count - index));
            for (const auto& [name, value] : documents[static_cast<std::size_t>(index)])
                workspace.setValue(QString("Document%1/%2").arg(count - index).arg(name), value);
        }
        for (int number = 1; workspace.childGroups().contains(QString("Frame%1").arg(number)); ++number) {
            const QString key = QString("Frame%1/Document").arg(number);
            // Frames refer to documents by number and must follow the renumbering: with four
            // documents, a frame of document 1 now belongs to 4 + 1 - 1 = 4.
            workspace.setValue(key, count + 1 - workspace.value(key).toInt());
        }
    }

    // Two programs, each with a brush table of its own.
    void openProgramsWithBrushTables()
    {
        m_door = writeFile("door.prg", programText);
        m_hood = writeFile("hood.prg", programText);
        m_doorBrushes = writeFile("door_brushes.prg", brushFileText("bd1"));
        m_hoodBrushes = writeFile("hood_brushes.prg", brushFileText("bd2"));
        ASSERT_TRUE(initInstance({m_door}));
        ASSERT_NE(m_app->OpenDocumentFile(m_hood), nullptr);
        // Both programs are open by now, which programOf needs in order to find them. A failed
        // ASSERT in this helper ends the helper alone, not the test that called it.
        ASSERT_EQ(programOf(m_door)->AttachBrushTable(m_doorBrushes), 0);
        ASSERT_EQ(programOf(m_hood)->AttachBrushTable(m_hoodBrushes), 0);
    }

    std::string m_door, m_hood, m_doorBrushes, m_hoodBrushes;
};

TEST_F(KelvaneWorkspaceFiles, EachProgramGetsItsOwnBrushTableBackWhateverOrderTheDocumentsOpenIn)
{
    for (const bool brushTablesFirst : {false, true}) {
        SCOPED_TRACE(brushTablesFirst ? "brush tables first" : "programs first");
        openProgramsWithBrushTables();
        const std::string file = writeFile("painted.wsp");
        ASSERT_TRUE(manager().SaveWorkspaceAs(file));
        // The file is rearranged between the save and the opening, so the second pass loads the
        // same workspace with its documents in the opposite order.
        if (brushTablesFirst)
            reverseDocuments(file);
        ASSERT_TRUE(manager().CloseWorkspace());
        // Nothing may stay open from before, or the checks below could pass on the old documents.
        ASSERT_TRUE(documentsOf(kelvane::IDR_BRUSH_TABLE).empty());

        ASSERT_TRUE(manager().OpenWorkspace(file));

        EXPECT_EQ(documentsOf(kelvane::IDR_PROGRAM_TEXT).size(), 2u);
        EXPECT_EQ(documentsOf(kelvane::IDR_BRUSH_TABLE).size(), 2u);
        EXPECT_EQ(brushFileOf(m_door), m_doorBrushes);
        EXPECT_EQ(brushFileOf(m_hood), m_hoodBrushes);
        // The link is also checked from the other side: the brush table must know the program it
        // belongs to.
        EXPECT_EQ(programOf(m_hood)->GetBrushTable()->GetProgramDocument(), programOf(m_hood));
        EXPECT_TRUE(m_prompts.prompts().empty());
    }
}

TEST_F(KelvaneWorkspaceFiles, TheWindowsOfTheLastRunComeBackAtTheNextStartUnlessRestricted)
{
    for (const bool restricted : {false, true}) {
        SCOPED_TRACE(restricted ? "restricted" : "normal");
        openProgramsWithBrushTables();
        // Closing the frame ends the run while the documents are still open, and resetting the
        // application makes the following initInstance a new start.
        frame().close();
        m_app.reset();

        // Neither start names a file, so any program found afterwards comes from the last run.
        // With /D none may come back.
        ASSERT_TRUE(initInstance(restricted ? std::vector<std::string>{"/D"} : std::vector<std::string>{}));

        if (restricted) {
            EXPECT_EQ(programOf(m_door), nullptr);
            EXPECT_TRUE(documentsOf(kelvane::IDR_BRUSH_TABLE).empty());
            continue;
        }
        EXPECT_EQ(brushFileOf(m_door), m_doorBrushes);
        EXPECT_EQ(brushFileOf(m_hood), m_hoodBrushes);
        EXPECT_EQ(documentsOf(kelvane::IDR_BRUSH_TABLE).size(), 2u);
        // No empty program opens over them.
        EXPECT_EQ(documentsOf(kelvane::IDR_PROGRAM_TEXT).size(), 2u);
        // One window for each of the two programs and the two brush tables.
        EXPECT_EQ(frame().childFrames().size(), 4u);
        // A run that ends with nothing named open leaves nothing for the next, which starts with an empty program.
        m_app->OnCloseAll();
        frame().close();
        m_app.reset();
        ASSERT_TRUE(initInstance());
        EXPECT_EQ(programOf(m_door), nullptr);
        ASSERT_EQ(documentsOf(kelvane::IDR_PROGRAM_TEXT).size(), 1u);
        EXPECT_EQ(documentsOf(kelvane::IDR_PROGRAM_TEXT).front()->GetPathName(), "");
    }
}

// A colour-change file looked at under /R came back in the next start without /R, its interlocks resolved and the
// window marked modified: a run that may change nothing left its windows as the last run.
TEST_F(KelvaneWorkspaceFiles, ARunUnderReadOnlyLeavesTheLastRunAsItWas)
{
    const std::string worked = writeFile("worked.prg", programText);
    const std::string looked = writeFile("looked.prg", programText);
    // The first run leaves worked.prg as the window to restore. The second shows looked.prg under
    // /R, and the third start tells which of the two was remembered.
    ASSERT_TRUE(initInstance({worked}));
    frame().close();
    m_app.reset();
    ASSERT_TRUE(initInstance({"/R", looked}));
    // Makes sure that the file really was open under /R, as otherwise its absence in the next run
    // would prove nothing.
    ASSERT_NE(programOf(looked), nullptr);
    frame().close();
    m_app.reset();

    ASSERT_TRUE(initInstance());

    EXPECT_NE(programOf(worked), nullptr);
    EXPECT_EQ(programOf(looked), nullptr);
}

// The program runs in the folder a test gives it, and in its own again afterwards.
class WorkingFolder {
public:
    // The old folder is stored in the initialiser, before the body changes to the new one, and the
    // destructor returns there even when a failed ASSERT leaves the test early.
    explicit WorkingFolder(const std::filesystem::path& folder) : m_before(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(m_before); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path m_before;
};

// A brush file given by a name relative to the folder the program started in was kept as given: started from any
// other folder, the program failed to open it with a box that named nothing, and the program came back without it.
TEST_F(KelvaneWorkspaceFiles, ARelativeBrushFileOfTheCommandLineComesBackFromAnotherFolder)
{
    writeFile("door.prg", programText);
    writeFile("BRUSH.PRG", brushFileText("bd_A1"));
    std::filesystem::path filesFolder;
    {
        const WorkingFolder inFilesFolder(m_folder.path());
        // Read back from the system because current_path gives the folder with symbolic links
        // resolved, which can differ from the path passed in. The expected paths below are built
        // from it.
        filesFolder = std::filesystem::current_path();
        // The brush file and the program are both given relative to the working folder. The /N
        // name matches the alias written into BRUSH.PRG.
        ASSERT_TRUE(initInstance({"/B=BRUSH.PRG", "/N=bd_A1", "door.prg"}));
        frame().close();
        m_app.reset();
    }
    // The second start happens in a folder that holds neither file, so a stored relative name
    // could not be found from here.
    const WorkingFolder elsewhere(m_state.path());
    ASSERT_TRUE(initInstance());
    EXPECT_EQ(brushFileOf((filesFolder / "door.prg").string()), (filesFolder / "BRUSH.PRG").string());
    EXPECT_TRUE(m_prompts.prompts().empty()) << m_prompts.prompts().front().text;
}

// A document of the last run that is gone, a program, a brush table or a colour-change file, is named once with
// the reason; the others come back.
TEST_F(KelvaneWorkspaceFiles, ADocumentThatCannotBeReopenedIsNamedWithItsReasonAndTheRestComesBack)
{
    // The colour-change document opened below needs these two libraries in addition to those the
    // fixture registers.
    for (const char* library : {"libTorvoColorChange.so", "libTorvoColorChangeConfig.so"})
        ASSERT_EQ(testing_support::ComponentRegistration::run(
                      {(programFolder / "kvregsvr").string(), (programFolder / library).string()}),
                  0);
    openProgramsWithBrushTables();
    const std::string colourChange = writeFile("cc.prg", "MODULE cc\r\nENDMODULE\r\n");
    ASSERT_NE(frame().OpenColorChangeDocument(colourChange), nullptr);
    frame().close();
    m_app.reset();
    // One document of each kind disappears between the runs: a program, a brush table and a
    // colour-change file. The other program and the other brush table stay on disk.
    for (const std::string& gone : {m_hood, m_doorBrushes, colourChange})
        std::filesystem::remove(gone);
    // One answer for each missing file.
    for (int answer = 0; answer < 3; ++answer)
        m_prompts.answerMessageBox(IDOK);

    ASSERT_TRUE(initInstance());

    std::string told;
    for (const platform::RecordedPrompt& prompt : m_prompts.prompts())
        told += prompt.text + "\n";
    // All the prompts were joined into one text, so the order in which the missing files are
    // reported does not matter. The count below rules out a second report of the same file.
    for (const std::string& gone : {m_hood, m_doorBrushes, colourChange})
        EXPECT_NE(told.find(gone), std::string::npos) << gone << " in " << told;
    EXPECT_EQ(m_prompts.prompts().size(), 3u) << told;
    EXPECT_NE(told.find("No such file or directory"), std::string::npos) << told;
    EXPECT_NE(programOf(m_door), nullptr);
    // The program itself is back, as the line above shows, so "(none)" here means that it opened
    // without its missing brush table.
    EXPECT_EQ(brushFileOf(m_door), "(none)");
    // The table of the missing hood.prg still opens, although the program it was attached to is
    // gone.
    ASSERT_EQ(documentsOf(kelvane::IDR_BRUSH_TABLE).size(), 1u);
    EXPECT_EQ(documentsOf(kelvane::IDR_BRUSH_TABLE).front()->GetPathName(), m_hoodBrushes);
}

TEST_F(KelvaneWorkspaceFiles, AWorkspaceSavedOrOpenedIsOfferedAgainUntilItsFileIsGone)
{
    ASSERT_TRUE(initInstance({writeFile("door.prg", programText)}));
    const std::string first = writeFile("first.wsp");
    const std::string second = writeFile("second.wsp");
    ASSERT_TRUE(manager().SaveWorkspaceAs(first));
    ASSERT_TRUE(manager().SaveWorkspaceAs(second));
    const platform::app::CRecentFileList& recent = manager().RecentWorkspaces();
    ASSERT_EQ(recent.count(), 2);
    // The newest workspace comes first: after the two saves the list is second, first.
    EXPECT_EQ(recent[0], second);

    // Offset 1 picks the second entry, first.wsp. Opening it moves it to the front, and the list
    // becomes first, second.
    EXPECT_TRUE(frame().routeCommand(kelvane::ID_WORKSPACE_MRU_FIRST + 1));
    EXPECT_EQ(manager().WorkspaceFile(), first);
    EXPECT_EQ(recent[0], first);

    // second.wsp is now the entry at offset 1. Choosing it after its file is gone raises a prompt
    // and takes it off the list, which leaves one entry.
    std::filesystem::remove(second);
    m_prompts.answerMessageBox(IDOK);
    EXPECT_TRUE(frame().routeCommand(kelvane::ID_WORKSPACE_MRU_FIRST + 1));
    ASSERT_EQ(recent.count(), 1);
    // The menu entry's text is read after this refresh. The "&1" in it makes the digit the entry's
    // keyboard mnemonic.
    frame().UpdateCommandUI();
    QAction* entry = frame().actionOf(kelvane::ID_WORKSPACE_MRU_FIRST);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text().toStdString(), "&1 " + first);

    // The list is the profile's: the next start offers it again.
    frame().close();
    m_app.reset();
    ASSERT_TRUE(initInstance());
    // Asked of the new run's manager, since the reference taken earlier belongs to the run that
    // has ended.
    ASSERT_EQ(manager().RecentWorkspaces().count(), 1);
    EXPECT_EQ(manager().RecentWorkspaces()[0], first);
}

TEST_F(KelvaneWorkspaceFiles, AWorkspaceThatCannotBeSavedSaysWhyAndKeepsTheOldFile)
{
    ASSERT_TRUE(initInstance({writeFile("door.prg", programText)}));
    const std::string kept = writeFile("kept.wsp", "old workspace");
    // Replaces the whole mode, so the file can be read by its owner and written by nobody through
    // its permissions.
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read);
    const struct {
        std::string file;
        const char* reason;
    } cases[] = {
        {kept, "read-only"},
        {(std::filesystem::path(kept).parent_path() / "missing" / "new.wsp").string(), "No such file or directory"},
    };
    for (const auto& c : cases) {
        m_prompts.answerMessageBox(IDOK);
        EXPECT_FALSE(manager().SaveWorkspaceAs(c.file));
        ASSERT_FALSE(m_prompts.prompts().empty());
        // Prompts add up over the cases, so the last one is examined. Its text has to name this
        // case's file, which keeps a prompt left from the case before from passing for it.
        const std::string& said = m_prompts.prompts().back().text;
        EXPECT_EQ(said.rfind("The workspace could not be saved as \"" + c.file + "\".", 0), 0u) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    }
    // Write permission is given back before the content is compared; the failed save must have
    // left the old text whole.
    std::filesystem::permissions(kept, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(testing_support::TemporaryFolder::read(kept), "old workspace");
}

TEST_F(KelvaneWorkspaceFiles, OpeningAWorkspacePutsTheMainFrameWhereItWas)
{
    ASSERT_TRUE(initInstance({writeFile("door.prg", programText)}));
    processEvents();
    // Brought to its normal state first, so that the geometry set next is that of an ordinary
    // window and not of a maximised one.
    frame().showNormal();
    frame().setGeometry(40, 50, 700, 500);
    processEvents();
    // Read back instead of assumed, because the window system or the frame's minimum size may
    // change what was asked for.
    const QRect saved = frame().geometry();
    const std::string file = writeFile("placed.wsp");
    ASSERT_TRUE(manager().SaveWorkspaceAs(file));
    frame().setGeometry(120, 90, 600, 420);
    processEvents();
    // Without a real move here, the final comparison would hold even if the workspace restored
    // nothing.
    ASSERT_NE(frame().geometry(), saved);

    ASSERT_TRUE(manager().OpenWorkspace(file));
    processEvents();

    EXPECT_EQ(frame().geometry(), saved);
}

} // namespace

} // namespace kelvanetest
