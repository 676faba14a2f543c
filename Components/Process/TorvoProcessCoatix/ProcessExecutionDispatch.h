#pragma once
// The late-bound face of IProcessExecution. The equipment answers IDispatch with IProcessEquipment, whose
// identifiers overlap these; a caller holding IProcessExecution reaches its own members through this table.

#include "Components/Process/TorvoProcessCoatix/TorvoProcessCoatixInterfaces.h"

#include "Platform/Com/DispatchImpl.h"

namespace torvoprocesscoatix {

class ProcessExecutionDispatch
    : public com::DispatchImpl<ProcessExecutionDispatch, TORVOPROCESSCOATIXLib::IProcessExecution> {
public:
    using Member = com::DispatchMember<ProcessExecutionDispatch>;
    static std::span<const Member> dispatchMembers();

protected:
    ~ProcessExecutionDispatch() = default;

private:
    // The step result travels as a number: the component layer reads a 16-bit parameter as a flag.
    HRESULT SetNextInstructionAsNumber(IUnknown* instruction, LONG* result);
};

} // namespace torvoprocesscoatix
