/*
 * Keeps the rows of one folder, local or on an FTP controller, filtered and sorted, and offers
 * them through a view and through COM properties and events. Most changes store a value and go
 * through refreshList, which connects where needed, lets EnterFolder settle the path, lists the
 * folder and shows the rows. m_strCurrentPath holds the folder asked for until EnterFolder has
 * checked it, and m_strWorkingPath the one that is listed. Setting m_bFolderChangePending before a
 * refresh makes EnterFolder announce the new folder. The user's actions come back through the
 * handlers set in widget().
 */
#include "Components/Transfer/TorvoFTP/CShellList.h"

#include "Components/Transfer/TorvoFTP/FileFilter.h"
#include "Components/Transfer/TorvoFTP/LocalFolder.h"
#include "Components/Transfer/TorvoFTP/RemoteListing.h"
#include "Components/Transfer/TorvoFTP/RobotLogin.h"
#include "Components/Transfer/TorvoFTP/ShellListView.h"

#include "Platform/Com/BstrPath.h"
#include "Shared/ControllerAccess/Endpoint.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace torvoftp {

using namespace TorvoFTP;
using kvshared::FolderPath;

namespace {

// The home folder stands for the original's start folder "C:/".
std::string homeFolder()
{
    // An unset and an empty HOME both lead to "/".
    const char* home = std::getenv("HOME");
    return FolderPath::NormalizeFolderPath(home && *home ? home : "/");
}

std::string joined(const std::vector<std::string>& names, const std::string& prefix)
{
    // The separator stands between names only: "a" and "b" with the prefix "/x/" give "/x/a;/x/b".
    // get_AllItems differs, as it ends every name with ";".
    std::string text;
    for (std::size_t index = 0; index < names.size(); ++index)
        text += (index ? ";" : "") + prefix + names[index];
    return text;
}

HRESULT putText(BSTR* target, const std::string& text)
{
    if (!target)
        return E_POINTER;
    *target = BSTR::fromUtf8(text);
    return S_OK;
}

} // namespace

// The other two folders are copied from m_strCurrentPath. Members are initialised in the order of
// their declaration, so it must stay declared before them.
CShellList::CShellList()
    : ConnectionPointContainerImpl({DIID__IShellListEvents}), m_strCurrentPath(homeFolder()),
      m_strWorkingPath(m_strCurrentPath), m_strLocalFolder(m_strCurrentPath)
{
}

CShellList::~CShellList()
{
    // The handlers given to the view capture this object, so the view must let go of it if it
    // lives longer.
    if (m_view)
        m_view->detach();
}

std::span<const com::InterfaceEntry> CShellList::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CShellList, IShellList>(),
        com::interfaceEntryVia<CShellList, IDispatch, IShellList>(),
        com::interfaceEntry<CShellList, IConnectionPointContainer>(),
        com::interfaceEntry<CShellList, ISupportErrorInfo>(),
        com::interfaceEntry<CShellList, IControlWidget>(),
    };
    return map;
}

