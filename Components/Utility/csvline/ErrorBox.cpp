/*
 * Shows an error text in a message box, or writes it to stderr when asking for the current prompt
 * service throws std::logic_error.
 */
#include "Components/Utility/csvline/ErrorBox.h"

#include "Platform/Ui/PromptService.h"

#include <cstdio>
#include <stdexcept>

namespace csvline {

void ErrorBox::show(const std::string& text)
{
    platform::PromptService* prompts = nullptr;
    try {
        prompts = &platform::PromptService::current();
    } catch (const std::logic_error&) {
    }
    if (prompts)
        prompts->messageBox(text, "Error", MB_OK | MB_ICONERROR);
    else
        std::fprintf(stderr, "Error: %s\n", text.c_str());
}

} // namespace csvline
