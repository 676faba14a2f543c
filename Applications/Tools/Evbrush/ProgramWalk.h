#pragma once
// One program file loaded into a fresh program object of the object model, walked module by module and
// routine by routine. Every failing call on the model throws com::ComError, so that a command can give up as a
// whole before anything is saved.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

#include "Platform/Com/ComError.h"
#include "Platform/Com/ComPtr.h"

#include <functional>
#include <string>
#include <string_view>

namespace evbrush {

class ProgramWalk {
public:
    // Throws com::ComError when the program object cannot be created. The load's result is not examined: a
    // file that cannot be read gives an empty program.
    explicit ProgramWalk(const std::string& file);

    // Routines in module order, then routine order, each as its position counted from 1 allows.
    void forEachRoutine(const std::function<void(TORVOLOMARLib::IRoutine&)>& visit);
    // True when the program's text was written back to its file.
    bool save();

    static com::ComPtr<TORVOLOMARLib::IInstructionCollection> instructionsOf(TORVOLOMARLib::IRoutine& routine);
    static LONG countOf(TORVOLOMARLib::IInstructionCollection& instructions);
    static com::ComPtr<TORVOLOMARLib::IInstruction> instructionAt(TORVOLOMARLib::IInstructionCollection& instructions,
                                                                  LONG position);
    // The instruction's keyword compared without regard to case.
    static bool isNamed(TORVOLOMARLib::IInstruction& instruction, std::u16string_view name);

    template <typename I>
    static com::ComPtr<I> as(TORVOLOMARLib::IInstruction& instruction)
    {
        com::ComPtr<I> wanted;
        if (FAILED(instruction.QueryInterface(com::interfaceId<I>(), wanted.putVoid())))
            wanted.reset();
        return wanted;
    }

private:
    com::ComPtr<TORVOLOMARLib::IProgram> m_program;
};

} // namespace evbrush
