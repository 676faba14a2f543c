// The class table of the user-defined movements server and its four exported functions.

#include "Components/Process/TorvoMotionbank/CMotionbank.h"
#include "Components/Process/TorvoMotionbank/CUserDefinedMovement.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"
#include "Shared/Language/ModuleLanguage.h"

namespace torvomotionbank {

namespace {

using namespace TORVOMOTIONBANKLib;

// Each entry ties a class identifier and its program name to the factory that creates the object.
// Both classes share one type library and the Apartment model, under which COM delivers calls in
// the apartment where the object lives.
constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_Motionbank,
     .progId = progId,
     .description = u"Motionbank Class",
     .getClassObject = &com::ClassFactoryImpl<CMotionbank>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText},
    {.clsid = CLSID_UserDefinedMovement,
     .progId = userDefinedMovementProgId,
     .description = u"UserDefinedMovement Class",
     .getClassObject = &com::ClassFactoryImpl<CUserDefinedMovement>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText},
};

} // namespace

} // namespace torvomotionbank

// LoadOnce is handed over as a function and not called here. The table is visible despite its
// unnamed namespace because both stand in one source file.
KELVANE_SERVER_EXPORTS(.classes = torvomotionbank::classes, .prepare = QorLanguage::ModuleLanguage::LoadOnce)
