#pragma once
// The "Signal Value" dialog: the value of one signal change, at most 25 characters.

#include <QDialog>
#include <QString>

class QLineEdit;

namespace torvocolorchange {

class CDlgSignalValue : public QDialog {
public:
    static constexpr int maxValueLength = 25;

    explicit CDlgSignalValue(QWidget* parent = nullptr);

    // Set by the caller before showing; read after OK.
    QString m_strValue;

    void showEvent(QShowEvent* event) override;
    // A longer value is refused and the dialog stays open with the value as it stands.
    void accept() override;

private:
    QLineEdit* m_editValue;
};

} // namespace torvocolorchange
