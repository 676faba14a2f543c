#pragma once
// The contract of the paint process equipment server TorvoProcessCoatix (its type library
// TORVOPROCESSCOATIXLib): the equipment's two interfaces, their dispatch identifiers, the step results and
// the class identifier.

#include "Platform/Com/Dispatch.h"
#include "Platform/Com/Guid.h"

namespace TORVOPROCESSCOATIXLib {

inline constexpr GUID LIBID_TORVOPROCESSCOATIXLib = com::guid("7C73393B-3CD3-4514-98C1-0653091E9351");
inline constexpr char16_t typeLibraryText[] = u"{7C73393B-3CD3-4514-98C1-0653091E9351}";

enum enumNextStepResult : LONG {
    stepCompleted = 0,
    stepExecute = 1,
};

namespace dispid {
namespace IProcessEquipment {
inline constexpr DISPID Applicators = 1, Reset = 2, ApplicatorState = 3, EquipmentState = 4;
}
namespace IProcessExecution {
inline constexpr DISPID SetNextInstruction = 1, GetNextStep = 2;
}
} // namespace dispid

// The brushes of the applicators. Applicators are numbered from 1.
struct IProcessEquipment : IDispatch {
    virtual HRESULT get_Applicators(LONG* pVal) = 0;
    virtual HRESULT put_Applicators(LONG value) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT get_ApplicatorState(int Applicator, BSTR* pVal) = 0;
    virtual HRESULT EquipmentState(BSTR* state) = 0;

protected:
    ~IProcessEquipment() = default;
};
COM_INTERFACE_ID(IProcessEquipment, "C28E5F8E-DBAB-4965-92C3-5998AF4F0400")

// A program walked instruction by instruction; a paint move that meets queued brush events is executed in
// steps.
struct IProcessExecution : IDispatch {
    virtual HRESULT SetNextInstruction(IUnknown* pUnknown, SHORT* NextStepResult) = 0;
    virtual HRESULT GetNextStep(LONG* NextStepResult) = 0;

protected:
    ~IProcessExecution() = default;
};
COM_INTERFACE_ID(IProcessExecution, "4D5A80D1-9F7E-4241-BA46-0E472C2E8C5B")

inline constexpr CLSID CLSID_ProcessEquipment = com::guid("17810711-C9FE-4B00-BF0C-81EB45E0B07F");

} // namespace TORVOPROCESSCOATIXLib
