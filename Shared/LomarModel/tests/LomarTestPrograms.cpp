/*
 * Builds small program texts for tests and reads test data from the source tree. Coordinates go
 * through TargetAt, which formats them into kTargetValue and has CLomarRobtarget parse the result.
 * RobtargetLine writes that value back as a declaration, and ParsedProgram sets such declarations
 * into a module and has the host parse it.
 */
#include "Shared/LomarModel/tests/LomarTestPrograms.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Text/NumberText.h"
#include "Shared/LomarModel/CLomarText.h"

#include <fstream>
#include <sstream>

namespace model_testing {

namespace {
// The last of the six external axes is filled from the conveyor argument; the other five hold the
// unused mark 9E9, so a conveyor of 9E9 leaves all six unused.
const char* const kTargetValue = "[[%G,%G,%G],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,%G]]";
}

std::string RobtargetLine(const std::string& name, double x, double y, double z, double conveyor)
{
    return "  CONST robtarget " + name + ":=" + TargetAt(x, y, z, conveyor).Format() + ";";
}

std::unique_ptr<ModelTextHost> ParsedProgram(const std::vector<std::string>& declarations,
                                             const std::vector<std::string>& instructions)
{
    std::vector<std::string> lines = {"MODULE Test"};
    lines.insert(lines.end(), declarations.begin(), declarations.end());
    lines.push_back("  PROC path()");
    for (const std::string& instruction : instructions)
        lines.push_back("    " + instruction);
    lines.push_back("  ENDPROC");
    lines.push_back("ENDMODULE");
    auto host = std::make_unique<ModelTextHost>(lines);
    host->ParseAll(kelvane::HintOrigin::text);
    return host;
}

std::vector<std::string> ReadDataLines(const std::string& name)
{
    std::ifstream file(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA) + "/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

std::string ReadDataText(const std::string& name)
{
    // Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives
    // an empty text here, and no lines in ReadDataLines.
    std::ifstream file(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

kelvane::CLomarRobtarget TargetAt(double x, double y, double z, double conveyor)
{
    kelvane::CLomarText text;
    text.Add(platform::NumberText::format(kTargetValue, x, y, z, conveyor));
    int line = 0;
    int column = 0;
    kelvane::CLomarRobtarget target;
    target.Parse(text, line, column);
    return target;
}

} // namespace model_testing
