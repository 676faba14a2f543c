// The shell list control, created by ProgID and shown offscreen, over a local folder and over FTP servers on
// 127.0.0.1; its registration.

#include "Shared/ControllerAccess/Endpoint.h"
#include "Shared/Registry/CRegistry.h"
#include "Shared/Testing/TransferFixture.h"

#include "Components/Transfer/TorvoFTP/TorvoFTPInterfaces.h"
#include "Platform/Com/Activation.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Com/Variant.h"
#include "Platform/Ui/IControlWidget.h"

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>

#include <chrono>
#include <sstream>
#include <sys/stat.h>

namespace torvoftptest {

namespace {

using namespace TorvoFTP;

// Records each event as "<name>" or "<name>(<argument>)".
class ListEvents : public com::ObjectRoot, public IDispatch {
public:
    // IDispatch and the event interface both resolve to the one IDispatch base: the event
    // interface is only called through Invoke, so it needs no methods of its own here.
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        static constexpr com::InterfaceEntry map[] = {
            com::interfaceEntry<ListEvents, IDispatch>(),
            com::interfaceEntryFor<ListEvents, IDispatch>(DIID__IShellListEvents),
        };
        return map;
    }
    // Only Invoke records anything. A caller that asked for type information or looked up names
    // first would get E_NOTIMPL and leave no trace in events.
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) override
    {
        // The empty text at index 0 lets the dispids 1 to 5 index the table directly. Another
        // dispid is recorded as "?", so an unexpected event breaks the comparison in a test
        // instead of reading past the table.
        static const char* const names[] = {"", "SelectionChanged", "FolderChanged", "DragDropped",
                                            "ItemDoubleClicked", "NotConnected"};
        std::string event = dispid >= 1 && dispid <= 5 ? names[dispid] : "?";
        // One argument is read as a string: dispid 4 with a.prg is recorded as
        // "ItemDoubleClicked(a.prg)". With no argument or several, the bare name is recorded.
        if (parameters->cArgs == 1)
            event += "(" + parameters->rgvarg[0].bstrVal().toUtf8() + ")";
        // Selection changes are dropped, because activate() selects a row first and the tests
        // compare the whole list of events exactly.
        if (event != "SelectionChanged")
            events.push_back(event);
        return S_OK;
    }
    // In the order of arrival. Tests clear it before the step they check, so that events of the
    // preparation do not count.
    std::vector<std::string> events;
};

// Each test gets a fresh control, its tree widget and an event sink connected to it. Rows are
// addressed by their position in the view, so what row 0 is depends on the current sorting.
class ShellList : public Transfer {
protected:
    ShellList()
    {
        // Checks in a constructor can only be EXPECT, since ASSERT returns from the function. A
        // failure here is recorded, and the constructor goes on to use the pointers.
        EXPECT_EQ(com::InstanceCreation::create(shellListProgId, m_list), S_OK);
        com::ComPtr<IControlWidget> control;
        EXPECT_EQ(m_list.queryInterface(control), S_OK);
        // The widget is requested without a parent, so no Qt parent deletes it; the destructor
        // does.
        m_view = qobject_cast<QTreeWidget*>(control->widget(nullptr));
        m_view->resize(460, 220);
        EXPECT_EQ(com::ComObject<ListEvents>::create(m_events), S_OK);
        com::ComPtr<IConnectionPointContainer> container;
        m_list.queryInterface(container);
        container->FindConnectionPoint(DIID__IShellListEvents, m_point.put());
        // The cookie identifies this connection and is needed again for Unadvise.
        m_point->Advise(static_cast<IDispatch*>(m_events.get()), &m_cookie);
    }
    ~ShellList() override
    {
        // The sink is disconnected before the view goes, so that nothing raised while the view is
        // torn down is recorded. The control itself is released later, with the members.
        m_point->Unadvise(m_cookie);
        delete m_view;
    }

