#pragma once
// The shell list control: one folder in a report list, a local folder or a controller's folder over FTP, through
// which the user moves and selects files. Hosts set the server and folder and read the folder and the selection.
// In FTP mode the list connects once for a server, logged in with the robot's login of the server's address
// unless the host put a user name or password, and its refreshes, drags and drops use that connection until the
// server, the login or the mode changes; the connect step ends within 3 s. A kept login the user did not let go
// to the server is not asked for again until then either: the host's puts of one robot ask once.

#include "Components/Transfer/TorvoFTP/FtpConnection.h"
#include "Components/Transfer/TorvoFTP/ShellListRow.h"
#include "Components/Transfer/TorvoFTP/TorvoFTPInterfaces.h"
#include "Components/Transfer/TorvoFTP/TransferFile.h"

#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Com/SupportErrorInfoImpl.h"
#include "Platform/Files/OpenedFolder.h"
#include "Platform/Ui/IControlWidget.h"

#include <QPointer>

#include <filesystem>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QMimeData;

namespace torvoftp {

class ShellListView;

class CShellList : public com::ObjectRoot,
                   public com::DispatchImpl<CShellList, TorvoFTP::IShellList>,
                   public com::ConnectionPointContainerImpl,
                   public com::SupportErrorInfoImpl<TorvoFTP::IID_IShellList>,
                   public IControlWidget {
public:
    static constexpr const char* placeholderServer = "Set Ftp-Server here";
    static constexpr long connectMilliseconds = 3000;

    CShellList();
    ~CShellList();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CShellList>;
    static std::span<const Member> dispatchMembers();

    HRESULT SetIPAddress(int A1, int A2, int A3, int A4) override;
    HRESULT Refresh() override;
    HRESULT get_CurrentPath(BSTR* pVal) override;
    HRESULT put_CurrentPath(const BSTR& newVal) override;
    HRESULT get_SelectedItems(BSTR* pVal) override;
    HRESULT get_IsFtp(VARIANT_BOOL* pVal) override;
    HRESULT put_IsFtp(VARIANT_BOOL newVal) override;
    HRESULT put_FileFilter(const BSTR& newVal) override;
    HRESULT DirectoryUp() override;
    HRESULT get_FtpServer(BSTR* pVal) override;
    HRESULT put_FtpServer(const BSTR& newVal) override;
    HRESULT get_AllItems(BSTR* pVal) override;
    HRESULT CreateFolder(const BSTR& bstrPathToFolder) override;
    HRESULT get_UserName(BSTR* pVal) override;
    HRESULT put_UserName(const BSTR& newVal) override;
    HRESULT get_Password(BSTR* pVal) override;
    HRESULT put_Password(const BSTR& newVal) override;
    HRESULT get_SelectedItemsFullPath(BSTR* pVal) override;
    HRESULT get_RobotRoot(BSTR* pVal) override;
    HRESULT put_RobotRoot(const BSTR& newVal) override;

    QWidget* widget(QWidget* parent) override;

    // Drag and drop with other lists, file managers and any other program. A drag takes the selected rows: a
    // local list's as file URLs, a controller's as ControllerFilesMimeData. A drop lands in the list's folder,
    // or in the folder row it is dropped on, and answers the action done for the source (a copy for uploads,
    // none when any item failed). A drag out of a controller copies the files for a file manager before it
    // starts, under a window with Cancel (a cancelled copy starts no drag). When a drag has ended in a drop, the
    // list says which files were left out of the copies, and why: a program of its own asks for them only after
    // the drag has ended here. When it ended without a drop that took them, it says that none was delivered and
    // where the copies are kept.
    QMimeData* DragData();
    void DragEnded(const QMimeData& data, bool dropped) const;
    bool CanDrop(const QMimeData& data) const;
    Qt::DropAction Drop(const QMimeData& data, bool copy, int row);

private:
    bool isRemote() const { return m_nMode == TorvoFTP::REMOTE; }
    bool ConnectServer();
    void closeConnection();
    void EnterFolder();
    // Lists the folder the list comes to; unless whenShown, not when it shows that folder's listing already.
    HRESULT refreshList(bool whenShown);
    std::string shownKey() const;
    std::optional<std::vector<TransferEntry>> searchFolder();
    void sortRows();
    void showRows();
    std::vector<std::string> selectedNames() const;
    void activateRow();
    void clickColumn(int column);
    void fire(DISPID dispid);
    void fireItemDoubleClicked(const std::string& name);
    std::string resolvedPath(const std::string& path) const;
    bool ensureConnected();
    bool remoteHas(const std::string& folder, const std::string& name);
    bool askOverwrite(const std::string& what) const;
    bool dropLocalPaths(const std::vector<std::filesystem::path>& paths, const std::string& destination, bool copy,
                        std::vector<std::string>& refusals);
    enum class UploadResult { sent, refused, failed };
    bool uploadPaths(const std::vector<std::filesystem::path>& paths, const std::string& destination,
                     std::vector<std::string>& refusals);
    // A local entry sent to the controller's folder when it is a file that can be read, else refused and named;
    // shown is the local folder as the user knows it.
    UploadResult uploadFile(const platform::OpenedFolder& folder, const platform::OpenedFolder::Entry& entry,
                            const std::string& shown, const std::string& remoteFolder,
                            std::vector<std::string>& refusals);
    bool uploadFolder(const std::string& name, const platform::OpenedFolder& localParent, const std::string& shown,
                      const std::string& remoteParent, bool askWhenPresent, std::vector<std::string>& refusals);
    bool dropDescriptors(const QMimeData& data, const std::string& destination, std::vector<std::string>& refusals);
    bool uploadBytes(const std::string& destination, const std::string& name, const std::string& bytes);

    int m_nMode = TorvoFTP::LOCAL;
    std::string m_strCurrentPath;
    std::string m_strWorkingPath;
    // The local folder last entered, standing for the original's process folder: the fallback of a local
    // folder that cannot be entered, and the base of relative local paths.
    std::string m_strLocalFolder;
    bool m_bFolderChangePending = false;
    std::string m_strFilter = "*.prg;*.sys;*.mod";
    std::string m_strFtpServer = placeholderServer;
    std::string m_strUserName = "kzt";
    std::optional<std::string> m_hostUserName;
    std::optional<std::string> m_hostPassword;
    std::string m_strRobotRoot;
    int m_nSortState = 0;
    std::unique_ptr<FtpConnection> m_connection;
    // The login for the server was withheld, or the server took no connection with it: no refresh connects, asks
    // or logs in again until the server, the login or the mode changes. A controller that counts failed logins
    // would otherwise count each of the refreshes that show one robot.
    bool m_notToBeConnected = false;
    // Counts the connections made, so that a listing over another one is told apart.
    unsigned m_connectionNumber = 0;
    // What the rows show: the shownKey() of their listing; empty when they show none.
    std::string m_shownKey;
    // The copies a file manager takes from the last drag out of the controller: they stay until the next drag,
    // since the file manager may still be copying them when the drag has ended.
    TransferFile m_dragCopies;
    std::vector<ShellListRow> m_rows;
    QPointer<ShellListView> m_view;
};

} // namespace torvoftp
