/*
 * Covers the recent file list alone and then through the application's menu. Paths are added to a
 * list object, written to and read from a profile section, and shortened for display. The last
 * test goes through m_app and m_frame, where a command update turns the stored paths into menu
 * entries.
 */
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CRecentFileList.h"
#include "Platform/App/CommandIds.h"
#include "Platform/App/tests/AppTestDocument.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace apptest {
namespace {

using platform::app::CRecentFileList;

class RecentFiles : public AppFixture {};

TEST_F(RecentFiles, ANewFileGoesOnTopAndTheOldestFallsOff)
{
    CRecentFileList list(100, "Recent", "File%d", 3);

    // After "/c" the order is c, b, a. The second "/a" moves up instead of being added twice,
    // giving a, c, b, and "/d" then pushes out "/b".
    for (const char* path : {"/a", "/b", "/c", "/a", "/d"})
        list.Add(path);

    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list[0], "/d");
    EXPECT_EQ(list[1], "/a");
    EXPECT_EQ(list[2], "/c");
}

TEST_F(RecentFiles, TheListIsWrittenToItsSectionAndReadBack)
{
    CRecentFileList written(100, "Recent Files", "File%d", 4);
    written.Add("/x/one.prg");
    written.Add("/x/two.prg");
    written.WriteList();

    CRecentFileList read(100, "Recent Files", "File%d", 4);
    read.ReadList();

    // Value names count from 1, so the newest path, index 0, is File1.
    EXPECT_EQ(m_app->GetProfileString("Recent Files", "File1"), "/x/two.prg");
    ASSERT_EQ(read.count(), 2);
    EXPECT_EQ(read[1], "/x/one.prg");
}

TEST_F(RecentFiles, ALongPathIsShownWithItsEnd)
{
    CRecentFileList list(100, "Recent", "File%d", 4, 20);
    list.Add("/a/very/long/folder/name/door.prg");

    // The limit is 20: this text has 17 characters, and keeping "/folder" as well would make 24.
    EXPECT_EQ(list.GetDisplayName(0), ".../name/door.prg");
}

TEST_F(RecentFiles, TheMenuShowsTheEntriesOrItsOwnTextDisabled)
{
    QMenu* menu = m_frame->menuBar()->addMenu("&File");
    QAction* recent = menu->addAction("(None)");
    recent->setData(platform::app::ID_FILE_MRU_FILE1);
    menu->addAction("E&xit");
    m_frame->addCommandMenu(menu);
    m_app->LoadStdProfileSettings(4);

    m_frame->UpdateCommandUI();
    EXPECT_EQ(recent->text().toStdString(), "(None)");
    EXPECT_FALSE(recent->isEnabled());

    m_app->AddToRecentFileList("/x/one.prg");
    m_app->AddToRecentFileList("/x/two.prg");
    m_frame->UpdateCommandUI();
    EXPECT_EQ(recent->text().toStdString(), "&1 /x/two.prg");
    // The first path reuses the "(None)" action, so two paths need only one extra action, placed
    // before Exit.
    ASSERT_EQ(m_frame->listEntryActions(platform::app::ID_FILE_MRU_FILE1).size(), 1u);
    EXPECT_EQ(menu->actions().at(1)->text().toStdString(), "&2 /x/one.prg");
}

} // namespace
} // namespace apptest
