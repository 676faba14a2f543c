#pragma once
// The "New ColorChange Sequence" dialog: a name, limited in length, under a label the caller chooses.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace torvocolorchange {

class CDlgNewSequence : public QDialog {
public:
    explicit CDlgNewSequence(QWidget* parent = nullptr);

    // Set by the caller before showing; m_strName read after OK.
    QString m_strLabel;
    QString m_strName;
    int m_nMaxLength = 16;

    void showEvent(QShowEvent* event) override;
    void accept() override;

private:
    QLabel* m_labelName;
    QLineEdit* m_editName;
};

} // namespace torvocolorchange
