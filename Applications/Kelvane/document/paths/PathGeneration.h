#pragma once
// What the path generators share: the targets they start from, the tool frames their machines need, and how
// their lines and numbers are written.

#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/Math/CTransformationMatrix.h"

#include <memory>
#include <string>

namespace kelvane {

class CLomar_Instruction;
class CLomar_Move;
class CLomar_PaintL;
class CLomar_Program;
class CLomar_Routine;

class PathGeneration {
public:
    // The speed data of generated moves, and the zone of split and turning points.
    static constexpr const char* kPathSpeed = "vRoZi";
    static constexpr const char* kSplitZone = "z5";

    static std::unique_ptr<CLomar_PaintL> NewPaintMove(bool synchronised);
    // A paint move after the first carries events, whose brush a reversed run needs to know.
    static bool HasEventsAfterFirst(const CLomar_Routine& routine);
    // A synchronised move's target as written; any other move's in world coordinates.
    static CLomarRobtarget SourceTarget(const CLomar_Program& program, const CLomar_Move& move);
    // The tframe of the tool declaration of that name, else the identity.
    static kvmath::CTransformationMatrix ToolFrame(const CLomar_Program& program, const std::string& tool);
    // A routine holding one wizard section, and the empty line after it.
    static std::string NewRoutine(const std::string& name, const std::string& section, const std::string& text);
    // Four blanks, the instruction, ";" and CR LF.
    static std::string Line(const CLomar_Instruction& instruction);
    // As "%G" writes it.
    static std::string Number(double value);
    // Machines whose programs synchronise with the conveyor, and machines that stop on a photocell collision.
    static bool IsSyncMachine(int machineType);
    static bool IsCollisionMachine(int machineType);
    // Top machines that follow the conveyor, and those whose programs synchronise with it.
    static bool IsTrackingTopMachine(int machineType);
    static bool IsNonTrackingTopMachine(int machineType);
    // Four-bell non-tracking top machines run without TCP speed lines.
    static bool HasToolSpeedLines(int machineType);
};

} // namespace kelvane