    // Builds a folder with one entry for each rule of the listing: two programs, a name without
    // extension, a hidden file, a folder, a hidden folder and a named pipe. Under the default
    // filter just sub, a.prg and B.MOD are to appear.
    void makeLocalFolder()
    {
        // The two sizes lie on either side of a kilobyte: 1023 bytes show as 1 KB and 1024 bytes
        // as 2 KB.
        write(local() / "a.prg", std::string(1023, 'a'));
        write(local() / "B.MOD", std::string(1024, 'b'));
        write(local() / "readme", "no extension");
        write(local() / ".hidden.prg", "hidden");
        std::filesystem::create_directories(local() / "sub");
        write(local() / "sub/inner.prg", "inner");
        // The pipe made next has a name the filter would pass, so only its kind can keep it out of
        // the list.
        std::filesystem::create_directories(local() / ".git");
        ::mkfifo((local() / "pipe.prg").c_str(), 0600);
    }
    // Takes a pointer to one of the string getters, so that a test can read a property in one
    // expression. A failing result is recorded, but the text is returned all the same.
    std::string get(HRESULT (IShellList::*getter)(BSTR*))
    {
        BSTR value;
        EXPECT_EQ((m_list.get()->*getter)(&value), S_OK);
        return shown(value);
    }
    // Reads one column from top to bottom as displayed, which makes the order of the result a
    // check of the sorting.
    std::vector<std::string> column(int index) const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < m_view->topLevelItemCount(); ++row)
            texts.push_back(m_view->topLevelItem(row)->text(index).toStdString());
        return texts;
    }
    // Replaces the selection. The rows must exist: topLevelItem returns null for a position
    // outside the list, and that is dereferenced.
    void select(std::initializer_list<int> rows)
    {
        m_view->clearSelection();
        for (const int row : rows)
            m_view->topLevelItem(row)->setSelected(true);
    }
    // Raises the tree's own signal instead of sending mouse events, so neither the offscreen
    // geometry nor the platform's double click setting plays a part.
    void activate(int row)
    {
        select({row});
        emit m_view->itemActivated(m_view->topLevelItem(row), 0);
    }
    void clickHeader(int column) { emit m_view->header()->sectionClicked(column); }
    // The control reports folders with a closing slash, whether or not the path it was given had
    // one.
    std::string localPath() const { return local().string() + "/"; }

    com::ComPtr<IShellList> m_list;
    QTreeWidget* m_view = nullptr;
    com::ComPtr<com::ComObject<ListEvents>> m_events;
    com::ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};

using Rows = std::vector<std::string>;

TEST_F(ShellList, ALocalFolderListsItsFoldersAndProgramsSortedByName)
{
    makeLocalFolder();
    ASSERT_EQ(m_list->put_CurrentPath(BSTR::fromUtf8(local().string())), S_OK);
    // Setting the path raises one event, not one for each row.
    EXPECT_EQ(m_events->events, Rows{"FolderChanged"});
    // The order ignores case: by character code, B (66) would come before a (97). The folder
    // stands ahead of both files.
    EXPECT_EQ(column(0), (Rows{"sub", "a.prg", "B.MOD"}));
    EXPECT_EQ(column(1), (Rows{" ", "1 KB", "2 KB"}));
    EXPECT_EQ(column(2), (Rows{"File Directory", "PRG File", "MOD File"}));
    // Here a semicolon follows every name, the last one included; the selected items are only
    // separated by it.
    EXPECT_EQ(get(&IShellList::get_AllItems), "sub;a.prg;B.MOD;");
    EXPECT_EQ(get(&IShellList::get_CurrentPath), localPath());

    // The first click on a column sorts upwards, the second turns the whole order round, so the
    // folder moves to the end. A click on another column starts upwards again.
    clickHeader(1);
    EXPECT_EQ(column(0), (Rows{"sub", "a.prg", "B.MOD"}));
    clickHeader(1);
    EXPECT_EQ(column(0), (Rows{"B.MOD", "a.prg", "sub"}));
    clickHeader(0);
    EXPECT_EQ(column(0), (Rows{"sub", "a.prg", "B.MOD"}));
    clickHeader(0);
    EXPECT_EQ(column(0), (Rows{"B.MOD", "a.prg", "sub"}));

    // Modified: by year first, whatever the names say.
    setTime(local() / "a.prg", 1104537600);  // 01.01.2005 00:00 UTC
    // The times are changed after the list was filled, and no Refresh follows: the click on the
    // header has to bring the new times into the rows.
    setTime(local() / "B.MOD", 1072915200);  // 01.01.2004 00:00 UTC
    clickHeader(3);
    EXPECT_EQ(column(0), (Rows{"sub", "B.MOD", "a.prg"}));
    // Row 1 is B.MOD, because the folder holds row 0.
    EXPECT_EQ(column(3)[1], "01.01.2004 00:00");
    // Back to sorting by name, so that the lists below have a known order.
    clickHeader(0);

    // A new filter takes effect at once. The pattern *.* also passes a name without a dot, but
    // still neither hidden entries nor the pipe; sub stays under each filter, as folders are not
    // matched against it.
    ASSERT_EQ(m_list->put_FileFilter(BSTR(u"*.*")), S_OK);
    EXPECT_EQ(get(&IShellList::get_AllItems), "sub;a.prg;B.MOD;readme;");
    ASSERT_EQ(m_list->put_FileFilter(BSTR(u"*.MOD")), S_OK);
    EXPECT_EQ(get(&IShellList::get_AllItems), "sub;B.MOD;");
}

