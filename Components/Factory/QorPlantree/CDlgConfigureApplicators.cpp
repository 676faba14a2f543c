/*
 * Edits the applicators of a robot directly in an XML document held in memory. m_document owns the
 * parsed text and m_dom is its DOM, so changes made through m_dom are in the text that OnClose
 * takes from m_document. Choosing a name in the combo box runs ShowRecord, which completes the
 * record and fills the edits; typing runs OnOffsetChanged or OnOrientationChanged, which look the
 * record up again by the current name and write to it. m_bExpanded decides which axis the first
 * offset edit stands for, so reading and writing both depend on it.
 */
#include "Components/Factory/QorPlantree/CDlgConfigureApplicators.h"

#include "Components/Factory/QorPlantree/PlantreeText.h"

#include "Platform/Ui/PromptService.h"
#include "Shared/Math/RotationMath.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace qorplantree {

namespace {

constexpr const char* applicatorsDialogContext = "CDlgConfigureApplicators";
constexpr double degreesPerRadian = 57.29577951308232;
constexpr double radiansPerDegree = 0.017453292519943295;
constexpr const char* axes[] = {"X", "Y", "Z"};
constexpr const char* quaternionParts[] = {"Q0", "Q1", "Q2", "Q3"};

std::string applicatorsDialogText(const char* source)
{
    return text(applicatorsDialogContext, source);
}

QString applicatorsDialogLabel(const char* source)
{
    return QString::fromStdString(applicatorsDialogText(source));
}

// Returns the first child of that name or appends an empty one, so repeated calls add nothing new
// and keep existing values.
pugi::xml_node childOrNew(pugi::xml_node parent, const char* name)
{
    pugi::xml_node child = parent.child(name);
    return child ? child : parent.append_child(name);
}

// The format must take exactly one double. snprintf cuts a result that does not fit at 63
// characters and still terminates it.
std::string formatted(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Raw format writes the element without added indentation or line breaks.
std::string nodeXml(const pugi::xml_node& node)
{
    std::ostringstream text;
    node.print(text, "", pugi::format_raw);
    return text.str();
}

} // namespace

CDlgConfigureApplicators::CDlgConfigureApplicators(std::string robotXml, QWidget* owner)
    : QDialog(owner), m_strInitialXml(std::move(robotXml)), m_applicators(new QComboBox(this))
{
    setObjectName("CDlgConfigureApplicators");
    setWindowTitle(applicatorsDialogLabel("Configure Applicators"));
    createControls();
    OnInitDialog();
}

void CDlgConfigureApplicators::createControls()
{
    m_applicators->setObjectName("applicators");
    auto* add = new QPushButton(applicatorsDialogLabel("Add"), this);
    add->setObjectName("add");
    auto* remove = new QPushButton(applicatorsDialogLabel("Delete"), this);
    remove->setObjectName("delete");
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(new QLabel(applicatorsDialogLabel("Applicator:"), this));
    listRow->addWidget(m_applicators, 1);
    listRow->addWidget(add);
    listRow->addWidget(remove);

    auto* transform = new QGroupBox(applicatorsDialogLabel("Transform"), this);
    auto* fields = new QFormLayout(transform);
    // Holds the Y and Z offsets and the three angles, so that SetLayout can show or hide them with
    // one call. The first offset edit stays outside it and is visible in both layouts.
    m_expandedPart = new QWidget(transform);
    auto* expandedFields = new QFormLayout(m_expandedPart);
    expandedFields->setContentsMargins(0, 0, 0, 0);
    for (int axis = 0; axis < 3; ++axis) {
        m_offsets[axis] = new QLineEdit(this);
        m_offsets[axis]->setObjectName(QString("offset%1").arg(axes[axis]));
        m_angles[axis] = new QLineEdit(this);
        m_angles[axis]->setObjectName(QString("angle%1").arg(axes[axis]));
        // textChanged also fires when the program sets the text, which is why ShowRecord has to
        // block these edits while it fills them.
        connect(m_offsets[axis], &QLineEdit::textChanged, this, [this, axis] { OnOffsetChanged(axis); });
        connect(m_angles[axis], &QLineEdit::textChanged, this, [this] { OnOrientationChanged(); });
    }
    m_firstOffsetLabel = new QLabel(this);
    fields->addRow(new QLabel(applicatorsDialogLabel("Offset:"), this));
    fields->addRow(m_firstOffsetLabel, m_offsets[0]);
    fields->addRow(m_expandedPart);
    expandedFields->addRow(applicatorsDialogLabel("Y:"), m_offsets[1]);
    expandedFields->addRow(applicatorsDialogLabel("Z:"), m_offsets[2]);
    expandedFields->addRow(new QLabel(applicatorsDialogLabel("Orientation:"), m_expandedPart));
    for (int axis = 0; axis < 3; ++axis)
        expandedFields->addRow(applicatorsDialogLabel(axes[axis]) + ":", m_angles[axis]);

    m_more = new QPushButton(applicatorsDialogLabel("&More >>"), this);
    m_more->setObjectName("more");
    m_less = new QPushButton(applicatorsDialogLabel("<< &Less"), this);
    m_less->setObjectName("less");
    auto* close = new QPushButton(applicatorsDialogLabel("Close"), this);
    close->setObjectName("close");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_more);
    buttons->addWidget(m_less);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(listRow);
    layout->addWidget(transform);
    layout->addLayout(buttons);
    // Keeps the dialog at its layout's preferred size, so it grows and shrinks by itself when
    // SetLayout shows or hides the expanded part.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_applicators, &QComboBox::currentTextChanged, this, [this] { ShowRecord(); });
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_more, &QPushButton::clicked, this, [this] { SetLayout(true); });
    connect(m_less, &QPushButton::clicked, this, [this] { SetLayout(false); });
    connect(close, &QPushButton::clicked, this, [this] { OnClose(); });
}

