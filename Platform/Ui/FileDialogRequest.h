#pragma once
// What an open or save file dialog is asked to show, in the terms of the Windows common dialog.

#include "Platform/Ui/PromptCodes.h"

#include <string>

namespace platform {

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    // Empty: the dialog's own "Open" or "Save As".
    std::string title;
    // The Windows form: "Program Files (*.prg;*.mod)|*.prg;*.mod|All Files (*.*)|*.*||".
    std::string filter;
    // Added when the user types a name without one; given without the dot.
    std::string defaultExtension;
    std::string initialFolder;
    std::string initialFileName;
    DWORD flags = 0;
};

} // namespace platform
