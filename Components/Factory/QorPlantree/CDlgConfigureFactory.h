#pragma once
// The "Configure Factory" dialog: the factory tree with the station and robot commands, enabled by the kind of
// the selected node. Every change is on disk when its step ends; OK only closes the dialog.

#include "Shared/ControlHosting/ControlEventSink.h"
#include "Shared/ControlHosting/HostedFactoryTree.h"

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;

namespace qorplantree {

class CFactoryCommand;

class CDlgConfigureFactory : public QDialog {
public:
    CDlgConfigureFactory(std::string factoryRoot, CFactoryCommand& command, QWidget* owner = nullptr);
    ~CDlgConfigureFactory() override;

private:
    void createControls();
    void OnInitDialog();
    // The kind of the selected node (QorFactoryLib's typeFactory .. typeUnknown), nothing without the factory
    // server, after its message.
    std::optional<int> selectionKind();
    void EnableButtons();
    void OnDoubleClick();
    void OnAddStation();
    void OnConfigureStation();
    void OnAddRobot();
    void OnConfigureRobot();
    void OnRemove(bool robot);
    void OnBrowseRobot();
    void refreshTree();
    void runAndRelist(QDialog& dialog);
    // The robots the tree leaves out because their files cannot serve, each with the reason.
    void listUnreadableFiles();

    std::string m_strFactoryRoot;
    CFactoryCommand& m_command;
    com::ComPtr<QorFactoryLib::IFactoryTree> m_tree;
    com::ComPtr<com::ComObject<kvshared::ControlEventSink>> m_treeSink;
    QWidget* m_treeWidget = nullptr;
    QPushButton* m_addStation;
    QPushButton* m_configureStation;
    QPushButton* m_removeStation;
    QPushButton* m_addRobot;
    QPushButton* m_configureRobot;
    QPushButton* m_removeRobot;
    QPushButton* m_browseRobot;
    QLabel* m_unreadableLabel;
    QListWidget* m_unreadableFiles;
};

} // namespace qorplantree
