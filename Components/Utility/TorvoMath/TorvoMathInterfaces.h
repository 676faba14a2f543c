#pragma once
// The contract of the transformation matrix and vector server TorvoMath: its interfaces, identifiers and
// dispids. "Object" parameters are IUnknown pointers asked for the interface the method needs (the data
// objects of TorvoLomar: IPos, IOrient, IPose, IRobTarget, IWObjData; or a matrix or vector of this server).
// The objects that SetToPos, SetToOrient and SetToRobtarget write into are [in, out] in the original and are
// passed here as plain pointers, since they are never replaced.

#include "Platform/Com/Dispatch.h"

namespace TORVOMATHLib {

inline constexpr GUID LIBID_TORVOMATHLib = com::guid("46A6EEF0-1F8E-419F-9358-368F3806FFD7");
inline constexpr CLSID CLSID_Vector = com::guid("CB5B79D0-7F65-4082-9F6E-37F6AD671AE0");
inline constexpr CLSID CLSID_TransformationMatrix = com::guid("BCD0FB45-3068-4413-9ABF-32F8CB6FD80C");
inline constexpr const char16_t* typeLibraryText = u"{46A6EEF0-1F8E-419F-9358-368F3806FFD7}";

// Answered by Value for an index outside 0..3: the Win32 code of an invalid index, a success code.
inline constexpr HRESULT resultInvalidIndex = 1413;

struct ITransformationMatrix : IDispatch {
    virtual HRESULT SetFromPos(IUnknown* pUnknown) = 0;
    virtual HRESULT SetFromOrient(IUnknown* pUnknown) = 0;
    virtual HRESULT SetFromPose(IUnknown* pUnknown) = 0;
    virtual HRESULT SetFromRobtarget(IUnknown* pUnknown) = 0;
    virtual HRESULT SetFromWObj(IUnknown* pUnknown) = 0;
    virtual HRESULT SetFromMultiplication(IUnknown* pTM1, IUnknown* pTM2) = 0;
    virtual HRESULT get_Value(int i, int j, double* pVal) = 0;
    virtual HRESULT put_Value(int i, int j, double value) = 0;
    virtual HRESULT Inverse() = 0;
    virtual HRESULT Determinant(double* Value) = 0;
    virtual HRESULT SetToRobtarget(IUnknown* pUnknown) = 0;
    virtual HRESULT SetToPos(IUnknown* pUnknown) = 0;
    virtual HRESULT SetToOrient(IUnknown* pUnknown) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT SetFromTransformationMatrix(IUnknown* pUnknown) = 0;
    virtual HRESULT get_X(double* pVal) = 0;
    virtual HRESULT put_X(double value) = 0;
    virtual HRESULT get_Y(double* pVal) = 0;
    virtual HRESULT put_Y(double value) = 0;
    virtual HRESULT get_Z(double* pVal) = 0;
    virtual HRESULT put_Z(double value) = 0;
    virtual HRESULT SetFromEuler(double RX, double RY, double RZ) = 0;
    virtual HRESULT get_Q(int Index, double* pVal) = 0;
    virtual HRESULT SetXVector(IUnknown* pUnkVector) = 0;
    virtual HRESULT SetYVector(IUnknown* pUnkVector) = 0;
    virtual HRESULT SetZVector(IUnknown* pUnkVector) = 0;
    virtual HRESULT Transpose() = 0;
    virtual HRESULT GetQuaternion(double* Q1, double* Q2, double* Q3, double* Q4) = 0;
    virtual HRESULT Interpolate(double Factor) = 0;
    virtual HRESULT SetFromQuaternion(double Q1, double Q2, double Q3, double Q4) = 0;
    virtual HRESULT MultiplyWith(IUnknown* pUnkTransformation) = 0;

protected:
    ~ITransformationMatrix() = default;
};
COM_INTERFACE_ID(ITransformationMatrix, "C836B698-498B-4022-9BE6-E95555E5D7A9")

struct IVector : IDispatch {
    virtual HRESULT get_X(double* pVal) = 0;
    virtual HRESULT put_X(double value) = 0;
    virtual HRESULT get_Y(double* pVal) = 0;
    virtual HRESULT put_Y(double value) = 0;
    virtual HRESULT get_Z(double* pVal) = 0;
    virtual HRESULT put_Z(double value) = 0;
    virtual HRESULT SetFromDiff(IUnknown* pUnkVector1, IUnknown* pUnkVector2) = 0;
    virtual HRESULT Normalize() = 0;
    virtual HRESULT GetLength(double* dLength) = 0;
    virtual HRESULT Add(IUnknown* pUnkOther) = 0;
    virtual HRESULT SetFrom(IUnknown* pUnkOther) = 0;
    virtual HRESULT GetProductWith(IUnknown* pUnkOther, double* dResult) = 0;
    virtual HRESULT SetFromCrossProduct(IUnknown* pUnkVector1, IUnknown* pUnkVector2) = 0;
    virtual HRESULT SetFromMultiplication(IUnknown* pUnkTM, IUnknown* pUnkVector) = 0;
    virtual HRESULT Subtract(IUnknown* pUnkOther) = 0;
    virtual HRESULT Invert() = 0;
    virtual HRESULT Scale(double Factor) = 0;

protected:
    ~IVector() = default;
};
COM_INTERFACE_ID(IVector, "68B569C2-CAEB-4FB0-9891-71FD746A7829")

// Numbered in member order, a property's get and put sharing one.
namespace dispid::ITransformationMatrix {
inline constexpr DISPID SetFromPos = 1;
inline constexpr DISPID SetFromOrient = 2;
inline constexpr DISPID SetFromPose = 3;
inline constexpr DISPID SetFromRobtarget = 4;
inline constexpr DISPID SetFromWObj = 5;
inline constexpr DISPID SetFromMultiplication = 6;
inline constexpr DISPID Value = 7;
inline constexpr DISPID Inverse = 8;
inline constexpr DISPID Determinant = 9;
inline constexpr DISPID SetToRobtarget = 10;
inline constexpr DISPID SetToPos = 11;
inline constexpr DISPID SetToOrient = 12;
inline constexpr DISPID Reset = 13;
inline constexpr DISPID SetFromTransformationMatrix = 14;
inline constexpr DISPID X = 15;
inline constexpr DISPID Y = 16;
inline constexpr DISPID Z = 17;
inline constexpr DISPID SetFromEuler = 18;
inline constexpr DISPID Q = 19;
inline constexpr DISPID SetXVector = 20;
inline constexpr DISPID SetYVector = 21;
inline constexpr DISPID SetZVector = 22;
inline constexpr DISPID Transpose = 23;
inline constexpr DISPID GetQuaternion = 24;
inline constexpr DISPID Interpolate = 25;
inline constexpr DISPID SetFromQuaternion = 26;
inline constexpr DISPID MultiplyWith = 27;
} // namespace dispid::ITransformationMatrix

namespace dispid::IVector {
inline constexpr DISPID X = 1;
inline constexpr DISPID Y = 2;
inline constexpr DISPID Z = 3;
inline constexpr DISPID SetFromDiff = 4;
inline constexpr DISPID Normalize = 5;
inline constexpr DISPID GetLength = 6;
inline constexpr DISPID Add = 7;
inline constexpr DISPID SetFrom = 8;
inline constexpr DISPID GetProductWith = 9;
inline constexpr DISPID SetFromCrossProduct = 10;
inline constexpr DISPID SetFromMultiplication = 11;
inline constexpr DISPID Subtract = 12;
inline constexpr DISPID Invert = 13;
inline constexpr DISPID Scale = 14;
} // namespace dispid::IVector

} // namespace TORVOMATHLib
