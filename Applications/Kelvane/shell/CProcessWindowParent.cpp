/*
 * Answers two calls on the item interface, a change report and a name lookup, by handing them to
 * the bar set through SetDlgProcessWindow. Without a bar a report is traced and still succeeds,
 * while a lookup finds nothing. The two static tables list the interface ids the object answers to
 * and the methods offered by name.
 */
#include "Applications/Kelvane/shell/CProcessWindowParent.h"

#include "Applications/Kelvane/document/KelvaneInterfaces.h"
#include "Applications/Kelvane/shell/CDlgProcessWindow.h"
#include "Shared/Trace/TraceMessage.h"

namespace kelvane {

using TORVOLOMARLib::IItem;

std::span<const com::InterfaceEntry> CProcessWindowParent::interfaceMap()
{
    // All three ids lead to the one IItem base, so asking for IID_IProcessWindowParent brings no
    // methods beyond those of IItem.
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
        Member::method<&CProcessWindowParent::GetItem>(u"GetItem", TORVOLOMARLib::dispid::IItem::GetItem,
                                                        u"strName,nType,strTypeName,pConsumer,ppItem"),
    };
    return members;
}

// For the instruction the bar's stored line decides which program line is replaced, not nLine; a declaration
// that the bar looked up replaces its own line.
HRESULT CProcessWindowParent::ReportModification(IItem* pItem, int)
{
    if (!pItem)
        return E_POINTER;
    // An item that cannot give its line leaves the program as it is, and the caller still gets
    // S_OK.
    BSTR line;
    if (FAILED(pItem->GetAsLine(&line)))
        return S_OK;
    if (!m_pDlgProcessWindow) {
        kvshared::TraceMessage(2, "CProcessWindowParent::raw_ReportModification(...): m_pDlgProcessWindow == NULL");
        return S_OK;
    }
    // If get_Type fails, the item is handled as an instruction.
    LONG type = 0;
    if (SUCCEEDED(pItem->get_Type(&type)) && type == TORVOLOMARLib::typeData)
        m_pDlgProcessWindow->ReplaceDataLine(*pItem, std::u16string(line.view()));
    else
        m_pDlgProcessWindow->ReplaceLine(std::u16string(line.view()));
    return S_OK;
}

// Only data is looked up, and only while the bar shows a line of a program.
HRESULT CProcessWindowParent::GetItem(const BSTR& strName, int nType, const BSTR& strTypeName, IItem*,
                                      IItem** ppItem)
{
    if (!ppItem)
        return E_POINTER;
    *ppItem = nullptr;
    // The result is already null here, so a caller that gets E_NOTIMPL holds no stale pointer.
    if (!m_pDlgProcessWindow || nType != TORVOLOMARLib::typeData)
        return E_NOTIMPL;
    // detach passes this reference on to the caller, who has to release it.
    com::ComPtr<IItem> declaration = m_pDlgProcessWindow->FindData(strName, strTypeName);
    if (!declaration)
        return E_NOTIMPL;
    *ppItem = declaration.detach();
    return S_OK;
}

} // namespace kelvane
