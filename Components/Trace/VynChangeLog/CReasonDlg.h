#pragma once
// The modal reason dialog: the user picks one of the reasons the reasons server keeps for a category in the
// dialog's language, edits that list (stored back on OK), or types another reason ("Other...").

#include "Platform/Com/Bstr.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace vynchangelog {

class CReasonDlg : public QDialog {
public:
    // How the dialog ended besides QDialog::Accepted (a listed reason) and QDialog::Rejected (Cancel, Esc).
    static constexpr int otherReason = 2;

    CReasonDlg(const BSTR& language, const BSTR& category, bool cancelable, QWidget* owner);

    // The chosen or typed reason; null until set.
    const BSTR& reason() const { return m_bstrReason; }

    void accept() override;
    void reject() override;

private:
    void loadReasons();
    void deleteSelected();
    void addReason();
    void typeOtherReason();

    BSTR m_bstrReason;
    BSTR m_bstrLanguage;
    BSTR m_bstrCategory;
    QListWidget* m_list;
    QPushButton* m_cancel;
};

} // namespace vynchangelog
