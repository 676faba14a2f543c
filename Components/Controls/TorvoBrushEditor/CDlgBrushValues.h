#pragma once
// What the two "Edit Brush" dialogs share: the brush number (shown, not editable) and one value per
// channel, each checked from 0 to its channel's maximum in the order the dialog gives.

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;

namespace torvobrush {

class CDlgBrushValues : public QDialog {
public:
    // The members shown, then the dialog; QDialog::Accepted with the edited values after OK.
    int DoModal();
    void accept() override;

    std::vector<QString> m_headings;
    std::vector<double> m_maxima;
    std::vector<double> m_values;
    int m_nBrush = 0;

protected:
    // checkOrder: the channels (0-based) in the order they are checked, -1 for the brush number.
    CDlgBrushValues(int channels, double defaultMaximum, std::vector<int> checkOrder, QWidget* parent);

private:
    void ShowMembers();

    std::vector<int> m_checkOrder;
    QLineEdit* m_brush;
    std::vector<QLabel*> m_labels;
    std::vector<QLineEdit*> m_fields;
};

} // namespace torvobrush
