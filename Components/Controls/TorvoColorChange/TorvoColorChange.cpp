// The exported functions of the colour-change control's library: its control and property page classes, and its
// AppID.

#include "Components/Controls/TorvoColorChange/CColorChangePropPage.h"
#include "Components/Controls/TorvoColorChange/CTorvoColorChangeCtrl.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"
#include "Shared/Language/ModuleLanguage.h"

namespace {

using namespace torvocolorchange;
using namespace TORVOCOLORCHANGELib;

const com::ModuleAppId moduleAppId{appIdText, u"TorvoColorChange", u"TorvoColorChange.EXE"};

// Ignore activate when visible, set client site first, activate when visible, inside-out, cannot link inside,
// recompose on resize.
const com::ControlRegistration colourChangeControl{.miscStatus = u"655761", .toolboxBitmap = 3, .version = u"1.0"};

const com::ClassEntry classes[] = {
    {.clsid = CLSID_TorvoColorChange,
     .progId = progId,
     .description = u"TorvoColorChange Control",
     .getClassObject = &com::ClassFactoryImpl<CTorvoColorChangeCtrl>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText,
     .appId = appIdText,
     .control = &colourChangeControl},
    {.clsid = CLSID_ColorChangePropPage,
     .progId = u"TORVOCOLORCHANGE.ColorChangePropPage",
     .description = u"TorvoColorChange Property Page",
     .getClassObject = &com::ClassFactoryImpl<CColorChangePropPage>::getClassObject,
     .threadingModel = u"Apartment",
     .programmable = false},
};

} // namespace

KELVANE_SERVER_EXPORTS(.classes = classes, .appId = &moduleAppId, .prepare = QorLanguage::ModuleLanguage::LoadOnce)
