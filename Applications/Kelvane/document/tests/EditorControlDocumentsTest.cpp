// The brush-table and colour-change documents over stand-ins of their views' editor controls: new files,
// saves, titles and the brush table's link to a program document.

#include "Applications/Kelvane/document/CBrushEditorDoc.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/CZevuvOzirezAveredDoc.h"
#include "Applications/Kelvane/document/ProgramFileLock.h"
#include "Applications/Kelvane/document/tests/FakeTextEditingFrame.h"
#include "Applications/Kelvane/document/tests/OtherInstance.h"
#include "Applications/Kelvane/document/tests/TestApplication.h"
#include "Platform/App/CView.h"
#include "Platform/App/CWinApp.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>

namespace kelvanedocumenttest {

namespace {

using kelvane::CBrushEditorDoc;
using kelvane::CZevuvOzirezAveredDoc;

// Answers from fields the test sets and records what it was asked. A result of 0 means success for
// this control's save and configure calls, the reverse of the colour control's save below. The
// interface's methods are const, hence the mutable records.
struct FakeBrushControl : kelvane::IBrushEditorControl {
    void strBrushHeadings(const QString& text) const override { headings = text; }
    LONG Open(const QString&) const override { return 0; }
    LONG SaveAs(const QString& path) const override
    {
        // Recorded even when the save is set to fail, so a test can tell a save that failed in the
        // control from one that did not reach it.
        savedTo = path;
        return saveResult;
    }
    LONG ConfigureBrushtable() const override { return configureResult; }
    // The control reports no change of its own, so the modified state in these tests comes from
    // SetModifiedFlag.
    LONG IsModified() const override { return 0; }
    void SetReadOnly(SHORT value) const override { readOnly = value; }
    SHORT GetReadOnly() const override { return readOnly; }
    void EditBrushValues(SHORT brush, SHORT applicator) const override { edited = {brush, applicator}; }
    QString GetBrushValues(SHORT brush, SHORT applicator) const override
    {
        return QString("%1/%2").arg(brush).arg(applicator);
    }
    LONG SetActiveBrushTable(const QString& table) const override { return table == "bd1" ? 0 : 1; }

    LONG configureResult = 0;
    LONG saveResult = 0;
    mutable SHORT readOnly = 0;
    mutable QString headings;
    mutable QString savedTo;
    mutable std::pair<SHORT, SHORT> edited{};
};

// For this control a save result of 1 means written and 0 means failed; mixing it up with the
// brush control's codes turns a test around.
struct FakeColorControl : kelvane::IColorChangeControl {
    LONG New() const override { return 0; }
    LONG Open(const QString&) const override { return 1; }
    LONG SaveAs(const QString& path) const override
    {
        savedTo = path;
        return saveResult;
    }
    LONG IsModified() const override { return 0; }
    void SetReadOnly(SHORT value) const override { readOnly = value; }
    SHORT GetReadOnly() const override { return readOnly; }
    LONG saveResult = 1;
    mutable SHORT readOnly = 0;
    mutable QString savedTo;
};

// One view that offers both controls, so that either kind of document can be attached to it. The
// controls are members of the view and live as long as it does.
class FakeView : public platform::app::CView, public kelvane::IEditorControlView {
public:
    kelvane::IBrushEditorControl* BrushEditorControl() override { return &brush; }
    kelvane::IColorChangeControl* ColorChangeControl() override { return &color; }
    FakeBrushControl brush;
    FakeColorControl color;
};

class EditorControlDocuments : public testing::Test {
protected:

    // Attaches the fixture's one view to a new document that the caller owns. Tests that need a
    // second document take the view off the first one with RemoveView before they call this again.
    template <typename Document>
    std::unique_ptr<Document> withView(kelvane::FrameLinks links = {})
    {
        auto document = std::make_unique<Document>(std::move(links));
        document->AddView(&m_view);
        return document;
    }
    ~EditorControlDocuments() override
    {
        if (m_view.GetDocument())
            m_view.GetDocument()->RemoveView(&m_view);
        // Whatever the prompt service noted as a fault fails the test, even where the test body
        // did not look at the prompts.
        for (const std::string& fault : m_prompts.faults())
            ADD_FAILURE() << fault;
    }

