#pragma once
// The contract of the side and top machine server TorvoSideAndTopMachines (its type library
// TORVOSIDEANDTOPMACHINESLib): the machine interfaces, the conveyor-synchronised paint instruction and the
// class identifiers.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

namespace TORVOSIDEANDTOPMACHINESLib {

inline constexpr GUID LIBID_TORVOSIDEANDTOPMACHINESLib = com::guid("8A59A823-2F71-11D6-AA99-00010385FA12");
inline constexpr char16_t typeLibraryText[] = u"{8A59A823-2F71-11D6-AA99-00010385FA12}";
inline constexpr char16_t serverName[] = u"TorvoSideAndTopMachines";

namespace dispid {
namespace IMachine {
inline constexpr DISPID PreLoad = 101, PostSave = 102, Applicators = 103;
}
} // namespace dispid

// A machine converts a program file in place: PreLoad before the file is read for editing, PostSave after
// it has been written.
struct IMachine : IDispatch {
    virtual HRESULT PreLoad(const BSTR& FileName) = 0;
    virtual HRESULT PostSave(const BSTR& FileName) = 0;
    virtual HRESULT get_Applicators(LONG* pVal) = 0;
    virtual HRESULT put_Applicators(LONG value) = 0;

protected:
    ~IMachine() = default;
};
COM_INTERFACE_ID(IMachine, "27026861-2F75-11D6-AA99-00010385FA12")

struct ISideMachine : IMachine {
protected:
    ~ISideMachine() = default;
};
COM_INTERFACE_ID(ISideMachine, "8A59A830-2F71-11D6-AA99-00010385FA12")

struct ITopMachine : IMachine {
protected:
    ~ITopMachine() = default;
};
COM_INTERFACE_ID(ITopMachine, "CF02260A-7EC8-49CC-8A1A-ABCD50DE9D78")

struct IPaintLCSync : TORVOLOMARLib::IMovement {
protected:
    ~IPaintLCSync() = default;
};
COM_INTERFACE_ID(IPaintLCSync, "8A59A833-2F71-11D6-AA99-00010385FA12")

inline constexpr CLSID CLSID_SideMachine = com::guid("8A59A831-2F71-11D6-AA99-00010385FA12");
inline constexpr CLSID CLSID_TopMachine = com::guid("61A3E0BC-35E1-4536-A2A7-A15808730B0E");
inline constexpr CLSID CLSID_PaintLCSync = com::guid("8A59A834-2F71-11D6-AA99-00010385FA12");

} // namespace TORVOSIDEANDTOPMACHINESLib
