#pragma once

#include "SyntaxChecker/tools/TerminalCommands.h"

namespace vq7::terminal {

// The object position, edit and walk commands.
TerminalCommandList object_commands();

} // namespace vq7::terminal
