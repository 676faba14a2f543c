#pragma once
// The contract of the main program as a server: the robtarget data object of a program document, its events
// and identifiers.

#include "Platform/Com/Dispatch.h"

namespace KelvaneLib {

inline constexpr GUID LIBID_KelvaneLib = com::guid("7F0FC386-0CC2-11D5-A92D-0004ACBD0514");
inline constexpr GUID APPID_Kelvane = com::guid("7F0FC387-0CC2-11D5-A92D-0004ACBD0514");
inline constexpr CLSID CLSID_RobtargetData = com::guid("B77BAE73-B907-46F4-BFA1-15FC7DB1040B");
inline constexpr CLSID CLSID_ProcessWindowParent = com::guid("6E38015E-BB67-4880-B1F8-88F967042334");
// The process windows' parent object answers this identifier with its IDispatch: it adds no members.
inline constexpr IID IID_IProcessWindowParent = com::guid("928BF1B3-1F93-4EF9-98BC-9A3037ED4739");
inline constexpr IID DIID__IRobtargetDataEvents = com::guid("64543C5F-C932-48B9-9F1C-D67D73BEA239");

// Returned, not failed, for a name or index that matches nothing (ERROR_INVALID_INDEX).
inline constexpr HRESULT resultInvalidIndex = 1413;

// Lists of names are one text, the names separated by "|".
struct IRobtargetData : IDispatch {
    virtual HRESULT GetCount(LONG* count) = 0;
    virtual HRESULT GetRobtarget(LONG index, BSTR* name, BSTR* value) = 0;
    virtual HRESULT GetValue(const BSTR& name, BSTR* value) = 0;
    virtual HRESULT AddRobtarget() = 0;
    virtual HRESULT SetValue(const BSTR& name, const BSTR& value) = 0;
    virtual HRESULT SelectMovements(const BSTR& names) = 0;
    virtual HRESULT DeleteMovements(const BSTR& names) = 0;
    virtual HRESULT GetSelection(BSTR* names) = 0;

protected:
    ~IRobtargetData() = default;
};
COM_INTERFACE_ID(IRobtargetData, "A5F7C9B1-D033-4F73-8CE0-2EEEB81A1063")

namespace dispid {
namespace IRobtargetData {
inline constexpr DISPID GetCount = 1;
inline constexpr DISPID GetRobtarget = 2;
inline constexpr DISPID GetValue = 3;
inline constexpr DISPID AddRobtarget = 4;
inline constexpr DISPID SetValue = 5;
inline constexpr DISPID SelectMovements = 6;
inline constexpr DISPID DeleteMovements = 7;
inline constexpr DISPID GetSelection = 8;
} // namespace IRobtargetData
namespace IRobtargetDataEvents {
inline constexpr DISPID RobtargetInserted = 1;
inline constexpr DISPID RobtargetDeleted = 2;
inline constexpr DISPID RobtargetModified = 3;
inline constexpr DISPID SelectionChanged = 4;
inline constexpr DISPID DocumentSynchronized = 5;
} // namespace IRobtargetDataEvents
} // namespace dispid

} // namespace KelvaneLib
