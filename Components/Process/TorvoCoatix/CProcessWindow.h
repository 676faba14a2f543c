#pragma once
// The paint process-window control: the host hands it the instruction of the
// current program line, and its form edits the events of a PaintL instruction
// in place.

#include "Components/Process/TorvoCoatix/TorvoCoatixInterfaces.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Ui/IControlWidget.h"

#include <QPointer>

namespace torvocoatix {

class CProcessWindowForm;

class CProcessWindow : public com::ObjectRoot,
                       public com::DispatchImpl<CProcessWindow, TORVOCOATIXLib::IProcessWindow>,
                       public IControlWidget {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CProcessWindow>;
    static std::span<const Member> dispatchMembers();

    void FinalRelease();

    HRESULT SetInstruction(TORVOLOMARLib::IInstruction* instruction) override;
    QWidget* widget(QWidget* parent) override;

private:
    com::ComPtr<TORVOCOATIXLib::IPaintL> m_instruction;
    QPointer<CProcessWindowForm> m_form;
};

} // namespace torvocoatix
