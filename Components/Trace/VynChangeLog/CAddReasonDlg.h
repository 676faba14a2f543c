#pragma once
// The small dialog that takes one typed reason, for "Add..." and "Other..." of the reason dialog.

#include <QDialog>

#include <optional>
#include <string>

class QPlainTextEdit;

namespace vynchangelog {

class CAddReasonDlg : public QDialog {
public:
    // The typed text is cut to this many characters.
    static constexpr int maximumCharacters = 510;

    CAddReasonDlg(const std::string& title, QWidget* owner);

    // The typed text after OK; nothing when nothing was typed or the dialog was cancelled.
    const std::optional<std::u16string>& text() const { return m_bstrText; }

    void accept() override;

private:
    QPlainTextEdit* m_edit;
    std::optional<std::u16string> m_bstrText;
};

} // namespace vynchangelog
