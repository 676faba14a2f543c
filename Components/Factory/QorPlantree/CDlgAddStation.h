#pragma once
// The "Add Station" dialog: adds a station folder below the factory root, or changes the name and conveyor speed
// of an existing station. The file is written once, on OK; a write that fails keeps the dialog open.

#include "Components/Factory/QorFactory/QorFactoryInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Shared/FactoryFiles/FactoryXmlDocument.h"

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;

namespace qorplantree {

class CFactoryCommand;

class CDlgAddStation : public QDialog {
public:
    // Configure mode when stationFile is not empty: the Folder edit is disabled and OK checks nothing.
    CDlgAddStation(std::string factoryRoot, CFactoryCommand& command, QorFactoryLib::IFactoryTree* tree,
                   std::string stationFile, QWidget* owner = nullptr);

    void accept() override;

    // The folder of the station named name (in any letter case) below root, ending with "/"; empty when none.
    static std::string FindStationByName(const std::string& root, const std::string& name);

private:
    void createControls();
    void OnInitDialog();
    void LoadStation(const std::string& file);
    std::string StationToXml();
    // The file written, or nothing after the refusal or failure was shown.
    std::optional<std::string> addStation();
    std::optional<std::string> configureStation();
    void refuse(const char* message, const char* caption, UINT style, QLineEdit* focus);
    void refreshTree(const std::optional<std::string>& written);

    std::string m_strFactoryRoot;
    CFactoryCommand& m_command;
    com::ComPtr<QorFactoryLib::IFactoryTree> m_tree;
    std::string m_strStationFile;
    bool m_bConfigure;
    std::optional<kvshared::FactoryXmlDocument> m_document;
    QLineEdit* m_name;
    QLineEdit* m_folder;
    QLineEdit* m_speed;
};

} // namespace qorplantree