void CDlgConfigureApplicators::OnInitDialog()
{
    m_document = kvshared::FactoryXmlDocument::create();
    if (m_document && m_document->SetXml(m_strInitialXml))
        m_dom = m_document->Dom();
    // done is put off to the event loop because the constructor is still running: called here
    // directly, it would come before exec, which would then open the dialog anyway.
    if (!m_dom) {
        // Nothing to edit: the dialog ends as soon as it runs, handing nothing back.
        QTimer::singleShot(0, this, [this] { QDialog::done(0); });
        return;
    }
    FillList();
    SetLayout(false);
}

// The combo box is blocked so that clearing and refilling it does not run ShowRecord for passing
// selections. The final selection is therefore not announced either: OnInitDialog gets its
// ShowRecord through SetLayout, and OnAdd calls it itself.
void CDlgConfigureApplicators::FillList()
{
    const QSignalBlocker blocker(m_applicators);
    m_applicators->clear();
    QStringList names;
    for (const pugi::xpath_node& name : m_dom->document().select_nodes("//Process/Applicators/Applicator/Name"))
        names << QString::fromStdString(name.node().text().get());
    // The order is that of text, not of numbers: "10" would come before "2".
    names.sort();
    m_applicators->addItems(names);
    m_applicators->setCurrentIndex(names.isEmpty() ? -1 : 0);
}

std::string CDlgConfigureApplicators::currentName() const
{
    return m_applicators->currentText().toStdString();
}

// The name is passed as a variable, so that no name can change what the expression selects.
pugi::xml_node CDlgConfigureApplicators::record(const std::string& name) const
{
    // Gives the first match in document order, or a null node when no applicator has the name.
    // pugixml lets calls on a null node do nothing, so the callers can chain child lookups without
    // checking each step.
    pugi::xpath_variable_set variables;
    variables.set("name", name.c_str());
    return m_dom->document()
        .select_node(pugi::xpath_query("//Process/Applicators/Applicator[Name=$name]", &variables))
        .node();
}

// Works for new and existing records alike: only missing elements are added, and they are added
// empty. A record read from a file with no Rotation thus gets Q0 to Q3, and the edit handlers,
// which write only to elements they find, have somewhere to write.
bool CDlgConfigureApplicators::CreateApplicator(const std::string& name)
{
    pugi::xml_node applicator = record(name);
    if (!applicator) {
        pugi::xml_node robot = m_dom->document().child("Robot");
        if (!robot)
            return false;
        pugi::xml_node applicators = childOrNew(childOrNew(robot, "Process"), "Applicators");
        applicator = applicators.append_child("Applicator");
        applicator.append_child("Name").text().set(name.c_str());
    }
    pugi::xml_node transform = childOrNew(applicator, "Transform");
    pugi::xml_node translation = childOrNew(transform, "Translation");
    for (const char* axis : axes)
        childOrNew(translation, axis);
    pugi::xml_node rotation = childOrNew(transform, "Rotation");
    for (const char* part : quaternionParts)
        childOrNew(rotation, part);
    return true;
}

// The edits are filled with the handlers blocked: only the user's typing writes, so that looking at a record
// does not round its orientation to the shown angles.
void CDlgConfigureApplicators::ShowRecord()
{
    std::array<QSignalBlocker, 6> blockers{QSignalBlocker(m_offsets[0]), QSignalBlocker(m_offsets[1]),
                                           QSignalBlocker(m_offsets[2]), QSignalBlocker(m_angles[0]),
                                           QSignalBlocker(m_angles[1]), QSignalBlocker(m_angles[2])};
    const std::string name = currentName();
    // With no applicator selected, or no Robot element to hold one, the edits are emptied so that
    // they do not show values of another record.
    if (name.empty() || !CreateApplicator(name)) {
        for (QLineEdit* edit : m_offsets)
            edit->clear();
        for (QLineEdit* edit : m_angles)
            edit->clear();
        return;
    }
    const pugi::xml_node transform = record(name).child("Transform");
    const pugi::xml_node translation = transform.child("Translation");
    double quaternion[4];
    // An empty or unreadable part counts as 0.
    for (int part = 0; part < 4; ++part)
        quaternion[part] = std::atof(transform.child("Rotation").child(quaternionParts[part]).text().get());
    double angles[3];
    // The angles go out in the order Z, Y, X, while the array is indexed X, Y, Z.
    // OnOrientationChanged passes them in the same reversed order; changing one call without the
    // other would swap the X and Z angles.
    kvmath::QuaternionToEulerAngles(quaternion, angles[2], angles[1], angles[0]);
    // The collapsed layout shows only the Y offset, in the first edit. The other edits keep their
    // old text while hidden, and SetLayout refills them when they appear.
    if (!m_bExpanded) {
        m_offsets[0]->setText(QString::fromStdString(translation.child("Y").text().get()));
        return;
    }
    for (int axis = 0; axis < 3; ++axis) {
        m_offsets[axis]->setText(QString::fromStdString(translation.child(axes[axis]).text().get()));
        // Adding 0 turns a negative zero into "0.00".
        m_angles[axis]->setText(QString::fromStdString(formatted("%.2f", angles[axis] * degreesPerRadian + 0.0)));
    }
}

