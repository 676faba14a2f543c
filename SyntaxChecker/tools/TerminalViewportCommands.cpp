#include "SyntaxChecker/tools/TerminalViewportCommands.h"

namespace vq7::terminal {

TerminalCommandList viewport_commands()
{
    return {};
}

} // namespace vq7::terminal
