/*
 * Forwards the model's questions and beeps to the platform's prompts; a box without a caption gets
 * the application's title.
 */
#include "Applications/Kelvane/modeldoc/ModelPrompts.h"

#include "Applications/Kelvane/modeldoc/ApplicationTitle.h"
#include "Platform/Ui/MessageOrLog.h"
#include "Platform/Ui/PromptService.h"

namespace kelvane {

int ModelPrompts::MessageBox(const std::string& text, const std::string& caption, UINT style)
{
    return platform::showMessageOrLog(text, caption.empty() ? applicationTitle : caption, style);
}

void ModelPrompts::Beep()
{
    // Without a prompt service the beep is dropped.
    if (platform::PromptService* prompts = platform::PromptService::find())
        prompts->beep();
}

} // namespace kelvane
