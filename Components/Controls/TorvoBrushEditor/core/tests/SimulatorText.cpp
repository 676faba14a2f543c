/*
 * Creates the line editor component for a test, fills it and reads it back, and loads fixture
 * files as lists of lines. Tests hold ANSI text while the interface takes UTF-16, so both
 * directions convert.
 */
#include "tests/SimulatorText.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Com/kvregsvr/RegistrationTool.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Text/CodePage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace torvobrush::testing {

SimulatorText::SimulatorText(const std::vector<std::string>& lines)
{
    std::ostringstream out;
    std::ostringstream err;
    // Registration has to come before creation, which finds the class by its ProgID. The store
    // member is constructed before this body runs, so the entries go into the temporary store.
    EXPECT_EQ(kvregsvr::RegistrationTool::run({testing_support::BuildFolders::programFolder() + "/libTorvoEditorSimulator.so"}, out, err), 0)
        << err.str();
    EXPECT_EQ(com::InstanceCreation::create(TORVOEDITORSIMULATORLib::progId, m_simulator), S_OK);
    for (const std::string& line : lines)
        EXPECT_EQ(m_simulator->AddLine(BSTR(platform::CodePage::ansiToUtf16(line))), S_OK);
}

std::vector<std::string> SimulatorText::Lines() const
{
    int count = 0;
    m_simulator->GetNumberOfLines(&count);
    std::vector<std::string> lines;
    for (int index = 0; index < count; ++index) {
        BSTR line;
        m_simulator->GetLine(index, &line);
        lines.push_back(platform::CodePage::utf16ToAnsi(line.view()));
    }
    return lines;
}

// A file that cannot be opened fails the test and gives an empty list. Only the line feed is cut
// off.
std::vector<std::string> SimulatorText::ReadFixture(const std::string& name)
{
    std::ifstream file(testing_support::BuildFolders::inSources(BRUSH_TEST_DATA) + "/" + name);
    EXPECT_TRUE(file) << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

} // namespace torvobrush::testing
