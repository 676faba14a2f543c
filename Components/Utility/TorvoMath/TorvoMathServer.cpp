// The class table of the transformation matrix and vector server and its four exported functions.

#include "Components/Utility/TorvoMath/CTransformationMatrixObject.h"
#include "Components/Utility/TorvoMath/CVector.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace torvomath {

namespace {

using namespace TORVOMATHLib;

// Pairs each CLSID with the factory of the class that implements it. The compiler doesn't check
// that pairing, so a changed entry must keep the CLSID, the ProgID and the factory's template
// argument in step.
constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_Vector,
     .progId = u"TorvoMath.Vector",
     .description = u"Vector Class",
     .getClassObject = &com::ClassFactoryImpl<CVector>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText},
    {.clsid = CLSID_TransformationMatrix,
     .progId = u"TorvoMath.TransformationMatrix",
     .description = u"TransformationMatrix Class",
     .getClassObject = &com::ClassFactoryImpl<CTransformationMatrixObject>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText},
};

} // namespace

} // namespace torvomath

// Expanded outside the namespace, hence the qualified name; the unnamed namespace above is still
// reachable from this same file.
KELVANE_SERVER_EXPORTS(torvomath::classes)
