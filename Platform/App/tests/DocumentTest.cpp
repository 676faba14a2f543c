/*
 * Takes documents from opening to closing through the application and its main frame, with files
 * in the temporary folder and scripted answers in place of dialogs. A test typically adds the text
 * template, opens or makes a document, and reads the outcome from the document, its views, its
 * child frames and the recorded prompts. An answer has to be queued before the call that asks,
 * because the question is put and answered inside that call. Closed frames are counted after
 * processEvents, which runs the deferred deletions. The last tests show the main frame and compare
 * window corners.
 */
#include "Platform/App/CDocManager.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CommandIds.h"
#include "Platform/App/MdiCascade.h"
#include "Platform/App/tests/AppTestDocument.h"

#include <QMdiArea>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace apptest {
namespace {

using platform::app::CDocument;
using platform::app::CMDIChildWnd;

// A file that cannot be opened reads as empty text, so a missing save shows as a failed
// comparison.
std::string readFile(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Throws when the document has no view and gives null for a view of another class, so the caller
// checks the number of views first.
RecordingView* firstView(CDocument* document)
{
    return dynamic_cast<RecordingView*>(document->GetViews().at(0));
}

class Documents : public AppFixture {};

TEST_F(Documents, AnOpenedFileGetsAFrameAViewAndItsNameAsTitle)
{
    addTextTemplate();
    const std::string path = writeFile("door.txt", "MoveL p1");

    CDocument* document = m_app->OpenDocumentFile(path);

    ASSERT_NE(document, nullptr);
    EXPECT_EQ(static_cast<TextDocument*>(document)->text, "MoveL p1");
    EXPECT_EQ(document->GetTitle(), "door.txt");
    EXPECT_EQ(document->GetPathName(), path);
    ASSERT_EQ(document->GetViews().size(), 1u);
    EXPECT_EQ(firstView(document)->initialUpdates, 1);
    ASSERT_EQ(m_frame->childFrames().size(), 1u);
    EXPECT_EQ(m_frame->childFrames().front()->windowTitle().toStdString(), "door.txt");
    EXPECT_EQ(m_frame->GetActiveDocument(), document);
}

// A program's title is its path: a folder's name that is no UTF-8, or holds an escape, shows by its codes.
TEST_F(Documents, AFramesTitleShowsBytesOfNoCharacterAndControlCharactersByTheirCodes)
{
    addTextTemplate();
    CDocument* document = m_app->OpenDocumentFile(writeFile("door.txt", "x"));
    ASSERT_NE(document, nullptr);
    // The byte FF occurs in no UTF-8 text and 1B is the escape character. The document keeps both
    // as they are; only the window's title turns each into four visible characters. The hex
    // escapes in this literal end where they should because "/" and "[" are no hex digits.
    document->SetTitle("/cell/R\xFF/Controller\x1B[2J/DOOR.PRG");
    EXPECT_EQ(document->GetTitle(), "/cell/R\xFF/Controller\x1B[2J/DOOR.PRG");
    EXPECT_EQ(m_frame->childFrames().front()->windowTitle().toStdString(),
              "/cell/R\\xFF/Controller\\x1B[2J/DOOR.PRG");
}

TEST_F(Documents, OpeningAnOpenFileAgainGivesTheSameDocument)
{
    addTextTemplate();
    const std::string path = writeFile("door.txt", "x");
    CDocument* first = m_app->OpenDocumentFile(path);

    EXPECT_EQ(m_app->OpenDocumentFile(path), first);
    EXPECT_EQ(m_app->GetOpenDocumentCount(), 1);
}

TEST_F(Documents, AFileThatDoesNotOpenLeavesNoDocumentAndNoFrame)
{
    addTextTemplate();

    EXPECT_EQ(m_app->OpenDocumentFile((m_folder.path() / "missing.txt").string()), nullptr);
    // The frame made for the failed open may still wait for its deferred deletion, so the events
    // run before the frames are counted.
    processEvents();

    EXPECT_EQ(m_app->GetOpenDocumentCount(), 0);
    EXPECT_TRUE(m_frame->childFrames().empty());
}

TEST_F(Documents, WithoutAnyTemplateAnOpenIsReportedAndGivesNothing)
{
    // Without a template the open asks nobody for a file type but shows a message, which needs its
    // answer ready.
    m_prompts->answerMessageBox(IDOK);

    EXPECT_EQ(m_app->OpenDocumentFile(writeFile("door.txt", "x")), nullptr);
    EXPECT_EQ(m_prompts->prompts().at(0).text, "Failed to open document.");
}

TEST_F(Documents, FileNewGivesAnUntitledDocumentNumberedByItsTemplate)
{
    addTextTemplate();

    m_app->OnFileNew();
    m_app->OnFileNew();

    ASSERT_EQ(m_app->GetOpenDocumentCount(), 2);
    // The title is the template's document name and a running number: the first document is Text1,
    // the one at index 1 is Text2.
    EXPECT_EQ(m_app->GetTemplates().front()->GetDocuments().at(1)->GetTitle(), "Text2");
}

TEST_F(Documents, UpdateAllViewsTellsEveryViewButTheSenderWithTheHint)
{
    auto* textTemplate = addTextTemplate();
    CDocument* document = m_app->OpenDocumentFile(writeFile("door.txt", "x"));
    // A second frame on the same document brings a second view, which it takes to tell the sender
    // from the others.
    CMDIChildWnd* secondFrame = textTemplate->CreateNewFrame(document);
    textTemplate->InitialUpdateFrame(secondFrame, document);
    ASSERT_EQ(document->GetViews().size(), 2u);
    auto* sender = static_cast<RecordingView*>(document->GetViews()[0]);
    auto* other = static_cast<RecordingView*>(document->GetViews()[1]);
    TextHint hint;
    hint.what = "line 3";

    document->UpdateAllViews(sender, 5, &hint);

    EXPECT_TRUE(sender->hints.empty());
    // Exactly one entry: RecordingView only counts its initial update and passes nothing on to
    // OnUpdate, so the 5 sent here stands alone.
    EXPECT_EQ(other->hints, std::vector<long>{5});
    EXPECT_EQ(other->hintTexts, std::vector<std::string>{"line 3"});
    // With two frames on one document the title gets the frame's number, so that the windows can
    // be told apart.
    EXPECT_EQ(secondFrame->windowTitle().toStdString(), "door.txt:2");
}

// The answer given to the save question and what must follow from it; saves is read as yes or no
// and picks the text the file must hold afterwards.
struct SaveQuestionCase {
    const char* label;
    int answer;
    bool closes;
    int saves;
};

TEST_F(Documents, ClosingTheLastFrameOfAModifiedDocumentAsksToSave)
{
    const SaveQuestionCase cases[] = {
        {"Yes saves and closes", IDYES, true, 1},
        {"No closes without saving", IDNO, true, 0},
        {"Cancel keeps the document open", IDCANCEL, false, 0},
    };
    addTextTemplate();
    for (const SaveQuestionCase& test : cases) {
        SCOPED_TRACE(test.label);
        // Written anew in each round, because the Yes case leaves "new" in the same file and the
        // No case could then not be told from a save.
        const std::string path = writeFile("door.txt", "old");
        auto* document = static_cast<TextDocument*>(m_app->OpenDocumentFile(path));
        document->text = "new";
        document->SetModifiedFlag();
        m_prompts->answerMessageBox(test.answer);

        m_frame->childFrames().front()->close();
        processEvents();

        EXPECT_EQ(m_prompts->prompts().back().text, "Save changes to " + path + "?");
        EXPECT_EQ(m_prompts->prompts().back().buttons, MB_YESNOCANCEL);
        EXPECT_EQ(m_app->GetOpenDocumentCount(), test.closes ? 0 : 1);
        EXPECT_EQ(readFile(path), test.saves ? "new" : "old");
        // After Cancel the document is still open and modified. Its flag is cleared first, so that
        // closing it asks no question for which no answer is queued, and the next round starts
        // without documents.
        if (!test.closes) {
            document->SetModifiedFlag(false);
            m_app->CloseAllDocuments(false);
            processEvents();
        }
    }
}

TEST_F(Documents, ClosingOneOfTwoFramesDoesNotAskButTheLastOneDoes)
{
    auto* textTemplate = addTextTemplate();
    CDocument* document = m_app->OpenDocumentFile(writeFile("door.txt", "x"));
    textTemplate->InitialUpdateFrame(textTemplate->CreateNewFrame(document), document);
    document->SetModifiedFlag();

    // No answer is queued yet: the other frame still shows the document, so closing this one loses
    // nothing and must not ask.
    m_frame->childFrames().at(0)->close();
    processEvents();
    EXPECT_TRUE(m_prompts->prompts().empty());
    EXPECT_EQ(document->GetViews().size(), 1u);

    m_prompts->answerMessageBox(IDCANCEL);
    // The closed frame has left the list, so index 0 is now the remaining one, and closing it
    // would close the document.
    m_frame->childFrames().at(0)->close();
    processEvents();
    EXPECT_EQ(m_prompts->prompts().size(), 1u);
    EXPECT_EQ(m_app->GetOpenDocumentCount(), 1);
}

TEST_F(Documents, SaveOfAnUntitledDocumentAsksForTheNameWithTheTemplatesFilter)
{
    addTextTemplate();
    m_app->OnFileNew();
    auto* document = static_cast<TextDocument*>(m_app->GetTemplates().front()->GetDocuments().front());
    document->text = "hello";
    const std::string target = (m_folder.path() / "chosen.txt").string();
    m_prompts->answerSaveFileDialog(target);

    // The document has no path yet, so a plain save has to go the way of Save As.
    EXPECT_TRUE(m_frame->routeCommand(platform::app::ID_FILE_SAVE));

    const platform::RecordedPrompt& dialog = m_prompts->prompts().at(0);
    // The template's own filter comes first, then the all-files filter; a bar parts each name from
    // its pattern and two bars end the list.
    EXPECT_EQ(dialog.filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    // The suggested name is the title Text1 with the template's extension .txt added.
    EXPECT_EQ(dialog.initialText, "Text1.txt");
    EXPECT_EQ(dialog.caption, "Save As");
    EXPECT_EQ(readFile(target), "hello");
    EXPECT_EQ(document->GetPathName(), target);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(Documents, ACancelledSaveAsKeepsTheDocumentModifiedAndUnnamed)
{
    addTextTemplate();
    m_app->OnFileNew();
    CDocument* document = m_app->GetTemplates().front()->GetDocuments().front();
    document->SetModifiedFlag();
    // An empty optional stands for a dialog closed without a name.
    m_prompts->answerSaveFileDialog(std::nullopt);

    EXPECT_FALSE(document->DoFileSave());
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->GetPathName().empty());
}

TEST_F(Documents, MainFrameCloseCancelledAtTheSavePromptKeepsEverything)
{
    addTextTemplate();
    CDocument* document = m_app->OpenDocumentFile(writeFile("door.txt", "x"));
    document->SetModifiedFlag();
    m_prompts->answerMessageBox(IDCANCEL);

    m_frame->close();

    // One Cancel stops the whole close: the frame and the document both stay.
    EXPECT_FALSE(m_frame->isClosed());
    EXPECT_EQ(m_app->GetOpenDocumentCount(), 1);
    // Only one answer was queued, so the flag is cleared to let the second close go through
    // without a question.
    document->SetModifiedFlag(false);
    m_frame->close();
    processEvents();
    EXPECT_TRUE(m_frame->isClosed());
    EXPECT_EQ(m_app->GetOpenDocumentCount(), 0);
}

} // namespace
} // namespace apptest

namespace apptest {
namespace {

// Each new window opens clear of the title bars before it; a cascade puts back windows of any size (here one
// shrunk to a title bar) each a step apart, every one large enough to work in.
TEST_F(Documents, NewFramesOpenApartAndACascadeKeepsEveryFrameUsable)
{
    addTextTemplate();
    m_frame->resize(900, 700);
    m_frame->show();
    processEvents();
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        ASSERT_NE(m_app->OpenDocumentFile(writeFile(name, "x")), nullptr);
    processEvents();
    const QRect area = m_frame->mdiArea()->viewport()->rect();
    const auto expectApartAndUsable = [&](const char* when) {
        std::vector<QPoint> corners;
        for (const CMDIChildWnd* child : m_frame->childFrames()) {
            // The cascade gives up at most a quarter of the shorter side to its steps, so half is
            // a bound with room to spare. With an area of 900 by 700 and a step of 30, 700 / 4 /
            // 30 + 1 gives 6 places and 5 steps of 150 in all, and each window is 750 by 550.
            EXPECT_GE(child->width(), area.width() / 2) << when;
            EXPECT_GE(child->height(), area.height() / 2) << when;
            EXPECT_TRUE(area.contains(child->geometry())) << when;
            // Looks only at the corners gathered so far, which compares each pair of windows once.
            EXPECT_EQ(std::count(corners.begin(), corners.end(), child->pos()), 0) << when;
            corners.push_back(child->pos());
        }
    };
    expectApartAndUsable("opened");

    // The window opened after a close took the place its count gave, the last window's, and hid it.
    CDocument* first = m_app->GetTemplates().front()->GetDocuments().front();
    // With a.txt gone, b.txt and c.txt keep places 1 and 2. Two windows are left, so a place taken
    // from their count would be 2 again, right on c.txt.
    first->OnCloseDocument();
    processEvents();
    ASSERT_NE(m_app->OpenDocumentFile(writeFile("d.txt", "x")), nullptr);
    processEvents();
    expectApartAndUsable("opened after a close");

    m_frame->childFrames().front()->resize(125, 29);
    // Called directly on the area; it sets the size as well as the corner, which is what brings
    // the shrunk window back to a usable size.
    platform::app::MdiCascade::arrange(*m_frame->mdiArea());
    expectApartAndUsable("cascaded");
}

// Windows opened before the frame shows (a restart bringing back the last run's) took their place at their first
// showing, each counting all the others: every one stood on the same spot. Six, each with its own corner, so that
// no title bar hides another.
TEST_F(Documents, FramesOpenedBeforeTheFrameShowsOpenApart)
{
    addTextTemplate();
    m_frame->resize(900, 700);
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt"})
        ASSERT_NE(m_app->OpenDocumentFile(writeFile(name, "x")), nullptr);
    // The frames already exist when the main frame first shows, so this is the moment at which
    // they could all land on one spot.
    m_frame->show();
    processEvents();
    std::vector<QPoint> corners;
    for (const CMDIChildWnd* child : m_frame->childFrames()) {
        EXPECT_EQ(std::count(corners.begin(), corners.end(), child->pos()), 0) << corners.size();
        corners.push_back(child->pos());
    }
    // Six corners also prove that the loop saw all six windows; with fewer frames the comparisons
    // alone would pass. Six places need five steps within a quarter of the shorter side, for
    // example a step of 30 at a side of 600.
    EXPECT_EQ(corners.size(), 6u);
}

} // namespace
} // namespace apptest
