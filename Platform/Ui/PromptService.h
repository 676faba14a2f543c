#pragma once
// The one way the suite asks the user: message boxes, file and input dialogs, beeps and the wait cursor.
// Programs create a QtPromptService, tests a ScriptedPromptService. A service becomes the current one when it is
// created, and the one before it is current again when it goes. Text is UTF-8.

#include "Platform/Ui/FileDialogRequest.h"
#include "Platform/Ui/PromptCodes.h"
#include "Platform/Ui/PrintTarget.h"

#include <optional>
#include <string>

namespace platform {

class PromptService {
public:
    // Throws std::logic_error when no service exists: a prompt with nobody to answer it is a fault of the program.
    static PromptService& current();
    // For code that may run where nobody can be asked (a server without a window, a tool): nullptr then.
    static PromptService* find();

    virtual ~PromptService();
    PromptService(const PromptService&) = delete;
    PromptService& operator=(const PromptService&) = delete;

    // style: MB_ buttons | MB_ICON... | MB_DEFBUTTON...; the result is the chosen button's ID (IDOK, IDYES, ...).
    virtual int messageBox(const std::string& text, const std::string& caption, UINT style = MB_OK) = 0;

    // The chosen file's full path, or nothing when cancelled. Unless OFN_NOCHANGEDIR is given, the chosen file's
    // folder becomes the current folder, as the Windows dialog left it; callers rely on finding the file there.
    std::optional<std::string> openFileDialog(const FileDialogRequest& request);
    std::optional<std::string> saveFileDialog(const FileDialogRequest& request);

    // The accepted text, or nothing when cancelled.
    virtual std::optional<std::string> inputDialog(const std::string& caption, const std::string& prompt,
                                                   const std::string& initialText) = 0;

    // The print dialog (no selection, no page ranges); nothing when cancelled. A document with a file is named by
    // the file's path: a PDF file in place of a printer is proposed beside it.
    virtual std::optional<PrintTarget> printDialog(const std::string& documentName) = 0;

    virtual void beep() = 0;

    // Opens the folder in the desktop's file manager. Nothing happens where nobody sits at a screen.
    virtual void explore(const std::string& folder);

    // Nestable: the wait cursor shows until every begin has had its end. Prefer WaitCursor.
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;

protected:
    PromptService();

    virtual std::optional<std::string> chooseFile(FileDialogKind kind, const FileDialogRequest& request) = 0;

private:
    std::optional<std::string> fileDialog(FileDialogKind kind, const FileDialogRequest& request);

    PromptService* m_previous;
};

} // namespace platform
