// Side and top machine programs between the form the user edits and the form the controller runs: the first
// move to pStart and the last move to pEnd of each routine are one PaintLCSync move in the editor, and a
// WaitSensor line followed by a PaintL move on the controller.
#include "Applications/Kelvane/document/CKelvaneDoc.h"

#include "Applications/Kelvane/document/ITextEditingFrame.h"
#include "Shared/LomarModel/CLomarExtJoint.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_PaintLSync.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_WaitSensor.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kelvane {

namespace {

constexpr const char* paintLKeyword = "PaintL";
constexpr const char* paintLSyncKeyword = "PaintLCSync";

// One line of the conversion: the move's new text, and whether the WaitSensor line above goes or comes.
struct PathTargetEdit {
    int line;
    std::string moveText;
    std::string waitSensorText;
};

// The move's text under the other keyword: each keyword's move drops the argument it has no place for.
template <typename Move>
std::string convertedMove(const CLomar_Move& move, const char* fromKeyword, const char* toKeyword)
{
    Move converted;
    if (converted.ParseString(toKeyword + move.Format().substr(std::char_traits<char>::length(fromKeyword))) != 0)
        return {};
    return "    " + converted.Format() + ";";
}

} // namespace

void CKelvaneDoc::OnTouchUpProgram()
{
    if (!ITextEditingFrame::OfApplication() || m_nMachineType == kMachineRobot)
        return;
    if (m_nMachineType == kMachineNonTrackingTop3 || m_nMachineType == kMachineNonTrackingTop4)
        ExchangeProgramTool(false);
    RemoveToolSpeedLines();
    WritePathTargets(1);
}

void CKelvaneDoc::WritePathTargets(int load)
{
    std::vector<PathTargetEdit> edits;
    const CLomar_Program& program = GetProgram();
    for (int moduleIndex = 0; moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        const CLomar_Module& module = *program.GetModuleAt(moduleIndex);
        for (int routineIndex = 0; routineIndex < module.GetRoutineCount(); ++routineIndex) {
            const CLomar_Routine& routine = *module.GetRoutineAt(routineIndex);
            if (routine.GetMoveCount() == 0)
                continue;
            const CLomar_Move* first = routine.GetMoveAt(0);
            const CLomar_Move* last = routine.GetMoveAt(routine.GetMoveCount() - 1);
            for (const auto& [move, target] : {std::pair{first, "pStart"}, std::pair{last, "pEnd"}}) {
                if (!kvtext::AsciiText::EqualNoCase(move->GetToPointText(), target))
                    continue;
                if (load && move->GetType() == LomarItemType::kPaintL) {
                    CLomar_WaitSensor waitSensor;
                    if (move->GetLine() > 0 && waitSensor.ParseString(GetLine(move->GetLine() - 1)) == 0)
                        edits.push_back({move->GetLine(),
                                         convertedMove<CLomar_PaintLSync>(*move, paintLKeyword, paintLSyncKeyword), ""});
                } else if (!load && move->GetType() == LomarItemType::kPaintLSync) {
                    CLomar_WaitSensor waitSensor;
                    const CLomarNum* eaxF = move->GetToPoint(program, CLomar_Move::kToPoint).GetExtAx().GetAxis(5);
                    waitSensor.SetRelDist(eaxF ? eaxF->GetValue() : 0.0);
                    edits.push_back({move->GetLine(),
                                     convertedMove<CLomar_PaintL>(*move, paintLSyncKeyword, paintLKeyword),
                                     "    " + waitSensor.Format() + ";"});
                }
            }
        }
    }
    // From the last line up, so that the lines still to come stay where the model has them.
    std::sort(edits.begin(), edits.end(), [](const PathTargetEdit& a, const PathTargetEdit& b) { return a.line > b.line; });
    for (const PathTargetEdit& edit : edits) {
        if (edit.moveText.empty())
            continue;
        ReplaceProgramLine(edit.line, edit.moveText);
        if (load)
            DeleteProgramLine(edit.line - 1);
        else
            InsertProgramText(edit.line, edit.waitSensorText);
    }
    if (!edits.empty())
        ParseAll(0);
}

} // namespace kelvane
