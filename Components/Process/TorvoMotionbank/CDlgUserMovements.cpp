#include "Components/Process/TorvoMotionbank/CDlgUserMovements.h"

#include "Components/Process/TorvoMotionbank/CDlgModifyInstruction.h"
#include "Components/Process/TorvoMotionbank/CXmlPathDocument.h"
#include "Components/Process/TorvoMotionbank/DefinitionText.h"
#include "Components/Process/TorvoMotionbank/DialogMessages.h"
#include "Components/Process/TorvoMotionbank/TorvoMotionbankInterfaces.h"
#include "Shared/ProgramText/AsciiText.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torvomotionbank {

using namespace TORVOMOTIONBANKLib;

namespace {

// Small pictures of a straight, an angled and an arced path, for linear, joint and circular movements.
QIcon movementIcon(int movementType)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::darkBlue, 2));
    if (movementType == movementJoint)
        painter.drawPolyline(QPolygon({QPoint(2, 13), QPoint(8, 3), QPoint(13, 13)}));
    else if (movementType == movementCircular)
        painter.drawArc(QRect(2, 3, 12, 20), 0, 180 * 16);
    else
        painter.drawLine(2, 13, 13, 2);
    return QIcon(picture);
}

std::string parameterSample(const MovementParameter& parameter)
{
    switch (parameter.type) {
    case paramDestinationTarget:
    case paramViaTarget:
        return "[robtarget] " + parameter.name;
    case paramSpeed:
        return "[speeddata] " + parameter.name;
    case paramZone:
        return "[zonedata] " + parameter.name;
    case paramTool:
        return "[tooldata] " + parameter.name;
    case paramWorkobject:
        return "[wobj] " + parameter.name;
    case paramOptionalUserDefined:
        return " \\" + parameter.name + ":=[user] value";
    case paramOptionalUserFlag:
        return " \\" + parameter.name;
    case paramOptionalWorkobject:
        return " \\" + parameter.name + ":=[wobjdata] value";
    default:
        return "[user-defined] " + parameter.name;
    }
}

QPushButton* newNonDefaultButton(const char* text, const char* objectName)
{
    auto* button = new QPushButton(DialogMessages::text(text));
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

} // namespace

CDlgUserMovements::CDlgUserMovements(CXmlPathDocument& document, QWidget* parent)
    : QDialog(parent), m_document(document),
      m_movementIcons{movementIcon(movementLinear), movementIcon(movementJoint), movementIcon(movementCircular)},
      m_list(new QListWidget(this)), m_sample(new QLabel(this))
{
    setObjectName("UserMovements");
    setWindowTitle(DialogMessages::text("Edit user defined move instructions"));
    m_list->setObjectName("Instructions");
    m_list->setViewMode(QListView::ListMode);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSortingEnabled(true);
    m_sample->setObjectName("Sample");
    m_sample->setWordWrap(true);
    m_sample->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_sample->setMargin(9);
    m_sample->setAutoFillBackground(true);
    QPalette white = m_sample->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_sample->setPalette(white);
    m_sample->setMinimumHeight(60);

    auto* definitions = new QGroupBox(DialogMessages::text("Defined Instructions:"), this);
    auto* definitionsLayout = new QGridLayout(definitions);
    definitionsLayout->addWidget(m_list, 0, 0, 4, 1);
    const std::pair<QPushButton*, void (CDlgUserMovements::*)()> actions[] = {
        {newNonDefaultButton("Add...", "Add"), &CDlgUserMovements::addDefinition},
        {newNonDefaultButton("Modify...", "Modify"), &CDlgUserMovements::modifyDefinition},
        {newNonDefaultButton("Delete", "Delete"), &CDlgUserMovements::deleteDefinition},
    };
    int row = 0;
    for (const auto& [button, action] : actions) {
        connect(button, &QPushButton::clicked, this, action);
        definitionsLayout->addWidget(button, row++, 1);
    }
    auto* sample = new QGroupBox(DialogMessages::text("Sample"), this);
    (new QVBoxLayout(sample))->addWidget(m_sample);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = newNonDefaultButton("OK", "OK");
    ok->setDefault(true);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(definitions);
    layout->addWidget(sample);
    layout->addWidget(buttons);

    connect(m_list, &QListWidget::currentItemChanged, this, [this] { showSample(); });
    fill();
}

std::string CDlgUserMovements::sampleLine(const MovementDefinition& definition)
{
    std::string line = definition.name + " ";
    for (std::size_t place = 0; place < definition.parameters.size(); ++place) {
        const MovementParameter& parameter = definition.parameters[place];
        if (place > 0 && !DefinitionText::isOptional(parameter.type))
            line += ",";
        line += parameterSample(parameter);
    }
    return line + ";";
}

