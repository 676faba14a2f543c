#include "Components/Process/TorvoCoatix/ProcessValueSpin.h"

#include <QLineEdit>

namespace torvocoatix {

ProcessValueSpin::ProcessValueSpin(QWidget* parent, std::function<void(int steps)> onStep,
                                   std::function<void(const QString& text)> onTextChanged)
    : QAbstractSpinBox(parent), m_onStep(std::move(onStep))
{
    connect(lineEdit(), &QLineEdit::textChanged, this, std::move(onTextChanged));
}

void ProcessValueSpin::stepBy(int steps)
{
    m_onStep(steps);
}

// Any text may stand in the field: text that does not read as a number is
// ignored by the form, not refused.
QValidator::State ProcessValueSpin::validate(QString&, int&) const
{
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled ProcessValueSpin::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

} // namespace torvocoatix
