#pragma once
// What the side and top machines share: the applicator count and the conversion of a program file on
// PreLoad and PostSave. T is the machine class, Interface its own interface (derived from IMachine); the
// machines differ only in their identity.

#include "Components/Process/TorvoSideAndTopMachines/CRoZiTouchUp.h"
#include "Components/Process/TorvoSideAndTopMachines/TorvoSideAndTopMachinesInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <array>

namespace torvosideandtopmachines {

template <typename T, typename Interface>
class CMachine : public com::ObjectRoot, public com::DispatchImpl<T, Interface> {
public:
    using IMachine = TORVOSIDEANDTOPMACHINESLib::IMachine;

    // The own interface, IMachine and IDispatch are one pointer.
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        static constexpr com::InterfaceEntry map[] = {
            com::interfaceEntry<T, Interface>(),
            com::interfaceEntryVia<T, IMachine, Interface>(),
            com::interfaceEntryVia<T, IDispatch, Interface>(),
        };
        return map;
    }

    using Member = com::DispatchMember<T>;
    static std::span<const Member> dispatchMembers()
    {
        namespace id = TORVOSIDEANDTOPMACHINESLib::dispid::IMachine;
        static constexpr std::array members{
            Member::template method<&T::PreLoad>(u"PreLoad", id::PreLoad, u"FileName"),
            Member::template method<&T::PostSave>(u"PostSave", id::PostSave, u"FileName"),
            Member::template propertyGet<&T::get_Applicators>(u"Applicators", id::Applicators),
            Member::template propertyPut<&T::put_Applicators>(u"Applicators", id::Applicators),
        };
        return members;
    }

    HRESULT PreLoad(const BSTR& FileName) override { return m_touchUp._PreLoad(FileName.text()); }
    HRESULT PostSave(const BSTR& FileName) override { return m_touchUp._PostSave(FileName.text()); }
    HRESULT get_Applicators(LONG* pVal) override
    {
        if (!pVal)
            return E_POINTER;
        *pVal = m_touchUp.applicators();
        return S_OK;
    }
    // Any count is taken; the conversion refuses one below 1.
    HRESULT put_Applicators(LONG value) override
    {
        m_touchUp.setApplicators(value);
        return S_OK;
    }

protected:
    CMachine() = default;

private:
    CRoZiTouchUp m_touchUp;
};

} // namespace torvosideandtopmachines
