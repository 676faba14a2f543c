#pragma once
// The robot's configuration dialog: its name, its robot from the library's sorted list of names with the
// chosen robot's definition file beside it as read-only text, and the controller's address.

#include <QDialog>

#include <string>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace kvshared {
class IpAddressEdit;
}

namespace torvofactory {

class CDlgConfigureRobot : public QDialog {
public:
    CDlgConfigureRobot(const std::string& name, const std::string& libraryName, const std::string& ipText,
                       QWidget* owner = nullptr);

    std::string Name() const { return m_strName; }
    // The library name chosen with OK; empty when none was selected.
    std::string LibraryName() const { return m_strLibraryName; }
    // The address as opened, or as the fields read after the user changed one.
    std::string IpText() const { return m_strIpText; }

    void accept() override;

private:
    // False when the library has no folder or no definition file.
    bool FillRobotList();
    void SelectLibraryName();
    void OnSelectionChanged();
    std::string SelectedName() const;

    QLineEdit* m_name;
    QListWidget* m_robots;
    kvshared::IpAddressEdit* m_ipAddress;
    QPlainTextEdit* m_page;
    std::string m_strName;
    std::string m_strLibraryName;
    std::string m_strIpText;
};

} // namespace torvofactory
