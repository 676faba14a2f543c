#pragma once
// "Offset Selection": whether the amount is added to the selected values or taken as a percentage of them.

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace torvobrush {

class CDlgOffsetSelection : public QDialog {
public:
    explicit CDlgOffsetSelection(QWidget* parent = nullptr);

    // 0 by value, 1 by percent.
    int GetMode() const { return m_nMode; }
    void SetMode(int mode);
    double GetAmount() const { return m_dAmount; }
    void SetAmount(double amount);

    void accept() override;

private:
    int m_nMode = 1;
    double m_dAmount = 0.0;
    QRadioButton* m_byValue;
    QRadioButton* m_byPercent;
    QLineEdit* m_amount;
};

} // namespace torvobrush
