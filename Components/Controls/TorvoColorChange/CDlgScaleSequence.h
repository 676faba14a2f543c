#pragma once
// The "Scaling" dialog: the factor for a sequence's length, chosen as a percentage, typed as a factor, or
// reached by typing the new length.

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace torvocolorchange {

class CDlgScaleSequence : public QDialog {
public:
    explicit CDlgScaleSequence(QWidget* parent = nullptr);

    // Set by the caller before showing; m_dScale (and m_dNewLength) read after OK.
    double m_dScale = 0.0;
    double m_dOldLength = 0.0;
    double m_dNewLength = 0.0;

    // "125%" is 1.25, "2" is 2; text that holds no number is 0.
    static double ScaleFromText(const QString& text);
    // Below 10 as a percentage ("100%"), else the factor itself ("12").
    static QString TextForScale(double scale);

    void showEvent(QShowEvent* event) override;
    void accept() override;

private:
    void UpdateNewLength();
    void OnChangeNewLength(const QString& text);
    void OnScalingChanged(const QString& text);

    QLineEdit* m_editOldLength;
    QLineEdit* m_editNewLength;
    QComboBox* m_comboScaling;
    bool m_updating = false;
};

} // namespace torvocolorchange
