#pragma once
// The "Factory Transfer" dialog: the factory tree beside two file lists, "Local" (the selected robot's Controller
// folder) and "Robot" (the robot controller's folder over FTP), which follow each other into sub-folders. ">"
// copies the Local selection to the robot, "<" the Robot selection to the disk, "<>" synchronises the two
// folders. A transfer that did not complete is reported with every failure. No folder on the way from the factory
// root to the Local pane's folder may be a link, when the robot is selected and again when a button is clicked.

#include "Components/Transfer/TorvoFTP/TorvoFTPInterfaces.h"

#include "Platform/Files/OpenedFolder.h"

#include "Shared/ControlHosting/ControlEventSink.h"
#include "Shared/ControlHosting/HostedFactoryTree.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;

namespace qorplantree {

class CDlgFactoryTransfer : public QDialog {
public:
    static constexpr int closeResult = 8;

    explicit CDlgFactoryTransfer(std::string factoryRoot, QWidget* owner = nullptr);
    ~CDlgFactoryTransfer() override;

    // Esc and the title bar's close box leave the dialog open: only "Close" ends it.
    void reject() override {}

private:
    enum Pane { localPane = 0, robotPane = 1 };

    void createControls();
    QWidget* createPane(Pane pane, QWidget* parent);
    void OnInitDialog();
    void OnSelectionChanged();
    void SelectionChangedFactoryTree(bool on);
    void activateRobot();
    // The Robot pane's text says why: the controller did not answer, or the robot's local folder is refused.
    void deactivateRobot(const QString& why = {});
    void switchLocalPaneOff();
    void copy(bool forward);
    void synchronize();
    void runTransfer(const std::function<HRESULT(TorvoFTP::ICopySyncCommand&)>& transfer);
    void follow(Pane from, Pane to);
    void up();
    void upFromLocalPane();
    void upFromRobotPane();
    void setFilter(int entry);
    void onFolderChanged(Pane pane);

    // Why folder is no folder of the factory reached without a link; empty when it is one, which is then opened
    // in checked when it is given.
    std::string linkRefusalBelowRoot(const std::string& folder,
                                     std::optional<platform::OpenedFolder>* checked = nullptr) const;
    // Tells the command which folder was checked, so that it works in no other; false when it cannot be told.
    static bool tellCheckedFolder(const com::ComPtr<TorvoFTP::ICopySyncCommand>& command, const std::string& path,
                                  const platform::OpenedFolder& checked);
    std::string currentPath(Pane pane) const;
    // The folder of a pane without the server part of a Robot pane's path.
    std::string folderOf(Pane pane) const;
    void setCurrentPath(Pane pane, const std::string& folder);
    std::string relativeRemote() const;
    std::string relativeLocal() const;
    bool bothReady() const { return m_bLocalReady && m_bRobotReady; }

    kvshared::HostedFactoryTree m_tree;
    std::array<com::ComPtr<TorvoFTP::IShellList>, 2> m_panes;
    std::array<com::ComPtr<com::ComObject<kvshared::ControlEventSink>>, 2> m_paneSinks;
    std::array<QWidget*, 2> m_paneWidgets{};
    QLabel* m_localText = nullptr;
    QLabel* m_robotText = nullptr;
    QGroupBox* m_robotGroup = nullptr;
    QComboBox* m_filter = nullptr;

    std::string m_strFactoryRoot;
    std::string m_strRobotFolder;
    std::string m_strRemoteRoot;
    std::string m_strRobotCaption;
    bool m_bLocalReady = true;
    bool m_bRobotReady = false;
    bool m_bFollowing = false;
    bool m_bNotConnected = false;
};

} // namespace qorplantree
