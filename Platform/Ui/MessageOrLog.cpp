/*
 * Shows a message through the current prompt service or, without one, logs it to stderr.
 */
#include "Platform/Ui/MessageOrLog.h"

#include "Platform/Ui/MessageBoxStyle.h"
#include "Platform/Ui/PromptService.h"

#include <cstdio>

namespace platform {

int showMessageOrLog(const std::string& text, const std::string& caption, UINT style)
{
    if (PromptService* prompts = PromptService::find())
        return prompts->messageBox(text, caption, style);
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    // Compares the buttons alone: MB_OK | MB_ICONERROR still answers IDOK.
    return MessageBoxStyle(style).buttons() == MB_OK ? IDOK : IDCANCEL;
}

} // namespace platform
