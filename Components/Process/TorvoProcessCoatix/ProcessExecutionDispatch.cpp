/*
 * Publishes the two stepping members to late-bound callers, routing SetNextInstruction through an
 * adapter that widens its 16-bit result to a LONG.
 */
#include "Components/Process/TorvoProcessCoatix/ProcessExecutionDispatch.h"

namespace torvoprocesscoatix {

std::span<const ProcessExecutionDispatch::Member> ProcessExecutionDispatch::dispatchMembers()
{
    namespace id = TORVOPROCESSCOATIXLib::dispid::IProcessExecution;
    static constexpr Member members[] = {
        Member::method<&ProcessExecutionDispatch::SetNextInstructionAsNumber>(u"SetNextInstruction",
                                                                              id::SetNextInstruction, u"pUnknown"),
        Member::method<&ProcessExecutionDispatch::GetNextStep>(u"GetNextStep", id::GetNextStep),
    };
    return members;
}

HRESULT ProcessExecutionDispatch::SetNextInstructionAsNumber(IUnknown* instruction, LONG* result)
{
    // Checked before the call, so a null result pointer leaves the equipment's state untouched.
    if (!result)
        return E_POINTER;
    SHORT step = 0;
    const HRESULT hr = SetNextInstruction(instruction, &step);
    // On failure the caller's variable keeps its old value.
    if (SUCCEEDED(hr))
        *result = step;
    return hr;
}

} // namespace torvoprocesscoatix
