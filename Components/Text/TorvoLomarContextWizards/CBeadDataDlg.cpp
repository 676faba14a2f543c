/*
 * Builds the bead-data dialog in code, fills it from a BeadDataValues and reads it back when the
 * user presses OK. The constructor lets the group builders create the controls and store their
 * pointers, then show fills them. accept asks readFields for a complete set of values; the first
 * invalid field goes through refuse, which tells the user and leaves the dialog open. Only a
 * complete set replaces m_values, so after a cancel it still holds the values passed in.
 */
#include "Components/Text/TorvoLomarContextWizards/CBeadDataDlg.h"

#include "Platform/Ui/PromptService.h"
#include "Shared/Language/ModuleLanguage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace torvolomarcontextwizards {

namespace {

QString text(const char* source)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text("CBeadDataDlg", source));
}

// As the dialog framework writes a double: the shortest form with 15 significant digits.
QString numberText(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

CBeadDataDlg::CBeadDataDlg(const BeadDataValues& values, const std::u16string& itemName) : m_values(values)
{
    setObjectName("EditBeadData");
    QString caption = text("Edit BeadData");
    if (!itemName.empty())
        caption += " - " + QString::fromStdU16String(itemName);
    setWindowTitle(caption);

    m_info = new QLineEdit(this);
    m_info->setObjectName("Info");
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(text("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(text("Cancel"), QDialogButtonBox::RejectRole);
    // Connected to the override, so that OK runs the field checks before the dialog may close.
    connect(buttons, &QDialogButtonBox::accepted, this, &CBeadDataDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Created without a parent; addLayout below hands it to the dialog's layout, which then owns
    // it.
    auto* flows = new QHBoxLayout;
    flows->addWidget(flowGroup(text("Flow 1:"), m_flow1, m_flow1Type, "Flow1"));
    flows->addWidget(flowGroup(text("Flow 2:"), m_flow2, m_flow2Type, "Flow2"));
    auto* lower = new QHBoxLayout;
    lower->addWidget(equipmentGroup());
    lower->addWidget(gunGroup());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(text("Information String:"), this));
    layout->addWidget(m_info);
    layout->addLayout(flows);
    layout->addLayout(lower);
    layout->addWidget(buttons);
    // Must come last, because show writes through the control pointers that the builders have set.
    show(values);
}

// value and types are references to the member pointers, so one builder serves both flows. name
// prefixes the object names: Flow2 gives Flow2Type0 to Flow2Type2.
QWidget* CBeadDataDlg::flowGroup(const QString& title, QLineEdit*& value, QButtonGroup*& types, const char* name)
{
    auto* group = new QGroupBox(title, this);
    value = new QLineEdit(group);
    value->setObjectName(name);
    types = new QButtonGroup(group);
    auto* layout = new QGridLayout(group);
    layout->addWidget(new QLabel(text("Value:"), group), 0, 0);
    layout->addWidget(value, 0, 1);
    // The position in this array is the flow type number, so the order must not change.
    const char* typeTexts[] = {"Signal is not used", "Signal is fixed", "Signal is speed propotional"};
    for (int type = 0; type < 3; ++type) {
        auto* button = new QRadioButton(text(typeTexts[type]), group);
        button->setObjectName(QString("%1Type%2").arg(name).arg(type));
        // The type doubles as the button id; show selects by it and readFields gets it back from
        // checkedId.
        types->addButton(button, type);
        layout->addWidget(button, type + 1, 0, 1, 2);
    }
    return group;
}

// The spin control's range is left wide so that a stored value outside 1 to 4 shows as it is and is refused.
QWidget* CBeadDataDlg::equipmentGroup()
{
    auto* group = new QGroupBox(text("Equipment"), this);
    m_equipment = new QSpinBox(group);
    m_equipment->setObjectName("Equipment");
    // A spin box clamps what setValue gives it: with a range of 1 to 4 a stored 7 would silently
    // turn into 4.
    m_equipment->setRange(std::numeric_limits<short>::min(), std::numeric_limits<short>::max());
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(new QLabel(text("Equipment:"), group));
    layout->addWidget(m_equipment);
    return group;
}

QWidget* CBeadDataDlg::gunGroup()
{
    auto* group = new QGroupBox(text("Gun Selection:"), this);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(new QLabel(text("Activate:"), group));
    layout->addWidget(new QLabel(text("Gun"), group));
    for (std::size_t gun = 0; gun < m_guns.size(); ++gun) {
        m_guns[gun] = new QCheckBox(QString::number(gun + 1), group);
        m_guns[gun]->setObjectName(QString("Gun%1").arg(gun + 1));
        layout->addWidget(m_guns[gun]);
    }
    return group;
}

// Hides QWidget::show() within this class, because C++ looks up a member by name before it
// compares parameters.
void CBeadDataDlg::show(const BeadDataValues& values)
{
    m_info->setText(QString::fromStdU16String(values.info));
    m_flow1->setText(numberText(values.flow1));
    m_flow2->setText(numberText(values.flow2));
    for (auto [group, type] : {std::pair{m_flow1Type, values.flow1Type}, std::pair{m_flow2Type, values.flow2Type}}) {
        // An unknown type such as 7 has no button, so the lookup gives null and the group stays
        // without a selection.
        if (QAbstractButton* button = group->button(type))
            button->setChecked(true);
    }
    m_equipment->setValue(values.equipment);
    for (std::size_t gun = 0; gun < m_guns.size(); ++gun)
        m_guns[gun]->setChecked(values.guns[gun]);
}

// Leaving out the base call is what keeps the dialog open after a refused field.
void CBeadDataDlg::accept()
{
    if (const std::optional<BeadDataValues> confirmed = readFields()) {
        m_values = *confirmed;
        QDialog::accept();
    }
}

// Checks run in the order info, flow 1, flow 2, equipment and stop at the first failure, so the
// user sees one message at a time. The values gather in a local, which leaves m_values untouched
// until all fields pass.
std::optional<BeadDataValues> CBeadDataDlg::readFields()
{
    BeadDataValues values;
    values.info = m_info->text().toStdU16String();
    // size() counts UTF-16 units: 80 pass, 81 are refused.
    if (values.info.size() > infoLimit)
        return refuse(m_info, "Enter no more than 80 characters.");
    bool isNumber = false;
    // Surrounding blanks are allowed. The decimal sign is a point whatever the locale, so 1.5E+06
    // is accepted and 1,5 is refused.
    values.flow1 = m_flow1->text().trimmed().toDouble(&isNumber);
    if (!isNumber)
        return refuse(m_flow1, "Please enter a number.");
    values.flow2 = m_flow2->text().trimmed().toDouble(&isNumber);
    if (!isNumber)
        return refuse(m_flow2, "Please enter a number.");
    // checkedId is -1 when no button is selected, which is stored as type 0; a type 7 that was
    // left alone therefore becomes 0.
    values.flow1Type = std::max(0, m_flow1Type->checkedId());
    values.flow2Type = std::max(0, m_flow2Type->checkedId());
    values.equipment = m_equipment->value();
    if (values.equipment < 1 || values.equipment > 4)
        return refuse(m_equipment, "Please enter an integer between 1 and 4.");
    for (std::size_t gun = 0; gun < m_guns.size(); ++gun)
        values.guns[gun] = m_guns[gun]->isChecked();
    return values;
}

// Returns nullopt so that readFields can report the problem and leave in one statement. The focus
// is set once the message box has returned.
std::nullopt_t CBeadDataDlg::refuse(QWidget* field, const char* message)
{
    platform::PromptService::current().messageBox(text(message).toStdString(), windowTitle().toStdString(),
                                                  MB_OK | MB_ICONEXCLAMATION);
    field->setFocus();
    return std::nullopt;
}

} // namespace torvolomarcontextwizards