    // The one box a failed save shows.
    void expectSaveFailureSaid(const std::string& path, const char* reason)
    {
        // ASSERT leaves only this helper when it fails; the calling test goes on after it.
        ASSERT_FALSE(m_prompts.prompts().empty());
        const platform::RecordedPrompt& box = m_prompts.prompts().back();
        EXPECT_EQ(box.caption, "Kelvane");
        // A search from position 0 that must also match there, so the box has to begin with the
        // sentence and the path.
        EXPECT_EQ(box.text.rfind("The file cannot be saved: " + path, 0), 0u) << box.text;
        // An empty reason is found in every text, so callers that pass one check just the
        // beginning of the box.
        EXPECT_NE(box.text.find(reason), std::string::npos) << box.text;
    }

    platform::ScriptedPromptService m_prompts;

    // Members are built in the order they are declared, so the application exists before m_view is
    // constructed. Moving this below m_view would break that.
    bool m_application = (kelvane_testing::EnsureApplication(), true);
    FakeView m_view;
    testing_support::TemporaryFolder m_folder;
};

TEST_F(EditorControlDocuments, ANewBrushFileExistsOnlyOnceItsFirstTableIsConfigured)
{
    // The control's 0 lets the new document succeed; 1, a table that was not configured, makes
    // OnNewDocument return false.
    for (const LONG configured : {0, 1}) {
        SCOPED_TRACE(configured);
        m_view.brush.configureResult = configured;
        std::unique_ptr<CBrushEditorDoc> document = withView<CBrushEditorDoc>();
        EXPECT_EQ(document->OnNewDocument(), configured == 0);
        document->RemoveView(&m_view);
    }
    // Without a view there is no control to configure a table in, and the new document succeeds.
    EXPECT_TRUE(CBrushEditorDoc().OnNewDocument());
}

TEST_F(EditorControlDocuments, AFailedBrushSaveFailsAndKeepsTheDocumentModifiedUnderItsOldName)
{
    std::unique_ptr<CBrushEditorDoc> document = withView<CBrushEditorDoc>();
    document->SetPathName((m_folder.path() / "old.prg").string(), false);
    document->SetModifiedFlag(true);
    const std::string newPath = (m_folder.path() / "new.prg").string();

    m_view.brush.saveResult = 1;
    m_prompts.answerMessageBox(IDOK);
    EXPECT_FALSE(document->DoSave(newPath));
    expectSaveFailureSaid(newPath, "");
    // The control was given the new name, so the failure comes from its result and not from a save
    // that stopped earlier.
    EXPECT_EQ(m_view.brush.savedTo.toStdString(), newPath);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetPathName(), (m_folder.path() / "old.prg").string());
    EXPECT_EQ(document->GetTitle(), "old.prg *");

