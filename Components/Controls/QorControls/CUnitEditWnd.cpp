/*
 * Builds the number field and unit list and passes their changes to the handlers set at that
 * moment.
 */
#include "Components/Controls/QorControls/CUnitEditWnd.h"

#include "Platform/Com/Module.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace qorcontrols {

CUnitEditWnd::CUnitEditWnd(QWidget* parent, const std::vector<std::string>& unitNames)
    : QWidget(parent), m_field(new QLineEdit(this)), m_unitList(new QComboBox(this))
{
    // Paired with the Unlock in the destructor.
    com::Module::instance().Lock();
    m_field->setObjectName("NumberField");
    m_field->setAlignment(Qt::AlignRight);
    m_unitList->setObjectName("UnitList");
    // Filled before the signals are connected, because the first entry added becomes current and
    // would be reported as a choice.
    for (const std::string& name : unitNames)
        m_unitList->addItem(QString::fromStdString(name));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field, 40);
    layout->addWidget(m_unitList, 45);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Empty before SetHandlers and after Detach.
        if (m_handlers.textChanged)
            m_handlers.textChanged(text);
    });
    connect(m_unitList, &QComboBox::currentTextChanged, this, [this](const QString& unitName) {
        if (m_handlers.unitChosen)
            m_handlers.unitChosen(unitName);
    });
}

CUnitEditWnd::~CUnitEditWnd()
{
    com::Module::instance().Unlock();
}

void CUnitEditWnd::SetText(const QString& text)
{
    // Setting equal text again would move the cursor to the end while the user types.
    if (m_field->text() != text)
        m_field->setText(text);
}

void CUnitEditWnd::SelectUnitName(const QString& unitName)
{
    const int index = m_unitList->findText(unitName, Qt::MatchFixedString);
    // findText gives -1 for an unknown name, which would clear the selection.
    if (index >= 0)
        m_unitList->setCurrentIndex(index);
}

} // namespace qorcontrols
