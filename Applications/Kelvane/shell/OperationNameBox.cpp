#include "Applications/Kelvane/shell/OperationNameBox.h"

#include "Applications/Kelvane/modeldoc/CompareNatural.h"
#include "Shared/TokenString/CTokenString.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QToolBar>

#include <algorithm>

namespace kelvane {

namespace {

constexpr int nameBoxWidth = 150;

// A program's text holds one byte per letter: its names show, and typed ones go back, letter for byte.
QString shownName(const std::string& name)
{
    return QString::fromLatin1(name.data(), static_cast<int>(name.size()));
}

std::string programName(const QString& text)
{
    return text.toLatin1().toStdString();
}

// Without a box only the list takes the name: filling hands the box the whole list at once.
void insertNatural(std::vector<std::string>& list, QComboBox* box, const std::string& name)
{
    const auto sortsAfterName = [&name](const std::string& entry) { return CompareNatural(name, entry) < 0; };
    const auto equalsName = [&name](const std::string& entry) { return CompareNatural(name, entry) == 0; };
    if (std::any_of(list.begin(), list.end(), equalsName))
        return;
    const auto position = std::find_if(list.begin(), list.end(), sortsAfterName);
    const int index = static_cast<int>(position - list.begin());
    list.insert(position, name);
    if (box)
        box->insertItem(index, shownName(name));
}

} // namespace

void OperationNameBox::Create(QToolBar& bar, UINT controlId, std::function<void(const std::string&)> chooseName)
{
    auto* box = new QComboBox(&bar);
    box->setObjectName(QString::number(controlId));
    // Editable through its own line edit: setEditable would build the drop-down list at once, which the
    // first drop-down builds anyway.
    box->setLineEdit(new QLineEdit(box));
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFixedWidth(nameBoxWidth);
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    // A listed name entered is also chosen by the box itself, which comes first; a new one is chosen here.
    QObject::connect(box->lineEdit(), &QLineEdit::returnPressed, box, [this, box, chooseName] {
        const QString text = box->lineEdit()->text();
        if (text.isEmpty())
            return;
        const bool isNew = box->findText(text) < 0;
        Add(programName(text));
        if (isNew)
            chooseName(programName(text));
    });
    QObject::connect(box, qOverload<int>(&QComboBox::activated), box, [box, chooseName](int index) {
        if (index >= 0 && index < box->count())
            chooseName(programName(box->itemText(index)));
    });
    bar.addWidget(box);
    m_box = box;
}

void OperationNameBox::Add(const std::string& name)
{
    insertNatural(m_names, m_box, name);
}

void OperationNameBox::Select(const std::string& name)
{
    const auto found = std::find(m_names.begin(), m_names.end(), name);
    if (m_box)
        m_box->setCurrentIndex(found == m_names.end() ? -1 : static_cast<int>(found - m_names.begin()));
}

// The names join the list as each typed one would; the box then takes the whole list at once, which spares
// it an update for every name.
void OperationNameBox::Fill(const char* names)
{
    kvshared::CTokenString<char> tokens(names, ',');
    for (std::string name = tokens.NextToken(); !name.empty(); name = tokens.NextToken())
        insertNatural(m_names, nullptr, name);
    QStringList entries;
    entries.reserve(static_cast<int>(m_names.size()));
    for (const std::string& name : m_names)
        entries.append(shownName(name));
    m_box->clear();
    m_box->addItems(entries);
    m_box->setCurrentIndex(-1);
}

} // namespace kelvane
