#pragma once
// The parent the process-window bar gives the instructions it shows: an instruction that the process window
// changes reports here, and the bar writes the instruction's new line into the program.

#include "Shared/ObjectModel/NotImplementedItem.h"

namespace kelvane {

class CDlgProcessWindow;

class CProcessWindowParent : public kvshared::NotImplementedItem<CProcessWindowParent, TORVOLOMARLib::IItem> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CProcessWindowParent>;
    static std::span<const Member> dispatchMembers();

    // The bar that created the object; not owned.
    void SetDlgProcessWindow(CDlgProcessWindow* bar) { m_pDlgProcessWindow = bar; }

    HRESULT ReportModification(IItem* pItem, int nLine) override;

private:
    CDlgProcessWindow* m_pDlgProcessWindow = nullptr;
};

} // namespace kelvane
