/*
 * Wraps the object model's program, from loading through walking to saving, for both conversions.
 * The constructor loads the file, forEachRoutine hands out each routine, and the static helpers
 * read a routine's instructions. They turn failing calls, and null objects that callers would
 * dereference, into ComError. Changes made to the routines reach the file only through save.
 */
#include "Applications/Tools/Evbrush/ProgramWalk.h"

#include "Platform/Com/InstanceCreation.h"
#include "Shared/ProgramText/AsciiText.h"

namespace evbrush {

using namespace TORVOLOMARLib;
using com::ComError;

ProgramWalk::ProgramWalk(const std::string& file)
    : m_program(com::InstanceCreation::createOrThrow<IProgram>(u"TorvoLomar.Program"))
{
    // Load needs somewhere to put its result; only a failing call throws here.
    int loadResult = loadFileError;
    ComError::check(m_program->Load(BSTR::fromUtf8(file), &loadResult));
}

void ProgramWalk::forEachRoutine(const std::function<void(IRoutine&)>& visit)
{
    com::ComPtr<IModuleCollection> modules;
    ComError::check(m_program->Modules(modules.put()));
    LONG moduleCount = 0;
    ComError::check(modules->get_Count(&moduleCount));
    // Collections count from 1, so the last index equals the count.
    for (LONG m = 1; m <= moduleCount; ++m) {
        com::ComPtr<IModule> module;
        ComError::check(modules->get_Item(VARIANT(m), module.put()));
        com::ComPtr<IRoutineCollection> routines;
        ComError::check(module->Routines(routines.put()));
        LONG routineCount = 0;
        ComError::check(routines->get_Count(&routineCount));
        for (LONG r = 1; r <= routineCount; ++r) {
            com::ComPtr<IRoutine> routine;
            ComError::check(routines->get_Item(VARIANT(r), routine.put()));
            // The visitor takes a reference, so a null routine must be stopped here.
            if (!routine)
                throw ComError(E_POINTER);
            visit(*routine);
        }
    }
}

bool ProgramWalk::save()
{
    int result = -1;
    // Needs both exactly S_OK and the model's own success code. Failure is returned, not thrown,
    // so that the dialog can tell an unsaved file from a failing object model.
    return m_program->Save(&result) == S_OK && result == saveOk;
}

com::ComPtr<IInstructionCollection> ProgramWalk::instructionsOf(IRoutine& routine)
{
    com::ComPtr<IInstructionCollection> instructions;
    ComError::check(routine.Instructions(instructions.put()));
    if (!instructions)
        throw ComError(E_POINTER);
    return instructions;
}

LONG ProgramWalk::countOf(IInstructionCollection& instructions)
{
    // Asks the collection anew on each call, which loops that insert instructions depend on.
    LONG count = 0;
    ComError::check(instructions.get_Count(&count));
    return count;
}

com::ComPtr<IInstruction> ProgramWalk::instructionAt(IInstructionCollection& instructions, LONG position)
{
    com::ComPtr<IInstruction> instruction;
    ComError::check(instructions.get_Item(VARIANT(position), instruction.put()));
    if (!instruction)
        throw ComError(E_POINTER);
    return instruction;
}

bool ProgramWalk::isNamed(IInstruction& instruction, std::u16string_view name)
{
    BSTR keyword;
    ComError::check(instruction.InstructionName(&keyword));
    // Ignoring case, a keyword "PAINTL" matches the name "PaintL".
    return kvtext::AsciiText::EqualNoCase(keyword.view(), name);
}

} // namespace evbrush
