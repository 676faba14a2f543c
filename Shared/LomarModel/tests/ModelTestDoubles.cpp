/*
 * Gives the program model the surroundings it needs in tests and makes its results comparable.
 * TextParser holds the lines and registers factories for KeywordInstruction, whose ParseString
 * decides whether a line is its own. RecordingView and RecordingPrompts store what the model
 * reports or asks, in order of arrival. The dump functions turn a program into text, so two parse
 * results can be compared as strings.
 */
#include "Shared/LomarModel/tests/ModelTestDoubles.h"

#include "Shared/LomarModel/CHint_Select.h"
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/ProgramText/AsciiText.h"

#include <fstream>
#include <iomanip>
#include <memory>
#include <sstream>

namespace model_testing {

using namespace kelvane;

// Returns 0 for a line it takes and -1 for one that is not its own, in which case the arguments
// held so far stay as they were.
int KeywordInstruction::ParseString(const std::string& line)
{
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    // The first word ends at a blank, so "MoveL;" is read as one word with its semicolon and is
    // not taken.
    if (!kvtext::AsciiText::EqualNoCase(keyword, GetName()))
        return -1;
    // Blanks behind the keyword are dropped and the text stops before the semicolon: "MoveL
    // p10,v500;" leaves "p10,v500".
    std::getline(words >> std::ws, m_arguments, ';');
    return 0;
}

void KeywordInstruction::CountPointReferences(const std::string& name, int& counter) const
{
    // Without a comma, find gives npos and substr takes the whole text. A target written out as
    // "[[1,2,3],..." is cut to "[[1" and so matches no point name.
    if (kvtext::AsciiText::EqualNoCase(m_arguments.substr(0, m_arguments.find(',')), name))
        ++counter;
}

TextParser::TextParser()
{
    // Candidates are registered under the first letter of their keyword, and each call of a
    // factory makes a new instruction. WaitTime shares the class with MoveL and differs in its
    // item type.
    AddInstructionCandidate('M', [] { return std::make_unique<KeywordInstruction>(LomarItemType::kMoveL, "MoveL"); });
    AddInstructionCandidate('W', [] {
        return std::make_unique<KeywordInstruction>(LomarItemType::kOtherInstruction, "WaitTime");
    });
}

// Replaces the lines held before. A file that cannot be opened leaves the parser without lines and
// raises no error.
void TextParser::LoadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    m_lines.clear();
    for (std::string line; std::getline(file, line);) {
        // The file is read in binary mode and getline removes just the line feed, so the carriage
        // return of a CRLF end has to be taken off here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_lines.push_back(line);
    }
}

void RecordingView::OnUpdate(int hintNumber, CHint& hint)
{
    // The fields are copied so a test can look at them after the hint is gone. Only a select hint
    // has a requesting view; for other kinds the cast gives null, and null is recorded.
    const auto* select = dynamic_cast<const CHint_Select*>(&hint);
    hints.push_back({hintNumber, hint.GetOrigin(), hint.GetItemType(), hint.GetItemName(), hint.GetModuleName(),
                     hint.GetFirstLine(), hint.GetLastLine(), select ? select->GetRequestingView() : nullptr});
}

namespace {

// Line numbers and the move count are written along with the text, so two routines that read alike
// but were placed or counted differently still give different dumps.
void DumpRoutine(std::ostringstream& dump, const CLomar_Routine& routine)
{
    dump << "  " << routine.GetKind() << " " << routine.GetName() << " lines " << routine.GetFirstLine() << "-"
         << routine.GetLastLine() << (routine.GetLocal() ? " local" : "") << " moves " << routine.GetMoveCount()
         << "\n";
    for (int index = 0; index < routine.GetInstructionCount(); ++index) {
        const CLomar_Instruction* instruction = routine.GetInstructionAt(index);
        dump << "    " << instruction->Format() << " line " << instruction->GetLine() << "\n";
    }
}

} // namespace

namespace {

// Every number of the value as held, to the last bit: two values that format alike may still differ.
void DumpExactValue(std::ostream& dump, const CLomarRobtarget& value)
{
    const CLomarOrient& rot = value.GetRot();
    const CLomarConfData& conf = value.GetRobConf();
    std::vector<double> numbers = {value.GetTrans().GetX().GetValue(), value.GetTrans().GetY().GetValue(),
                                   value.GetTrans().GetZ().GetValue(), rot.GetQ1().GetValue(), rot.GetQ2().GetValue(),
                                   rot.GetQ3().GetValue(), rot.GetQ4().GetValue(), conf.GetCf1().GetValue(),
                                   conf.GetCf4().GetValue(), conf.GetCf6().GetValue(), conf.GetCfx().GetValue()};
    for (int axis = 0; axis < CLomarExtJoint::kAxisCount; ++axis)
        numbers.push_back(value.GetExtAx().GetAxis(axis)->GetValue());
    dump << " exactly";
    // Seventeen significant digits tell any two finite doubles apart; with six, 0.7071067 and
    // 0.70710678 would both appear as 0.707107.
    for (const double number : numbers)
        dump << " " << std::setprecision(17) << number;
}

} // namespace

std::string DumpRobtargetValues(const CLomar_Program& program)
{
    std::ostringstream dump;
    for (int moduleIndex = 0; moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        const CLomar_Module& module = *program.GetModuleAt(moduleIndex);
        // Data of other types is passed over, since the cast gives null for it.
        for (int index = 0; index < module.GetDataCount(); ++index)
            if (const auto* robtarget = dynamic_cast<const CLomar_Robtarget*>(module.GetDataAt(index))) {
                dump << robtarget->GetName();
                DumpExactValue(dump, robtarget->GetValue());
                dump << "\n";
            }
    }
    return dump.str();
}

std::string DumpProgram(const CLomar_Program& program)
{
    std::ostringstream dump;
    for (int moduleIndex = 0; moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        const CLomar_Module& module = *program.GetModuleAt(moduleIndex);
        dump << "MODULE " << module.GetName() << " lines " << module.GetFirstLine() << "-" << module.GetLastLine()
             << "\n";
        // Within a module the data come before the routines, wherever they stand in the source;
        // the line numbers keep their real places.
        for (int index = 0; index < module.GetDataCount(); ++index) {
            CLomar_Data* declaration = module.GetDataAt(index);
            dump << "  " << declaration->Format() << " line " << declaration->GetLine() << "\n";
        }
        for (int index = 0; index < module.GetRoutineCount(); ++index)
            DumpRoutine(dump, *module.GetRoutineAt(index));
    }
    return dump.str();
}

int RecordingPrompts::MessageBox(const std::string& text, const std::string& caption, UINT style)
{
    // The message is stored before an answer is looked for, so a question that finds the list
    // empty is still recorded.
    messages.push_back({text, caption, style});
    if (answers.empty())
        return IDCANCEL;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

} // namespace model_testing
