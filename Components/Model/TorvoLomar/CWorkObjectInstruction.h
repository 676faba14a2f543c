#pragma once
// What WaitWObj and DropWObj share: one work-object argument, a wobjdata declaration's name or an inline
// value. T names `instructionName` and reads its switches in `ReadSwitches`. Neither writes its line back.
// The members are compiled once, in CWorkObjectInstruction.cpp, for both.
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

    HRESULT Parse(const BSTR& strLine, int* nParseResult) override;
    HRESULT get_WObj(IWObjData** ppValue) override;
    HRESULT put_WObj(IWObjData* pValue) override;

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
