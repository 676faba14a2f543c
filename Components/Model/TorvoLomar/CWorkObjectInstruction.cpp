/*
 * Reads the single work object argument shared by DropWObj and WaitWObj and gives access to it as
 * an object. Parse stores the reference in m_WObj, then lets the concrete class read its own
 * switches; get_WObj and put_WObj work on that same reference.
 */
#include "Components/Model/TorvoLomar/CWorkObjectInstruction.h"

#include "Components/Model/TorvoLomar/CDropWObj.h"
#include "Components/Model/TorvoLomar/CWaitWObj.h"

namespace torvolomar {

template <typename T, typename Interface>
HRESULT CWorkObjectInstruction<T, Interface>::Parse(const BSTR& strLine, int* nParseResult)
{
    if (!nParseResult)
        return E_POINTER;
    *nParseResult = TORVOLOMARLib::parseNotOk;
    if (!this->SplitInstructionArguments(strLine.view()) || this->m_lstArguments.size() != 1)
        return S_OK;
    const std::u16string& text = this->m_lstArguments.front();
    if (text.empty())
        return S_OK;
    // Comes after the checks, so a line with a wrong argument count or an empty argument keeps the
    // former reference.
    m_WObj.Clear();
    if (!m_WObj.Parse(text, u"TorvoLomar.WObjData", this->selfItem()))
        return S_OK;
    // Resolved at compile time, not virtually: each T must offer a ReadSwitches this class can
    // call.
    static_cast<T*>(this)->ReadSwitches();
    *nParseResult = TORVOLOMARLib::parseOk;
    return S_OK;
}

template <typename T, typename Interface>
HRESULT CWorkObjectInstruction<T, Interface>::get_WObj(IWObjData** ppValue)
{
    return m_WObj.Get(u"wobjdata", this->selfItem(), this->m_pParent.get().get(), ppValue);
}

template <typename T, typename Interface>
HRESULT CWorkObjectInstruction<T, Interface>::put_WObj(IWObjData* pValue)
{
    const HRESULT hr = m_WObj.Put(pValue, u"wobjdata");
    // Anything but S_OK, S_FALSE included, goes back to the caller without a change being
    // reported.
    if (hr != S_OK)
        return hr;
    return this->ReportChange();
}

// A further instruction based on this template needs its own line here, as the bodies are not in
// the header.
template class CWorkObjectInstruction<CDropWObj, TORVOLOMARLib::IDropWObj>;
template class CWorkObjectInstruction<CWaitWObj, TORVOLOMARLib::IWaitWObj>;

} // namespace torvolomar