TEST_F(ShellList, ActivatingAFolderEntersItAndAFileIsReported)
{
    makeLocalFolder();
    m_list->put_CurrentPath(BSTR::fromUtf8(local().string()));
    m_events->events.clear();
    // Row 1 is a.prg: a file is reported by name and the folder stays. Row 0, the folder, is
    // entered and raises FolderChanged alone, without ItemDoubleClicked.
    activate(1);
    EXPECT_EQ(m_events->events, Rows{"ItemDoubleClicked(a.prg)"});
    activate(0);
    EXPECT_EQ(m_events->events, (Rows{"ItemDoubleClicked(a.prg)", "FolderChanged"}));
    EXPECT_EQ(get(&IShellList::get_CurrentPath), localPath() + "sub/");
    EXPECT_EQ(get(&IShellList::get_AllItems), "inner.prg;");
    ASSERT_EQ(m_list->DirectoryUp(), S_OK);
    EXPECT_EQ(get(&IShellList::get_CurrentPath), localPath());
    EXPECT_EQ(m_events->events.back(), "FolderChanged");
}

TEST_F(ShellList, SelectionsAndPathsReadAsTheHostExpects)
{
    makeLocalFolder();
    // The two slashes at the end are reduced to one, as the full paths below show.
    m_list->put_CurrentPath(BSTR::fromUtf8(local().string() + "//"));
    EXPECT_EQ(get(&IShellList::get_SelectedItems), "");
    EXPECT_EQ(get(&IShellList::get_SelectedItemsFullPath), "");
    select({1, 2});
    // Names are joined in row order with a semicolon between them and none at the end.
    EXPECT_EQ(get(&IShellList::get_SelectedItems), "a.prg;B.MOD");
    EXPECT_EQ(get(&IShellList::get_SelectedItemsFullPath), localPath() + "a.prg;" + localPath() + "B.MOD");

    m_events->events.clear();
    // A folder that does not exist leaves the list where it was and raises nothing.
    m_list->put_CurrentPath(BSTR::fromUtf8(local().string() + "/missing"));
    EXPECT_EQ(get(&IShellList::get_CurrentPath), localPath());
    EXPECT_TRUE(m_events->events.empty());

    m_list->put_CurrentPath(BSTR(u"/"));
    EXPECT_EQ(get(&IShellList::get_CurrentPath), "/");
    // The root has no parent, so going up from it stays there.
    m_list->DirectoryUp();
    EXPECT_EQ(get(&IShellList::get_CurrentPath), "/");

    EXPECT_EQ(m_list->CreateFolder(BSTR::fromUtf8(local().string() + "/made")), S_OK);
    // The second call finds the folder already made and is refused.
    EXPECT_EQ(m_list->CreateFolder(BSTR::fromUtf8(local().string() + "/made")), E_INVALIDARG);
    EXPECT_TRUE(std::filesystem::is_directory(local() / "made"));
}

