#pragma once
// The program object model, the editor and the named process and utility servers registered in a temporary
// store of their own; reading and writing instruction lines, and the plug-in values of the model's keys.

#include "Shared/Testing/RegisteredProgram.h"

#include <map>
#include <string>
#include <vector>

namespace processservertest {

using PlugInValues = std::map<std::string, std::string>;

// The path of lib<name>.so in the build's program folder.
std::string libraryPath(const std::string& name);

// The values of a key below HKEY_LOCAL_MACHINE, by name; none when the key is missing.
PlugInValues valuesOf(const std::u16string& keyPath);
void writeValue(const std::u16string& keyPath, const std::u16string& name, const std::u16string& text);

class ProcessServers : public torvolomartest::RegisteredProgram {
protected:
    // Registers lib<name>.so for each name.
    explicit ProcessServers(const std::vector<std::string>& servers);

    // An object of progId that has read line; the parse result goes to result.
    com::ComPtr<TORVOLOMARLib::IItem> parsedLine(const std::string& progId, const std::string& line, int& result);
    // The written line, or "<hr>" with the failure's code.
    static std::string writtenLine(TORVOLOMARLib::IItem* item);

    static PlugInValues instructionValues();
    static PlugInValues dataValues();
    static void writeInstructionValue(const std::u16string& name, const std::u16string& progId);
    static void writeDataValue(const std::u16string& name, const std::u16string& progId);
};

} // namespace processservertest
