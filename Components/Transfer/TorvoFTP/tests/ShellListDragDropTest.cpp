// Drag and drop of the shell list: what a drag out of a local or a controller's list carries, and what a drop
// writes, with an FTP server on 127.0.0.1 standing for the controller of "Robot 1". Drag data comes from any
// program: names that leave the folder, sizes no controller file has and types the list does not know fail.

#include "Shared/Testing/TransferFixture.h"

#include "Components/Transfer/TorvoFTP/CShellList.h"
#include "Components/Transfer/TorvoFTP/ControllerFilesMimeData.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Files/RelativePath.h"
#include "Platform/Files/StandardLocations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

#include <map>
#include <sys/stat.h>
#include <memory>

namespace torvoftptest {

namespace {

using torvoftp::CShellList;
using torvoftp::ControllerFilesMimeData;

class ShellListDragDrop : public Transfer {
protected:
    ~ShellListDragDrop() override
    {
        for (QWidget* view : m_views)
            delete view;
    }

    com::ComPtr<com::ComObject<CShellList>> localList(const std::filesystem::path& folder)
    {
        auto list = newList();
        list->put_CurrentPath(BSTR::fromUtf8(folder.string()));
        return list;
    }

    com::ComPtr<com::ComObject<CShellList>> remoteList()
    {
        auto list = newList();
        list->put_FtpServer(BSTR::fromUtf8("127.0.0.1"));
        list->put_IsFtp(VARIANT_TRUE);
        return list;
    }

    bool startServer()
    {
        if (!m_server.startFtp(served()))
            return false;
        setRobotLogin(robotPassword, m_server.port());
        return true;
    }

    static void select(CShellList& list, const std::vector<const char*>& names)
    {
        auto* view = qobject_cast<QTreeWidget*>(list.widget(nullptr));
        view->clearSelection();
        for (const char* name : names) {
            const QList<QTreeWidgetItem*> found = view->findItems(name, Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty()) << name;
            found.first()->setSelected(true);
        }
    }

    // The list's window, shown, and the point of the row of name in it, where a press begins a drag.
    static std::pair<QWindow*, QPoint> shownRow(CShellList& list, const char* name)
    {
        auto* view = qobject_cast<QTreeWidget*>(list.widget(nullptr));
        view->show();
        const QRect row = view->visualItemRect(view->findItems(name, Qt::MatchExactly).value(0));
        return {view->window()->windowHandle(), view->viewport()->mapTo(view->window(), row.center())};
    }

    std::vector<std::string> questions() const
    {
        std::vector<std::string> asked;
        for (const platform::RecordedPrompt& prompt : m_prompts.prompts())
            if (prompt.kind == platform::PromptKind::MessageBox)
                asked.push_back(prompt.caption + "|" + prompt.text);
        return asked;
    }

private:
    com::ComPtr<com::ComObject<CShellList>> newList()
    {
        com::ComPtr<com::ComObject<CShellList>> list;
        EXPECT_EQ(com::ComObject<CShellList>::create(list), S_OK);
        m_views.push_back(list->widget(nullptr));
        return list;
    }

    std::vector<QWidget*> m_views;
};

QJsonObject descriptor(const QString& name, double size)
{
    return {{"name", name},
            {"size", size},
            {"folder", false},
            {"time", QJsonObject{{"year", 2024}, {"month", 5}, {"day", 1}, {"hour", 8}, {"minute", 0}, {"second", 0}}}};
}

} // namespace

TEST_F(ShellListDragDrop, ALocalDragOffersTheSelectedFilesAsFileUrls)
{
    write(local() / "A.PRG", "a");
    write(local() / "B.MOD", "b");
    auto list = localList(local());
    select(*list, {"A.PRG", "B.MOD"});
    const std::unique_ptr<QMimeData> data(list->DragData());
    ASSERT_TRUE(data);
    const QList<QUrl> urls = data->urls();
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[0].toLocalFile().toStdString(), (local() / "A.PRG").string());
    EXPECT_EQ(urls[1].toLocalFile().toStdString(), (local() / "B.MOD").string());
}

