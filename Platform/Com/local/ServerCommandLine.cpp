/*
 * Finds which registration switch, if either, a command line carries. The argument overload only
 * joins its arguments and hands the result to the string overload, so one scan decides for both.
 */
#include "Platform/Com/local/ServerCommandLine.h"

#include "Platform/Files/NameCase.h"

namespace com {

namespace {

bool isWordEnd(char character) { return character == ' ' || character == '\t'; }

} // namespace

ServerCommand ServerCommandLine::parse(const std::string& commandLine)
{
    // The scan moves on by one character, not past the word, so in "--RegServer" the word after
    // the first dash, "-RegServer", fails and the one after the second matches.
    for (std::size_t position = 0; position < commandLine.size(); ++position) {
        if (commandLine[position] != '-' && commandLine[position] != '/')
            continue;
        std::size_t end = position + 1;
        while (end < commandLine.size() && !isWordEnd(commandLine[end]))
            ++end;
        const std::string_view word(commandLine.data() + position + 1, end - position - 1);
        if (platform::NameCase::equal(word, "UnregServer"))
            return ServerCommand::unregisterServer;
        if (platform::NameCase::equal(word, "RegServer"))
            return ServerCommand::registerServer;
    }
    return ServerCommand::run;
}

ServerCommand ServerCommandLine::parse(std::span<char* const> arguments)
{
    std::string commandLine;
    for (const char* argument : arguments) {
        if (!commandLine.empty())
            commandLine += ' ';
        commandLine += argument;
    }
    return parse(commandLine);
}

} // namespace com
