#pragma once
// The registration switches of a server program: words after "-" or "/" anywhere in its command line,
// compared whole and without regard to case with "UnregServer" and "RegServer"; the first that matches decides.

#include <span>
#include <string>

namespace com {

enum class ServerCommand { run, registerServer, unregisterServer };

class ServerCommandLine {
public:
    static ServerCommand parse(const std::string& commandLine);
    // The arguments after the program's name, joined by blanks as the platform's command line held them.
    static ServerCommand parse(std::span<char* const> arguments);
};

} // namespace com
