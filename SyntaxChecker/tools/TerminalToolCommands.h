#pragma once

#include "SyntaxChecker/tools/TerminalCommands.h"

namespace vq7::terminal {

// The commands of the shell itself: execute, text language, heap, file view, script jumps and watches.
TerminalCommandList tool_commands();

} // namespace vq7::terminal