TEST_F(ShellList, PropertiesAndNullPointers)
{
    EXPECT_EQ(get(&IShellList::get_FtpServer), "Set Ftp-Server here");
    EXPECT_EQ(get(&IShellList::get_UserName), "kzt");
    EXPECT_EQ(get(&IShellList::get_Password), "");
    EXPECT_EQ(get(&IShellList::get_RobotRoot), "");
    ASSERT_EQ(m_list->SetIPAddress(192, 168, 0, 10), S_OK);
    EXPECT_EQ(get(&IShellList::get_FtpServer), "192.168.0.10");
    // Each part counts by its low eight bits: -64 becomes 192, -88 becomes 168 and 266 becomes 10,
    // which gives the same address as before.
    ASSERT_EQ(m_list->SetIPAddress(-64, -88, 0, 266), S_OK);
    EXPECT_EQ(get(&IShellList::get_FtpServer), "192.168.0.10");
    m_list->put_UserName(BSTR(u"operator"));
    m_list->put_Password(BSTR(u"typed"));
    EXPECT_EQ(get(&IShellList::get_UserName), "operator");
    EXPECT_EQ(get(&IShellList::get_Password), "typed");

    // Preset to something other than the expected 0, so that a getter that wrote nothing would be
    // noticed.
    VARIANT_BOOL isFtp = -1;
    EXPECT_EQ(m_list->get_IsFtp(&isFtp), S_OK);
    EXPECT_EQ(isFtp, 0);
    for (auto getter : {&IShellList::get_CurrentPath, &IShellList::get_SelectedItems, &IShellList::get_FtpServer,
                        &IShellList::get_AllItems, &IShellList::get_UserName, &IShellList::get_Password,
                        &IShellList::get_SelectedItemsFullPath, &IShellList::get_RobotRoot})
        EXPECT_EQ((m_list.get()->*getter)(nullptr), E_POINTER);
    EXPECT_EQ(m_list->get_IsFtp(nullptr), E_POINTER);
    // A default BSTR stands for a null string, which these setters refuse.
    EXPECT_EQ(m_list->put_CurrentPath(BSTR()), E_POINTER);
    EXPECT_EQ(m_list->put_FileFilter(BSTR()), E_POINTER);
    EXPECT_EQ(m_list->put_FtpServer(BSTR()), E_POINTER);
}

// The server property still has its initial text. Switching to FTP then empties the list without
// reporting NotConnected, and the mode is kept nevertheless.
TEST_F(ShellList, ThePlaceholderServerListsNothingAndRaisesNothing)
{
    makeLocalFolder();
    m_list->put_CurrentPath(BSTR::fromUtf8(local().string()));
    m_events->events.clear();
    ASSERT_EQ(m_list->put_IsFtp(1), S_OK);
    EXPECT_EQ(get(&IShellList::get_AllItems), "");
    EXPECT_EQ(m_view->topLevelItemCount(), 0);
    EXPECT_TRUE(m_events->events.empty());
    VARIANT_BOOL isFtp = 0;
    m_list->get_IsFtp(&isFtp);
    EXPECT_EQ(isFtp, 1);
}

