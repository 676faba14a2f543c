// Side and top machine programs between the form the user edits and the form the controller runs: the first
// move to pStart and the last move to pEnd of each routine are one PaintLCSync move in the editor, and a
// WaitSensor line followed by a PaintL move on the controller. The controller also needs the TCP speed of the
// synchronised moves, which the conveyor's progress between targets decides.
#include "Applications/Kelvane/document/CKelvaneDoc.h"

#include "Applications/Kelvane/document/ITextEditingFrame.h"
#include "Applications/Kelvane/document/paths/PathGeneration.h"
#include "Shared/LomarModel/CLomarExtJoint.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_PaintLSync.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_WaitSensor.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <cmath>
#include <optional>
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

// A speed change smaller than this share of the new speed keeps the speed line written last.
constexpr double kSpeedTolerance = 0.05;
// Targets closer than this (mm) give the controller no distance to compute a speed from.
constexpr double kMinimalDistance = 0.001;

// A line above the move's line (insert) or the move's line itself (replace), in the text.
struct SpeedLineEdit {
    int line;
    std::string text;
    bool replace;
};

// The move's text under the other keyword: each keyword's move drops the argument it has no place for.
template <typename Move>
std::string convertedMove(const std::string& moveText, const char* fromKeyword, const char* toKeyword)
{
    Move converted;
    if (converted.ParseString(toKeyword + moveText.substr(std::char_traits<char>::length(fromKeyword))) != 0)
        return {};
    return "    " + converted.Format() + ";";
}

// A PaintL keeps an optional argument it does not know as written, and the controller refuses a PaintL with
// the \Wait switch.
std::string withoutWait(const CLomar_Move& move)
{
    CLomar_PaintLSync copy;
    if (copy.ParseString(move.Format()) != 0)
        return {};
    copy.SetWait(false);
    return copy.Format();
}

} // namespace

bool CKelvaneDoc::exchangeMachineTool(bool toTool0)
{
    if (!ITextEditingFrame::OfApplication() || m_nMachineType == kMachineRobot)
        return false;
    if (m_nMachineType == kMachineNonTrackingTop3 || m_nMachineType == kMachineNonTrackingTop4)
        ExchangeProgramTool(toTool0);
    return true;
}

void CKelvaneDoc::OnTouchUpProgram()
{
    if (!exchangeMachineTool(false))
        return;
    RemoveToolSpeedLines();
    WritePathTargets(1);
}

void CKelvaneDoc::PrepareMachineProgram()
{
    if (!exchangeMachineTool(true))
        return;
    WriteToolSpeedLine();
    WritePathTargets(0);
}

void CKelvaneDoc::WriteToolSpeedLine()
{
    if (m_nMachineType == kMachineNonTrackingTop4)
        return;
    RemoveToolSpeedLines();
    std::vector<SpeedLineEdit> edits;
    const CLomar_Program& program = GetProgram();
    // Compared with the speed written last, not the one computed last: a speed that drifts in small steps, or
    // changes on a move that gets no line, would otherwise leave the controller running at an old speed.
    double written = 0.0;
    const CLomar_Routine* routine = nullptr;
    // A move that is commented out is no predecessor of the next.
    std::optional<CLomarRobtarget> previous;
    forEachMove([&](int, const CLomar_Routine& owner, CLomar_Move& move) {
        const CLomarRobtarget target = move.GetToPoint(program, CLomar_Move::kToPoint);
        if (&owner != routine) {
            routine = &owner;
            previous = target;
            return;
        }
        const bool synchronised = move.GetType() == LomarItemType::kPaintLSync;
        const kvmath::CVector3 position = LomarTargetMatrix::Position(target);
        const double distance = (position - LomarTargetMatrix::Position(*previous)).Length();
        const double conveyed =
            LomarTargetMatrix::ConveyorPosition(target) - LomarTargetMatrix::ConveyorPosition(*previous);
        if (distance <= kMinimalDistance) {
            if (synchronised && position.Length() != 0.0) {
                edits.push_back({move.GetLine(), "    !" + move.Format() + ";", true});
                return;
            }
        } else if (conveyed != 0.0) {
            const double speed = distance * m_dConveyorSpeed / conveyed;
            if (synchronised && std::fabs((written - speed) / speed) > kSpeedTolerance) {
                edits.push_back({move.GetLine(), "    vRoZi.v_tcp:=" + PathGeneration::Number(speed) + ";\r\n", false});
                written = speed;
            }
        }
        previous = target;
    });
    // From the last line up, so that the lines still to come stay where the model has them.
    std::sort(edits.begin(), edits.end(),
              [](const SpeedLineEdit& a, const SpeedLineEdit& b) { return a.line > b.line; });
    for (const SpeedLineEdit& edit : edits) {
        if (edit.replace)
            ReplaceProgramLine(edit.line, edit.text);
        else
            InsertProgramText(edit.line, edit.text);
    }
    if (!edits.empty())
        ParseAll(HintOrigin::document);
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
                                         convertedMove<CLomar_PaintLSync>(move->Format(), paintLKeyword,
                                                                          paintLSyncKeyword),
                                         ""});
                } else if (!load && move->GetType() == LomarItemType::kPaintLSync) {
                    CLomar_WaitSensor waitSensor;
                    // The axis lives in the target, which must outlive the pointer to it.
                    const CLomarRobtarget toPoint = move->GetToPoint(program, CLomar_Move::kToPoint);
                    const CLomarNum* eaxF = toPoint.GetExtAx().GetAxis(5);
                    waitSensor.SetRelDist(eaxF ? eaxF->GetValue() : 0.0);
                    edits.push_back({move->GetLine(),
                                     convertedMove<CLomar_PaintL>(withoutWait(*move), paintLSyncKeyword, paintLKeyword),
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
        ParseAll(HintOrigin::document);
}

} // namespace kelvane
