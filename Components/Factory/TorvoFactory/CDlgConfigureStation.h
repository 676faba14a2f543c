#pragma once
// The station's configuration dialog: its name, and the conveyor speed shown in metres per minute. OK
// refuses a speed that is not a number between 0.001 and 1000 and keeps the dialog open.

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;

namespace torvofactory {

class CDlgConfigureStation : public QDialog {
public:
    static constexpr double minSpeed = 0.001;
    static constexpr double maxSpeed = 1000.0;

    CDlgConfigureStation(const std::string& name, double speedPerMinute, QWidget* owner = nullptr);

    std::string Name() const { return m_strName; }
    double Speed() const { return m_dSpeed; }

    void accept() override;

private:
    // The shown speed when it is a number in range; else the refusal is shown and nothing comes back.
    std::optional<double> ShownSpeed();
    void Refuse(const std::string& message);

    QLineEdit* m_name;
    QLineEdit* m_speed;
    std::string m_strName;
    double m_dSpeed;
};

} // namespace torvofactory
