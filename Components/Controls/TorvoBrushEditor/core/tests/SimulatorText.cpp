#include "tests/SimulatorText.h"

#include "Components/Text/TorvoEditorSimulator/CTorvoEditorSimulator.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Text/CodePage.h"

#include <gtest/gtest.h>

#include <fstream>

namespace torvobrush::testing {

SimulatorText::SimulatorText(const std::vector<std::string>& lines)
{
    using Object = com::ComObject<torvoeditorsimulator::CTorvoEditorSimulator>;
    EXPECT_EQ(Object::createFor(TORVOEDITORSIMULATORLib::IID_ITorvoEditorSimulator, m_simulator.putVoid()), S_OK);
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

std::vector<std::string> SimulatorText::ReadFixture(const std::string& name)
{
    std::ifstream file(std::string(BRUSH_TEST_DATA) + "/" + name);
    EXPECT_TRUE(file) << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

} // namespace torvobrush::testing
