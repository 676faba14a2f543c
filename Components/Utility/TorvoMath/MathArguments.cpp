/*
 * Converts between COM objects and the plain arrays that the matrix and vector classes calculate
 * with. Every entry point first asks the object for the interface it needs, then calls its
 * accessors one by one until one fails. Readers collect into locals and assign the caller's output
 * only on complete success, and callers rely on this when they pass their own members. Writers
 * have no such step back: coordinates put before a failure stay written.
 */
#include "Components/Utility/TorvoMath/MathArguments.h"

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"
#include "Components/Utility/TorvoMath/TorvoMathInterfaces.h"

#include "Platform/Com/ComPtr.h"

namespace torvomath {

namespace {

using namespace TORVOLOMARLib;
using TORVOMATHLib::ITransformationMatrix;
using TORVOMATHLib::IVector;

// Separates the two kinds of bad argument: null gives E_POINTER, and an object without the
// interface gives E_INVALIDARG, whatever QueryInterface itself returned. readVectorLike depends on
// that difference.
template <typename Interface>
HRESULT need(IUnknown* object, com::ComPtr<Interface>& typed)
{
    if (!object)
        return E_POINTER;
    return object->QueryInterface(com::interfaceId<Interface>(), typed.putVoid()) == S_OK && typed ? S_OK
                                                                                                   : E_INVALIDARG;
}

// Runs the accessors in order and stops at the first failure.
template <typename... Steps>
HRESULT firstFailure(Steps... steps)
{
    // The comma fold evaluates from left to right, and once hr holds a failure the later steps are
    // not called. The result is the first failure or else the last step's code.
    HRESULT hr = S_OK;
    ((hr = FAILED(hr) ? hr : steps()), ...);
    return hr;
}

// A template because positions, vectors and matrices share the get_X, get_Y and get_Z accessors
// without a common base for them being used here.
template <typename Interface>
HRESULT readXyz(Interface& object, MathArguments::Triple& values)
{
    // Keeps the output untouched if, say, get_Z fails after X and Y were read.
    MathArguments::Triple read{};
    const HRESULT hr = firstFailure([&] { return object.get_X(&read[0]); }, [&] { return object.get_Y(&read[1]); },
                                    [&] { return object.get_Z(&read[2]); });
    if (SUCCEEDED(hr))
        values = read;
    return hr;
}

} // namespace

HRESULT MathArguments::readPos(IUnknown* object, Triple& position)
{
    com::ComPtr<IPos> pos;
    const HRESULT hr = need(object, pos);
    return FAILED(hr) ? hr : readXyz(*pos, position);
}

HRESULT MathArguments::writePos(IUnknown* object, const Triple& position)
{
    com::ComPtr<IPos> pos;
    const HRESULT hr = need(object, pos);
    if (FAILED(hr))
        return hr;
    // The target must accept all three values for success.
    return firstFailure([&] { return pos->put_X(position[0]); }, [&] { return pos->put_Y(position[1]); },
                        [&] { return pos->put_Z(position[2]); });
}

HRESULT MathArguments::readOrient(IUnknown* object, Quaternion& quaternion)
{
    com::ComPtr<IOrient> orient;
    HRESULT hr = need(object, orient);
    if (FAILED(hr))
        return hr;
    Quaternion read{};
    hr = firstFailure([&] { return orient->get_Q1(&read[0]); }, [&] { return orient->get_Q2(&read[1]); },
                      [&] { return orient->get_Q3(&read[2]); }, [&] { return orient->get_Q4(&read[3]); });
    if (SUCCEEDED(hr))
        quaternion = read;
    return hr;
}

HRESULT MathArguments::writeOrient(IUnknown* object, const Quaternion& quaternion)
{
    com::ComPtr<IOrient> orient;
    const HRESULT hr = need(object, orient);
    if (FAILED(hr))
        return hr;
    return firstFailure([&] { return orient->put_Q1(quaternion[0]); }, [&] { return orient->put_Q2(quaternion[1]); },
                        [&] { return orient->put_Q3(quaternion[2]); }, [&] { return orient->put_Q4(quaternion[3]); });
}

// On success the caller owns one reference to each returned object; on failure neither output is
// written.
HRESULT MathArguments::components(IUnknown* object, bool isRobTarget, IUnknown** trans, IUnknown** rot)
{
    com::ComPtr<IPos> pos;
    com::ComPtr<IOrient> orient;
    HRESULT hr = S_OK;
    if (isRobTarget) {
        com::ComPtr<IRobTarget> target;
        // The steps must be lambdas: target is still empty when this call is set up, and is filled
        // by the first step before the second uses it.
        hr = firstFailure([&] { return need(object, target); }, [&] { return target->trans(pos.put()); },
                          [&] { return target->rot(orient.put()); });
    } else {
        com::ComPtr<IPose> pose;
        hr = firstFailure([&] { return need(object, pose); }, [&] { return pose->trans(pos.put()); },
                          [&] { return pose->rot(orient.put()); });
    }
    if (FAILED(hr))
        return hr;
    *trans = pos.detach();
    *rot = orient.detach();
    return S_OK;
}

HRESULT MathArguments::frames(IUnknown* object, IUnknown** uframe, IUnknown** oframe)
{
    com::ComPtr<IWObjData> workObject;
    com::ComPtr<IPose> user;
    com::ComPtr<IPose> objectFrame;
    const HRESULT hr = firstFailure([&] { return need(object, workObject); },
                                    [&] { return workObject->uframe(user.put()); },
                                    [&] { return workObject->oframe(objectFrame.put()); });
    // If oframe fails after uframe succeeded, the smart pointer releases the user frame here.
    if (FAILED(hr))
        return hr;
    *uframe = user.detach();
    *oframe = objectFrame.detach();
    return S_OK;
}

HRESULT MathArguments::readVector(IUnknown* object, Triple& vector)
{
    com::ComPtr<IVector> typed;
    const HRESULT hr = need(object, typed);
    return FAILED(hr) ? hr : readXyz(*typed, vector);
}

HRESULT MathArguments::readVectorLike(IUnknown* object, Triple& vector)
{
    const HRESULT hr = readVector(object, vector);
    // Only a wrong type leads to the second attempt as a matrix. Success, a null object's
    // E_POINTER and other failures are returned at once.
    if (hr != E_INVALIDARG)
        return hr;
    com::ComPtr<ITransformationMatrix> matrix;
    const HRESULT matrixHr = need(object, matrix);
    // On a matrix these accessors give the translation, so it stands in for a position vector.
    return FAILED(matrixHr) ? matrixHr : readXyz(*matrix, vector);
}

HRESULT MathArguments::readMatrix(IUnknown* object, Elements& elements)
{
    com::ComPtr<ITransformationMatrix> matrix;
    HRESULT hr = need(object, matrix);
    if (FAILED(hr))
        return hr;
    Elements read{};
    // Goes through the public accessor, so the source need not be this library's own class. Index
    // 13 becomes row 3, column 1, the Y translation.
    for (int index = 0; index < 16 && SUCCEEDED(hr); ++index)
        hr = matrix->get_Value(index / 4, index % 4, &read[index]);
    if (SUCCEEDED(hr))
        elements = read;
    return hr;
}

// Lets the source matrix derive its own quaternion through get_Q, so the caller receives a
// rotation and a translation and no raw axis rows.
HRESULT MathArguments::readRigidParts(IUnknown* object, Triple& translation, Quaternion& quaternion)
{
    com::ComPtr<ITransformationMatrix> matrix;
    HRESULT hr = need(object, matrix);
    if (FAILED(hr))
        return hr;
    Triple readTranslation{};
    Quaternion readQuaternion{};
    hr = readXyz(*matrix, readTranslation);
    for (int index = 0; index < 4 && SUCCEEDED(hr); ++index)
        hr = matrix->get_Q(index, &readQuaternion[index]);
    // Both parts are assigned together, so the caller never sees a new translation with an old
    // rotation.
    if (SUCCEEDED(hr)) {
        translation = readTranslation;
        quaternion = readQuaternion;
    }
    return hr;
}

} // namespace torvomath
