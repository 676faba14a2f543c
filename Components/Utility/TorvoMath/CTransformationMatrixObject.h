#pragma once
// A 4x4 homogeneous transformation of sixteen doubles: element 4i+j is row i, column j; rows 0 to 2 hold the
// images of the X, Y and Z axes and row 3 the translation, so that the row vector [x y z 1] times the matrix
// is the point transformed. Value put may leave the affine form; the methods take the values as they are.

#include "Components/Utility/TorvoMath/MathArguments.h"
#include "Components/Utility/TorvoMath/TorvoMathInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <span>

namespace torvomath {

class CTransformationMatrixObject : public com::ObjectRoot,
                                    public com::DispatchImpl<CTransformationMatrixObject,
                                                             TORVOMATHLib::ITransformationMatrix> {
public:
    CTransformationMatrixObject();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CTransformationMatrixObject>;
    static std::span<const Member> dispatchMembers();

    HRESULT SetFromPos(IUnknown* pUnknown) override;
    HRESULT SetFromOrient(IUnknown* pUnknown) override;
    HRESULT SetFromPose(IUnknown* pUnknown) override;
    HRESULT SetFromRobtarget(IUnknown* pUnknown) override;
    HRESULT SetFromWObj(IUnknown* pUnknown) override;
    HRESULT SetFromMultiplication(IUnknown* pTM1, IUnknown* pTM2) override;
    HRESULT get_Value(int i, int j, double* pVal) override;
    HRESULT put_Value(int i, int j, double value) override;
    HRESULT Inverse() override;
    HRESULT Determinant(double* Value) override;
    HRESULT SetToRobtarget(IUnknown* pUnknown) override;
    HRESULT SetToPos(IUnknown* pUnknown) override;
    HRESULT SetToOrient(IUnknown* pUnknown) override;
    HRESULT Reset() override;
    HRESULT SetFromTransformationMatrix(IUnknown* pUnknown) override;
    HRESULT get_X(double* pVal) override { return getElement(12, pVal); }
    HRESULT put_X(double value) override { return putElement(12, value); }
    HRESULT get_Y(double* pVal) override { return getElement(13, pVal); }
    HRESULT put_Y(double value) override { return putElement(13, value); }
    HRESULT get_Z(double* pVal) override { return getElement(14, pVal); }
    HRESULT put_Z(double value) override { return putElement(14, value); }
    HRESULT SetFromEuler(double RX, double RY, double RZ) override;
    HRESULT get_Q(int Index, double* pVal) override;
    HRESULT SetXVector(IUnknown* pUnkVector) override { return setAxis(0, pUnkVector); }
    HRESULT SetYVector(IUnknown* pUnkVector) override { return setAxis(4, pUnkVector); }
    HRESULT SetZVector(IUnknown* pUnkVector) override { return setAxis(8, pUnkVector); }
    HRESULT Transpose() override;
    HRESULT GetQuaternion(double* Q1, double* Q2, double* Q3, double* Q4) override;
    HRESULT Interpolate(double Factor) override;
    HRESULT SetFromQuaternion(double Q1, double Q2, double Q3, double Q4) override;
    HRESULT MultiplyWith(IUnknown* pUnkTransformation) override;

private:
    using Elements = MathArguments::Elements;
    using Quaternion = MathArguments::Quaternion;

    HRESULT getElement(int index, double* value) const;
    HRESULT putElement(int index, double value);
    HRESULT setAxis(int firstElement, IUnknown* vector);
    HRESULT setFromComponents(IUnknown* object, bool isRobTarget);
    // The rotation of rows 0 to 2 as a row-major matrix of column vectors, and back.
    void rotation(double rows[9]) const;
    void setRotation(const double rows[9]);
    static void writeRotation(Elements& elements, const double rows[9]);
    void setRotationFromQuaternion(const Quaternion& quaternion);
    Quaternion quaternion() const;
    // The array product left × right with elements 3, 7 and 11 of both taken as 0: right applied after left.
    static Elements product(const Elements& left, const Elements& right);
    static Elements rigid(const MathArguments::Triple& translation, const Quaternion& quaternion);

    Elements m_elements;
};

} // namespace torvomath
