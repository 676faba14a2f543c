#pragma once
// The contract of the arc-welding plug-in server TorvoFusix (its type library TORVOFUSIXLib): the arc
// instruction interfaces and the class identifiers. The items answer the program object model's IItem,
// IInstruction and IMovement as well.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

namespace TORVOFUSIXLib {

inline constexpr GUID LIBID_TORVOFUSIXLib = com::guid("B39E0B2B-3790-454B-B946-A8B9ADE8BFE1");
inline constexpr char16_t typeLibraryText[] = u"{B39E0B2B-3790-454B-B946-A8B9ADE8BFE1}";
inline constexpr char16_t serverName[] = u"TorvoFusix";

// The type library adds no members to IMovement; the compiled interface has one slot more, the Tool getter.
struct IArcL : TORVOLOMARLib::IMovement {
    virtual HRESULT get_MovementTool(TORVOLOMARLib::IToolData** ppTool) = 0;

protected:
    ~IArcL() = default;
};
COM_INTERFACE_ID(IArcL, "7033D04B-D55D-4D98-B130-65A751FE0C4D")

struct IArcC : TORVOLOMARLib::IMovement {
    virtual HRESULT get_MovementTool(TORVOLOMARLib::IToolData** ppTool) = 0;

protected:
    ~IArcC() = default;
};
COM_INTERFACE_ID(IArcC, "DB04E8FF-A5ED-42CD-8F2C-EF1C364C770B")

inline constexpr CLSID CLSID_ArcL = com::guid("3D765736-00D9-44C1-9722-77A9C66070BC");
inline constexpr CLSID CLSID_ArcC = com::guid("5A96BCB0-1F1A-4579-B7E2-85D28BA9F3B1");

} // namespace TORVOFUSIXLib
