/*
 * Checks how the shell stores a window placement, keeps its recent-file lists, opens documents at
 * start and shows its splash window. The placement cases go through parse, Load and Restore in one
 * direction and Store, Save and text in the other, with a plain QMainWindow as the target. The
 * start cases run the application object from ShellFixture, where the order matters: the
 * application must exist before a document template is added, and a template meant for the start
 * document or a file argument must be there before InitInstance runs. The last case lets a splash
 * time out while a message box it owns is still open.
 */
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/CMruFileManager.h"
#include "Applications/Kelvane/shell/CWindowPlacement.h"
#include "Applications/Kelvane/shell/FileFunctions.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CRecentFileList.h"

#include "Platform/Testing/ChildProcess.h"

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace kelvanetest {
namespace {

using kelvane::CWindowPlacement;

// One stored text and four of the ten values read from it. minX is the third number and
// normalBottom the tenth, so together they show both the reading order and how far a short text is
// filled up.
struct PlacementCase {
    const char* stored;
    UINT flags;
    UINT showCmd;
    LONG minX;
    LONG normalBottom;
};

TEST(KelvanePlacement, StoredNumbersAreReadInOrderAndMissingOnesRepeatTheLast)
{
    // "2, 3" has two numbers, so the 3 is repeated from the third place to the tenth. The other
    // two texts are complete and show the show command being changed on reading: 6 becomes 2 and 9
    // becomes 1, while the coordinates stay as stored.
    const PlacementCase cases[] = {
        {"2, 3", 2, 3, 3, 3},
        {"0, 6, -1, -1, -1, -1, 10, 20, 500, 400", 0, 2, -1, 400},
        {"0, 9, 1, 2, 3, 4, 5, 6, 7, 8", 0, 1, 1, 8},
    };
    for (const PlacementCase& test : cases) {
        SCOPED_TRACE(test.stored);
        CWindowPlacement placement;
        EXPECT_TRUE(placement.parse(test.stored));
        EXPECT_EQ(placement.flags, test.flags);
        EXPECT_EQ(placement.showCmd, test.showCmd);
        EXPECT_EQ(placement.minX, test.minX);
        EXPECT_EQ(placement.normalBottom, test.normalBottom);
    }
    // Empty text is refused, and the object then holds flags 2 and show command 1, the same pair
    // that Store gives for a null window.
    CWindowPlacement empty;
    EXPECT_FALSE(empty.parse(""));
    EXPECT_EQ(empty.flags, 2u);
    EXPECT_EQ(empty.showCmd, 1u);
}

class KelvaneWindowPlacement : public ShellFixture {};

TEST_F(KelvaneWindowPlacement, ACompletePlacementIsAppliedOnAScreen)
{
    startApp();
    // Read from the running system, because the available area need not begin at 0, 0 when a panel
    // takes part of the screen.
    const QPoint primary = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
    const QRect unchanged(5, 6, 300, 200);
    // The last four numbers are left, top, right and bottom, so 30, 40, 530, 440 gives a size of
    // 500 by 400. "2, 3" fills all four with 3, which leaves no area, and 500 to 30 is a negative
    // width; both leave the window alone. The rectangle at 90000 keeps its size but moves to the
    // primary screen's corner.
    struct {
        const char* stored;
        QRect expected;
    } const cases[] = {
        {"2, 1, 0, 0, 0, 0, 30, 40, 530, 440", QRect(30, 40, 500, 400)},
        {"2, 3", unchanged},
        {"2, 1, 0, 0, 0, 0, 90000, 90000, 90500, 90400", QRect(primary, QSize(500, 400))},
        {"2, 1, 0, 0, 0, 0, 500, 400, 30, 40", unchanged},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.stored);
        QMainWindow window;
        window.setGeometry(unchanged);
        m_app->WriteProfileString("WindowPositions", "Kelvane", test.stored);
        CWindowPlacement placement;
        // Load succeeds for the short and the inverted text as well; it is Restore that decides
        // whether the rectangle can be used.
        ASSERT_TRUE(placement.Load("WindowPositions", "Kelvane"));

        placement.Restore(&window);

        EXPECT_EQ(window.geometry(), test.expected);
    }
}

TEST_F(KelvaneWindowPlacement, AStoredPlacementIsSavedAsTenNumbers)
{
    startApp();
    QMainWindow window;
    window.setGeometry(30, 40, 500, 400);
    CWindowPlacement placement;
    placement.Store(&window);

    placement.Save("WindowPositions", "Kelvane");

    // Right and bottom are saved as edges, not as a size: 30 + 500 = 530 and 40 + 400 = 440.
    EXPECT_EQ(m_app->GetProfileString("WindowPositions", "Kelvane"), "0, 1, 0, 0, 0, 0, 30, 40, 530, 440");
    CWindowPlacement none;
    none.Store(nullptr);
    EXPECT_EQ(none.text(), "2, 1, 0, 0, 0, 0, 0, 0, 0, 0");
}

// A program document that opens only files that exist.
class ExistingFileDocument : public platform::app::CDocument {
public:
    // The result depends only on whether the file exists, so a test can make an open fail by
    // naming a file it never wrote.
    bool OnOpenDocument(const std::string& path) override { return kelvane::FileExists(path); }
};

class KelvaneStart : public ShellFixture {
protected:
    void SetUp() override { registerComponents(); }

    // Needs m_app, so call it after startApp or initInstance.
    void addProgramTemplate()
    {
        m_app->AddDocTemplate(
            platform::app::CMultiDocTemplate::create<ExistingFileDocument, platform::app::CMDIChildWnd,
                                                     platform::app::CView>(
                129, "\nLomar\nLomar\nLomar Files (*.prg;*.mod;*.sys)\n.prg;*.mod;*.sys\nKelvane.Document\nLomar Document"));
    }
    QAction* recentFileAction() const { return m_app->mainFrame()->actionOf(kelvane::ID_FILE_MRU_FIRST); }
};

TEST_F(KelvaneStart, ARecentFileThatIsGoneLeavesTheList)
{
    ASSERT_TRUE(initInstance());
    addProgramTemplate();
    const std::string gone = (m_folder.path() / "gone.prg").string();
    const std::string kept = writeFile("kept.prg");
    // The newest entry comes first, so adding the missing file before the existing one puts it at
    // index 1. That is why the command below is ID_FILE_MRU_FIRST + 1.
    m_app->AddToRecentFileList(gone);
    m_app->AddToRecentFileList(kept);
    const auto& list = *m_app->mruManager()->lists().front();
    ASSERT_EQ(list.count(), 2);
    // The program document tells why the file cannot be opened.
    m_prompts.answerMessageBox(IDOK);

    // The command counts as handled even though the open fails; the failure shows in the list,
    // which drops from two entries to one.
    EXPECT_TRUE(m_app->mainFrame()->routeCommand(kelvane::ID_FILE_MRU_FIRST + 1));

    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list[0], kept);
    // The menu text is compared only after this update, which carries the shortened list into the
    // action.
    m_app->mainFrame()->UpdateCommandUI();
    EXPECT_EQ(recentFileAction()->text().toStdString(), "&1 " + kept);
    EXPECT_TRUE(recentFileAction()->isEnabled());
}