TEST_F(ShellListDragDrop, AControllerDragCarriesNameSizeAndTimeAndFetchesTheServersBytes)
{
    ASSERT_TRUE(startServer());
    const std::string bytes("remote\0bytes\r\n", 14);
    write(served() / "R.PRG", bytes);
    std::filesystem::create_directories(served() / "Sub");
    auto list = remoteList();
    select(*list, {"R.PRG", "Sub"});
    const std::unique_ptr<QMimeData> data(list->DragData());
    ASSERT_TRUE(data);
    const auto descriptors = ControllerFilesMimeData::descriptorsOf(*data);
    ASSERT_TRUE(descriptors);
    ASSERT_EQ(descriptors->size(), 2u);
    for (std::size_t index = 0; index < descriptors->size(); ++index) {
        const auto& entry = (*descriptors)[index];
        ASSERT_TRUE(entry);
        EXPECT_GT(entry->time.year, 2000) << entry->name;
        if (entry->isFolder()) {
            EXPECT_EQ(entry->name, "Sub");
            EXPECT_FALSE(data->hasFormat(ControllerFilesMimeData::contentsFormat(index)));
            continue;
        }
        EXPECT_EQ(entry->name, "R.PRG");
        EXPECT_EQ(entry->size, bytes.size());
        EXPECT_EQ(data->data(ControllerFilesMimeData::contentsFormat(index)).toStdString(), bytes);
    }
}

// A file manager waits only seconds for the URL list at the drop, and a controller may take far longer: the files
// are read from the controller before the drag starts, into copies in the private runtime folder that outlive
// the drag until the next one. What is empty, and what in a folder is neither file nor folder, is left out, and
// the list says so when the drag has ended.
TEST_F(ShellListDragDrop, AFileManagerGetsCopiesMadeBeforeTheDragStarted)
{
    ASSERT_TRUE(startServer());
    const std::string bytes("remote\0bytes\r\n", 14);
    write(served() / "R.PRG", bytes);
    write(served() / "EMPTY.PRG", "");
    write(served() / "Sub/A.PRG", "a");
    std::filesystem::create_symlink("A.PRG", served() / "Sub/LINK.PRG");
    auto list = remoteList();
    select(*list, {"R.PRG", "EMPTY.PRG", "Sub"});
    std::filesystem::path copy;
    {
        const std::unique_ptr<QMimeData> data(list->DragData());
        ASSERT_TRUE(data);
        EXPECT_TRUE(data->hasUrls());
        // The target's request is answered from the copies, whatever the controller does meanwhile.
        std::filesystem::remove(served() / "R.PRG");
        std::filesystem::remove_all(served() / "Sub");
        std::map<std::string, std::filesystem::path> copies;
        for (const QUrl& url : data->urls())
            copies[std::filesystem::path(url.toLocalFile().toStdString()).filename()] = url.toLocalFile().toStdString();
        ASSERT_EQ(copies.size(), 2u);
        copy = copies["R.PRG"];
        EXPECT_EQ(read(copy), bytes);
        EXPECT_TRUE(platform::PathInside(copy.string(), platform::StandardLocations::runtimeFolder().string())) << copy;
        EXPECT_EQ(read(copies["Sub"] / "A.PRG"), "a");
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(copies["Sub"] / "LINK.PRG")));
        m_prompts.answerMessageBox(IDOK);
        list->DragEnded(*data, true);
        EXPECT_EQ(questions(), std::vector<std::string>{
                                   "Drag and drop|These files were not dropped:\n"
                                   "EMPTY.PRG: The file is empty on the controller.\n"
                                   "Sub/LINK.PRG: The entry is neither file nor folder (a link) and was left out."});
    }
    EXPECT_EQ(read(copy), bytes) << "the file manager may still be copying when the drag has ended";

    select(*list, {"EMPTY.PRG"});
    const std::unique_ptr<QMimeData> empty(list->DragData());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->hasUrls()) << "a file manager asks, and the list hears of it";
    EXPECT_TRUE(empty->urls().isEmpty()) << "nothing is dropped";
    EXPECT_FALSE(std::filesystem::exists(copy)) << "the next drag takes the last one's copies away";
    // A file manager that got nothing leaves the user told why.
    m_prompts.answerMessageBox(IDOK);
    list->DragEnded(*empty, false);
    ASSERT_EQ(questions().size(), 2u);
    EXPECT_EQ(questions()[1],
              "Drag and drop|These files were not dropped:\nEMPTY.PRG: The file is empty on the controller.");
}

