/*
 * Lets the user choose speed, zone, tool and work object names for a movement. exec calls
 * OnInitDialog, which rebuilds the four lists and then puts the current strings into the edit
 * fields; accept copies the trimmed texts back into the same strings. Nothing is compared with the
 * lists, so a name that is not offered is taken as typed, and Cancel leaves the strings alone.
 */
#include "Applications/Kelvane/document/CDlgMovementProperties.h"

#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/LomarItemType.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace kelvane {

namespace {

// "vmax" stands where the controller's own list has it.
const char* const speeds[] = {"v5",   "v10",  "v20",   "v30",   "v40",   "v50",   "v60",   "v80",   "v100",
                              "v150", "v200", "v300",  "v400",  "v500",  "v600",  "v800",  "v1000", "v1500",
                              "v2000", "v2500", "v3000", "v4000", "v5000", "vmax", "v6000", "v7000"};
// The box keeps this numeric order; sorting as text would put z10 before z5.
const char* const zones[] = {"z1", "z5", "z10", "z15", "z20", "z30", "z40", "z50", "z60", "z80", "z100", "z150", "z200"};

QComboBox* editableCombo(int id, bool sorted)
{
    auto* combo = new QComboBox;
    combo->setObjectName(QString::number(id));
    combo->setEditable(true);
    // Keeps text confirmed with Enter from being added to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (sorted)
        combo->model()->sort(0);
    return combo;
}

// Adds the names of the declarations of the given type, module by module. A null module ends the
// inner loop at once and a null entry is passed over; a name declared in two modules is added
// twice.
void addDeclarationNames(QComboBox& combo, const CLomar_Program& program, int type)
{
    for (int module = 0; module < program.GetModuleCount(); ++module) {
        const CLomar_Module* owner = program.GetModuleAt(module);
        for (int index = 0; owner != nullptr && index < owner->GetDataCount(); ++index)
            if (const CLomar_Data* data = owner->GetDataAt(index); data != nullptr && data->GetType() == type)
                combo.addItem(QString::fromStdString(data->GetName()));
    }
}

} // namespace

CDlgMovementProperties::CDlgMovementProperties(const CLomar_Program& program, QWidget* parent)
    : QDialog(parent)
    , m_speed(editableCombo(1210, false))
    , m_zone(editableCombo(1211, false))
    , m_tool(editableCombo(1031, true))
    , m_wobj(editableCombo(1213, true))
    , m_program(program)
{
    setObjectName("253");
    setWindowTitle("Movement Properties");
    auto* fields = new QFormLayout;
    fields->addRow("Speed:", m_speed);
    fields->addRow("Zone:", m_zone);
    fields->addRow("Tool:", m_tool);
    fields->addRow("WObj:", m_wobj);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgMovementProperties::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgMovementProperties::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

void CDlgMovementProperties::OnInitDialog()
{
    // Clearing first keeps a second call from doubling the entries.
    for (QComboBox* combo : {m_speed, m_zone, m_tool, m_wobj})
        combo->clear();
    for (const char* speed : speeds)
        m_speed->addItem(speed);
    for (const char* zone : zones)
        m_zone->addItem(zone);
    addDeclarationNames(*m_tool, m_program, LomarItemType::kToolData);
    m_tool->addItem("tool0");
    // Sorting orders only the rows present now, so it comes after the last addItem.
    m_tool->model()->sort(0);
    addDeclarationNames(*m_wobj, m_program, LomarItemType::kWObj);
    m_wobj->addItem("wobj0");
    m_wobj->model()->sort(0);
    m_speed->setEditText(QString::fromStdString(m_strSpeed));
    m_zone->setEditText(QString::fromStdString(m_strZone));
    // With an empty m_strTool the first tool in sorted order stays: given gripper and tool0,
    // gripper is shown.
    m_tool->setCurrentIndex(0);
    if (!m_strTool.empty())
        m_tool->setEditText(QString::fromStdString(m_strTool));
    // Filling the box has selected its first item, so the selection is dropped; an empty m_strWObj
    // then shows as an empty field, unlike the tool.
    m_wobj->setCurrentIndex(-1);
    m_wobj->setEditText(QString::fromStdString(m_strWObj));
}

int CDlgMovementProperties::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CDlgMovementProperties::accept()
{
    m_strSpeed = m_speed->currentText().trimmed().toStdString();
    m_strZone = m_zone->currentText().trimmed().toStdString();
    m_strTool = m_tool->currentText().trimmed().toStdString();
    m_strWObj = m_wobj->currentText().trimmed().toStdString();
    QDialog::accept();
}

} // namespace kelvane
