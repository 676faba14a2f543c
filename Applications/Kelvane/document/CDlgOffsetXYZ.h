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
    // Keeps the dialog open while a field holds no number, an empty one included: the callers read unreadable text
    // as 0, which would move a copied path by a wrong offset, or copy nothing, without a word.
    void accept() override;

    // Inputs and results. An empty field is refused, so the fields open with 0: an offset along one axis needs
    // one number typed.
    std::string m_strX = "0";
    std::string m_strY = "0";
    std::string m_strZ = "0";

    QLineEdit* m_x;
    QLineEdit* m_y;
    QLineEdit* m_z;
};

} // namespace kelvane
