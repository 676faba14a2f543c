/*
 * Lets the user edit a beaddata object in a modal dialog. Edit asks the object for IBeadData, read
 * copies its properties into a BeadDataValues, the dialog works on that copy, and write puts the
 * confirmed values back, so the object stays untouched until OK. A failing property call is
 * returned as the HRESULT, while Result tells ok, fail and cancel apart.
 */
#include "Components/Text/TorvoLomarContextWizards/CEdit_BeadData.h"

#include "Components/Text/TorvoLomarContextWizards/BeadDataValues.h"
#include "Components/Text/TorvoLomarContextWizards/CBeadDataDlg.h"

#include "Platform/Com/ComPtr.h"

namespace torvolomarcontextwizards {

using namespace TORVOLOMARCONTEXTWIZARDSLib;
using TORVOBEADIXLib::IBeadData;

std::span<const com::InterfaceEntry> CEdit_BeadData::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CEdit_BeadData, IEdit_BeadData>(),
        com::interfaceEntryVia<CEdit_BeadData, IEdit, IEdit_BeadData>(),
        com::interfaceEntryVia<CEdit_BeadData, IDispatch, IEdit_BeadData>(),
    };
    return map;
}

std::span<const CEdit_BeadData::Member> CEdit_BeadData::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&CEdit_BeadData::Edit>(u"Edit", dispid::Edit, u"pUnknown"),
    };
    return members;
}

HRESULT CEdit_BeadData::Edit(IUnknown* pUnknown, short* Result)
{
    if (Result == nullptr)
        return E_POINTER;
    *Result = resultFail;
    com::ComPtr<IBeadData> bead;
    // A null or foreign object is no error: the call succeeds and Result stays resultFail.
    if (pUnknown == nullptr || FAILED(pUnknown->QueryInterface(TORVOBEADIXLib::IID_IBeadData, bead.putVoid())) ||
        !bead)
        return S_OK;
    BSTR name;
    HRESULT hr = bead->get_Name(&name);
    if (FAILED(hr))
        return hr;
    BeadDataValues values;
    hr = read(*bead, values);
    if (FAILED(hr))
        return hr;
    CBeadDataDlg dialog(values, name.text());
    if (dialog.exec() != QDialog::Accepted) {
        *Result = resultCancel;
        return S_OK;
    }
    // If a property fails here, Result stays resultFail and the properties written before it keep
    // their new values.
    hr = write(*bead, dialog.values());
    if (FAILED(hr))
        return hr;
    *Result = resultOk;
    return S_OK;
}

HRESULT CEdit_BeadData::read(IBeadData& bead, BeadDataValues& values)
{
    BSTR info;
    SHORT flow1Type = 0, flow2Type = 0, equipment = 0, gunNumber = 0;
    // The braced list calls all the getters, from left to right, before the loop looks at the
    // first result. A failure therefore does not stop the later calls, but the first one in the
    // list is returned.
    for (const HRESULT hr : {bead.get_Info(&info), bead.get_Flow1(&values.flow1), bead.get_Flow2(&values.flow2),
                             bead.get_Fl1_Type(&flow1Type), bead.get_Fl2_Type(&flow2Type),
                             bead.get_Equip_No(&equipment), bead.get_Gun_No(&gunNumber)}) {
        if (FAILED(hr))
            return hr;
    }
    values.info = BeadDataValues::unquoted(info.text());
    values.flow1Type = flow1Type;
    values.flow2Type = flow2Type;
    values.equipment = equipment;
    values.guns = BeadDataValues::gunsOf(gunNumber);
    return S_OK;
}

// In the order the properties are listed; the first failure ends the writing.
HRESULT CEdit_BeadData::write(IBeadData& bead, const BeadDataValues& values)
{
    // Puts back the quotes that read removed: seam 1 is stored as "seam 1".
    HRESULT hr = bead.put_Info(BSTR(BeadDataValues::quoted(values.info)));
    if (SUCCEEDED(hr))
        hr = bead.put_Flow1(values.flow1);
    if (SUCCEEDED(hr))
        hr = bead.put_Flow2(values.flow2);
    if (SUCCEEDED(hr))
        hr = bead.put_Fl1_Type(static_cast<SHORT>(values.flow1Type));
    if (SUCCEEDED(hr))
        hr = bead.put_Fl2_Type(static_cast<SHORT>(values.flow2Type));
    if (SUCCEEDED(hr))
        hr = bead.put_Equip_No(static_cast<SHORT>(values.equipment));
    // All five guns give 12345, which fits a SHORT.
    if (SUCCEEDED(hr))
        hr = bead.put_Gun_No(static_cast<SHORT>(BeadDataValues::gunNumberOf(values.guns)));
    return hr;
}

} // namespace torvolomarcontextwizards
