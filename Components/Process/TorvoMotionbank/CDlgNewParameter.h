#pragma once
// Asks for the name of a new parameter, which must not be empty nor one of the instruction's parameter names.

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;

namespace torvomotionbank {

class CDlgNewParameter : public QDialog {
public:
    explicit CDlgNewParameter(std::vector<std::string> existingNames, QWidget* parent = nullptr);

    std::string name() const { return m_name; }

    void accept() override;

private:
    bool validate();

    std::vector<std::string> m_existingNames;
    QLineEdit* m_nameEdit;
    QLabel* m_status;
    std::string m_name;
};

} // namespace torvomotionbank