// A file manager in another program asks for the copies only once it has the drop, when the drag has ended here:
// the list tells at once what was left out all the same. A drop that took the files' contents, as the list's own
// drops do, took every file and hears nothing.
TEST_F(ShellListDragDrop, ADropIsToldWhatWasLeftOutBeforeItsTargetAsksForTheFiles)
{
    ASSERT_TRUE(startServer());
    write(served() / "R.PRG", "r");
    write(served() / "EMPTY.PRG", "");
    write(served() / "Sub/A.PRG", "a");
    std::filesystem::create_symlink("A.PRG", served() / "Sub/LINK.PRG");
    auto list = remoteList();
    select(*list, {"R.PRG", "Sub"});
    const std::unique_ptr<QMimeData> data(list->DragData());
    ASSERT_TRUE(data);
    m_prompts.answerMessageBox(IDOK);
    list->DragEnded(*data, true);
    EXPECT_EQ(questions(), std::vector<std::string>{
                               "Drag and drop|These files were not dropped:\n"
                               "Sub/LINK.PRG: The entry is neither file nor folder (a link) and was left out."});
    EXPECT_EQ(data->urls().size(), 2);

    select(*list, {"EMPTY.PRG"});
    const std::unique_ptr<QMimeData> contents(list->DragData());
    ASSERT_TRUE(contents);
    EXPECT_TRUE(contents->hasFormat(ControllerFilesMimeData::contentsFormat(0)));
    EXPECT_EQ(contents->data(ControllerFilesMimeData::contentsFormat(0)).toStdString(), "");
    list->DragEnded(*contents, true);
    EXPECT_EQ(questions().size(), 1u);
}

// The copy's window serves the events while the button is still down: a move then starts no drag inside the drag,
// whose wait would hold this copy's window on screen, deaf to Cancel, and tell of the drag twice.
TEST_F(ShellListDragDrop, AMoveDuringTheCopyStartsNoSecondDrag)
{
    ASSERT_TRUE(startServer());
    write(served() / "R.PRG", "r");
    auto list = remoteList();
    const auto [window, press] = shownRow(*list, "R.PRG");
    const int far = 4 * QApplication::startDragDistance();
    m_prompts.answerMessageBox(IDOK);
    QTest::mousePress(window, Qt::LeftButton, {}, press);
    QTest::mouseMove(window, press + QPoint(1, 0));
    QTimer::singleShot(0, [window, press, far] { QTest::mouseMove(window, press + QPoint(2 * far, 0)); });
    QTest::mouseMove(window, press + QPoint(far, 0));
    QTest::mouseRelease(window, Qt::LeftButton, {}, press);
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_NE(questions()[0].find("the drag ended without a drop"), std::string::npos) << questions()[0];
}

// The copies are read on a thread of their own while the window serves its events; a cancelled copy makes no
// drag and leaves nothing under a program's or folder's name.
TEST_F(ShellListDragDrop, AFileManagerGetsAFolderWithEveryFileBelowItOrNothingWhenCancelled)
{
    ASSERT_TRUE(startServer());
    write(served() / "Sub/A.PRG", "a");
    write(served() / "Sub/Deep/B.MOD", "b");
    torvoftp::TransferEntry folder;
    folder.name = "Sub";
    folder.kind = torvoftp::TransferEntry::Kind::folder;
    for (const bool cancelled : {false, true}) {
        const std::filesystem::path copies = m_folder.path() / (cancelled ? "cancelled" : "copied");
        std::filesystem::create_directories(copies);
        ControllerFilesMimeData data({"127.0.0.1", m_server.port(), robotUser, robotPassword}, "/", {folder}, copies);
        data.setCancelCheck([cancelled] { return cancelled; });
        bool windowServed = false;
        QTimer::singleShot(0, [&windowServed] { windowServed = true; });
        EXPECT_EQ(data.copyForFileManagers(), !cancelled);
        EXPECT_TRUE(windowServed) << cancelled;
        if (cancelled) {
            EXPECT_TRUE(data.urls().isEmpty());
            EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(copies), {}), 0);
            continue;
        }
        const QList<QUrl> urls = data.urls();
        ASSERT_EQ(urls.size(), 1);
        const std::filesystem::path copy = urls[0].toLocalFile().toStdString();
        EXPECT_EQ(copy.filename(), "Sub");
        EXPECT_EQ(read(copy / "A.PRG"), "a");
        EXPECT_EQ(read(copy / "Deep/B.MOD"), "b");
    }
}

