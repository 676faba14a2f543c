#pragma once
// One page of the options sheet: it edits copies that the sheet fills in before it opens and reads back
// after OK. Controls are named by their numbers, as the dialog templates number them.

#include <QString>
#include <QWidget>

#include <optional>
#include <string>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace kelvane {

class COptionsPage : public QWidget {
public:
    COptionsPage(int templateId, const QString& caption);

    const QString& Caption() const { return m_caption; }
    // The members into the controls, as the sheet opens.
    virtual void LoadControls() = 0;
    // The controls into the members; false, with the message shown and the control focused, when one holds no
    // value the page accepts.
    virtual bool SaveControls() = 0;

protected:
    static QLineEdit* NewEdit(int id);
    static QCheckBox* NewCheckBox(int id, const QString& text);
    static QRadioButton* NewRadioButton(int id, const QString& text);
    // "%lg" as the dialogs show numbers.
    static void SetNumber(QLineEdit& edit, double value);
    // An integer (within the range when one is given).
    bool ReadInt(QLineEdit& edit, int& value, std::optional<std::pair<int, int>> range = std::nullopt) const;
    // A number (within the range when one is given).
    bool ReadDouble(QLineEdit& edit, double& value,
                    std::optional<std::pair<double, double>> range = std::nullopt) const;

private:
    bool refuse(QLineEdit& edit, const std::string& message) const;

    QString m_caption;
};

} // namespace kelvane
