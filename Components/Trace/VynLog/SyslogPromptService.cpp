/*
 * Writes messages and input prompts to syslog and returns a fixed refusal at once, so that no call
 * waits for a user.
 */
#include "Components/Trace/VynLog/SyslogPromptService.h"

#include <syslog.h>

namespace vynlog {

int SyslogPromptService::messageBox(const std::string& text, const std::string& caption, UINT style)
{
    ::syslog(LOG_NOTICE, "%s: %s", caption.c_str(), text.c_str());
    // The style also carries icon and default-button bits: MB_YESNO | MB_ICONQUESTION must still
    // give IDNO.
    switch (style & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDNO;
    case MB_OK:
        return IDOK;
    default:
        return IDCANCEL;
    }
}

std::optional<std::string> SyslogPromptService::inputDialog(const std::string& caption, const std::string& prompt,
                                                            const std::string&)
{
    ::syslog(LOG_NOTICE, "%s: %s", caption.c_str(), prompt.c_str());
    // An empty optional is the cancelled dialog, distinct from an empty text that was confirmed.
    return std::nullopt;
}

std::optional<std::string> SyslogPromptService::chooseFile(platform::FileDialogKind,
                                                           const platform::FileDialogRequest&)
{
    return std::nullopt;
}

} // namespace vynlog
