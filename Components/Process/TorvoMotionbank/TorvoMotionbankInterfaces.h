#pragma once
// The contract of the user-defined movements server TorvoMotionbank: a catalogue of move instructions that
// users define themselves, each with a name, typed parameters in order and a movement type. bIncludeOptional
// counts as true only when it is exactly 1 (VARIANT_TRUE leaves optional parameters out).

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

#include "Platform/Com/Dispatch.h"

namespace TORVOMOTIONBANKLib {

inline constexpr GUID LIBID_TORVOMOTIONBANKLib = com::guid("97B676D2-0FF5-4C00-84A0-3937BFCBABB6");
inline constexpr CLSID CLSID_Motionbank = com::guid("C8C7C3AF-4DCA-402A-8F47-B1D2E939F023");
inline constexpr const char16_t* typeLibraryText = u"{97B676D2-0FF5-4C00-84A0-3937BFCBABB6}";
inline constexpr const char16_t* progId = u"TorvoMotionbank.Motionbank";
inline constexpr CLSID CLSID_UserDefinedMovement = com::guid("2D98AA0B-1EBD-4722-9244-741261B68FC3");
inline constexpr const char16_t* userDefinedMovementProgId = u"TorvoMotionbank.UserDefinedMovement";

enum enumParameterTypes {
    paramDestinationTarget = 0,
    paramViaTarget = 1,
    paramSpeed = 2,
    paramZone = 3,
    paramTool = 4,
    paramUserDefined = 5,
    paramOptionalUserDefined = 6,
    paramOptionalUserFlag = 7,
    paramOptionalWorkobject = 8,
    paramWorkobject = 9,
};

enum enumMovementTypes {
    movementLinear = 0,
    movementJoint = 1,
    movementCircular = 2,
};

// File names are [in] BSTR in the original; here they are passed by reference and never changed.
struct IMotionbank : IDispatch {
    virtual HRESULT Open(const BSTR& strFile) = 0;
    virtual HRESULT SaveAs(const BSTR& strFile) = 0;
    virtual HRESULT Configure() = 0;
    virtual HRESULT GetNumberOfMovements(int* nCount) = 0;
    virtual HRESULT GetMovementName(int nMovement, BSTR* strName) = 0;
    virtual HRESULT GetMovementParameterCount(int nMovement, VARIANT_BOOL bIncludeOptional, int* nParameters) = 0;
    virtual HRESULT GetParameterType(int nMovement, int nParameter, VARIANT_BOOL bIncludeOptional,
                                     int* nParameterType) = 0;
    virtual HRESULT GetParameterName(int nMovement, int nParameter, VARIANT_BOOL bIncludeOptional,
                                     BSTR* strName) = 0;
    virtual HRESULT get_MovementType(int nMovement, int* pVal) = 0;
    virtual HRESULT put_MovementType(int nMovement, int newVal) = 0;

protected:
    ~IMotionbank() = default;
};
COM_INTERFACE_ID(IMotionbank, "2E2B5938-845F-4B63-B3D9-7FA78FC83ECC")

namespace dispid::IMotionbank {
inline constexpr DISPID Open = 1;
inline constexpr DISPID SaveAs = 2;
inline constexpr DISPID Configure = 3;
inline constexpr DISPID GetNumberOfMovements = 4;
inline constexpr DISPID GetMovementName = 5;
inline constexpr DISPID GetMovementParameterCount = 6;
inline constexpr DISPID GetParameterType = 7;
inline constexpr DISPID GetParameterName = 8;
inline constexpr DISPID MovementType = 9;
} // namespace dispid::IMotionbank

// A movement of the object model as a user-defined move instruction would give it; it adds nothing to IMovement.
struct IUserDefinedMovement : TORVOLOMARLib::IMovement {
protected:
    ~IUserDefinedMovement() = default;
};
COM_INTERFACE_ID(IUserDefinedMovement, "3E2722A8-0FFC-442A-9360-1A9F85358633")

} // namespace TORVOMOTIONBANKLib
