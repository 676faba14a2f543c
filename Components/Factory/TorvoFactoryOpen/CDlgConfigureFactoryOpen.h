#pragma once
// The "Configure Factory Open" dialog: the factory tree on the left; the selected robot's alias entries, with
// the selected entry's program, alias and editor; "Add" through the new program dialog and "Remove". Every
// change is saved to the robot's alias file at once; "Exit" only closes the dialog.

#include "Components/Factory/TorvoFactoryOpen/ProgramAliasFile.h"

#include "Shared/ControlHosting/HostedFactoryTree.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace torvofactoryopen {

class CDlgConfigureFactoryOpen : public QDialog {
public:
    explicit CDlgConfigureFactoryOpen(std::string factoryRoot, QWidget* owner = nullptr);

    const std::string& GetRobotFolder() const { return m_strRobotFolder; }

private:
    void createControls();
    void OnInitDialog();
    void FillProgramList();
    void ResetDocument();
    void EnableList(bool enable);
    void EnableDetails(bool enable);
    void OnItemChanged();
    void OnAdd();
    void OnRemove();
    void showError(const std::string& error);

    kvshared::HostedFactoryTree m_tree;
    QTreeWidget* m_programs;
    QPushButton* m_add;
    QPushButton* m_remove;
    QLineEdit* m_program;
    QLineEdit* m_alias;
    QLineEdit* m_editor;
    std::string m_strRobotFolder;
    std::unique_ptr<ProgramAliasFile> m_spDocument;
    // The entry of each row of the list.
    std::vector<ProgramAlias> m_rows;
    std::string m_strFactoryRoot;
};

} // namespace torvofactoryopen
