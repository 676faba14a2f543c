// The class table of the colour-change I/O configuration server and its four exported functions.

#include "Components/Process/TorvoColorChangeConfig/CColorChangeConfig.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"
#include "Shared/Language/ModuleLanguage.h"

namespace torvocolorchangeconfig {

namespace {

using namespace TORVOCOLORCHANGECONFIGLib;

constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_ColorChangeConfig,
     .progId = progId,
     .description = u"ColorChangeConfig Class",
     .getClassObject = &com::ClassFactoryImpl<CColorChangeConfig>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText},
};

} // namespace

} // namespace torvocolorchangeconfig

KELVANE_SERVER_EXPORTS(.classes = torvocolorchangeconfig::classes, .prepare = QorLanguage::ModuleLanguage::LoadOnce)
