// The exported functions of the edit controls' library: the speed and distance controls and their type library.

#include "Components/Controls/QorControls/CEditDistance.h"
#include "Components/Controls/QorControls/CEditSpeed.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace {

using namespace qorcontrols;
using namespace QORCONTROLSLib;

constexpr com::TypeLibraryEntry typeLibrary{LIBID_QORCONTROLSLib, u"1.0", u"QorControls 1.0 Type Library"};

// Set client site first, activate when visible, inside-out, cannot link inside, recompose on resize: 0x20191.
const com::ControlRegistration speedControl{
    .miscStatus = u"131473", .toolboxBitmap = 101, .version = u"1.0", .insertable = true};
const com::ControlRegistration distanceControl{
    .miscStatus = u"131473", .toolboxBitmap = 104, .version = u"1.0", .insertable = true};

const com::ClassEntry classes[] = {
    {.clsid = CLSID_EditSpeed,
     .progId = editSpeedProgId,
     .description = u"EditSpeed Class",
     .getClassObject = &com::ClassFactoryImpl<CEditSpeed>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText,
     .control = &speedControl},
    {.clsid = CLSID_EditDistance,
     .progId = editDistanceProgId,
     .description = u"EditDistance Class",
     .getClassObject = &com::ClassFactoryImpl<CEditDistance>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText,
     .control = &distanceControl},
};

} // namespace

KELVANE_SERVER_EXPORTS(.classes = classes, .typeLibrary = &typeLibrary)
