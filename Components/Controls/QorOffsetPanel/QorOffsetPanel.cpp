// The exported functions of the linear offset panel's library: its control class and type library. The
// module takes its language when it serves its first class object.

#include "Components/Controls/QorOffsetPanel/COffsetLinearCtrl.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"
#include "Shared/Language/ModuleLanguage.h"

namespace {

using namespace qoroffsetpanel;
using namespace QOROFFSETPANELLib;

constexpr com::TypeLibraryEntry typeLibrary{LIBID_QOROFFSETPANELLib, u"1.0", u"QorOffsetPanel 1.0 Type Library"};

// Set client site first, activate when visible, inside-out, cannot link inside, recompose on resize: 0x20191.
const com::ControlRegistration offsetLinearControl{
    .miscStatus = u"131473", .toolboxBitmap = 101, .version = u"1.0", .insertable = true};

const com::ClassEntry classes[] = {
    {.clsid = CLSID_OffsetLinear,
     .progId = offsetLinearProgId,
     .description = u"OffsetLinear Class",
     .getClassObject = &com::ClassFactoryImpl<COffsetLinearCtrl>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText,
     .control = &offsetLinearControl},
};

} // namespace

KELVANE_SERVER_EXPORTS(.classes = classes, .typeLibrary = &typeLibrary,
                       .prepare = QorLanguage::ModuleLanguage::LoadOnce)
