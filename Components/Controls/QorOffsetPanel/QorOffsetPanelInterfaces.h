#pragma once
// The contract of the linear offset panel QorOffsetPanel: the panel collects a translation along X, Y and Z
// and a coordinate system, and announces the user's "Apply"; the host reads the numbers and moves its targets.

#include "Platform/Com/Dispatch.h"

namespace QOROFFSETPANELLib {

inline constexpr GUID LIBID_QOROFFSETPANELLib = com::guid("03CBC532-0892-4666-AF00-CD745B2D7AEF");
inline constexpr const char16_t* typeLibraryText = u"{03CBC532-0892-4666-AF00-CD745B2D7AEF}";

inline constexpr CLSID CLSID_OffsetLinear = com::guid("EDF8C7AF-F7C6-4AEC-AAA1-15504E87F734");
inline constexpr const char16_t* offsetLinearProgId = u"QorOffsetPanel.OffsetLinear";

// The values of CoordinateSystem: after the "T" button, after the "O" button.
inline constexpr LONG coordinateSystemT = 1;
inline constexpr LONG coordinateSystemO = 2;

struct IOffsetLinear : IDispatch {
    // Zero disables the panel and clears the offsets; putting the value it has changes nothing.
    virtual HRESULT get_Enable(LONG* pVal) = 0;
    virtual HRESULT put_Enable(LONG newVal) = 0;
    // The amount a spin step adds or subtracts; any value is taken.
    virtual HRESULT get_IncrementalValue(double* pVal) = 0;
    virtual HRESULT put_IncrementalValue(double newVal) = 0;
    // The offsets, rounded half up to 5 decimals.
    virtual HRESULT get_OffsetX(double* pVal) = 0;
    virtual HRESULT get_OffsetY(double* pVal) = 0;
    virtual HRESULT get_OffsetZ(double* pVal) = 0;
    virtual HRESULT get_CoordinateSystem(LONG* pVal) = 0;
    virtual HRESULT ResetValues() = 0;

protected:
    ~IOffsetLinear() = default;
};
COM_INTERFACE_ID(IOffsetLinear, "EAEFD8BB-DCE3-4FAF-B702-6652EBD71385")

namespace dispid::IOffsetLinear {
inline constexpr DISPID Enable = 1;
inline constexpr DISPID IncrementalValue = 2;
inline constexpr DISPID OffsetX = 3;
inline constexpr DISPID OffsetY = 4;
inline constexpr DISPID OffsetZ = 5;
inline constexpr DISPID CoordinateSystem = 6;
inline constexpr DISPID ResetValues = 7;
} // namespace dispid::IOffsetLinear

inline constexpr IID DIID__IOffsetLinearEvents = com::guid("2F612392-8CC0-4D03-B4D1-31922E94F46F");
namespace dispid::_IOffsetLinearEvents {
inline constexpr DISPID Apply = 1;
} // namespace dispid::_IOffsetLinearEvents

} // namespace QOROFFSETPANELLib
