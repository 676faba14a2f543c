/*
 * Puts a COM error into words and shows it, taking the error's own description first, then a known
 * code, then the bare number.
 */
#include "Applications/Kelvane/modeldoc/TextControlError.h"

#include "Applications/Kelvane/modeldoc/ApplicationTitle.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/HResult.h"
#include "Platform/Ui/PromptService.h"

#include <cstdio>

namespace kelvane {

std::string TextControlError::ReasonOf(const com::ComError& error)
{
    if (!error.Description().IsEmpty())
        return error.Description().toUtf8();
    if (error.Error() == E_ACCESSDENIED)
        return "The program text is read only and cannot be changed.";
    char code[16];
    // The cast prints a negative HRESULT as eight hex digits: E_FAIL gives 0x80004005, ten
    // characters plus the terminating null.
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(error.Error()));
    return std::string("The text editor failed with error ") + code + ".";
}

void TextControlError::Show(const com::ComError& error)
{
    platform::PromptService::current().messageBox(ReasonOf(error), applicationTitle, MB_OK | MB_ICONERROR);
}

} // namespace kelvane
