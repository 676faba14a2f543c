/*
 * Decides whether a program item has an editing dialog and hands it to the editor that does.
 * InvokeWizard narrows the object step by step, from item to data to the type name beaddata. An
 * item of another kind gives S_OK with resultFail; a missing interface or an editor that cannot be
 * created gives E_PENDING.
 */
#include "Components/Text/TorvoLomarContextWizards/CContextWizard.h"

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/InstanceCreation.h"
#include "Shared/ProgramText/AsciiText.h"

namespace torvolomarcontextwizards {

using namespace TORVOLOMARCONTEXTWIZARDSLib;
using TORVOLOMARLib::IData;
using TORVOLOMARLib::IItem;

std::span<const com::InterfaceEntry> CContextWizard::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CContextWizard, IContextWizard>(),
        com::interfaceEntryVia<CContextWizard, IDispatch, IContextWizard>(),
    };
    return map;
}

std::span<const CContextWizard::Member> CContextWizard::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&CContextWizard::InvokeWizard>(u"InvokeWizard", dispid::InvokeWizard, u"pUnknown"),
    };
    return members;
}

HRESULT CContextWizard::InvokeWizard(IUnknown* pUnknown, short* Result)
{
    if (Result == nullptr)
        return E_POINTER;
    *Result = resultFail;
    // Result already holds resultFail here, so the early exits below need not set it.
    if (pUnknown == nullptr)
        return S_OK;
    com::ComPtr<IItem> item;
    if (FAILED(pUnknown->QueryInterface(TORVOLOMARLib::IID_IItem, item.putVoid())) || !item)
        return E_PENDING;
    LONG type = 0;
    if (FAILED(item->get_Type(&type)) || type != TORVOLOMARLib::typeData)
        return S_OK;
    com::ComPtr<IData> data;
    if (FAILED(pUnknown->QueryInterface(TORVOLOMARLib::IID_IData, data.putVoid())) || !data)
        return E_PENDING;
    BSTR typeName;
    // Compared without regard to case, so BeadData matches too.
    if (FAILED(data->get_TypeName(&typeName)) || !kvtext::AsciiText::EqualNoCase(typeName.view(), u"beaddata"))
        return S_OK;
    com::ComPtr<IEdit_BeadData> editor;
    if (com::InstanceCreation::create(editBeadDataProgId, editor) != S_OK || !editor)
        return E_PENDING;
    // The editor's HRESULT and Result pass through unchanged, so a cancelled dialog reaches the
    // caller as resultCancel.
    return editor->Edit(pUnknown, Result);
}

} // namespace torvolomarcontextwizards