// A controller that sends a byte now and then holds a transfer until its bound: Cancel ends the copy at once, so
// the transfer breaks off as cancelled, long before the bound this test gives it.
TEST_F(ShellListDragDrop, CancelEndsTheCopyFromATricklingControllerBeforeItsBound)
{
    ASSERT_TRUE(m_server.startScripted("trickle", served()));
    const std::filesystem::path commands = m_folder.path() / "served.commands";
    torvoftp::TransferEntry slow;
    slow.name = "SLOW.PRG";
    slow.size = 1000;
    torvoftp::FtpConnection::Limits limits;
    limits.transferGraceMilliseconds = 5000;
    const std::filesystem::path copies = m_folder.path() / "copies";
    std::filesystem::create_directories(copies);
    ControllerFilesMimeData data({"127.0.0.1", m_server.port(), robotUser, robotPassword}, "/", {slow}, copies,
                                 limits);
    data.setCancelCheck([&commands] {
        return std::filesystem::exists(commands) && read(commands).find("RETR") != std::string::npos;
    });
    EXPECT_FALSE(data.copyForFileManagers());
    EXPECT_TRUE(data.urls().isEmpty());
    EXPECT_TRUE(std::filesystem::is_empty(copies));
    EXPECT_EQ(data.refusals(), std::vector<std::string>{"SLOW.PRG: The file could not be read from the controller. "
                                                        "download: cancelled"});
}

// The drag starts once the files are copied, which may outlast the press that began it. A drag that then ends
// without a drop (the offscreen platform drops nothing), or that cannot start as the button went up during the
// copy, leaves the user told that nothing was delivered and where the copies wait.
TEST_F(ShellListDragDrop, ADragThatEndsWithoutADropSaysWhereTheCopiesAreKept)
{
    ASSERT_TRUE(startServer());
    write(served() / "R.PRG", "r");
    std::vector<std::string> told;
    for (const bool releasedDuringCopy : {false, true}) {
        auto list = remoteList();
        const auto [window, press] = shownRow(*list, "R.PRG");
        m_prompts.answerMessageBox(IDOK);
        QTest::mousePress(window, Qt::LeftButton, {}, press);
        // The first move makes it a drag, the next one starts it and the copy, whose window serves the release.
        QTest::mouseMove(window, press + QPoint(1, 0));
        if (releasedDuringCopy)
            QTimer::singleShot(0, [window, press] { QTest::mouseRelease(window, Qt::LeftButton, {}, press); });
        QTest::mouseMove(window, press + QPoint(4 * QApplication::startDragDistance(), 0));
        QTest::mouseRelease(window, Qt::LeftButton, {}, press);
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(platform::StandardLocations::runtimeFolder()))
            if (entry.is_directory() && std::filesystem::exists(entry.path() / "R.PRG"))
                kept.push_back(entry.path());
        ASSERT_EQ(kept.size(), 1u) << releasedDuringCopy;
        EXPECT_EQ(read(kept[0] / "R.PRG"), "r");
        told.push_back("Drag and drop|The files were copied from the controller, but the drag ended without a "
                       "drop: none was delivered. Until the next drag, the copies are kept in:\n" +
                       kept[0].string());
        EXPECT_EQ(questions(), told) << releasedDuringCopy;
    }
}

TEST_F(ShellListDragDrop, DroppedFilesAndAFolderTreeGoToTheControllerAndAFailureAnswersNothing)
{
    ASSERT_TRUE(startServer());
    write(served() / "a.prg", "theirs");
    write(local() / "A.PRG", "ours");
    write(local() / "NOTES.TXT", "hidden by the filter, still sent");
    write(local() / "Tree/Inner/X.SYS", "x");
    write(local() / "Tree/readme.txt", "readme");
    auto list = remoteList();
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(QString::fromStdString((local() / "A.PRG").string())),
                     QUrl::fromLocalFile(QString::fromStdString((local() / "NOTES.TXT").string())),
                     QUrl::fromLocalFile(QString::fromStdString((local() / "Tree").string()))});
    m_prompts.answerMessageBox(IDNO);
    EXPECT_EQ(list->Drop(dropped, false, -1), Qt::CopyAction);
    EXPECT_EQ(questions(), std::vector<std::string>{"Overwrite |Do you want to overwrite A.PRG"});
    EXPECT_EQ(read(served() / "a.prg"), "theirs");
    EXPECT_EQ(read(served() / "NOTES.TXT"), "hidden by the filter, still sent");
    EXPECT_EQ(read(served() / "Tree/Inner/X.SYS"), "x");
    EXPECT_EQ(read(served() / "Tree/readme.txt"), "readme");

    write(local() / "C.PRG", "c");
    QMimeData failing;
    failing.setUrls({QUrl::fromLocalFile(QString::fromStdString((local() / "MISSING.PRG").string())),
                     QUrl::fromLocalFile(QString::fromStdString((local() / "C.PRG").string()))});
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(list->Drop(failing, false, -1), Qt::IgnoreAction);
    EXPECT_EQ(questions().back(), "Drag and drop|These files were not dropped:\n" + (local() / "MISSING.PRG").string() +
                                      ": The file was not found.");
    EXPECT_FALSE(std::filesystem::exists(served() / "C.PRG"));
}

