#pragma once
// Every movement of a program in the order of its text: module by module, routine by routine.

#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Routine.h"

namespace kelvane {

template <typename Visit>
void forEachMove(const CLomar_Program& program, Visit visit)
{
    for (int module = 0; module < program.GetModuleCount(); ++module) {
        const CLomar_Module& current = *program.GetModuleAt(module);
        for (int routine = 0; routine < current.GetRoutineCount(); ++routine) {
            const CLomar_Routine& routineItem = *current.GetRoutineAt(routine);
            for (int move = 0; move < routineItem.GetMoveCount(); ++move)
                visit(*routineItem.GetMoveAt(move));
        }
    }
}

} // namespace kelvane
