#pragma once
// The program object model, the editor and libTorvoCoatix.so registered in a temporary store of their own,
// and the ways the tests read and write paint instruction lines.

#include "Components/Model/TorvoLomar/tests/RegisteredProgram.h"
#include "Components/Process/TorvoCoatix/TorvoCoatixInterfaces.h"

#include <string>

namespace torvocoatixtest {

inline const std::string coatixPath = KELVANE_PROGRAM_FOLDER "/libTorvoCoatix.so";

class CoatixServer : public torvolomartest::RegisteredProgram {
protected:
    CoatixServer();

    // An object of progId that has read line; the parse result goes to result.
    com::ComPtr<TORVOLOMARLib::IItem> parsedLine(const std::string& progId, const std::string& line, int& result);
    static std::string writtenLine(TORVOLOMARLib::IItem* item);
};

} // namespace torvocoatixtest