TEST_F(ShellListDragDrop, EntriesThatLeaveTheFolderOrClaimAbsurdSizesFailAndTheRestIsWritten)
{
    auto list = localList(local());
    const QJsonObject missingTime{{"name", "notime.prg"}, {"size", 2}, {"folder", false}};
    const QJsonArray entries{descriptor("../x", 2),        descriptor("big.prg", 1099511627776.0),
                             descriptor("cr\r.prg", 2),    missingTime,
                             descriptor("ok.prg", 2)};
    QMimeData dropped;
    dropped.setData(ControllerFilesMimeData::descriptorFormat, QJsonDocument(entries).toJson());
    for (int index = 0; index < entries.size(); ++index)
        dropped.setData(ControllerFilesMimeData::contentsFormat(index), index == 1 ? "0123456789" : "ok");
    EXPECT_EQ(list->Drop(dropped, false, -1), Qt::IgnoreAction);
    EXPECT_EQ(read(local() / "ok.prg"), "ok");
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / "x"));
    EXPECT_FALSE(std::filesystem::exists(local() / "big.prg"));
    EXPECT_FALSE(std::filesystem::exists(local() / "notime.prg"));

    QMimeData notJson;
    notJson.setData(ControllerFilesMimeData::descriptorFormat, "[{\"name\": ");
    EXPECT_EQ(list->Drop(notJson, false, -1), Qt::IgnoreAction);
}

TEST_F(ShellListDragDrop, ControllerFilesDroppedOnALocalListAreWrittenAndCancelKeepsTheTarget)
{
    ASSERT_TRUE(startServer());
    write(served() / "R.PRG", "from the robot");
    write(served() / "N.PRG", "new from the robot");
    write(local() / "R.PRG", "kept");
    auto remote = remoteList();
    select(*remote, {"N.PRG", "R.PRG"});
    const std::unique_ptr<QMimeData> data(remote->DragData());
    ASSERT_TRUE(data);
    auto target = localList(local());
    m_prompts.answerMessageBox(IDCANCEL);
    EXPECT_EQ(target->Drop(*data, false, -1), Qt::CopyAction);
    EXPECT_EQ(questions(),
              std::vector<std::string>{"Overwrite |Do you want to overwrite " + (local() / "R.PRG").string()});
    EXPECT_EQ(read(local() / "R.PRG"), "kept");
    EXPECT_EQ(read(local() / "N.PRG"), "new from the robot");
}

// A link in the local tree leads anywhere: a drop neither writes through one nor sends what one leads to.
TEST_F(ShellListDragDrop, NeitherADropNorAnUploadGoesThroughALocalLink)
{
    ASSERT_TRUE(startServer());
    const std::filesystem::path outside = m_folder.path() / "outside";
    write(outside / "SECRET.PRG", "never to be sent");
    write(served() / "N.PRG", "from the robot");
    write(local() / "Tree/X.SYS", "x");
    std::filesystem::create_symlink(outside / "new.txt", local() / "N.PRG");
    std::filesystem::create_symlink(outside / "SECRET.PRG", local() / "Tree/SECRET.PRG");
    auto remote = remoteList();
    select(*remote, {"N.PRG"});
    const std::unique_ptr<QMimeData> data(remote->DragData());
    ASSERT_TRUE(data);
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(localList(local())->Drop(*data, false, -1), Qt::IgnoreAction);
    EXPECT_EQ(questions(), std::vector<std::string>{"Drag and drop|These files were not dropped:\n" +
                                                    (local() / "N.PRG").string() +
                                                    ": \"N.PRG\" is a link: nothing is read or written through it"});
    EXPECT_FALSE(std::filesystem::exists(outside / "new.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(local() / "N.PRG"));

    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(QString::fromStdString((local() / "Tree").string()))});
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(remote->Drop(dropped, false, -1), Qt::IgnoreAction);
    EXPECT_EQ(questions().back(), "Drag and drop|These files were not dropped:\n" + (local() / "Tree/SECRET.PRG").string() +
                                      ": \"SECRET.PRG\" is a link: nothing is read or written through it");
    EXPECT_EQ(read(served() / "Tree/X.SYS"), "x");
    EXPECT_FALSE(std::filesystem::exists(served() / "Tree/SECRET.PRG"));
}

