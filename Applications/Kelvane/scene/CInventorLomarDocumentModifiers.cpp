#include "Applications/Kelvane/scene/CInventorLomarDocument.h"

#include "Applications/Kelvane/scene/CExtStringList.h"
#include "Applications/Kelvane/scene/CRobtarget_Modifier.h"
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"

#include <set>

namespace kelvane {

void CInventorLomarDocument::ModifyRoutineRobtargets(const std::string& routineName, CRobtarget_Modifier& modifier)
{
    CLomar_Program& program = GetProgram();
    CLomar_Routine* routine = program.FindRoutine(routineName);
    if (!routine || routine->GetMoveCount() == 0)
        return;
    const unsigned char sceneUpdate = m_bSceneUpdate;
    m_bSceneUpdate = 0;
    CExtStringList reportedNames;
    std::set<int> declarationLines;
    for (int index = 0; index < routine->GetInstructionCount(); ++index) {
        CLomar_Instruction& instruction = *routine->GetInstructionAt(index);
        if (auto* move = dynamic_cast<CLomar_Move*>(&instruction);
            move && (instruction.GetType() & LomarItemType::kViewMoveMask) != 0)
            ModifyMovement(*move, modifier, reportedNames, declarationLines);
        else if (modifier.ModifySetBrush(instruction, program))
            NotifyModify(instruction.GetLine(), HintOrigin::model);
    }
    // The declarations are told after the routine's own lines, each once: the text control edits its lines
    // through a gap that moves with each edit, and going back and forth between the declarations at the top
    // and the movements below would move it across the whole text for every movement.
    for (const int line : declarationLines)
        NotifyModify(line, HintOrigin::model);
    m_bSceneUpdate = sceneUpdate;
}

void CInventorLomarDocument::ModifyMovement(CLomar_Move& move, CRobtarget_Modifier& modifier,
                                            CExtStringList& reportedNames, std::set<int>& declarationLines)
{
    CLomar_Program& program = GetProgram();
    const int pointCount = move.HasToPoint();
    bool lastUndefined = false;
    for (int point = 0; point < pointCount; ++point) {
        const int which = pointCount == 2 ? point : CLomar_Move::kToPoint;
        CLomarRobtarget value = move.GetToPoint(program, which);
        // The flag reads true for a value that no declaration supplies.
        lastUndefined = value.IsDefined();
        if (lastUndefined) {
            const std::string name = move.GetPointName(which);
            if (!name.empty() && reportedNames.FindNoCase(name) < 0) {
                reportedNames.AddTail(name);
                ReportUndefinedRobtarget(move.GetLine(), name);
            }
            continue;
        }
        modifier.ModifyRobtarget(value, move, program);
        move.SetToPointValue(program, which, value);
        const std::string name = move.HasPointValue(which) ? std::string() : move.GetPointName(which);
        if (const CLomar_Item* declaration = name.empty() ? nullptr : program.FindData(name))
            declarationLines.insert(declaration->GetLine());
    }
    if (lastUndefined)
        return;
    modifier.ModifyMove(*this, program, move);
    move.UpdatePointText();
    NotifyModify(move.GetLine(), HintOrigin::model);
}

} // namespace kelvane
