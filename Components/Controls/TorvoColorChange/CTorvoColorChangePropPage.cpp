/*
 * Shows two settings of the control, box size and interlock prompt, and writes each change
 * straight back through its dispatch interface. The constructor reads the current values into the
 * widgets before it connects the signals, so filling the page does not write to the control. After
 * that each slot passes on one setting, with no separate apply step.
 */
#include "Components/Controls/TorvoColorChange/CTorvoColorChangePropPage.h"

#include "Components/Controls/TorvoColorChange/CTorvoColorChangeCtrl.h"
#include "Shared/Language/ModuleLanguage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace torvocolorchange {

namespace {

QString propertyPageText(const char* source)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text("CTorvoColorChangePropPage", source));
}

} // namespace

CTorvoColorChangePropPage::CTorvoColorChangePropPage(_DTorvoColorChange& control, QWidget* parent)
    : QWidget(parent), m_control(&control), m_spinBoxSize(new QSpinBox),
      m_checkPromptForSolvingInterlocks(new QCheckBox(propertyPageText("Aks for permittion to solve interlocks")))
{
    setObjectName("General");
    setWindowTitle(propertyPageText("General"));
    m_spinBoxSize->setObjectName("BoxSize");
    m_spinBoxSize->setAlignment(Qt::AlignRight);
    // Any number may be typed; it is brought into range when typing ends, so that "30" can be typed through "3".
    m_spinBoxSize->setRange(0, std::numeric_limits<short>::max());
    // Without keyboard tracking, valueChanged comes when Enter is pressed or focus leaves, not at
    // each digit; otherwise the "3" of "30" would at once be raised to 12.
    m_spinBoxSize->setKeyboardTracking(false);
    m_checkPromptForSolvingInterlocks->setObjectName("PromptForSolvingInterlocks");

    // These starting values are what the page shows if a getter leaves its output unwritten.
    short boxSize = CTorvoColorChangeCtrl::defaultBoxSize;
    short prompt = 0;
    m_control->get_nBoxSize(&boxSize);
    m_control->get_bPromptForSolvingInterlocks(&prompt);
    m_spinBoxSize->setValue(boxSize);
    m_checkPromptForSolvingInterlocks->setChecked(prompt != 0);

    auto* fields = new QFormLayout;
    fields->addRow(propertyPageText("Box Size:"), m_spinBoxSize);
    // Installed on the page, this layout makes the page the parent of the widgets created without
    // one, which are then deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(propertyPageText("TorvoColorChange Active X Control")));
    layout->addLayout(fields);
    layout->addWidget(m_checkPromptForSolvingInterlocks);
    layout->addStretch();

    connect(m_spinBoxSize, qOverload<int>(&QSpinBox::valueChanged), this, &CTorvoColorChangePropPage::OnChangeBoxSize);
    connect(m_checkPromptForSolvingInterlocks, &QCheckBox::toggled, this,
            &CTorvoColorChangePropPage::OnPromptForSolvingInterlocks);
}

void CTorvoColorChangePropPage::OnChangeBoxSize(int typed)
{
    // Typing 5 gives 12 and typing 80 gives 50; 30 stays as it is.
    const short boxSize = static_cast<short>(
        std::clamp(typed, int{CTorvoColorChangeCtrl::minBoxSize}, int{CTorvoColorChangeCtrl::maxBoxSize}));
    // Writing the corrected value back would emit valueChanged again and re-enter this slot, so
    // the control would be set twice for one edit.
    const QSignalBlocker blocker(m_spinBoxSize);
    m_spinBoxSize->setValue(boxSize);
    m_control->put_nBoxSize(boxSize);
}

void CTorvoColorChangePropPage::OnPromptForSolvingInterlocks(bool checked)
{
    m_control->put_bPromptForSolvingInterlocks(checked ? 1 : 0);
}

} // namespace torvocolorchange