std::span<const CShellList::Member> CShellList::dispatchMembers()
{
    namespace id = dispid::IShellList;
    static constexpr Member members[] = {
        Member::method<&CShellList::SetIPAddress>(u"SetIPAddress", id::SetIPAddress, u"A1,A2,A3,A4"),
        Member::method<&CShellList::Refresh>(u"Refresh", id::Refresh),
        Member::propertyGet<&CShellList::get_CurrentPath>(u"CurrentPath", id::CurrentPath),
        Member::propertyPut<&CShellList::put_CurrentPath>(u"CurrentPath", id::CurrentPath),
        Member::propertyGet<&CShellList::get_SelectedItems>(u"SelectedItems", id::SelectedItems),
        Member::propertyGet<&CShellList::get_IsFtp>(u"IsFtp", id::IsFtp),
        Member::propertyPut<&CShellList::put_IsFtp>(u"IsFtp", id::IsFtp),
        Member::propertyPut<&CShellList::put_FileFilter>(u"FileFilter", id::FileFilter),
        Member::method<&CShellList::DirectoryUp>(u"DirectoryUp", id::DirectoryUp),
        Member::propertyGet<&CShellList::get_FtpServer>(u"FtpServer", id::FtpServer),
        Member::propertyPut<&CShellList::put_FtpServer>(u"FtpServer", id::FtpServer),
        Member::propertyGet<&CShellList::get_AllItems>(u"AllItems", id::AllItems),
        Member::method<&CShellList::CreateFolder>(u"CreateFolder", id::CreateFolder, u"bstrPathToFolder"),
        Member::propertyGet<&CShellList::get_UserName>(u"UserName", id::UserName),
        Member::propertyPut<&CShellList::put_UserName>(u"UserName", id::UserName),
        Member::propertyGet<&CShellList::get_Password>(u"Password", id::Password),
        Member::propertyPut<&CShellList::put_Password>(u"Password", id::Password),
        Member::propertyGet<&CShellList::get_SelectedItemsFullPath>(u"SelectedItemsFullPath",
                                                                    id::SelectedItemsFullPath),
        Member::propertyGet<&CShellList::get_RobotRoot>(u"RobotRoot", id::RobotRoot),
        Member::propertyPut<&CShellList::put_RobotRoot>(u"RobotRoot", id::RobotRoot),
    };
    return members;
}

QWidget* CShellList::widget(QWidget* parent)
{
    // There is one view for each list: a later call returns the same one and ignores its parent
    // argument.
    if (m_view)
        return m_view;
    m_view = new ShellListView(parent);
    m_view->setHandlers({.activated = [this] { activateRow(); },
                         .selectionChanged = [this] { fire(dispid::_IShellListEvents::SelectionChanged); },
                         .columnClicked = [this](int column) { clickColumn(column); },
                         .dragData = [this] { return DragData(); },
                         .dragEnded = [this](const QMimeData& data, bool dropped) { DragEnded(data, dropped); },
                         .canDrop = [this](const QMimeData& data) { return CanDrop(data); },
                         .dropped = [this](const QMimeData& data, bool copy, int row) { return Drop(data, copy, row); }});
    // Rows may have been collected before there was a view, so the first showing lists the folder
    // afresh and fills it.
    Refresh();
    return m_view;
}

HRESULT CShellList::SetIPAddress(int A1, int A2, int A3, int A4)
{
    char address[32];
    // The masks keep each part within 0 to 255, so 300 becomes 44 and -1 becomes 255. The longest
    // text has 15 characters and fits the buffer with its terminator.
    std::snprintf(address, sizeof address, "%i.%i.%i.%i", A1 & 0xFF, A2 & 0xFF, A3 & 0xFF, A4 & 0xFF);
    m_strFtpServer = address;
    closeConnection();
    return refreshList(false);
}

void CShellList::closeConnection()
{
    m_connection.reset();
    // Closing also forgets an earlier failure, so the next refresh tries to connect again.
    // Changing the server, the user name, the password or the side relies on this.
    m_notToBeConnected = false;
}

// libcurl's own limits end the connect step: no thread is left behind to write a connection that is closed.
bool CShellList::ConnectServer()
{
    // One failed attempt is remembered: every refresh without a connection comes here, and each
    // would otherwise wait for the connect limit again.
    if (m_notToBeConnected)
        return false;
    const kvshared::ControllerLogin login = RobotLogin::forAddress(m_strFtpServer);
    // A withheld login counts as a failed attempt, and no connection is tried with it.
    if (login.withheld) {
        m_notToBeConnected = true;
        return false;
    }
    // What the host has put takes precedence over the stored login, whose user name is kept for
    // display only when the host gave none.
    if (!m_hostUserName)
        m_strUserName = login.user;
    m_connection = std::make_unique<FtpConnection>(
        m_strFtpServer, login.port, m_hostUserName.value_or(login.user), m_hostPassword.value_or(login.password),
        FtpConnection::Limits{.connectMilliseconds = connectMilliseconds, .openMilliseconds = connectMilliseconds});
    if (!m_connection->open()) {
        closeConnection();
        // Must follow closeConnection, which clears this flag.
        m_notToBeConnected = true;
        return false;
    }
    // Part of shownKey: after a reconnect the folder is listed again even if server and path are
    // the same.
    ++m_connectionNumber;
    m_strRobotRoot = FolderPath::NormalizeFolderPath(m_connection->loginFolder());
    return true;
}

