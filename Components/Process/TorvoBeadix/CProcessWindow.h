#pragma once
// The dispensing process-window control: a fixed form with the gun switch, the bead and the distance. It is
// handed the instruction of the current line like its paint twin, but takes nothing from it.

#include "Components/Process/TorvoBeadix/TorvoBeadixInterfaces.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Ui/IControlWidget.h"

#include <QPointer>

namespace torvobeadix {

class CProcessWindow : public com::ObjectRoot,
                       public com::DispatchImpl<CProcessWindow, TORVOBEADIXLib::IProcessWindow>,
                       public IControlWidget {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CProcessWindow>;
    static std::span<const Member> dispatchMembers();

    HRESULT SetInstruction(TORVOLOMARLib::IInstruction* instruction) override;
    QWidget* widget(QWidget* parent) override;

private:
    QPointer<QWidget> m_form;
};

} // namespace torvobeadix
