#pragma once
// The user-defined movement of the object model: registered so that it can be created by its name, with no
// member built yet. Every member answers E_NOTIMPL, after E_POINTER for a null out pointer.

#include "Components/Process/TorvoMotionbank/TorvoMotionbankInterfaces.h"

#include "Shared/ObjectModel/NotImplementedItem.h"

#include <span>

namespace torvomotionbank {

class CUserDefinedMovement
    : public kvshared::NotImplementedItem<CUserDefinedMovement, TORVOMOTIONBANKLib::IUserDefinedMovement> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CUserDefinedMovement>;
    static std::span<const Member> dispatchMembers();

    HRESULT InstructionName(BSTR* strInstruction) override { return notImplemented(strInstruction); }
    HRESULT get_SubMovements(LONG* nCount) override { return notImplemented(nCount); }
    HRESULT get_MovementType(LONG* nType) override { return notImplemented(nType); }
    HRESULT get_Tool(TORVOLOMARLib::IToolData** ppTool) override { return notImplemented(ppTool); }
    HRESULT put_Tool(TORVOLOMARLib::IToolData*) override { return E_NOTIMPL; }
    HRESULT GetZone(TORVOLOMARLib::IZoneData** ppZone) override { return notImplemented(ppZone); }
    HRESULT GetSpeed(TORVOLOMARLib::ISpeedData** ppSpeed) override { return notImplemented(ppSpeed); }
    HRESULT GetWObj(TORVOLOMARLib::IWObjData** ppWObj) override { return notImplemented(ppWObj); }
    HRESULT get_Movement(int, TORVOLOMARLib::IRobTarget** ppTarget) override { return notImplemented(ppTarget); }
    HRESULT put_Movement(int, TORVOLOMARLib::IRobTarget*) override { return E_NOTIMPL; }
};

} // namespace torvomotionbank
