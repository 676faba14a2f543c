/*
 * Lets the user edit one movement instruction: its name, its ordered parameters with a type each,
 * and its movement type. The dialog works on its own copy, m_definition; the buttons change that
 * copy, then refillParameters rebuilds the list and update brings the radio buttons and the status
 * line in step. List row and parameter index are the same number throughout, so a change to the
 * parameters has to be followed by a refill. The name is taken over only in accept, once validate
 * finds no fault.
 */
#include "Components/Process/TorvoMotionbank/CDlgModifyInstruction.h"

#include "Components/Process/TorvoMotionbank/CDlgNewParameter.h"
#include "Components/Process/TorvoMotionbank/DialogMessages.h"
#include "Components/Process/TorvoMotionbank/TorvoMotionbankInterfaces.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace torvomotionbank {

using namespace TORVOMOTIONBANKLib;

namespace {

// A radio button's text with the value it stands for. The value also serves as the button's id in
// its group, so a click delivers the type directly.
struct Choice {
    const char* text;
    int value;
};

constexpr Choice requiredTypes[] = {
    {"Robtarget (Destination)", paramDestinationTarget},
    {"Robtarget (Via Destination)", paramViaTarget},
    {"Speed", paramSpeed},
    {"Zone", paramZone},
    {"Tool", paramTool},
    {"Workobject", paramWorkobject},
    {"User Defined (Other)", paramUserDefined},
};

constexpr Choice optionalTypes[] = {
    {"Optional Parameter", paramOptionalUserDefined},
    {"Optional Flag", paramOptionalUserFlag},
    {"Optional Workobject", paramOptionalWorkobject},
};

constexpr Choice movementChoices[] = {
    {"Linear", movementLinear},
    {"Joint", movementJoint},
    {"Circular", movementCircular},
};

// The types of which a definition may hold at most one, in the order they are checked, with their message.
constexpr std::pair<int, const char*> singleTypes[] = {
    {paramSpeed, "More than one speed defined."},
    {paramZone, "More than one zone defined."},
    {paramTool, "More than one tool defined."},
    {paramOptionalWorkobject, "More than one workobject defined."},
};

// The button is created without a parent; adding it to the layout hands it to the widget that owns
// the layout.
void addChoice(QVBoxLayout& layout, QButtonGroup& group, const Choice& choice, const QString& objectName)
{
    auto* button = new QRadioButton(DialogMessages::text(choice.text));
    button->setObjectName(objectName);
    group.addButton(button, choice.value);
    layout.addWidget(button);
}

QPushButton* newButton(const char* text, const char* objectName)
{
    auto* button = new QPushButton(DialogMessages::text(text));
    button->setObjectName(objectName);
    return button;
}

} // namespace

// The name field reads m_definition, not the moved-from argument. Members are initialised in the
// order of their declaration, so m_definition has to be declared before m_nameEdit.
CDlgModifyInstruction::CDlgModifyInstruction(std::vector<std::string> otherNames, MovementDefinition definition,
                                             QWidget* parent)
    : QDialog(parent), m_otherNames(std::move(otherNames)), m_definition(std::move(definition)),
      m_nameEdit(new QLineEdit(QString::fromStdString(m_definition.name), this)), m_parameterList(new QListWidget(this)),
      m_types(new QButtonGroup(this)), m_movementTypes(new QButtonGroup(this)),
      m_status(DialogMessages::newStatusField(this))
{
    setObjectName("ModifyInstruction");
    setWindowTitle(DialogMessages::text("Modify Instruction"));
    m_nameEdit->setObjectName("Instruction");
    m_parameterList->setObjectName("Parameters");
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = newButton("OK", "OK");
    ok->setDefault(true);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(newButton("Cancel", "Cancel"), QDialogButtonBox::RejectRole);
    // QDialog::accept is virtual, so this reaches the override below and its check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(DialogMessages::text("Instruction:"), this), 0, 0);
    layout->addWidget(m_nameEdit, 1, 0);
    layout->addWidget(new QLabel(DialogMessages::text("Parameters:"), this), 2, 0);
    layout->addWidget(m_parameterList, 3, 0);
    layout->addWidget(newParameterButtons(), 4, 0);
    layout->addWidget(newTypeGroup(), 0, 1, 4, 1);
    layout->addWidget(newMovementGroup(), 4, 1);
    layout->addWidget(m_status, 5, 0, 1, 2);
    layout->addWidget(buttons, 6, 0, 1, 2);

    connect(m_nameEdit, &QLineEdit::textChanged, this, [this] { validate(); });
    connect(m_parameterList, &QListWidget::currentRowChanged, this, [this] { update(); });
    // The idClicked signal comes from user clicks and not from setChecked, so update can check
    // buttons without running this handler again.
    connect(m_types, &QButtonGroup::idClicked, this, [this](int type) {
        // The row is -1 when nothing is selected; the click then changes no parameter.
        const int selected = m_parameterList->currentRow();
        if (selected >= 0)
            m_definition.parameters[static_cast<std::size_t>(selected)].type = type;
        update();
    });
    connect(m_movementTypes, &QButtonGroup::idClicked, this, [this](int type) {
        m_definition.movementType = type;
        update();
    });
    // The refill blocks the list's signals, so update has to be called by hand. For an empty
    // parameter list row 0 does not exist and nothing is selected.
    refillParameters(0);
    update();
}

