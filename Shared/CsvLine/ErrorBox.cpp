/*
 * Shows a text as an error prompt titled "Error" with a single OK button.
 */
#include "Shared/CsvLine/ErrorBox.h"

#include "Platform/Ui/MessageOrLog.h"

namespace csvline {

void ErrorBox::show(const std::string& text)
{
    platform::showMessageOrLog(text, "Error", MB_OK | MB_ICONERROR);
}

} // namespace csvline