    // The same document saves once the control can write, and only now takes the new path.
    m_view.brush.saveResult = 0;
    EXPECT_TRUE(document->DoSave(newPath));
    EXPECT_EQ(document->GetPathName(), newPath);
}

// Accepting the name proposed for a modified new file once wrote "Brush1 *.prg".
TEST_F(EditorControlDocuments, SaveAsProposesTheTitleWithoutItsMarks)
{
    platform::app::CWinApp app("KelvaneDocumentTests");
    // The file dialogs below are answered and recorded by this inner service, not by the fixture's
    // m_prompts.
    platform::ScriptedPromptService prompts;
    std::unique_ptr<CBrushEditorDoc> brush = withView<CBrushEditorDoc>();
    brush->SetTitle("Brush1");
    m_view.brush.readOnly = 1;
    brush->SetModifiedFlag(true);
    // Both marks have to be in the title at this point; otherwise the proposal "Brush1" would not
    // show that they are removed.
    ASSERT_EQ(brush->GetTitle(), "Brush1 (Read Only) *");
    brush->RemoveView(&m_view);
    std::unique_ptr<CZevuvOzirezAveredDoc> color = withView<CZevuvOzirezAveredDoc>();
    color->SetTitle("Color1");
    color->SetModifiedFlag(true);
    ASSERT_EQ(color->GetTitle(), "Color1 *");

    for (platform::app::CDocument* document : std::initializer_list<platform::app::CDocument*>{brush.get(), color.get()}) {
        // No file name stands for a cancelled dialog. DoSave asks for a name because it is given
        // an empty one, and returns false when it gets none; the name it proposed stays recorded.
        prompts.answerSaveFileDialog(std::nullopt);
        EXPECT_FALSE(document->DoSave({}));
    }

    ASSERT_EQ(prompts.prompts().size(), 2u);
    EXPECT_EQ(prompts.prompts()[0].initialText, "Brush1");
    EXPECT_EQ(prompts.prompts()[1].initialText, "Color1");
}

TEST_F(EditorControlDocuments, TheTitleShowsTheReadOnlyMarkOfItsControlAndTheModifiedMark)
{
    std::unique_ptr<CBrushEditorDoc> brush = withView<CBrushEditorDoc>();
    brush->SetTitle("Brush1");
    m_view.brush.readOnly = 1;
    // The control's flag is set before this call because setting the modified flag rebuilds the
    // title, which reads the read-only state from the control.
    brush->SetModifiedFlag(true);
    EXPECT_EQ(brush->GetTitle(), "Brush1 (Read Only) *");
    m_view.brush.readOnly = 0;
    // The fake control only stores its flag and tells nobody, so the title must be rebuilt
    // explicitly to lose the mark.
    brush->UpdateTitle();
    EXPECT_EQ(brush->GetTitle(), "Brush1 *");
    brush->SetModifiedFlag(false);
    EXPECT_EQ(brush->GetTitle(), "Brush1");
    brush->RemoveView(&m_view);

    std::unique_ptr<CZevuvOzirezAveredDoc> color = withView<CZevuvOzirezAveredDoc>();
    color->SetTitle("Color1");
    // The other control's flag is on while the colour document is tested: its title must take the
    // mark from its own control only.
    m_view.brush.readOnly = 1;
    color->SetModifiedFlag(true);
    EXPECT_EQ(color->GetTitle(), "Color1 *");
    m_view.color.readOnly = 1;
    color->UpdateTitle();
    EXPECT_EQ(color->GetTitle(), "Color1 (Read Only) *");
}

// A file opened by a workspace or the command line took the bare file name as its title: a read-only window did
// not say so.
TEST_F(EditorControlDocuments, AFileNameTakesTheReadOnlyMarkAsItIsGiven)
{
    std::unique_ptr<CZevuvOzirezAveredDoc> color = withView<CZevuvOzirezAveredDoc>();
    m_view.color.readOnly = 1;
    // Setting the path is enough to build the marked title; no UpdateTitle call follows.
    color->SetPathName((m_folder.path() / "cc.prg").string(), false);
    EXPECT_EQ(color->GetTitle(), "cc.prg (Read Only)");
}

TEST_F(EditorControlDocuments, AColorChangeSaveFailsWithoutAViewOrWhenTheControlCannotWrite)
{
    const std::string path = (m_folder.path() / "cc.prg").string();
    // Without a view there is no control to hand the file to, so the save fails.
    EXPECT_FALSE(CZevuvOzirezAveredDoc().OnSaveDocument(path));
    std::unique_ptr<CZevuvOzirezAveredDoc> document = withView<CZevuvOzirezAveredDoc>();
    m_view.color.saveResult = 0;
    m_prompts.answerMessageBox(IDOK);
    EXPECT_FALSE(document->OnSaveDocument(path));
    expectSaveFailureSaid(path, "");
    m_view.color.saveResult = 1;
    EXPECT_TRUE(document->OnSaveDocument(path));
}

// The controls give no reason of their own; what the file or its folder refuses is named.
TEST_F(EditorControlDocuments, AFailedSaveNamesWhatTheFileRefuses)
{
    const auto readOnly = m_folder.write("locked.prg", "old");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    // The first path is a file without write permission, the second lies in a folder that does not
    // exist. The controls report bare failure in both cases, so the reason has to come from a look
    // at the path itself.
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {readOnly.string(), "read-only"},
        {(m_folder.path() / "missing" / "cc.prg").string(), "No such file or directory"},
    };
    // Takes the view off at the end, so that the next document can have it. The documents passed
    // in are temporaries that live until the whole call is done.
    const auto saveRefused = [&](kelvane::CEditorControlDocument& document, const std::string& path,
                                 const char* reason) {
        m_prompts.answerMessageBox(IDOK);
        EXPECT_FALSE(document.OnSaveDocument(path));
        expectSaveFailureSaid(path, reason);
        document.RemoveView(&m_view);
    };
    m_view.color.saveResult = 0;
    m_view.brush.saveResult = 1;
    for (const auto& c : cases) {
        saveRefused(*withView<CZevuvOzirezAveredDoc>(), c.path, c.reason);
        saveRefused(*withView<CBrushEditorDoc>(), c.path, c.reason);
    }
    // Only locked.prg is there: finding out the reason created neither a file nor the missing
    // folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.path()), {}), 1);
}

