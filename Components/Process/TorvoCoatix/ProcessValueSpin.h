#pragma once
// An edit field with an up-down control beside it whose text is free: the form
// reads and writes the text itself, so a step hands the number of steps to the
// owner instead of changing a value of its own.

#include <QAbstractSpinBox>

#include <functional>

namespace torvocoatix {

class ProcessValueSpin : public QAbstractSpinBox {
public:
    ProcessValueSpin(QWidget* parent, std::function<void(int steps)> onStep,
                     std::function<void(const QString& text)> onTextChanged);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& position) const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    std::function<void(int)> m_onStep;
};

} // namespace torvocoatix
