#pragma once
// The Offset dialog: x, y and z of an offset in millimetres, kept as the texts typed.

#include <QDialog>

#include <string>

class QLineEdit;

namespace kelvane {

class CDlgOffsetXYZ : public QDialog {
public:
    explicit CDlgOffsetXYZ(QWidget* parent = nullptr);

    // Puts the preset texts into the fields; exec() starts with it.
    void OnInitDialog();
    int exec() override;
    // Keeps the dialog open while a field holds text that is no number: the callers read unreadable text as 0,
    // which would move a copied path by a wrong offset without a word. An empty field stands for 0.
    void accept() override;

    // Inputs and results.
    std::string m_strX;
    std::string m_strY;
    std::string m_strZ;

    QLineEdit* m_x;
    QLineEdit* m_y;
    QLineEdit* m_z;
};

} // namespace kelvane