TEST_F(KelvaneStart, RestrictedTheRecentFileEntryStaysNone)
{
    // With /D the manager has no lists. The file still enters m_pRecentFileList, but the menu
    // entry does not take it up and stays disabled.
    ASSERT_TRUE(initInstance({"/D"}));

    m_app->AddToRecentFileList(writeFile("door.prg"));
    m_app->mainFrame()->UpdateCommandUI();

    EXPECT_TRUE(m_app->mruManager()->lists().empty());
    EXPECT_EQ(m_app->m_pRecentFileList->count(), 1);
    EXPECT_EQ(recentFileAction()->text().toStdString(), "(None)");
    EXPECT_FALSE(recentFileAction()->isEnabled());
}

TEST_F(KelvaneStart, TheFirstProgramOpenedReusesTheEmptyStartDocumentOnce)
{
    // Creation and InitInstance are separate steps here so that the template is in place when
    // InitInstance makes the empty start document.
    startApp();
    addProgramTemplate();
    ASSERT_TRUE(m_app->InitInstance());
    ASSERT_EQ(m_app->GetOpenDocumentCount(), 1);
    platform::app::CDocument* start = m_app->GetTemplates().front()->GetDocuments().front();

    // The same pointer means the start document was reused. The second file gets a document of its
    // own, so the count ends at 2 and not 3.
    EXPECT_EQ(m_app->OpenDocumentFile(writeFile("first.prg")), start);
    EXPECT_NE(m_app->OpenDocumentFile(writeFile("second.prg")), start);
    EXPECT_EQ(m_app->GetOpenDocumentCount(), 2);
}