// A local drop lands in the list's folder as it is now, opened without following a link: a folder swapped for a
// link after it was listed takes nothing, and a link or a pipe in a dropped folder is left out. Each is named.
TEST_F(ShellListDragDrop, ALocalDropGoesThroughNoLinkAndNamesWhatItLeftOut)
{
    const std::filesystem::path outside = m_folder.path() / "outside";
    const std::filesystem::path tree = m_folder.path() / "elsewhere/Tree";
    write(outside / "SECRET.PRG", "never to be copied");
    write(tree / "A.PRG", "a");
    std::filesystem::create_symlink(outside / "SECRET.PRG", tree / "LINK.PRG");
    ASSERT_EQ(::mkfifo((tree / "PIPE.PRG").c_str(), 0600), 0);
    std::filesystem::create_directories(local());
    auto list = localList(local());
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(QString::fromStdString(tree.string()))});

    std::filesystem::rename(local(), m_folder.path() / "local.moved");
    std::filesystem::create_symlink(outside, local());
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(list->Drop(dropped, true, -1), Qt::IgnoreAction);
    EXPECT_FALSE(std::filesystem::exists(outside / "Tree"));
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_NE(questions()[0].find(local().string() + "/ is a link"), std::string::npos) << questions()[0];

    std::filesystem::remove(local());
    std::filesystem::rename(m_folder.path() / "local.moved", local());
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(list->Drop(dropped, true, -1), Qt::IgnoreAction);
    EXPECT_EQ(read(local() / "Tree/A.PRG"), "a");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(local() / "Tree/LINK.PRG")));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(local() / "Tree/PIPE.PRG")));
    ASSERT_EQ(questions().size(), 2u);
    for (const char* named : {"Tree/LINK.PRG: \"LINK.PRG\" is a link", "Tree/PIPE.PRG: \"PIPE.PRG\" is neither"})
        EXPECT_NE(questions()[1].find(named), std::string::npos) << questions()[1];

    // Nor does a folder go into itself.
    auto inner = localList(local() / "Tree");
    QMimeData itself;
    itself.setUrls({QUrl::fromLocalFile(QString::fromStdString((local() / "Tree").string()))});
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(inner->Drop(itself, true, -1), Qt::IgnoreAction);
    EXPECT_EQ(questions().back(), "Drag and drop|These files were not dropped:\n" + (local() / "Tree").string() +
                                      ": A folder cannot be dropped into itself.");
    EXPECT_FALSE(std::filesystem::exists(local() / "Tree/Tree"));
}

TEST_F(ShellListDragDrop, ALocalDropMovesWithoutCtrlAndCopiesWithIt)
{
    struct Case {
        bool copy;
        Qt::DropAction answer;
        bool sourceStays;
    };
    std::filesystem::create_directories(local() / "Into");
    for (const Case test : {Case{false, Qt::MoveAction, false}, Case{true, Qt::CopyAction, true}}) {
        const auto source = write(m_folder.path() / "elsewhere" / "M.PRG", "moved or copied");
        std::filesystem::remove(local() / "Into" / "M.PRG");
        auto list = localList(local());
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(QString::fromStdString(source.string()))});
        const auto* view = qobject_cast<QTreeWidget*>(list->widget(nullptr));
        const int intoRow = view->indexOfTopLevelItem(view->findItems("Into", Qt::MatchExactly).value(0));
        ASSERT_GE(intoRow, 0);
        EXPECT_EQ(list->Drop(dropped, test.copy, intoRow), test.answer) << test.copy;
        EXPECT_EQ(read(local() / "Into" / "M.PRG"), "moved or copied") << test.copy;
        EXPECT_EQ(std::filesystem::exists(source), test.sourceStays) << test.copy;
    }
}

TEST_F(ShellListDragDrop, DataOfOtherKindsIsRefused)
{
    auto list = localList(local());
    QMimeData text;
    text.setText("MODULE X");
    QMimeData web;
    web.setUrls({QUrl("http://example.invalid/A.PRG")});
    for (const QMimeData* data : {&text, &web}) {
        EXPECT_FALSE(list->CanDrop(*data));
        EXPECT_EQ(list->Drop(*data, false, -1), Qt::IgnoreAction);
    }
    EXPECT_TRUE(std::filesystem::is_empty(local()));
}

} // namespace torvoftptest
