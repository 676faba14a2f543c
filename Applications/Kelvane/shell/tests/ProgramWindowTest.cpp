/*
 * Runs the whole application on copies of an example program and checks that a change reaches the
 * saved file in the edited lines and nowhere else. A test copies the example, starts the
 * application with it, edits by typing, through the model or through a document function, saves by
 * the menu command and compares the bytes with an expected text built from the original. Other
 * tests cover the first window's layout, opening a program twice and the read-only switch. Lines
 * are counted from 0 throughout, in the helpers as in the editor and the parser.
 */
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/modeldoc/IKelvaneTextDocument.h"
#include "Applications/Kelvane/shell/CDlgProcessWindow.h"
#include "Applications/Kelvane/shell/CKelvaneView.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CommandIds.h"
#include "Platform/Testing/BuildFolders.h"
#include "Shared/LomarModel/CLomarParser.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/tests/ModelTestDoubles.h"
#include "Shared/Textpane3/CTextpane3.h"

#include <QDockWidget>
#include <QStyle>
#include <QImage>
#include <QMdiArea>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kelvanetest {

namespace {

// Read as the source of the copies and of the expected bytes; the tests write to their copies.
const std::filesystem::path windowDoorProgram =
    std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_EXAMPLES)) / "painting" / "DOOR.PRG";

