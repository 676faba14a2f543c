#include "Applications/Kelvane/shell/CProcessWindowParent.h"

#include "Applications/Kelvane/document/KelvaneInterfaces.h"
#include "Applications/Kelvane/shell/CDlgProcessWindow.h"
#include "Shared/Trace/TraceMessage.h"

namespace kelvane {

using TORVOLOMARLib::IItem;

std::span<const com::InterfaceEntry> CProcessWindowParent::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CProcessWindowParent, IItem>(),
        com::interfaceEntryVia<CProcessWindowParent, IDispatch, IItem>(),
        com::interfaceEntryFor<CProcessWindowParent, IItem>(KelvaneLib::IID_IProcessWindowParent),
    };
    return map;
}

std::span<const CProcessWindowParent::Member> CProcessWindowParent::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&CProcessWindowParent::ReportModification>(
            u"ReportModification", TORVOLOMARLib::dispid::IItem::ReportModification, u"pItem,nLine"),
    };
    return members;
}

// The bar's stored line decides which program line is replaced, not nLine.
HRESULT CProcessWindowParent::ReportModification(IItem* pItem, int)
{
    if (!pItem)
        return E_POINTER;
    BSTR line;
    if (FAILED(pItem->GetAsLine(&line)))
        return S_OK;
    if (!m_pDlgProcessWindow) {
        kvshared::TraceMessage(2, "CProcessWindowParent::raw_ReportModification(...): m_pDlgProcessWindow == NULL");
        return S_OK;
    }
    m_pDlgProcessWindow->ReplaceLine(std::u16string(line.view()));
    return S_OK;
}

} // namespace kelvane
