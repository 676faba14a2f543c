#pragma once
// WaitWObj: waits until a work object on the conveyor is connected, with "\RelDist" at a relative distance.

#include "Components/Model/TorvoLomar/CWorkObjectInstruction.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CWaitWObj : public CWorkObjectInstruction<CWaitWObj, TORVOLOMARLib::IWaitWObj> {
public:
    static constexpr char16_t instructionName[] = u"WaitWObj";

    void ReadSwitches();

    HRESULT get_HasRelDist(LONG* value) override { return GetField(LONG{m_nHasRelDist == 1 ? 1 : 0}, value); }
    // Only stores: the flag alone changes nothing the text holds.
    HRESULT put_HasRelDist(LONG value) override
    {
        m_nHasRelDist = value;
        return S_OK;
    }
    HRESULT get_RelDist(double* value) override { return GetField(m_RelDist, value); }
    HRESULT put_RelDist(double value) override;

    static std::span<const com::DispatchMember<CWaitWObj>> dispatchMembers();

private:
    LONG m_nHasRelDist = 0;
    double m_RelDist = 0.0;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CWaitWObj>(REFIID, void**);
