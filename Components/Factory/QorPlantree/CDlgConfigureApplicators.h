#pragma once
// The "Configure Applicators" dialog: up to three applicators of one robot, named "1" to "3", each with its
// offset in mm and its orientation, typed as three angles in degrees and stored as a unit quaternion. Every
// edit changes the in-memory robot document at once; only "Close" hands the edited document back.

#include "Shared/FactoryFiles/FactoryXmlDocument.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qorplantree {

class CDlgConfigureApplicators : public QDialog {
public:
    explicit CDlgConfigureApplicators(std::string robotXml, QWidget* owner = nullptr);

    // After Close: the edited robot document and its Process element as XML text; nothing otherwise.
    const std::optional<std::string>& RobotXml() const { return m_strRobotXml; }
    const std::optional<std::string>& ProcessXml() const { return m_strProcessXml; }

    // Only "Close" ends the dialog: Enter, Escape and the close box leave it open.
    void accept() override {}
    void reject() override {}

    // Makes sure a complete record named name exists; false when the document has no Robot element.
    bool CreateApplicator(const std::string& name);

private:
    void createControls();
    void OnInitDialog();
    void FillList();
    void ShowRecord();
    void SetLayout(bool expanded);
    void OnOffsetChanged(int edit);
    void OnOrientationChanged();
    void OnAdd();
    void OnDelete();
    void OnClose();
    std::string currentName() const;
    pugi::xml_node record(const std::string& name) const;

    std::string m_strInitialXml;
    std::optional<kvshared::FactoryXmlDocument> m_document;
    com::ComPtr<QORXMLLib::IQorXmlDomDocument> m_dom;
    bool m_bExpanded = false;
    QComboBox* m_applicators;
    std::array<QLineEdit*, 3> m_offsets{};
    std::array<QLineEdit*, 3> m_angles{};
    QLabel* m_firstOffsetLabel = nullptr;
    QWidget* m_expandedPart = nullptr;
    QPushButton* m_more = nullptr;
    QPushButton* m_less = nullptr;
    std::optional<std::string> m_strRobotXml;
    std::optional<std::string> m_strProcessXml;
};

} // namespace qorplantree
