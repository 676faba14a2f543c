#pragma once
// One line of text asked for with a prompt, under the caller's title.

#include <QDialog>

class QLabel;
class QLineEdit;

namespace torvobrush {

class CDlgCaption : public QDialog {
public:
    explicit CDlgCaption(QWidget* parent = nullptr);

    // The members shown, then the dialog; QDialog::Accepted with the typed text after OK.
    int DoModal();
    void accept() override;

    QString m_strTitle;
    QString m_strPrompt;
    QString m_strText;
    int m_nMaxLength = 16;

private:
    QLabel* m_prompt;
    QLineEdit* m_text;
};

} // namespace torvobrush