// A control that could not write names no reason: a file that grows past what the system lets it write (as a
// full disk) is named by the write that the failure box tries.
TEST_F(EditorControlDocuments, AFailedSaveNamesAWriteTheSystemRefuses)
{
    // At 64 KB the file is already larger than the 16 KB limit set below.
    const auto file = m_folder.write("big.prg", std::string(64 * 1024, 'x'));
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // The default action of SIGXFSZ ends the process. Ignored, the write that passes the limit
    // fails with EFBIG instead, which is the error the test wants to see named.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again afterwards.
    limited.rlim_cur = 16 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    m_view.brush.saveResult = 1;
    m_prompts.answerMessageBox(IDOK);
    std::unique_ptr<CBrushEditorDoc> document = withView<CBrushEditorDoc>();
    // The result is kept and checked after the limit and the handler are back, because an
    // assertion that left the test early would leave the limit on for the tests that follow.
    const bool saved = document->OnSaveDocument(file.string());
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    document->RemoveView(&m_view);
    EXPECT_FALSE(saved);
    expectSaveFailureSaid(file.string(), std::strerror(EFBIG));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.path()), {}), 1);
}

// Another instance that holds the file (as the program document's lock) keeps both documents from reading or
// writing it until it ends, even by kill -9.
TEST_F(EditorControlDocuments, AFileHeldByAnotherInstanceIsNeitherOpenedNorWrittenUntilThatOneEnds)
{
    platform::app::CWinApp app("KelvaneDocumentTests");
    const auto frame = std::make_shared<text_editing_testing::FakeFrame>();
    // Turns file locking on for documents that get their links from this frame.
    frame->lockFiles = true;
    const auto links = kelvane::FrameLinks::Of(frame);
    const auto held = m_folder.write("HELD.PRG", "held");
    kelvane_testing::OtherInstance otherInstance(held);
    ASSERT_TRUE(otherInstance.IsRunning());
    const std::string told = kelvane_testing::OtherInstance::Told(held);
    const auto refused = [&](bool done) {
        EXPECT_FALSE(done);
        ASSERT_FALSE(m_prompts.prompts().empty());
        EXPECT_EQ(m_prompts.prompts().back().text, told);
        EXPECT_EQ(m_prompts.prompts().back().caption, "Kelvane");
    };
    // Both controls are set to succeed, each by its own code, so a refusal can only come from the
    // other instance's hold on the file.
    m_view.brush.saveResult = 0;
    m_view.color.saveResult = 1;
    for (const bool brush : {true, false}) {
        SCOPED_TRACE(brush ? "brush table" : "colour change");
        std::unique_ptr<kelvane::CEditorControlDocument> document;
        if (brush)
            document = withView<CBrushEditorDoc>(links);
        else
            document = withView<CZevuvOzirezAveredDoc>(links);
        m_prompts.answerMessageBox(IDOK);
        refused(document->OnOpenDocument(held.string()));
        m_prompts.answerMessageBox(IDOK);
        refused(document->OnSaveDocument(held.string()));
        // Neither control may have been given a path: the lock is checked before the control is
        // asked to write.
        EXPECT_TRUE(m_view.brush.savedTo.isEmpty() && m_view.color.savedTo.isEmpty())
            << "the control was not asked to write";
        EXPECT_EQ(testing_support::TemporaryFolder::read(held), "held");
        document->RemoveView(&m_view);
    }

    otherInstance.Kill();
    // The lock ends with the process that held it, so nothing has to be cleaned up before the file
    // opens.
    std::unique_ptr<CBrushEditorDoc> afterTheCrash = withView<CBrushEditorDoc>(links);
    EXPECT_TRUE(afterTheCrash->OnOpenDocument(held.string()));
    kelvane::ProgramFileLock second;
    // The open document holds the lock itself, and a second lock object is refused even within the
    // same process.
    EXPECT_EQ(second.Take(held.string()), kelvane::ProgramFileLock::Outcome::heldByAnother);
    afterTheCrash->RemoveView(&m_view);
    // Closing the document gives the lock back, which the second Take then shows.
    afterTheCrash->OnCloseDocument();
    EXPECT_EQ(second.Take(held.string()), kelvane::ProgramFileLock::Outcome::taken);
}

