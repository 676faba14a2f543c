#pragma once
// The contract of the dispensing plug-in server TorvoBeadix (its type library TORVOBEADIXLib): the bead data
// and dispense instruction interfaces in compiled member order, their dispatch identifiers and the class
// identifiers. The items answer the program object model's IItem, IData, IInstruction and IMovement as well.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"
#include "Components/Process/TorvoCoatix/TorvoCoatixInterfaces.h"

namespace TORVOBEADIXLib {

inline constexpr GUID LIBID_TORVOBEADIXLib = com::guid("87DD45AA-B6E3-44CB-B0A7-DDBFA2D3E9DA");
inline constexpr char16_t typeLibraryText[] = u"{87DD45AA-B6E3-44CB-B0A7-DDBFA2D3E9DA}";
inline constexpr char16_t serverName[] = u"TorvoBeadix";

namespace dispid {
namespace IBeadData {
inline constexpr DISPID Info = 1, Flow1 = 2, Flow2 = 3, Fl1_Type = 4, Fl2_Type = 5, Equip_No = 6, Gun_No = 7;
}
} // namespace dispid

struct IBeadData : TORVOLOMARLib::IData {
    virtual HRESULT get_Info(BSTR* value) = 0;
    virtual HRESULT put_Info(const BSTR& value) = 0;
    virtual HRESULT get_Flow1(double* value) = 0;
    virtual HRESULT put_Flow1(double value) = 0;
    virtual HRESULT get_Flow2(double* value) = 0;
    virtual HRESULT put_Flow2(double value) = 0;
    virtual HRESULT get_Fl1_Type(SHORT* value) = 0;
    virtual HRESULT put_Fl1_Type(SHORT value) = 0;
    virtual HRESULT get_Fl2_Type(SHORT* value) = 0;
    virtual HRESULT put_Fl2_Type(SHORT value) = 0;
    virtual HRESULT get_Equip_No(SHORT* value) = 0;
    virtual HRESULT put_Equip_No(SHORT value) = 0;
    virtual HRESULT get_Gun_No(SHORT* value) = 0;
    virtual HRESULT put_Gun_No(SHORT value) = 0;

protected:
    ~IBeadData() = default;
};
COM_INTERFACE_ID(IBeadData, "791D6085-75E7-4AAB-987F-25CFCCFF8B33")

// The type library adds no members to IMovement; the compiled interface has one slot more, the Tool getter.
struct IDispL : TORVOLOMARLib::IMovement {
    virtual HRESULT get_MovementTool(TORVOLOMARLib::IToolData** ppTool) = 0;

protected:
    ~IDispL() = default;
};
COM_INTERFACE_ID(IDispL, "BEA051E0-F3B3-471A-9B4F-A811050ADB3B")

struct IDispC : TORVOLOMARLib::IMovement {
    virtual HRESULT get_MovementTool(TORVOLOMARLib::IToolData** ppTool) = 0;

protected:
    ~IDispC() = default;
};
COM_INTERFACE_ID(IDispC, "88A9D2E4-32E3-4BA8-AEA3-43A87320418F")

// The process window answers the paint server's process-window interface.
using TORVOCOATIXLib::IProcessWindow;

inline constexpr CLSID CLSID_ProcessWindow = com::guid("504AA287-89C6-4165-B2DC-F427E21AFC32");
inline constexpr CLSID CLSID_BeadData = com::guid("F51B8EB7-A7DC-443A-99C9-B18081389120");
inline constexpr CLSID CLSID_DispL = com::guid("4EB0BB43-D9E5-4c1e-999D-5773E6BB2304");
inline constexpr CLSID CLSID_DispC = com::guid("281BC0D5-2CB8-419f-8A5D-312ECE103F61");

} // namespace TORVOBEADIXLib
