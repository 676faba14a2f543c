#include "SyntaxChecker/tools/TerminalSymbolCommands.h"

namespace vq7::terminal {

TerminalCommandList symbol_commands()
{
    return {};
}

} // namespace vq7::terminal
