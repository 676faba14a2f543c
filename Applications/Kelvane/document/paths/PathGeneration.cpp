/*
 * Gives the path generators their shared decisions and text pieces: which class of paint move to
 * create, where a source move ends, what a machine type needs, and how lines and routines are laid
 * out. The functions keep no state, so they can be called in any order. Text is passed on as
 * finished lines: Line closes an instruction with CR LF, and NewRoutine wraps a run of such lines.
 */
#include "Applications/Kelvane/document/paths/PathGeneration.h"

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/paths/PathSectionWriter.h"
#include "Shared/LomarModel/CLomar_PaintLSync.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_ToolData.h"
#include "Shared/LomarModel/LomarPoseMatrix.h"
#include "Shared/ProgramText/ProgramNumber.h"

namespace kelvane {

std::unique_ptr<CLomar_PaintL> PathGeneration::NewPaintMove(bool synchronised)
{
    return synchronised ? std::make_unique<CLomar_PaintLSync>() : std::make_unique<CLomar_PaintL>();
}

bool PathGeneration::HasEventsAfterFirst(const CLomar_Routine& routine)
{
    // Index 0 is left out, so a routine with one move or none answers false.
    for (int index = 1; index < routine.GetMoveCount(); ++index) {
        const auto* paint = dynamic_cast<const CLomar_PaintL*>(routine.GetMoveAt(index));
        if (paint != nullptr && (paint->GetEventCount() > 0 || paint->GetLinkedEventCount() > 0))
            return true;
    }
    return false;
}

CLomarRobtarget PathGeneration::SourceTarget(const CLomar_Program& program, const CLomar_Move& move)
{
    if (const auto* sync = dynamic_cast<const CLomar_PaintLSync*>(&move))
        return sync->GetToPointValue(program);
    return move.GetToPointInWorld(program);
}

kvmath::CTransformationMatrix PathGeneration::ToolFrame(const CLomar_Program& program, const std::string& tool)
{
    // Data of that name but of another type fails the cast and gives the identity as well.
    if (const auto* declaration = dynamic_cast<const CLomar_ToolData*>(program.FindData(tool)))
        return LomarPoseMatrix::FromPose(declaration->GetValue().GetTFrame());
    return kvmath::CTransformationMatrix();
}

std::string PathGeneration::Line(const CLomar_Instruction& instruction)
{
    return "    " + instruction.Format() + ";\r\n";
}

std::string PathGeneration::NewRoutine(const std::string& name, const std::string& section, const std::string& text)
{
    // ENDPROC is appended directly, so a non-empty text must end with CR LF or ENDPROC would join
    // its last line.
    return "  PROC " + name + "()\r\n    " + PathSectionWriter::FormatWizardSectionMarker(section) + "\r\n" + text +
           "  ENDPROC\r\n\r\n";
}

std::string PathGeneration::Number(double value)
{
    return kvtext::ProgramNumber::Format(value, true);
}

bool PathGeneration::IsSyncMachine(int machineType)
{
    return machineType == CKelvaneDoc::kMachineSide || IsNonTrackingTopMachine(machineType);
}

bool PathGeneration::IsCollisionMachine(int machineType)
{
    // Differs from IsSyncMachine at both ends: kMachineSide synchronises but is no collision
    // machine, kMachineTop3 is the reverse, and the non-tracking top machines are both.
    return IsTrackingTopMachine(machineType) || IsNonTrackingTopMachine(machineType);
}

bool PathGeneration::IsTrackingTopMachine(int machineType)
{
    return machineType == CKelvaneDoc::kMachineTop3 || machineType == CKelvaneDoc::kMachineTop4;
}

bool PathGeneration::IsNonTrackingTopMachine(int machineType)
{
    return machineType == CKelvaneDoc::kMachineNonTrackingTop3 || machineType == CKelvaneDoc::kMachineNonTrackingTop4;
}

bool PathGeneration::HasToolSpeedLines(int machineType)
{
    return machineType != CKelvaneDoc::kMachineNonTrackingTop4;
}

} // namespace kelvane
