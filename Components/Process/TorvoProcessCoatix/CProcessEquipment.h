#pragma once
// The brush state of a paint robot's applicators while a program is walked instruction by instruction:
// untriggered SetBrush instructions change the brushes at once, triggered ones wait in a queue until a paint
// move fires them, nearest the start of its path first. Joint moves set where the next paint path starts.

#include "Components/Process/TorvoProcessCoatix/ProcessExecutionDispatch.h"

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"
#include "Components/Process/TorvoCoatix/TorvoCoatixInterfaces.h"
#include "Components/Utility/QorXml/QorXmlInterfaces.h"
#include "Components/Utility/TorvoMath/TorvoMathInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ObjectRoot.h"

#include <optional>
#include <vector>

namespace torvoprocesscoatix {

class CProcessEquipment : public com::ObjectRoot,
                          public com::DispatchImpl<CProcessEquipment, TORVOPROCESSCOATIXLib::IProcessEquipment>,
                          public ProcessExecutionDispatch {
public:
    using IInstruction = TORVOLOMARLib::IInstruction;
    using ISetBrush = TORVOCOATIXLib::ISetBrush;
    using ITransformationMatrix = TORVOMATHLib::ITransformationMatrix;

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CProcessEquipment>;
    static std::span<const Member> dispatchMembers();

    // The start position and the work-object frame; a server that cannot be created leaves its member empty.
    HRESULT FinalConstruct();
    void FinalRelease();

    HRESULT get_Applicators(LONG* pVal) override;
    HRESULT put_Applicators(LONG value) override;
    HRESULT Reset() override;
    HRESULT get_ApplicatorState(int Applicator, BSTR* pVal) override;
    HRESULT EquipmentState(BSTR* state) override;

    HRESULT SetNextInstruction(IUnknown* pUnknown, SHORT* NextStepResult) override;
    HRESULT GetNextStep(LONG* NextStepResult) override;

private:
    struct PathEnds;

    static bool isPaintMove(const std::u16string& name);
    void applyBrush(IInstruction* instruction);
    HRESULT trackJointMove(TORVOLOMARLib::IMovement* movement);
    HRESULT pathEnds(PathEnds& ends);
    // The fraction of the path at which a queued SetBrush fires; nothing for an entry that is no SetBrush,
    // E_PENDING in hr for one without ISetBrush or trigger.
    std::optional<double> fractionOf(IInstruction* queued, const PathEnds& ends, HRESULT& hr);
    // A new XML document; the error box and E_PENDING when the XML server is missing.
    static HRESULT newDocument(com::ComPtr<QORXMLLib::IQorXmlDocument>& document);
    // The text of document after each path was given its brush.
    static HRESULT stateText(const std::vector<std::pair<std::u16string, LONG>>& brushes, BSTR* text);

    std::vector<LONG> m_brushes{0};
    std::vector<com::ComPtr<IInstruction>> m_queue;
    com::ComPtr<TORVOLOMARLib::IRobTarget> m_startPosition;
    com::ComPtr<TORVOLOMARLib::IRobTarget> m_endTarget;
    com::ComPtr<ITransformationMatrix> m_frame;
    com::ComPtr<IInstruction> m_paintInstruction;
};

} // namespace torvoprocesscoatix
