#pragma once
// The "Factory Open" dialog: the factory tree on the left, in which the user selects a robot; on the right the
// robot's alias entries, filtered by editor in tabs, and a "Browse" tab over the robot's folder. OK resolves the
// choice into a program path and, for an alias, the entry's XML text, and remembers the robot and tab for the
// next time.

#include "Components/Factory/TorvoFactoryOpen/ProgramAliasFile.h"
#include "Components/Transfer/TorvoFTP/TorvoFTPInterfaces.h"

#include "Shared/ControlHosting/ControlEventSink.h"
#include "Shared/ControlHosting/HostedFactoryTree.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QPushButton;
class QTabBar;
class QTreeWidget;

namespace torvofactoryopen {

class CDlgFactoryOpen : public QDialog {
public:
    enum Tab { tabAll, tabGraphics, tabBrush, tabColorChange, tabText, tabBrowse };

    explicit CDlgFactoryOpen(std::string factoryRoot, QWidget* owner = nullptr);
    ~CDlgFactoryOpen() override;

    // The results of OK: the program's full path and, for an alias, the entry's XML text; empty when OK
    // resolved nothing.
    const std::string& File() const { return m_strFile; }
    const std::string& Data() const { return m_strData; }

    void accept() override;

private:
    enum class Choice { resolved, nothing, stayOpen };

    void createControls();
    void OnInitDialog();
    void FillProgramList();
    void ResetProgramList();
    void EnableControls(bool enable);
    void showBrowse(bool browse);
    void addRow(const ProgramAlias& entry);
    Choice OnClickedOK();
    Choice chooseFile();
    Choice chooseAlias();
    void rememberChoice();
    void OnBnClickedUp();
    std::string currentPath() const;

    kvshared::HostedFactoryTree m_tree;
    com::ComPtr<TorvoFTP::IShellList> m_fileList;
    com::ComPtr<com::ComObject<kvshared::ControlEventSink>> m_fileListSink;
    QWidget* m_fileListWidget = nullptr;
    QTabBar* m_tabs;
    QTreeWidget* m_programs;
    QPushButton* m_up;
    std::string m_strRobotFolder;
    std::string m_strFile;
    std::string m_strData;
    std::string m_strFactoryRoot;
    std::unique_ptr<ProgramAliasFile> m_spDocument;
    // The entry of each row of the program list.
    std::vector<ProgramAlias> m_rows;
};

} // namespace torvofactoryopen