// Binary mode keeps each CR LF as it is, which the helpers below search for. A file that cannot be
// opened gives an empty string.
std::string readProgramBytes(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::size_t lineStart(const std::string& bytes, int line)
{
    std::size_t start = 0;
    for (int index = 0; index < line; ++index)
        start = bytes.find("\r\n", start) + 2;
    return start;
}

// Gives the line without its CR LF; a last line that has no line end is given up to the end of the
// bytes.
std::string lineOf(const std::string& bytes, int line)
{
    const std::size_t start = lineStart(bytes, line);
    return bytes.substr(start, bytes.find("\r\n", start) - start);
}

// The bytes with one line (counted from 0, ended by CR LF) in place of the old one.
std::string withLine(const std::string& bytes, int line, const std::string& text)
{
    // The rest is taken from the old line's CR LF on, so the new text must come without a line
    // end.
    const std::size_t start = lineStart(bytes, line);
    return bytes.substr(0, start) + text + bytes.substr(bytes.find("\r\n", start));
}

class KelvaneProgramWindow : public ShellFixture {
protected:
    // Starts no application yet, because the tests call initInstance with different arguments: a
    // path, the /R switch, both or none.
    void SetUp() override { registerComponents(); }

    // Kelvane started on a copy of the example program; the copy's path.
    std::string StartOnDoorCopy()
    {
        const std::string program = writeFile("DOOR.PRG");
        // The temporary stream closes at the end of this statement, so the whole copy is on disk
        // before initInstance opens it.
        std::ofstream(program, std::ios::binary) << readProgramBytes(windowDoorProgram);
        // ASSERT_TRUE cannot stand in a function that returns a value, so a failed start is noted
        // and the test goes on.
        EXPECT_TRUE(initInstance({program}));
        return program;
    }

    // Looks up the active document at each call, so the answer changes with the window in front.
    // There must be one, as the pointer is not checked.
    platform::app::CDocument& Document() { return *m_app->mainFrame()->GetActiveDocument(); }
    kelvane::IKelvaneTextDocument& TextDocument()
    {
        // A cast to a reference throws std::bad_cast if the document is of another kind, which
        // fails the test instead of giving null.
        return dynamic_cast<kelvane::IKelvaneTextDocument&>(Document());
    }
    // Saves by the menu command, so the path from the command to the file is tested too.
    void Save() { EXPECT_TRUE(m_app->mainFrame()->routeCommand(platform::app::ID_FILE_SAVE)); }
};

TEST_F(KelvaneProgramWindow, TheProgramOfTheCommandLineOpensInTheTextViewAndSavesOnlyTheEditedLine)
{
    const std::string original = readProgramBytes(windowDoorProgram);
    const std::string program = writeFile("DOOR.PRG");
    std::ofstream(program, std::ios::binary) << original;
    ASSERT_TRUE(initInstance({program}));
    kelvane::CMainFrame& frame = *m_app->mainFrame();
    platform::app::CDocument* document = frame.GetActiveDocument();
    ASSERT_NE(document, nullptr);
    auto* textDocument = dynamic_cast<kelvane::IKelvaneTextDocument*>(document);
    ASSERT_NE(textDocument, nullptr);
    EXPECT_EQ(textDocument->GetPathName(), program);
    EXPECT_NE(dynamic_cast<const kelvane::CKelvaneView*>(frame.GetActiveView()), nullptr);
    EXPECT_EQ(textDocument->GetParser().GetProgram().GetRobtargetCount(), 8);

    // A fixed size, so that the picture taken below does not depend on the size the frame started
    // with.
    frame.resize(1000, 700);
    frame.MDIGetActive()->showMaximized();
    processEvents();
    const QPixmap shot = frame.grab();
    EXPECT_FALSE(shot.isNull());
    // The picture is kept for looking at; whether it could be saved decides nothing in the test.
    shot.save(QString::fromStdString((std::filesystem::path(testing_support::BuildFolders::programFolder()).parent_path() / "Testing" /
                                      "KelvaneProgramWindow.png")
                                         .string()));

    textDocument->ReplaceProgramLine(5, "MODULE DOORS");
    // Brings the title up to date after the change made directly through the document; the star
    // stands for changes not yet saved.
    textDocument->UpdateModifiedFlag();
    EXPECT_EQ(document->GetTitle(), program + " *");
    EXPECT_TRUE(frame.routeCommand(platform::app::ID_FILE_SAVE));
    const std::size_t at = original.find("MODULE DOOR\r\n");
    // "MODULE DOOR" has 11 characters, so the rest of the original is taken up again at its CR LF.
    EXPECT_EQ(readProgramBytes(program), original.substr(0, at) + "MODULE DOORS" + original.substr(at + 11));
    EXPECT_EQ(document->GetTitle(), program);
}

// Opened again, by the same path or another spelling of it, with or without a new program beside it: the
// window that holds the program comes to the front, and nothing is said.
// A new user's first window on a 1600 x 1000 screen: the frame takes the whole screen, the program window the whole
// MDI area, and the docks beside it no more than their forms need, so that the text beside the tree shows the
// example's robtarget declarations to their end in the display's own font (checked by eye under a virtual X
// display; the offscreen platform's font is wider).
TEST_F(KelvaneProgramWindow, TheFirstWindowGivesTheProgramItsWholeAreaAndTheDocksTheirFormsWidths)
{
    ASSERT_TRUE(initInstance());
    kelvane::CMainFrame& frame = *m_app->mainFrame();
    EXPECT_TRUE(frame.isMaximized());
    // Maximized, the frame would not keep the size set next, so that state is taken off first.
    frame.setWindowState(Qt::WindowNoState);
    frame.setGeometry(0, 0, 1600, 1000);
    // The start-up's empty program goes; the example opens as the first window of the frame.
    frame.mdiArea()->closeAllSubWindows();
    processEvents();
    const std::string program = writeFile("DOOR.PRG");
    std::ofstream(program, std::ios::binary) << readProgramBytes(windowDoorProgram);
    ASSERT_NE(m_app->OpenDocumentFile(program), nullptr);
    processEvents();

    platform::app::CMDIChildWnd* child = frame.MDIGetActive();
    ASSERT_NE(child, nullptr);
    // The program window has to fill the MDI area's viewport exactly, without a gap or an
    // overhang.
    EXPECT_EQ(child->geometry(), frame.mdiArea()->viewport()->rect());
    const auto* guide = frame.findChild<QDockWidget*>("2072");
    ASSERT_NE(guide, nullptr);
    // The guide's dock is as wide as its form needs, with room for a scroll bar at most.
    const QWidget* guideForm = guide->widget();
    // An upper limit only: the form may be narrower, but not wider than its smallest useful width
    // plus one scroll bar.
    EXPECT_LE(guideForm->width(), guideForm->minimumSizeHint().width() +
                                      guide->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, guide));
}