// m_bExpanded is set before ShowRecord because that call reads it. The refill is needed even
// though the record is the same: the first edit changes between X and Y, and without it the Y
// value would stand under the label "X:" and typing would write to X.
void CDlgConfigureApplicators::SetLayout(bool expanded)
{
    m_bExpanded = expanded;
    m_firstOffsetLabel->setText(applicatorsDialogLabel(expanded ? "X:" : "Y:"));
    m_more->setVisible(!expanded);
    m_less->setVisible(expanded);
    m_expandedPart->setVisible(expanded);
    ShowRecord();
}

void CDlgConfigureApplicators::OnOffsetChanged(int edit)
{
    const std::string name = currentName();
    if (name.empty())
        return;
    // The first edit means Y while collapsed and X while expanded; edits 1 and 2 are Y and Z in
    // either case.
    const char* axis = edit == 0 && !m_bExpanded ? "Y" : axes[edit];
    pugi::xml_node element = record(name).child("Transform").child("Translation").child(axis);
    if (element)
        element.text().set(m_offsets[edit]->text().toStdString().c_str());
}

// A quaternion cannot be changed one angle at a time, so a change in one edit reads the three
// angles again and rewrites all four parts. An empty edit counts as 0 degrees; 90 becomes about
// 1.5708 radians.
void CDlgConfigureApplicators::OnOrientationChanged()
{
    const std::string name = currentName();
    if (name.empty())
        return;
    double angles[3];
    for (int axis = 0; axis < 3; ++axis)
        angles[axis] = std::atof(m_angles[axis]->text().toStdString().c_str()) * radiansPerDegree;
    double quaternion[4];
    kvmath::EulerAnglesToQuaternion(quaternion, angles[2], angles[1], angles[0]);
    const pugi::xml_node rotation = record(name).child("Transform").child("Rotation");
    // "%G" keeps six significant digits, so 0.70710678 is stored as "0.707107".
    for (int part = 0; part < 4; ++part)
        if (pugi::xml_node element = rotation.child(quaternionParts[part]))
            element.text().set(formatted("%G", quaternion[part]).c_str());
}

// Takes the lowest free number: with "1" and "3" in the list the new one is "2". The test is by
// prefix, so a record named "1a" or "10" also uses up the number 1.
void CDlgConfigureApplicators::OnAdd()
{
    std::string name;
    for (int number = 1; number <= 3 && name.empty(); ++number)
        if (m_applicators->findText(QString::number(number), Qt::MatchStartsWith) < 0)
            name = std::to_string(number);
    if (name.empty()) {
        platform::PromptService::current().messageBox(applicatorsDialogText("All three applicators have been added"),
                                                      applicatorsDialogText("Applicator Limit"), MB_OK);
        return;
    }
    if (!CreateApplicator(name))
        return;
    // FillList selects the first entry with signals blocked. If that is already the new name,
    // setCurrentText changes nothing and sends no signal, so ShowRecord is called explicitly.
    FillList();
    m_applicators->setCurrentText(QString::fromStdString(name));
    ShowRecord();
}

void CDlgConfigureApplicators::OnDelete()
{
    const std::string name = currentName();
    if (name.empty())
        return;
    if (platform::PromptService::current().messageBox(
            applicatorsDialogText("Are you sure you want delete: ") + name + "?", applicatorsDialogText("Delete"),
            MB_OKCANCEL) != IDOK)
        return;
    // The other applicators keep their names. After "1" is deleted from "1" and "2", the list
    // holds "2", and the next Add gives "1" again.
    pugi::xml_node applicator = record(name);
    applicator.parent().remove_child(applicator);
    FillList();
}

// Takes the whole document and, separately, its first Process element; without such an element
// ProcessXml stays empty. It calls done directly because accept and reject are overridden to do
// nothing. The result code is 0 here as well as when there was nothing to edit, so a caller has to
// tell the two apart by RobotXml.
void CDlgConfigureApplicators::OnClose()
{
    m_strRobotXml = m_document->GetXml();
    const pugi::xml_node process = m_dom->document().select_node("//Process").node();
    if (process)
        m_strProcessXml = nodeXml(process);
    QDialog::done(0);
}

} // namespace qorplantree
