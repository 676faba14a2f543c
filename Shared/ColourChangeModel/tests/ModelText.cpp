/*
 * Turns a parsed model into comparable text and loads fixture files for the tests. DescribeModel
 * walks modules, their routines and the instructions in those, writes one line for each with
 * deeper indentation at each level, and leaves the instruction lines to describeInstruction. Names
 * pass through Utf8, so the result is an ordinary byte string. ReadFixture works in the other
 * direction and turns the bytes of a file into UTF-16 lines that a host can parse.
 */
#include "ModelText.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Text/CodePage.h"
#include "Shared/ColourChangeModel/CLomar_Module.h"
#include "Shared/ColourChangeModel/CLomar_Program.h"
#include "Shared/ColourChangeModel/CLomar_Routine.h"
#include "Shared/ColourChangeModel/CLomar_SetTMSignal.h"

#include <fstream>

namespace kvcolourchange_testing {

using namespace kvcolourchange;

std::string Utf8(const std::u16string& text)
{
    return platform::CodePage::utf16ToUtf8(text);
}

std::vector<std::u16string> ReadFixture(const std::string& name)
{
    // Binary mode leaves the bytes as stored: getline drops the LF only, so a file with CR LF ends
    // gives lines that still end in CR.
    std::ifstream file(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA) + "/" + name, std::ios::binary);
    std::vector<std::u16string> lines;
    std::string line;
    while (std::getline(file, line))
        lines.push_back(platform::CodePage::ansiToUtf16(line));
    return lines;
}

namespace {

std::string describeInstruction(const CLomar_Instruction& instruction)
{
    std::string text = "    " + Utf8(instruction.GetName()) + " " + std::to_string(instruction.GetLine());
    // The type check is what makes the static_cast valid; an instruction of another type gets its
    // name and line number and nothing more.
    if (instruction.GetType() == setTMSignalType) {
        const auto& change = static_cast<const CLomar_SetTMSignal&>(instruction);
        text += " " + Utf8(change.GetSignalName()) + "=" + Utf8(change.GetValueText()) + " " +
                std::to_string(change.GetDelayMilliseconds()) + "ms";
    }
    return text + "\n";
}

} // namespace

std::string DescribeModel(const CLomar_Program& program)
{
    std::string text;
    for (int moduleIndex = 0; moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        const CLomar_Module* module = program.GetModuleAt(moduleIndex);
        text += "MODULE " + Utf8(module->GetName()) + " " + std::to_string(module->GetFirstLine()) + " " +
                std::to_string(module->GetLastLine()) + "\n";
        for (int routineIndex = 0; routineIndex < module->GetRoutineCount(); ++routineIndex) {
            const CLomar_Routine* routine = module->GetRoutineAt(routineIndex);
            text += "  " + Utf8(routine->GetKind()) + " " + Utf8(routine->GetName()) + " " +
                    std::to_string(routine->GetFirstLine()) + " " + std::to_string(routine->GetLastLine()) + "\n";
            for (int index = 0; index < routine->GetInstructionCount(); ++index)
                text += describeInstruction(*routine->GetInstructionAt(index));
        }
    }
    return text;
}

} // namespace kvcolourchange_testing