// A relative local path is taken in the folder last entered, as the original's process folder was.
std::string CShellList::resolvedPath(const std::string& path) const
{
    // Paths on the controller and absolute paths pass unchanged. A local "sub" with "/home/u/" as
    // the last folder becomes "/home/u/sub", normalised; an empty path stays empty and makes
    // EnterFolder fall back.
    if (isRemote() || path.empty() || path.front() == '/')
        return path;
    return FolderPath::NormalizeFolderPath(m_strLocalFolder + path);
}

// On the controller's side this needs an open connection, which refreshList makes sure of before
// calling it.
void CShellList::EnterFolder()
{
    const std::string current = isRemote() ? m_strRobotRoot : m_strLocalFolder;
    const std::string target = resolvedPath(m_strCurrentPath);
    const bool entered = !target.empty() && (isRemote() ? m_connection->folderExists(target)
                                                        : LocalFolder::isFolder(target));
    // A folder that cannot be entered, or an empty path, leads back to the login folder or the
    // last local folder. The pending change is dropped, so no event announces it.
    if (!entered) {
        m_strCurrentPath = current;
        m_strWorkingPath = current;
        m_bFolderChangePending = false;
        return;
    }
    m_strCurrentPath = target;
    if (!isRemote())
        m_strLocalFolder = target;
    // The flag is taken and cleared, and the paths are settled, before the event goes out, since a
    // host's handler may call back into this object.
    const bool announce = m_bFolderChangePending;
    m_bFolderChangePending = false;
    m_strWorkingPath = m_strCurrentPath;
    if (announce)
        fire(dispid::_IShellListEvents::FolderChanged);
}

std::optional<std::vector<TransferEntry>> CShellList::searchFolder()
{
    if (!isRemote())
        return LocalFolder::list(m_strWorkingPath);
    const auto listing = m_connection->list(m_strWorkingPath);
    // A failed listing differs from an empty one, but refreshList shows no rows in both cases.
    if (!listing)
        return std::nullopt;
    return RemoteListing::entriesOf(*listing);
}

HRESULT CShellList::Refresh()
{
    return refreshList(true);
}

// What a listing shows depends on: a new connection may be to another controller, or find it changed.
std::string CShellList::shownKey() const
{
    return std::to_string(m_nMode) + "\n" + m_strFtpServer + "\n" + std::to_string(m_connectionNumber) + "\n" +
           m_strWorkingPath + "\n" + m_strFilter;
}

// A host that shows a robot puts its server, its mode and its folder one after the other, each of which
// refreshes: the folder they come to is listed once over the controller's one connection.
HRESULT CShellList::refreshList(bool whenShown)
{
    if (isRemote() && !m_connection) {
        m_rows.clear();
        // Without a key, the next refresh that gets a connection lists the folder even if nothing
        // else has changed.
        m_shownKey.clear();
        // The placeholder is not a server to reach: the list is shown empty, with no connection
        // attempt and no event.
        if (m_strFtpServer == placeholderServer) {
            showRows();
            return S_OK;
        }
        // A failed connection is told by the NotConnected event; the call itself still returns
        // S_OK.
        if (!ConnectServer()) {
            showRows();
            fire(dispid::_IShellListEvents::NotConnected);
            return S_OK;
        }
    }
    // Must come before the keys are compared, as it sets m_strWorkingPath, which is part of the
    // key.
    EnterFolder();
    // Refresh() passes true and always lists again; the property setters pass false and stop here
    // when the rows shown already match.
    if (!whenShown && shownKey() == m_shownKey)
        return S_OK;
    m_rows.clear();
    m_shownKey = shownKey();
    if (const auto entries = searchFolder())
        for (const TransferEntry& entry : *entries)
            if (FileFilter::AcceptEntry(m_strFilter, entry))
                m_rows.push_back(ShellListRow::InsertRow(entry));
    sortRows();
    showRows();
    return S_OK;
}

