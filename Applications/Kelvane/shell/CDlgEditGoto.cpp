/*
 * Asks for a line number as text and turns such text into a number within the int range.
 */
#include "Applications/Kelvane/shell/CDlgEditGoto.h"

#include "Platform/Ui/PromptService.h"

#include <climits>
#include <cstdlib>
#include <cerrno>

namespace kelvane {

std::optional<std::string> CDlgEditGoto::Ask()
{
    return platform::PromptService::current().inputDialog("Go To", "&Line:", "");
}

LONG CDlgEditGoto::LineNumberOf(const std::string& text)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str())
        return 1;
    // Where long has 64 bits, strtol accepts 3000000000 without ERANGE, so the value is tested as
    // well; it becomes INT_MAX.
    if (errno == ERANGE || value > INT_MAX)
        return value < 0 ? INT_MIN : INT_MAX;
    return static_cast<LONG>(std::max(value, static_cast<long>(INT_MIN)));
}

} // namespace kelvane