void CDlgUserMovements::fill()
{
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    const int count = m_document.Count(DefinitionText::instructions);
    for (int index = 0; index < count; ++index) {
        const std::string name = m_document.GetValue(DefinitionText::name(index));
        if (name.empty())
            continue;
        const int movement = DefinitionText::movementType(m_document.GetValue(DefinitionText::movement(index)));
        m_list->addItem(new QListWidgetItem(m_movementIcons[static_cast<std::size_t>(movement)],
                                            QString::fromStdString(name)));
    }
    if (!m_list->currentItem() && m_list->count() > 0)
        m_list->setCurrentRow(0);
    showSample();
}

void CDlgUserMovements::showSample()
{
    const int instruction = findInstruction(markedName(), false);
    m_sample->setText(instruction < 0 ? QString()
                                      : QString::fromStdString(sampleLine(readDefinition(instruction))));
}

std::string CDlgUserMovements::markedName() const
{
    const QListWidgetItem* marked = m_list->currentItem();
    return marked ? marked->text().toStdString() : std::string();
}

std::vector<std::string> CDlgUserMovements::allNames() const
{
    std::vector<std::string> names;
    const int count = m_document.Count(DefinitionText::instructions);
    for (int index = 0; index < count; ++index) {
        std::string name = m_document.GetValue(DefinitionText::name(index));
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

int CDlgUserMovements::findInstruction(const std::string& name, bool last) const
{
    if (name.empty())
        return -1;
    int found = -1;
    const int count = m_document.Count(DefinitionText::instructions);
    for (int index = 0; index < count && (last || found < 0); ++index) {
        if (m_document.GetValue(DefinitionText::name(index)) == name)
            found = index;
    }
    return found;
}

MovementDefinition CDlgUserMovements::readDefinition(int instruction) const
{
    MovementDefinition definition;
    definition.name = m_document.GetValue(DefinitionText::name(instruction));
    definition.movementType = DefinitionText::movementType(m_document.GetValue(DefinitionText::movement(instruction)));
    const int count = m_document.Count(DefinitionText::parameters(instruction));
    for (int parameter = 0; parameter < count; ++parameter)
        definition.parameters.push_back(
            {m_document.GetValue(DefinitionText::parameterName(instruction, parameter)),
             DefinitionText::parameterType(m_document.GetValue(DefinitionText::parameterTypePath(instruction, parameter)))});
    return definition;
}

// A fresh definition gets its children in the order Name, Parameters, Movement; an existing one keeps its own.
void CDlgUserMovements::writeDefinition(int instruction, const MovementDefinition& definition)
{
    m_document.SetValue(DefinitionText::name(instruction), definition.name);
    const int count = static_cast<int>(definition.parameters.size());
    for (int parameter = 0; parameter < count; ++parameter) {
        const MovementParameter& written = definition.parameters[static_cast<std::size_t>(parameter)];
        m_document.SetValue(DefinitionText::parameterName(instruction, parameter), written.name);
        m_document.SetValue(DefinitionText::parameterTypePath(instruction, parameter),
                            DefinitionText::parameterTypeText(written.type));
    }
    while (m_document.Count(DefinitionText::parameters(instruction)) > count)
        m_document.Remove(DefinitionText::parameter(instruction, count));
    m_document.SetValue(DefinitionText::movement(instruction), DefinitionText::movementTypeText(definition.movementType));
}

void CDlgUserMovements::addDefinition()
{
    CDlgModifyInstruction dialog(allNames(), {}, this);
    if (dialog.exec() != QDialog::Accepted || dialog.definition().name.empty() ||
        dialog.definition().parameters.empty())
        return;
    writeDefinition(std::max(m_document.Count(DefinitionText::instructions), 0), dialog.definition());
    fill();
}

void CDlgUserMovements::modifyDefinition()
{
    const std::string marked = markedName();
    std::vector<std::string> otherNames = allNames();
    const auto own = std::ranges::find_if(otherNames, [&marked](const std::string& name) {
        return kvtext::AsciiText::EqualNoCase(name, marked);
    });
    const int instruction = findInstruction(marked, true);
    if (own == otherNames.end() || instruction < 0)
        return;
    otherNames.erase(own);
    MovementDefinition definition = readDefinition(instruction);
    definition.name = marked;
    CDlgModifyInstruction dialog(std::move(otherNames), std::move(definition), this);
    if (dialog.exec() != QDialog::Accepted || dialog.definition().name.empty() ||
        dialog.definition().parameters.empty())
        return;
    writeDefinition(instruction, dialog.definition());
    fill();
    const QList<QListWidgetItem*> renamed =
        m_list->findItems(QString::fromStdString(dialog.definition().name), Qt::MatchFixedString);
    if (!renamed.isEmpty())
        m_list->setCurrentItem(renamed.front());
}

void CDlgUserMovements::deleteDefinition()
{
    const std::string marked = markedName();
    if (marked.empty() || !DialogMessages::confirmDelete("Are you sure to delete the instruction '%s'?", marked))
        return;
    const int instruction = findInstruction(marked, false);
    if (instruction >= 0)
        m_document.Remove(DefinitionText::instruction(instruction));
    fill();
}

} // namespace torvomotionbank