TEST_F(KelvaneStart, TheSplashNamesTheRegisteredOwnerAndTheMainWindowIsShown)
{
    ASSERT_TRUE(initInstance());

    ASSERT_NE(m_app->splash(), nullptr);
    EXPECT_EQ(m_app->splash()->ownerLine(), "Registered to: " + kelvane::CTorvoSplashWnd::registeredOwner());
    // Without this check an empty owner would pass the comparison above, since both sides come
    // from the same function.
    EXPECT_FALSE(kelvane::CTorvoSplashWnd::registeredOwner().empty());
    EXPECT_TRUE(m_app->splash()->isVisible());
    EXPECT_TRUE(m_app->m_pMainWnd->isVisible());
    EXPECT_EQ(m_app->m_pMainWnd->windowTitle().toStdString(), "Kelvane");
}

TEST_F(KelvaneStart, AFileArgumentMissingHereOpensFromTheDefaultFolder)
{
    // The folder is written through a first application object; the second startApp, which carries
    // the file argument, must find it in the profile.
    startApp().WriteProfileString("Directories", "Default", (m_folder.path() / "programs").string());
    const std::string inDefault = writeFile("programs/door.prg");
    startApp({"door.prg"});
    addProgramTemplate();

    ASSERT_TRUE(m_app->InitInstance());

    // The bare name door.prg has been replaced by the full path, both in the command line and in
    // the document that was opened.
    EXPECT_EQ(m_app->commandLine().m_strFileName, inDefault);
    ASSERT_EQ(m_app->GetOpenDocumentCount(), 1);
    EXPECT_EQ(m_app->GetTemplates().front()->GetDocuments().front()->GetPathName(), inDefault);
}

} // namespace
} // namespace kelvanetest

namespace kelvanetest {
namespace {

class KelvaneSplash : public ShellFixture {};

TEST_F(KelvaneSplash, AMessageOwnedByTheSplashOutlivesItsTimeOut)
{
    QPointer<kelvane::CTorvoSplashWnd> splash = new kelvane::CTorvoSplashWnd(10, "2.0.0.0");
    splash->show();
    {
        // The box lives on the stack but is a child of the splash. If the splash were deleted
        // while exec runs, Qt would delete the box with it, so the splash must wait. The inner
        // block ends the box's life before the splash may go.
        QMessageBox message(QMessageBox::Critical, "Error", "Failed to open document.", QMessageBox::Ok, splash);
        QTimer::singleShot(300, &message, &QDialog::accept);
        EXPECT_EQ(message.exec(), QDialog::Accepted);
        EXPECT_FALSE(splash.isNull());
    }

    // The splash goes away through the event loop, so events are handled on every try until the
    // QPointer turns null.
    EXPECT_TRUE(testing_support::ChildProcess::waitUntil(
        [&] {
            processEvents();
            return splash.isNull();
        },
        std::chrono::seconds(60)));
}

} // namespace
} // namespace kelvanetest