QWidget* CDlgModifyInstruction::newParameterButtons()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::pair<QPushButton*, std::function<void()>> actions[] = {
        {newButton("Up", "Up"), [this] { moveParameter(-1); }},
        {newButton("Down", "Down"), [this] { moveParameter(1); }},
        {newButton("Add...", "Add"), [this] { addParameter(); }},
        {newButton("Delete", "Delete"), [this] { deleteParameter(); }},
    };
    for (const auto& [button, action] : actions) {
        // Keeps Enter on the default OK button even when one of these buttons has the focus.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        layout->addWidget(button);
    }
    return row;
}

QWidget* CDlgModifyInstruction::newTypeGroup()
{
    auto* group = new QGroupBox(DialogMessages::text("Type:"), this);
    auto* layout = new QVBoxLayout(group);
    // Both loops fill the same exclusive group, so only one of the ten types can be checked,
    // although a line divides them on screen.
    for (const Choice& choice : requiredTypes)
        addChoice(*layout, *m_types, choice, QString("Type%1").arg(choice.value));
    auto* line = new QFrame(group);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    for (const Choice& choice : optionalTypes)
        addChoice(*layout, *m_types, choice, QString("Type%1").arg(choice.value));
    return group;
}

QWidget* CDlgModifyInstruction::newMovementGroup()
{
    auto* group = new QGroupBox(DialogMessages::text("Movement Type:"), this);
    auto* layout = new QVBoxLayout(group);
    for (const Choice& choice : movementChoices)
        addChoice(*layout, *m_movementTypes, choice, choice.text);
    return group;
}

// Rebuilds the list from m_definition and selects the given row, or none if it lies past the end.
// Signals are blocked because clear and setCurrentRow would otherwise run update while the rows do
// not yet match the parameters. Callers that want the display refreshed call update afterwards.
void CDlgModifyInstruction::refillParameters(int selected)
{
    const QSignalBlocker blocker(m_parameterList);
    m_parameterList->clear();
    for (const MovementParameter& parameter : m_definition.parameters)
        m_parameterList->addItem(QString::fromStdString(parameter.name));
    m_parameterList->setCurrentRow(selected < m_parameterList->count() ? selected : -1);
}

void CDlgModifyInstruction::update()
{
    const int movement = m_definition.movementType;
    // Any value other than joint or circular is shown as linear; m_definition keeps its own value
    // until the user clicks a choice.
    m_movementTypes->button(movement == movementJoint || movement == movementCircular ? movement : movementLinear)
        ->setChecked(true);
    const int selected = m_parameterList->currentRow();
    if (selected < 0)
        return;
    validate();
    const int type = m_definition.parameters[static_cast<std::size_t>(selected)].type;
    // The group returns null for a type without a button. Such a parameter is shown as user
    // defined, but its stored type stays as it is.
    QAbstractButton* button = m_types->button(type);
    (button ? button : m_types->button(paramUserDefined))->setChecked(true);
}

