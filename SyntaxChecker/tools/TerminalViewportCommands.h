#pragma once

#include "SyntaxChecker/tools/TerminalCommands.h"

namespace vq7::terminal {

// The viewport and window commands.
TerminalCommandList viewport_commands();

} // namespace vq7::terminal
