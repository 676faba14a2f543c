#pragma once
// The prompt service of the programs: Qt's message box, file and input dialogs, beep and override cursor.
// Needs a QApplication; prompts are owned by the active modal dialog or, without one, the active window.

#include "Platform/Ui/PromptService.h"

class QDialog;
class QWidget;

namespace platform {

class QtPromptService : public PromptService {
public:
    QtPromptService() = default;

    int messageBox(const std::string& text, const std::string& caption, UINT style = MB_OK) override;
    std::optional<std::string> inputDialog(const std::string& caption, const std::string& prompt,
                                           const std::string& initialText) override;
    std::optional<PrintTarget> printDialog(const std::string& documentName) override;
    void beep() override;
    void explore(const std::string& folder) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;

protected:
    std::optional<std::string> chooseFile(FileDialogKind kind, const FileDialogRequest& request) override;

private:
    std::optional<PrintTarget> pdfInsteadOfPrinter(const std::string& documentName);
    static QWidget* owner();
    static int runModal(QDialog& dialog);

    // Only the cursors this service set are restored: an unbalanced end must not take away another's cursor.
    int m_waitCursorDepth = 0;
};

} // namespace platform
