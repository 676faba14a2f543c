#pragma once
// Asks for the name (at most 16 characters) and type of a new signal.

#include <QDialog>

#include <string>

class QComboBox;
class QLineEdit;

namespace torvocolorchangeconfig {

class CDlgAddSignal : public QDialog {
public:
    static constexpr int maxNameLength = 16;

    CDlgAddSignal();

    std::u16string name() const { return m_name; }
    std::u16string type() const { return m_type; }

    // A name the configuration file cannot hold keeps the dialog open.
    void accept() override;

private:
    QLineEdit* m_nameEdit;
    QComboBox* m_typeList;
    std::u16string m_name;
    std::u16string m_type;
};

} // namespace torvocolorchangeconfig
