#pragma once
// The "Configure Robot" dialog: adds a robot folder to a station, with Robot.xml and its working folders, or
// changes an existing robot. The whole robot document is written once, on OK, so elements the dialog does not
// show stay as they were read; a write that fails keeps the dialog open. A robot file or template that does not
// load is told at once, and the dialog then writes nothing.

#include "Components/Factory/QorFactory/QorFactoryInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Shared/FactoryFiles/FactoryXmlDocument.h"

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;

namespace kvshared {
class IpAddressEdit;
}

namespace qorplantree {

class CFactoryCommand;

class CDlgConfigureFactoryRobot : public QDialog {
public:
    // Configure mode when configure is true: robotFile is the robot's Robot.xml and the folder names are fixed.
    // In add mode robotFile is the template the new robot starts from, or empty.
    CDlgConfigureFactoryRobot(std::string factoryRoot, CFactoryCommand& command, QorFactoryLib::IFactoryTree& tree,
                              std::string robotFile, bool configure, QWidget* owner = nullptr);

    void accept() override;

private:
    void createControls();
    void OnInitDialog();
    // False when the file does not load: nothing of it can be shown or written back.
    bool LoadRobot(const std::string& file);
    void refuseUnreadable(const std::string& file);
    // The FTP user and port kept for the robot of the file, shown beside its address.
    void ShowLogin(const std::string& robotFile);
    void filterFolderName(QLineEdit* edit, const char* message);
    void OnSelectType();
    void OnApplicatorSetup();
    // The held Process element in place of the robot's, as its last child; without one, an empty Process
    // element when the robot has none.
    void putProcess();
    std::string RobotToXml();
    bool hasLegalFolderNames();
    // The file written, or nothing after the refusal or failure was shown.
    std::optional<std::string> addRobot();
    std::optional<std::string> configureRobot();
    void refuse(const char* message, const char* caption, UINT style);
    bool stationHasRobotNamed(const std::string& stationFolder, const std::string& name);

    std::string m_strFactoryRoot;
    CFactoryCommand& m_command;
    com::ComPtr<QorFactoryLib::IFactoryTree> m_tree;
    std::string m_strRobotFile;
    bool m_bConfigure;
    std::string m_strSelection;
    std::optional<kvshared::FactoryXmlDocument> m_document;
    // The robot file or template did not load: OK writes nothing.
    bool m_bUnreadable = false;
    // The Process element the applicator dialog handed back, as XML text.
    std::optional<std::string> m_strProcessXml;
    QLineEdit* m_name;
    QLineEdit* m_folder;
    QLineEdit* m_type;
    kvshared::IpAddressEdit* m_ip;
    QLineEdit* m_syspar;
    QLineEdit* m_controllerFolder;
    QLineEdit* m_globalData;
    QLineEdit* m_loginUser;
    QLineEdit* m_loginPort;
};

} // namespace qorplantree
