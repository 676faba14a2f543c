#pragma once

#include "SyntaxChecker/tools/TerminalArguments.h"

#include <string>
#include <vector>

namespace vq7::terminal {

// One command of the terminal: its name, the argument names it reads and its handler, which returns the status of
// the operation it called.
struct TerminalCommand {
    const char* name;
    std::vector<std::string> arguments;
    int (*run)(const TerminalArguments& arguments);
};

using TerminalCommandList = std::vector<TerminalCommand>;

// The command of that name; null for an unknown name.
const TerminalCommand* find_command(const std::string& name);
// Every command, in the order of the program server's interface.
const TerminalCommandList& commands();

} // namespace vq7::terminal
