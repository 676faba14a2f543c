#include "SyntaxChecker/tools/TerminalToolCommands.h"

namespace vq7::terminal {

TerminalCommandList tool_commands()
{
    return {};
}

} // namespace vq7::terminal
