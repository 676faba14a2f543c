#pragma once

#include "SyntaxChecker/tools/TerminalCommands.h"

namespace vq7::terminal {

// The task, program and module commands.
TerminalCommandList task_commands();

} // namespace vq7::terminal
