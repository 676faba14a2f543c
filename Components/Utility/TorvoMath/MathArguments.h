#pragma once
// Reading and writing the objects the math server's methods are passed. Every call answers E_POINTER for a
// null object, E_INVALIDARG for an object without the interface needed, or the first failure of one of the
// object's accessors; the values are written only when every accessor succeeded.

#include "Platform/Com/Unknown.h"

#include <array>

namespace torvomath {

class MathArguments {
public:
    using Triple = std::array<double, 3>;
    using Quaternion = std::array<double, 4>;
    using Elements = std::array<double, 16>;

    static HRESULT readPos(IUnknown* object, Triple& position);
    static HRESULT writePos(IUnknown* object, const Triple& position);
    static HRESULT readOrient(IUnknown* object, Quaternion& quaternion);
    static HRESULT writeOrient(IUnknown* object, const Quaternion& quaternion);
    // The trans and rot components of a pose or robtarget (isRobTarget chooses the interface).
    static HRESULT components(IUnknown* object, bool isRobTarget, IUnknown** trans, IUnknown** rot);
    // The uframe and oframe poses of a work object.
    static HRESULT frames(IUnknown* object, IUnknown** uframe, IUnknown** oframe);

    // X, Y, Z of a vector.
    static HRESULT readVector(IUnknown* object, Triple& vector);
    // A vector, or a transformation matrix standing for its translation.
    static HRESULT readVectorLike(IUnknown* object, Triple& vector);
    // The sixteen values of a transformation matrix, read through Value.
    static HRESULT readMatrix(IUnknown* object, Elements& elements);
    // The translation X, Y, Z and the quaternion (Q 0 to 3) of a transformation matrix.
    static HRESULT readRigidParts(IUnknown* object, Triple& translation, Quaternion& quaternion);
};

} // namespace torvomath