// Goes through a session on one controller: connecting, entering a folder, refreshing, making a
// folder, switching to local and back, and a refused login. The steps build on each other, so
// their order matters.
TEST_F(ShellList, AControllerFolderIsListedWithTheRobotsLogin)
{
    ASSERT_TRUE(m_server.startFtp(served()));
    setRobotLogin(robotPassword, m_server.port());
    write(served() / "PRGs/MAIN.PRG", "main");
    write(served() / "PRGs/notes.txt", "not listed");
    std::filesystem::create_directories(served() / "PRGs/SUB");
    m_list->put_FtpServer(BSTR(u"127.0.0.1"));
    // Set as -1, the mode reads back as 1.
    ASSERT_EQ(m_list->put_IsFtp(-1), S_OK);
    VARIANT_BOOL isFtp = 0;
    m_list->get_IsFtp(&isFtp);
    EXPECT_EQ(isFtp, 1);
    // Over FTP the path carries the server in front, separated by a semicolon.
    EXPECT_EQ(get(&IShellList::get_CurrentPath), "127.0.0.1;/");
    EXPECT_EQ(get(&IShellList::get_RobotRoot), "/");
    EXPECT_EQ(get(&IShellList::get_AllItems), "PRGs;");
    // The robot's login is used for the connection without appearing in the Password property.
    EXPECT_EQ(get(&IShellList::get_Password), "");
    activate(0);
    EXPECT_EQ(get(&IShellList::get_CurrentPath), "127.0.0.1;/PRGs/");
    EXPECT_EQ(get(&IShellList::get_AllItems), "SUB;MAIN.PRG;");
    EXPECT_EQ(column(1), (Rows{" ", "1 KB"}));

    m_events->events.clear();
    // Setting the root raises no event by itself. The Refresh after it does, and moves the list
    // from /PRGs/ to the top, not to a folder of the given name.
    m_list->put_RobotRoot(BSTR(u"ignored"));
    EXPECT_TRUE(m_events->events.empty());
    m_list->Refresh();
    EXPECT_EQ(m_events->events, Rows{"FolderChanged"});
    EXPECT_EQ(get(&IShellList::get_CurrentPath), "127.0.0.1;/");

    EXPECT_EQ(m_list->CreateFolder(BSTR(u"/PRGs/NEW")), S_OK);
    EXPECT_TRUE(std::filesystem::is_directory(served() / "PRGs/NEW"));

    // A controller folder the local disk lacks leaves a local list in the local folder it was in.
    m_list->put_CurrentPath(BSTR(u"/PRGs/"));
    // This test never set a local folder, so the one to return to is the home folder.
    m_list->put_IsFtp(0);
    EXPECT_EQ(get(&IShellList::get_CurrentPath), kvshared::FolderPath::NormalizeFolderPath(std::getenv("HOME")));
    m_list->put_IsFtp(1);

    m_events->events.clear();
    // A typed password is used in place of the robot's own, so this one makes the login fail. The
    // old rows must not remain on display.
    m_list->put_Password(BSTR(u"typed-wrong"));
    m_list->Refresh();
    EXPECT_EQ(m_events->events, Rows{"NotConnected"});
    EXPECT_EQ(get(&IShellList::get_AllItems), "");
}

