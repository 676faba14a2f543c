#pragma once
// The Set to dialog: world x, y and z of the selected points in millimetres, as texts; an empty text leaves that
// coordinate of each point as it is.

#include <QDialog>

#include <array>
#include <string>

class QLineEdit;

namespace kelvane {

class CDlgSetTo : public QDialog {
public:
    explicit CDlgSetTo(QWidget* parent = nullptr);

    int exec() override;
    void accept() override;

    // Inputs and results: x, y, z.
    std::array<std::string, 3> m_strValues;
    std::array<QLineEdit*, 3> m_fields;
};

} // namespace kelvane
