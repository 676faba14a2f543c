#pragma once

#include "SyntaxChecker/tools/TerminalCommands.h"

namespace vq7::terminal {

// The symbol, installation and print commands.
TerminalCommandList symbol_commands();

} // namespace vq7::terminal