void CShellList::sortRows()
{
    // The stable sort leaves rows that compare equal in the order of the listing. The strict "< 0"
    // is required, as a comparison that is true for equal rows would break the sort.
    std::stable_sort(m_rows.begin(), m_rows.end(), [this](const ShellListRow& left, const ShellListRow& right) {
        return ShellListRow::CompareRows(left, right, m_nSortState) < 0;
    });
}

void CShellList::showRows()
{
    if (m_view)
        m_view->showRows(m_rows);
}

HRESULT CShellList::get_CurrentPath(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    // On the controller's side the path is preceded by the server and ";". The setter takes the
    // path alone and does not split such a text.
    const std::string path = isRemote() ? m_strFtpServer + ";" + m_strCurrentPath : m_strCurrentPath;
    *pVal = path.empty() ? BSTR() : com::fromPath(path);
    return S_OK;
}

HRESULT CShellList::put_CurrentPath(const BSTR& newVal)
{
    if (newVal.IsNull())
        return E_POINTER;
    m_strCurrentPath = FolderPath::NormalizeFolderPath(com::toPath(newVal).string());
    m_bFolderChangePending = true;
    // The refresh's result is not passed on. A host learns from the FolderChanged event, or by
    // reading CurrentPath, whether the folder was entered.
    refreshList(false);
    return S_OK;
}

std::vector<std::string> CShellList::selectedNames() const
{
    std::vector<std::string> names;
    if (m_view)
        for (const int row : m_view->selectedRows())
            if (static_cast<std::size_t>(row) < m_rows.size())
                names.push_back(m_rows[row].name);
    return names;
}

HRESULT CShellList::get_SelectedItems(BSTR* pVal)
{
    return putText(pVal, joined(selectedNames(), ""));
}

HRESULT CShellList::get_SelectedItemsFullPath(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = com::fromPath(joined(selectedNames(), m_strWorkingPath));
    return S_OK;
}

HRESULT CShellList::get_AllItems(BSTR* pVal)
{
    std::string names;
    for (const ShellListRow& row : m_rows)
        names += row.name + ";";
    return putText(pVal, names);
}

HRESULT CShellList::get_IsFtp(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = isRemote() ? 1 : 0;
    // Reading this property also lists the folder again, which may connect and fire events.
    Refresh();
    return S_OK;
}

// The folder shown on one side means nothing on the other: a list that changes sides starts in the controller's
// login folder, or in the local folder it was last in.
HRESULT CShellList::put_IsFtp(VARIANT_BOOL newVal)
{
    // Any value but 0 means the controller's side. Putting the side already shown keeps its
    // connection and folder.
    const int mode = newVal != 0 ? REMOTE : LOCAL;
    if (mode != m_nMode) {
        closeConnection();
        m_strCurrentPath.clear();
    }
    m_nMode = mode;
    return refreshList(false);
}

HRESULT CShellList::put_FileFilter(const BSTR& newVal)
{
    if (newVal.IsNull())
        return E_POINTER;
    m_strFilter = newVal.toUtf8();
    return refreshList(false);
}

HRESULT CShellList::DirectoryUp()
{
    // The closing slash goes first and then the last name: "/a/b/" becomes "/a/b" and then "/a/".
    // From "/" nothing remains, and EnterFolder falls back as for any empty path.
    while (!m_strCurrentPath.empty() && m_strCurrentPath.back() == '/')
        m_strCurrentPath.pop_back();
    const std::size_t slash = m_strCurrentPath.rfind('/');
    m_strCurrentPath.erase(slash == std::string::npos ? 0 : slash + 1);
    m_bFolderChangePending = true;
    return refreshList(false);
}

HRESULT CShellList::get_FtpServer(BSTR* pVal)
{
    return putText(pVal, m_strFtpServer);
}