TEST_F(KelvaneProgramWindow, AProgramOpenedAgainShowsItsWindow)
{
    const struct Case {
        const char* spelling;
        // With true, an empty program is put in front first, so opening the file again really has
        // to bring its window forward.
        bool newProgramFirst;
    } cases[] = {{"DOOR.PRG", false}, {"DOOR.PRG", true}, {"./DOOR.PRG", true}};
    const std::string program = StartOnDoorCopy();
    platform::app::CDocument* opened = &Document();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spelling);
        if (c.newProgramFirst) {
            EXPECT_TRUE(m_app->mainFrame()->routeCommand(platform::app::ID_FILE_NEW));
        }
        // The path operator keeps the "./" as it is, so the last case hands over a different
        // string for the same file.
        const std::string again = (std::filesystem::path(program).parent_path() / c.spelling).string();
        // The same pointer must come back: a second document for the file would fail here even if
        // its text were equal.
        EXPECT_EQ(m_app->OpenDocumentFile(again), opened);
        processEvents();
        EXPECT_EQ(&Document(), opened);
    }
    EXPECT_TRUE(m_prompts.prompts().empty());
}

TEST_F(KelvaneProgramWindow, UnderReadOnlyTheTitleSaysSo)
{
    const std::string program = writeFile("DOOR.PRG");
    std::ofstream(program, std::ios::binary) << readProgramBytes(windowDoorProgram);
    ASSERT_TRUE(initInstance({"/R", program}));
    platform::app::CDocument* document = m_app->mainFrame()->GetActiveDocument();
    ASSERT_NE(document, nullptr);

    // The document is not modified; the call has the title written again, and it must then carry
    // the read-only note.
    dynamic_cast<kelvane::IKelvaneTextDocument&>(*document).UpdateModifiedFlag();

    EXPECT_EQ(document->GetTitle(), program + " (Read Only)");
}

TEST_F(KelvaneProgramWindow, UnderReadOnlyTypingChangesNothing)
{
    const std::string program = writeFile("DOOR.PRG");
    std::ofstream(program, std::ios::binary) << readProgramBytes(windowDoorProgram);
    ASSERT_TRUE(initInstance({"/R", program}));
    kelvane::CTextpane3& textpane = TextDocument().GetTextpane();
    textpane.SetCaretPos(0, 6);
    QTest::keyClicks(textpane.GetWindow(), "typed");
    processEvents();

    // The parser's line is compared with the example itself, and the modified flag is checked as
    // well, since either could change without the other.
    EXPECT_EQ(TextDocument().GetParser().GetLine(6), lineOf(readProgramBytes(windowDoorProgram), 6));
    EXPECT_FALSE(Document().IsModified());
}

// The empty program made at start under the read-only switch took typing it could never save, and the window
// closed without a word about it.
TEST_F(KelvaneProgramWindow, UnderReadOnlyTheStartProgramTakesNoTypingEither)
{
    ASSERT_TRUE(initInstance({"/R"}));
    ASSERT_EQ(m_app->GetOpenDocumentCount(), 1);
    // The count of one just above makes sure that the first document of the first template is the
    // start program.
    platform::app::CDocument& start = *m_app->GetTemplates().front()->GetDocuments().front();
    auto& text = dynamic_cast<kelvane::IKelvaneTextDocument&>(start);
    QTest::keyClicks(text.GetTextpane().GetWindow(), "MODULE X");
    processEvents();

    EXPECT_EQ(text.GetParser().GetLine(0), "");
    EXPECT_FALSE(start.IsModified());
    EXPECT_TRUE(m_prompts.prompts().empty());
}

TEST_F(KelvaneProgramWindow, TypingInOneLineOfTheTextViewAndSavingChangesThatLineAlone)
{
    const std::string program = StartOnDoorCopy();
    const std::string original = readProgramBytes(program);
    kelvane::CTextpane3& textpane = TextDocument().GetTextpane();
    QWidget* editor = textpane.GetWindow();
    ASSERT_NE(editor, nullptr);

    // Column 4 is where MoveJ begins after its indent, so the typed "! " turns the whole move into
    // a comment.
    textpane.SetCaretPos(4, 21);
    QTest::keyClicks(editor, "! ");
    processEvents();
    textpane.SetCaretPos(static_cast<LONG>(std::string("  ! Front door").size()), 6);
    QTest::keyClicks(editor, " (left)");
    processEvents();

    EXPECT_EQ(Document().GetTitle(), program + " *");
    // The typed comment took the move out of the model.
    EXPECT_EQ(TextDocument().GetParser().GetProgram().FindItemByLine(21), nullptr);
    Save();
    std::string comment = lineOf(original, 6);
    comment.insert(std::string("  ! Front door").size(), " (left)");
    // Neither replacement adds or removes a line, so the two calls of withLine can be nested in
    // either order.
    EXPECT_EQ(readProgramBytes(program),
              withLine(withLine(original, 21, "    ! MoveJ pHome,v1000,z50,tGun;"), 6, comment));
    EXPECT_EQ(Document().GetTitle(), program);
}

