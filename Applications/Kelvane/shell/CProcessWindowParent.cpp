#include "Applications/Kelvane/shell/CProcessWindowParent.h"

#include "Applications/Kelvane/document/KelvaneInterfaces.h"
#include "Applications/Kelvane/shell/CDlgProcessWindow.h"
#include "Shared/Trace/TraceMessage.h"

namespace kelvane {

using TORVOLOMARLib::IItem;

namespace {

HRESULT notImplemented(const void* out)
{
    return out ? E_NOTIMPL : E_POINTER;
}

} // namespace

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

HRESULT CProcessWindowParent::Parse(const BSTR&, int* nParseResult)
{
    return notImplemented(nParseResult);
}

HRESULT CProcessWindowParent::get_Line(LONG*)
{
    return E_NOTIMPL;
}

HRESULT CProcessWindowParent::put_Line(LONG)
{
    return E_NOTIMPL;
}

HRESULT CProcessWindowParent::get_Name(BSTR* strName)
{
    return notImplemented(strName);
}

HRESULT CProcessWindowParent::put_Name(const BSTR&)
{
    return E_NOTIMPL;
}

HRESULT CProcessWindowParent::get_Type(LONG* nType)
{
    return notImplemented(nType);
}

HRESULT CProcessWindowParent::get_Parent(IItem** ppParent)
{
    return notImplemented(ppParent);
}

HRESULT CProcessWindowParent::put_Parent(IItem*)
{
    return E_NOTIMPL;
}

HRESULT CProcessWindowParent::Clean()
{
    return E_NOTIMPL;
}

HRESULT CProcessWindowParent::GetItem(const BSTR&, int, const BSTR&, IItem*, IItem** ppItem)
{
    return notImplemented(ppItem);
}

HRESULT CProcessWindowParent::GetAsLine(BSTR* strLine)
{
    return notImplemented(strLine);
}

HRESULT CProcessWindowParent::ShiftLines(int, int)
{
    return E_NOTIMPL;
}

} // namespace kelvane