HRESULT CShellList::put_FtpServer(const BSTR& newVal)
{
    if (newVal.IsNull())
        return E_POINTER;
    m_strFtpServer = newVal.toUtf8();
    closeConnection();
    return refreshList(false);
}

HRESULT CShellList::CreateFolder(const BSTR& bstrPathToFolder)
{
    const std::string path = com::toPath(bstrPathToFolder).string();
    if (path.empty())
        return E_INVALIDARG;
    if (isRemote()) {
        const bool absolute = path.front() == '/';
        // This does not connect by itself: without an open connection it fails. An absolute path
        // is passed with an empty base folder, a relative one with the folder listed.
        return m_connection && m_connection->makeFolder(absolute ? "" : m_strWorkingPath, path) ? S_OK
                                                                                                : E_INVALIDARG;
    }
    std::error_code error;
    // create_directory makes only the last level and returns false for a folder that already
    // exists, so that case answers E_INVALIDARG as well. The rows are not refreshed here.
    return std::filesystem::create_directory(resolvedPath(path), error) ? S_OK : E_INVALIDARG;
}

HRESULT CShellList::get_UserName(BSTR* pVal)
{
    return putText(pVal, m_hostUserName.value_or(m_strUserName));
}

HRESULT CShellList::put_UserName(const BSTR& newVal)
{
    m_hostUserName = newVal.toUtf8();
    // The connection is closed but not reopened, so a host can put the user name and the password
    // one after the other before the next refresh connects with both.
    closeConnection();
    return S_OK;
}

HRESULT CShellList::get_Password(BSTR* pVal)
{
    // Gives back only what the host itself has put; the password of the stored login is not handed
    // out.
    return putText(pVal, m_hostPassword.value_or(""));
}

HRESULT CShellList::put_Password(const BSTR& newVal)
{
    m_hostPassword = newVal.toUtf8();
    closeConnection();
    return S_OK;
}

HRESULT CShellList::get_RobotRoot(BSTR* pVal)
{
    return putText(pVal, m_strRobotRoot);
}

HRESULT CShellList::put_RobotRoot(const BSTR&)
{
    // The value put is not used: the put selects the known login folder, which is entered at the
    // next refresh.
    m_strCurrentPath = m_strRobotRoot;
    m_bFolderChangePending = true;
    return S_OK;
}

void CShellList::activateRow()
{
    const std::vector<int> selected = m_view ? m_view->selectedRows() : std::vector<int>();
    if (selected.empty() || static_cast<std::size_t>(selected.front()) >= m_rows.size())
        return;
    // A copy, because Refresh clears m_rows and a host's handler for the double click may cause
    // one while the name is still in use.
    const ShellListRow row = m_rows[selected.front()];
    if (!row.isFolder())
        return fireItemDoubleClicked(row.name);
    // Relies on the current path ending in "/", as EnterFolder and the setters leave it.
    m_strCurrentPath += row.name + "/";
    m_bFolderChangePending = true;
    Refresh();
}

void CShellList::clickColumn(int column)
{
    // The state holds column and order in one number: even for the first order, odd for the
    // second. Clicks on column 1 starting from 0 give 2, 3 and 2 again, and another column starts
    // at its even number.
    m_nSortState = m_nSortState == 2 * column ? 2 * column + 1 : 2 * column;
    Refresh();
}

void CShellList::fire(DISPID dispid)
{
    DISPPARAMS parameters{nullptr, nullptr, 0, 0};
    connectionPoint(DIID__IShellListEvents).fireInvoke(dispid, parameters, com::FiringPolicy::stopAtFirstFailure);
}

void CShellList::fireItemDoubleClicked(const std::string& name)
{
    VARIANT argument(BSTR::fromUtf8(name));
    // The parameters only point to the local argument, which lives until fireInvoke has returned.
    DISPPARAMS parameters{&argument, nullptr, 1, 0};
    connectionPoint(DIID__IShellListEvents)
        .fireInvoke(dispid::_IShellListEvents::ItemDoubleClicked, parameters, com::FiringPolicy::stopAtFirstFailure);
}

} // namespace torvoftp