TEST_F(KelvaneProgramWindow, ARobtargetChangedThroughTheModelAndSavedChangesOnlyItsDeclarationLine)
{
    const std::string program = StartOnDoorCopy();
    const std::string original = readProgramBytes(program);
    kelvane::CLomarParser& parser = TextDocument().GetParser();
    auto* target = dynamic_cast<kelvane::CLomar_Robtarget*>(parser.GetProgram().FindItemByLine(14));
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->GetName(), "pRow1End");

    target->GetValue().SetTransValues(2000, -350, 1050);
    target->UpdateValueText();
    parser.NotifyModify(14, kelvane::HintOrigin::itemEdit);
    TextDocument().UpdateModifiedFlag();
    EXPECT_EQ(Document().GetTitle(), program + " *");
    Save();

    // The value is written anew as a whole, which is why its last six numbers are expected as
    // 9E+09; the other lines must keep their bytes.
    EXPECT_EQ(readProgramBytes(program),
              withLine(original, 14,
                       "  CONST robtarget pRow1End:=[[2000,-350,1050],[0.707107,0.707107,0,0],[0,0,0,0],"
                       "[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];"));
    EXPECT_EQ(Document().GetTitle(), program);
}

TEST_F(KelvaneProgramWindow, UnusedRobtargetsLeaveTheTextUnlessTheirNameStandsElsewhere)
{
    const std::string declarations =
        "  CONST robtarget pSpare:=[[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];\r\n"
        "  CONST robtarget pNoted:=[[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];\r\n"
        "  ! pNoted is taught by hand\r\n";
    std::string original = readProgramBytes(windowDoorProgram);
    original.insert(lineStart(original, 19), declarations);
    const std::string program = writeFile("DOOR.PRG");
    std::ofstream(program, std::ios::binary) << original;
    ASSERT_TRUE(initInstance({program}));
    auto& document = dynamic_cast<kelvane::CKelvaneDoc&>(Document());
    ASSERT_EQ(document.GetProgram().GetRobtargetCount(), 10);

    // The example's 8 robtargets and the 2 new ones make 10. Only pSpare goes, which leaves 9: a
    // name that stands in a comment is enough to keep pNoted.
    EXPECT_EQ(document.DeleteUnusedRobtargets(), 1);
    EXPECT_EQ(document.GetProgram().GetRobtargetCount(), 9);
    EXPECT_EQ(document.GetProgram().FindItem("pSpare"), nullptr);
    document.UpdateModifiedFlag();
    Save();

    std::string expected = original;
    expected.erase(lineStart(original, 19), lineStart(original, 20) - lineStart(original, 19));
    EXPECT_EQ(readProgramBytes(program), expected);
}

TEST_F(KelvaneProgramWindow, APathGeneratedIntoTheProgramInItsTextViewLeavesTheModelAsAFreshParseReadsIt)
{
    StartOnDoorCopy();
    auto& document = dynamic_cast<kelvane::CKelvaneDoc&>(Document());
    kelvane::LinearPathInput input;
    // Only the routine is set; the other inputs keep their defaults.
    input.routine = "PaintDoor";
    ASSERT_EQ(document.GetPathWriter().WriteLinearPath(input), 1);
    ASSERT_NE(document.GetProgram().FindRoutine("mvPath1"), nullptr);
    // Must be taken before ParseAll, which reads the model again from the text. The dump then
    // shows the model as the path writer left it, and a routine or point that the writer put into
    // the text but not into the model would make the two dumps differ.
    const std::string generated = model_testing::DumpProgram(document.GetProgram());
    document.ParseAll(kelvane::HintOrigin::document);
    EXPECT_EQ(generated, model_testing::DumpProgram(document.GetProgram()));
}

} // namespace

} // namespace kelvanetest