// As the Factory Transfer window shows a robot: the Robot pane is given the robot's root, its address and FTP
// mode, then follows the Local pane into a folder. Each selection costs one connection, and the local folder the
// list stood in before is never asked of the controller.
TEST_F(ShellList, ARobotSelectedInTheTransferWindowIsReachedByOneConnection)
{
    write(served() / "MAIN.PRG", "main");
    ASSERT_TRUE(m_server.startScripted("norename", served()));
    setRobotLogin(robotPassword, m_server.port());
    makeLocalFolder();
    m_list->put_CurrentPath(BSTR::fromUtf8(local().string()));
    // The second round starts with the list already on this robot in FTP mode, and must cost one
    // connection just the same.
    for (int selection = 1; selection <= 2; ++selection) {
        SCOPED_TRACE(selection);
        // The server's record is removed, so that each round counts its own commands only.
        std::filesystem::remove(m_folder.path() / "served.commands");
        m_list->put_RobotRoot(BSTR::fromUtf8(""));
        m_list->put_FtpServer(BSTR(u"127.0.0.1"));
        m_list->put_IsFtp(VARIANT_TRUE);
        m_list->put_CurrentPath(BSTR(u"/PRGs/"));
        EXPECT_EQ(get(&IShellList::get_CurrentPath), "127.0.0.1;/PRGs/");
        std::vector<std::string> connections;
        std::vector<std::string> folders;
        std::istringstream commands(read(m_folder.path() / "served.commands"));
        for (std::string line; std::getline(commands, line);) {
            if (line == "CONNECT")
                connections.push_back(line);
            // Changes to the root are left out; for the others the four characters of "CWD " are
            // cut off, so "CWD /PRGs" gives "/PRGs". A request for the earlier local folder would
            // show up as a further entry.
            if (line.starts_with("CWD ") && line != "CWD /")
                folders.push_back(line.substr(4));
        }
        EXPECT_EQ(connections.size(), 1u);
        EXPECT_EQ(folders, Rows{"/PRGs"});
    }
    // Another address is another controller: what the list showed of this one is gone.
    m_events->events.clear();
    // The list is in FTP mode here, so the new address acts at once, without a Refresh.
    ASSERT_EQ(m_list->SetIPAddress(127, 0, 0, 2), S_OK);
    EXPECT_EQ(m_events->events, Rows{"NotConnected"});
    EXPECT_EQ(get(&IShellList::get_AllItems), "");
}

TEST_F(ShellList, AServerThatNeverGreetsIsNotConnectedAfterTheConnectStep)
{
    const SilentServer silent;
    setRobotLogin(robotPassword, silent.port());
    m_list->put_FtpServer(BSTR(u"127.0.0.1"));
    // Only what the switch to FTP raises is to be compared.
    m_events->events.clear();
    const auto start = std::chrono::steady_clock::now();
    // The call returns after the attempt has been given up, so its event is already recorded on
    // the next lines.
    m_list->put_IsFtp(1);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(m_events->events, Rows{"NotConnected"});
    // A hang check, not a speed test: the connect step gives up by itself.
    EXPECT_LT(waited, std::chrono::seconds(20));
    EXPECT_EQ(get(&IShellList::get_AllItems), "");
}

TEST_F(ShellList, BothClassesAreRegisteredWithTheControlKeysAndTheAppId)
{
    CLSID clsid;
    // The ProgID is looked up with and without its version number.
    EXPECT_EQ(CLSIDFromProgID(u"TorvoFTP.ShellList", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_CShellList);
    EXPECT_EQ(CLSIDFromProgID(u"TorvoFTP.ShellList.1", &clsid), S_OK);
    EXPECT_EQ(CLSIDFromProgID(u"TorvoFTP.CopySyncCommand", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_CCopySyncCommand);
    EXPECT_EQ(CLSIDFromProgID(u"TorvoFTP.CopySyncCommand.1", &clsid), S_OK);
    // Returns "<no key>" for a key that is absent, which tells it apart from an empty value. An
    // empty name reads the key's default value.
    const auto value = [](const std::string& key, const std::string& name) {
        kvshared::CRegistry<std::string> registry;
        return registry.OpenForReading(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\" + key) ? registry.GetValue(name)
                                                                                        : "<no key>";
    };
    const std::string shellList = "CLSID\\{A7855398-FF6F-4CFD-8492-3C8A79E2AA20}";
    EXPECT_EQ(value(shellList + "\\MiscStatus\\1", ""), "131473");
    EXPECT_EQ(value(shellList, ""), "CShellList Object");
    EXPECT_EQ(value("CLSID\\{F66450BD-959E-4039-83F2-7B99F957DBCA}", ""), "CCopySyncCommand Object");
    EXPECT_EQ(value("AppID\\{DF57328B-C66D-4DDC-8105-E0D97EF9444D}", ""), "TorvoFTP");
    // The entry under the module's name leads to the same AppID as the key checked just above.
    EXPECT_EQ(value("AppID\\TorvoFTP.DLL", "AppID"), "{DF57328B-C66D-4DDC-8105-E0D97EF9444D}");
}

} // namespace

} // namespace torvoftptest
