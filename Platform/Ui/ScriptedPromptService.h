#pragma once
// The prompt service of tests: records every prompt and answers from a script written before the code under
// test runs. A prompt the script does not expect, or an answer the prompt cannot give, is recorded as a fault
// and thrown as UnexpectedPrompt, which fails the test that did not catch it.

#include "Platform/Ui/PromptService.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

enum class PromptKind { MessageBox, OpenFileDialog, SaveFileDialog, InputDialog, PrintDialog, Beep, Explore };

struct RecordedPrompt {
    PromptKind kind = PromptKind::MessageBox;
    std::string caption;     // message box caption, dialog title or printed document name
    std::string text;        // message box text, input dialog prompt or explored folder
    std::string initialText; // input dialog's initial text or file dialog's initial file name
    // Message boxes: the parts of the MB_ style.
    UINT icon = 0;
    UINT buttons = 0;
    UINT defaultButton = 0;
    // File dialogs.
    std::string filter;
    std::string defaultExtension;
    std::string initialFolder;
    DWORD flags = 0;

    std::string describe() const;
};

class UnexpectedPrompt : public std::logic_error {
public:
    using std::logic_error::logic_error;
    // Defined in the library, so that one type identity is thrown and caught across shared libraries.
    ~UnexpectedPrompt() override;
};

class ScriptedPromptService : public PromptService {
public:
    ScriptedPromptService();
    // Puts back the folder that was current when the service came: a chosen file's folder becomes current, and
    // a test's folders go when the test ends, so the next test of the same program would start in none.
    ~ScriptedPromptService() override;

    // The script, in the order the prompts are to come. No value means Cancel.
    void answerMessageBox(int id);
    void answerOpenFileDialog(std::optional<std::string> path);
    void answerSaveFileDialog(std::optional<std::string> path);
    void answerInputDialog(std::optional<std::string> text);
    // The print dialog's answer is a PDF file to print into.
    void answerPrintDialog(std::optional<std::string> pdfFile);

    const std::vector<RecordedPrompt>& prompts() const { return m_prompts; }
    // Prompts nobody expected, answers they could not give, answers never used, unbalanced wait cursors.
    std::vector<std::string> faults() const;
    int waitCursorDepth() const { return m_waitCursorDepth; }
    int waitCursorsShown() const { return m_waitCursorsShown; }

    int messageBox(const std::string& text, const std::string& caption, UINT style = MB_OK) override;
    std::optional<std::string> inputDialog(const std::string& caption, const std::string& prompt,
                                           const std::string& initialText) override;
    std::optional<PrintTarget> printDialog(const std::string& documentName) override;
    void beep() override;
    // Recorded, needing no answer.
    void explore(const std::string& folder) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;

protected:
    std::optional<std::string> chooseFile(FileDialogKind kind, const FileDialogRequest& request) override;

private:
    struct Answer {
        PromptKind kind;
        int id;
        std::optional<std::string> text;
    };

    Answer answer(const RecordedPrompt& prompt);
    [[noreturn]] void fail(const std::string& fault);

    std::filesystem::path m_startFolder;
    std::deque<Answer> m_answers;
    std::vector<RecordedPrompt> m_prompts;
    std::vector<std::string> m_faults;
    int m_waitCursorDepth = 0;
    int m_waitCursorsShown = 0;
};

} // namespace platform