// Returns the message of the first rule broken, or null if there is none. The order decides what
// the user sees: the name comes first, then the destination, the via target and the types allowed
// once.
const char* CDlgModifyInstruction::firstFault() const
{
    const QString name = m_nameEdit->text();
    if (name.isEmpty())
        return "The instruction name is empty.";
    if (DialogMessages::holdsName(m_otherNames, name))
        return "The instruction name already exists.";
    const auto count = [this](int type) {
        return std::ranges::count_if(m_definition.parameters,
                                     [type](const MovementParameter& parameter) { return parameter.type == type; });
    };
    if (count(paramDestinationTarget) == 0)
        return "A destination robtarget as parameter is required.";
    if (count(paramDestinationTarget) > 1)
        return "More than one robtarget defined.";
    // Only a circular movement has its via targets counted: with none or two it is refused, while
    // a linear one with two passes this check.
    if (m_definition.movementType == movementCircular && count(paramViaTarget) != 1)
        return "A circular movement must have exact one via destination.";
    for (const auto& [type, message] : singleTypes) {
        if (count(type) > 1)
            return message;
    }
    return nullptr;
}

// Shows the first fault in the status field or clears it. It runs during editing for display and
// again in accept, where its result decides whether the dialog may close.
bool CDlgModifyInstruction::validate()
{
    const char* fault = firstFault();
    if (fault)
        m_status->setText(DialogMessages::text(fault));
    else
        m_status->clear();
    return !fault;
}

void CDlgModifyInstruction::addParameter()
{
    std::vector<std::string> names;
    for (const MovementParameter& parameter : m_definition.parameters)
        names.push_back(parameter.name);
    CDlgNewParameter dialog(names, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = QString::fromStdString(dialog.name());
    // The name is checked again after the dialog was accepted; an empty or existing one adds
    // nothing.
    if (name.isEmpty() || DialogMessages::holdsName(names, name))
        return;
    // A new parameter starts as user defined and becomes the selected row, so the next click on a
    // type applies to it. With three parameters after the push, row 2 is selected.
    m_definition.parameters.push_back({dialog.name(), paramUserDefined});
    refillParameters(static_cast<int>(m_definition.parameters.size()) - 1);
    update();
}

void CDlgModifyInstruction::deleteParameter()
{
    const int selected = m_parameterList->currentRow();
    if (selected < 0)
        return;
    const auto place = m_definition.parameters.begin() + selected;
    // The question needs the parameter's name, so it comes before the erase; a refusal leaves
    // everything as it was.
    if (!DialogMessages::confirmDelete("Are you sure to delete the parameter '%s'?", place->name))
        return;
    m_definition.parameters.erase(place);
    // No row is selected afterwards, so a second click on Delete does nothing until the user picks
    // another parameter.
    refillParameters(-1);
}

// Swaps the selected parameter with its neighbour, step being -1 for up and 1 for down, and keeps
// it selected. Of three parameters, row 0 cannot go up (target -1) and row 2 cannot go down
// (target 3).
void CDlgModifyInstruction::moveParameter(int step)
{
    const int selected = m_parameterList->currentRow();
    const int target = selected + step;
    // The selected row needs its own test: with none selected, Down gives -1 + 1 = 0, which would
    // pass as a valid target.
    if (selected < 0 || target < 0 || target >= static_cast<int>(m_definition.parameters.size()))
        return;
    std::swap(m_definition.parameters[static_cast<std::size_t>(selected)],
              m_definition.parameters[static_cast<std::size_t>(target)]);
    refillParameters(target);
    update();
}

// Stays open while a fault remains. Parameters and movement type are already in m_definition from
// the clicks, so only the name is still to be copied before the dialog closes.
void CDlgModifyInstruction::accept()
{
    if (!validate())
        return;
    m_definition.name = m_nameEdit->text().toStdString();
    QDialog::accept();
}

} // namespace torvomotionbank
