#pragma once
// The "Factory Open" dialog: the factory tree beside a file list of the selected node's folder (a robot's
// Controller folder when it has one). OK, or a double click on a file, gives the list's folder and selection.

#include "Components/Transfer/TorvoFTP/TorvoFTPInterfaces.h"

#include "Shared/ControlHosting/ControlEventSink.h"
#include "Shared/ControlHosting/HostedFactoryTree.h"

#include <QDialog>

#include <string>

namespace qorplantree {

class CDlgFactoryCommandOpen : public QDialog {
public:
    explicit CDlgFactoryCommandOpen(std::string factoryRoot, QWidget* owner = nullptr);
    ~CDlgFactoryCommandOpen() override;

    // Set by OK: the folder, and the selected names joined by ";" (only the first carries the folder).
    const std::string& ResultPath() const { return m_strResultPath; }

    void accept() override;

private:
    void createControls();
    void OnInitDialog();
    void OnSelectionChanged();

    kvshared::HostedFactoryTree m_tree;
    com::ComPtr<TorvoFTP::IShellList> m_fileList;
    com::ComPtr<com::ComObject<kvshared::ControlEventSink>> m_fileListSink;
    QWidget* m_fileListWidget = nullptr;
    std::string m_strFactoryRoot;
    std::string m_strResultPath;
};

} // namespace qorplantree
