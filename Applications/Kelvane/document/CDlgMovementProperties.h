#pragma once
// The Movement Properties dialog: speed, zone, tool and work object of a movement created from the view, each
// chosen from a list or typed.

#include <QDialog>

#include <string>

class QComboBox;

namespace kelvane {

class CLomar_Program;

class CDlgMovementProperties : public QDialog {
public:
    explicit CDlgMovementProperties(const CLomar_Program& program, QWidget* parent = nullptr);

    void OnInitDialog();
    int exec() override;
    void accept() override;

    // Inputs and results.
    std::string m_strSpeed;
    std::string m_strZone;
    std::string m_strTool;
    std::string m_strWObj;

    QComboBox* m_speed;
    QComboBox* m_zone;
    QComboBox* m_tool;
    QComboBox* m_wobj;

private:
    const CLomar_Program& m_program;
};

} // namespace kelvane
