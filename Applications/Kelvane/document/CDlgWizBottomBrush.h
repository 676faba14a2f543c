#pragma once
// "Startbrush of contour": the brush that paints where a reversed contour cannot tell which brush was on.

#include <QDialog>

class QLineEdit;

namespace kelvane {

class CDlgWizBottomBrush : public QDialog {
public:
    static constexpr int kLargestBrush = 64;

    explicit CDlgWizBottomBrush(int brush, QWidget* parent = nullptr);

    // Stays open with the range message unless the number is a brush.
    void accept() override;
    // Cancel and Escape end the dialog as OK does, so that it always ends with a checked number.
    void reject() override { accept(); }
    int Brush() const { return m_brush; }
    QLineEdit* BrushField() const { return m_field; }

    static int Ask(int brush, QWidget* parent);

private:
    QLineEdit* m_field;
    int m_brush;
};

} // namespace kelvane