TEST_F(EditorControlDocuments, WithoutALinkedBrushTableTheProgramHasNoBrushValuesAndNoTable)
{
    kelvane::CKelvaneDoc program;
    EXPECT_FALSE(program.HasBrushTable());
    EXPECT_EQ(program.GetBrushValues(3, 0), "");
    EXPECT_EQ(program.SetActiveBrushTable("bd1"), -1);
    // A table that cannot be attached gives -1 and leaves the program without one, just as before
    // the call.
    EXPECT_EQ(program.AttachBrushTable("missing.prg"), -1);
    EXPECT_FALSE(program.HasBrushTable());
}

// The marks of the window's caption are no part of the name the question before closing gives a new file.
TEST_F(EditorControlDocuments, TheSaveQuestionNamesANewFileWithoutTheMarksOfItsCaption)
{
    const auto ask = [this](kelvane::CEditorControlDocument& document, const char* title) {
        document.SetTitle(title);
        document.SetModifiedFlag(true);
        // No lets the close go on without saving, so SaveModified returns true and the control is
        // not needed for this test.
        m_prompts.answerMessageBox(IDNO);
        EXPECT_TRUE(document.SaveModified());
        document.RemoveView(&m_view);
        return m_prompts.prompts().back().text;
    };
    EXPECT_EQ(ask(*withView<CBrushEditorDoc>(), "Brush1"), "Save changes to Brush1?");
    // With this flag the caption of Brush2 carries the read-only mark as well as the modified one,
    // and the question must show neither.
    m_view.brush.readOnly = 1;
    EXPECT_EQ(ask(*withView<CBrushEditorDoc>(), "Brush2"), "Save changes to Brush2?");
    EXPECT_EQ(ask(*withView<CZevuvOzirezAveredDoc>(), "Color1"), "Save changes to Color1?");
}

// Under the read-only switch a brush table or colour-change file changed in its window (the brush values edited
// from the graphic window's event menu, say) is never written: closing asks nothing, and a save fails untried.
TEST_F(EditorControlDocuments, UnderReadOnlyNeitherDocumentWritesItsFileNorAsksToSaveIt)
{
    const auto frame = std::make_shared<text_editing_testing::FakeFrame>();
    frame->readOnly = true;
    const std::string path = (m_folder.path() / "brushes.prg").string();
    // savedTo refers to the control's own record, so it is read after the save has been refused
    // and not when the lambda is called.
    const auto check = [&](kelvane::CEditorControlDocument& document, const QString& savedTo) {
        document.SetPathName(path, false);
        document.SetModifiedFlag(true);
        EXPECT_TRUE(document.SaveModified());
        EXPECT_FALSE(document.DoSave(path));
        EXPECT_TRUE(savedTo.isEmpty());
        EXPECT_TRUE(m_prompts.prompts().empty());
        document.RemoveView(&m_view);
    };
    // 0 is a failed write for the colour control: a save that did reach it would end in a failure
    // box, which the empty list of prompts rules out.
    m_view.color.saveResult = 0;
    check(*withView<CBrushEditorDoc>(kelvane::FrameLinks::Of(frame)), m_view.brush.savedTo);
    check(*withView<CZevuvOzirezAveredDoc>(kelvane::FrameLinks::Of(frame)), m_view.color.savedTo);
}

} // namespace

} // namespace kelvanedocumenttest
