/*
 * Runs a table of command lines through the parser and compares the command each one yields.
 */
#include "Platform/Com/local/ServerCommandLine.h"

#include <gtest/gtest.h>

namespace {

using com::ServerCommand;
using com::ServerCommandLine;

TEST(ServerCommandLine, TheFirstWholeSwitchDecides)
{
    // A switch needs a leading '-' or '/', matches in any letter case and must be whole, so
    // "-RegServerX" and "-Reg" both mean run. Unknown switches are passed over: "-Embedding
    // /UnregServer -RegServer" unregisters, as /UnregServer is the first that counts.
    const struct {
        const char* commandLine;
        ServerCommand expected;
    } cases[] = {
        {"-RegServer", ServerCommand::registerServer},
        {"/regserver", ServerCommand::registerServer},
        {"-rEgSeRvEr", ServerCommand::registerServer},
        {"-UnregServer", ServerCommand::unregisterServer},
        {"/UNREGSERVER", ServerCommand::unregisterServer},
        {"RegServer", ServerCommand::run},
        {"-RegServerX", ServerCommand::run},
        {"-Reg", ServerCommand::run},
        {"-Embedding", ServerCommand::run},
        {"", ServerCommand::run},
        {"-Embedding /UnregServer -RegServer", ServerCommand::unregisterServer},
        {"-RegServer\t-UnregServer", ServerCommand::registerServer},
    };
    for (const auto& [commandLine, expected] : cases)
        EXPECT_EQ(ServerCommandLine::parse(std::string(commandLine)), expected) << commandLine;
}

} // namespace
