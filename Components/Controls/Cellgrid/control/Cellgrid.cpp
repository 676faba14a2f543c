// The exported functions of the grid edit control's library: its control and property page classes, and its
// type library.

#include "Components/Controls/Cellgrid/control/CCellgridCtrl.h"
#include "Components/Controls/Cellgrid/control/CCellgridPropPage.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"
#include "Shared/Language/ModuleLanguage.h"

namespace {

using namespace cellgridcontrol;
using namespace CELLGRIDLib;

constexpr com::TypeLibraryEntry typeLibrary{LIBID_CELLGRIDLib, u"1.0", u"Cellgrid ActiveX Control module"};

// Activate when visible, set client site first, inside-out, cannot link inside, recompose on resize: 0x20191.
const com::ControlRegistration cellgridControl{.miscStatus = u"131473", .toolboxBitmap = 1, .version = u"1.0"};

const com::ClassEntry classes[] = {
    {.clsid = CLSID_Cellgrid,
     .progId = u"CELLGRID.CellgridCtrl",
     .description = u"Cellgrid Control",
     .getClassObject = &com::ClassFactoryImpl<CCellgridCtrl>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText,
     .programmable = false,
     .control = &cellgridControl},
    {.clsid = CLSID_CellgridPropPage,
     .progId = u"CELLGRID.CellgridPropPage",
     .description = u"Cellgrid Property Page",
     .getClassObject = &com::ClassFactoryImpl<CCellgridPropPage>::getClassObject,
     .threadingModel = u"Apartment",
     .programmable = false},
};

} // namespace

KELVANE_SERVER_EXPORTS(.classes = classes, .typeLibrary = &typeLibrary,
                       .prepare = QorLanguage::ModuleLanguage::LoadOnce)
