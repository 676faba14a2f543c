#pragma once
// What WaitWObj and DropWObj share: one work-object argument, a wobjdata declaration's name or an inline
// value. T names `instructionName` and reads its switches in `ReadSwitches`. Neither writes its line back.
//
// Unlike the original, the WObj get returns an inline work object (as the moves do) instead of releasing
// it and answering null.

#include "Components/Model/TorvoLomar/CPlainInstruction.h"
#include "Shared/ObjectModel/DataArgument.h"

namespace torvolomar {

template <typename T, typename Interface>
class CWorkObjectInstruction : public CPlainInstruction<T, Interface> {
public:
    using IWObjData = TORVOLOMARLib::IWObjData;

    HRESULT Parse(const BSTR& strLine, int* nParseResult) override
    {
        if (!nParseResult)
            return E_POINTER;
        *nParseResult = TORVOLOMARLib::parseNotOk;
        if (!this->SplitInstructionArguments(strLine.view()) || this->m_lstArguments.size() != 1)
            return S_OK;
        const std::u16string& text = this->m_lstArguments.front();
        if (text.empty())
            return S_OK;
        m_WObj.Clear();
        if (!m_WObj.Parse(text, u"TorvoLomar.WObjData", this->selfItem()))
            return S_OK;
        static_cast<T*>(this)->ReadSwitches();
        *nParseResult = TORVOLOMARLib::parseOk;
        return S_OK;
    }


    HRESULT get_WObj(IWObjData** ppValue) override
    {
        return m_WObj.Get(u"wobjdata", this->selfItem(), this->m_pParent.get().get(), ppValue);
    }
    HRESULT put_WObj(IWObjData* pValue) override
    {
        const HRESULT hr = m_WObj.Put(pValue, u"wobjdata");
        if (hr != S_OK)
            return hr;
        return this->ReportChange();
    }

protected:
    CWorkObjectInstruction() = default;

    static constexpr auto workObjectMembers()
    {
        using Member = com::DispatchMember<T>;
        namespace id = TORVOLOMARLib::dispid::IWaitWObj;
        return kvshared::joinMembers(CWorkObjectInstruction::instructionMembers(),
                                     std::array{
                                         Member::template propertyGet<&T::get_WObj>(u"WObj", id::WObj),
                                         Member::template propertyPut<&T::put_WObj>(u"WObj", id::WObj),
                                         Member::template propertyPutRef<&T::put_WObj>(u"WObj", id::WObj),
                                     });
    }

private:
    kvshared::DataArgument m_WObj;
};

} // namespace torvolomar
