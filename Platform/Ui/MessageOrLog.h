#pragma once
// A message for the user where a prompt service exists, and for the error stream where none does: a server
// without a window (a tool, the trace server, a test) still leaves a trace of what went wrong.

#include "Platform/Ui/PromptCodes.h"

#include <string>

namespace platform {

// The chosen button's ID. Logged, the message is written as "caption: text" and nobody chooses: a box with OK
// alone answers IDOK, as closing it does, and a question counts as cancelled.
int showMessageOrLog(const std::string& text, const std::string& caption, UINT style = MB_OK);

} // namespace platform
