#pragma once
// The contract of the edit controls QorControls: a speed and a distance field, each with a unit list. The host
// writes and reads the field's number in any unit of the control's family.

#include "Platform/Com/Dispatch.h"

namespace QORCONTROLSLib {

inline constexpr GUID LIBID_QORCONTROLSLib = com::guid("27F76546-2021-4412-B696-0984208A3EF3");
inline constexpr const char16_t* typeLibraryText = u"{27F76546-2021-4412-B696-0984208A3EF3}";

inline constexpr CLSID CLSID_EditSpeed = com::guid("980EF80F-0CD1-4B7E-AB63-488E9468068E");
inline constexpr const char16_t* editSpeedProgId = u"QorControls.EditSpeed";
inline constexpr CLSID CLSID_EditDistance = com::guid("215C603F-565A-499F-9B03-7746F0DD2008");
inline constexpr const char16_t* editDistanceProgId = u"QorControls.EditDistance";

enum enumSpeedUnitTypes {
    speed_mm_per_sec = 0,
    speed_m_per_sec = 1,
    speed_m_per_min = 2,
    speed_ft_per_min = 3,
};

enum enumDistanceUnitTypes {
    distance_mm = 0,
    distance_m = 1,
    distance_ft = 2,
    distance_in = 3,
};

// Unit arguments outside 0..3 give E_INVALIDARG and change nothing; a null result pointer gives E_POINTER,
// whatever the unit.
struct IEditSpeed : IDispatch {
    virtual HRESULT get_Unit(LONG* pVal) = 0;
    virtual HRESULT put_Unit(LONG newVal) = 0;
    virtual HRESULT get_Value(LONG Unit, double* pVal) = 0;
    virtual HRESULT put_Value(LONG Unit, double newVal) = 0;

protected:
    ~IEditSpeed() = default;
};
COM_INTERFACE_ID(IEditSpeed, "EE35275C-7C23-40C9-8AFD-75FF0B5ED578")

struct IEditDistance : IDispatch {
    virtual HRESULT get_Unit(LONG* pVal) = 0;
    virtual HRESULT put_Unit(LONG newVal) = 0;
    virtual HRESULT get_Value(LONG Unit, double* pVal) = 0;
    virtual HRESULT put_Value(LONG Unit, double newVal) = 0;

protected:
    ~IEditDistance() = default;
};
COM_INTERFACE_ID(IEditDistance, "201A9EC8-9B49-4B5B-B956-86CD39349B81")

// The two controls share their dispids.
namespace dispid::IEditUnit {
inline constexpr DISPID Unit = 1;
inline constexpr DISPID Value = 2;
} // namespace dispid::IEditUnit

// Event interfaces without members: hosts may connect to them, nothing is ever fired.
inline constexpr IID DIID__IEditSpeedEvents = com::guid("51ABC2E1-81ED-47CF-B526-91B9453D3357");
inline constexpr IID DIID__IEditDistanceEvents = com::guid("C7311D5E-EE3C-4E0B-A4A8-2593FA2B0E29");

} // namespace QORCONTROLSLib
