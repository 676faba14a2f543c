#pragma once
// The parent the process-window bar gives the instructions it shows: an instruction that the process window
// changes reports here, and the bar writes the instruction's new line into the program. A data name that an
// instruction holds as an argument (a PaintL's \E1:=evOn) is looked up here, in the program of the shown line;
// a change of that data reports here too, and the bar writes its declaration's new line.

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
    HRESULT GetItem(const BSTR& strName, int nType, const BSTR& strTypeName, IItem* pConsumer,
                    IItem** ppItem) override;

private:
    CDlgProcessWindow* m_pDlgProcessWindow = nullptr;
};

} // namespace kelvane
