// The class table of the station and robot objects and their four exported functions. The module's language
// is loaded at the first request for a class object, so that both dialogs speak it.

#include "Components/Factory/TorvoFactory/CRobot.h"
#include "Components/Factory/TorvoFactory/CStation.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"
#include "Shared/Language/ModuleLanguage.h"

namespace torvofactory {

namespace {

using namespace TORVOFACTORYLib;

constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_Station,
     .progId = stationProgId,
     .description = u"Station Class",
     .getClassObject = &com::ClassFactoryImpl<CStation>::getClassObject,
     .threadingModel = u"apartment",
     .typeLibrary = typeLibraryText,
     .appId = u""},
    {.clsid = CLSID_Robot,
     .progId = robotProgId,
     .description = u"Robot Class",
     .getClassObject = &com::ClassFactoryImpl<CRobot>::getClassObject,
     .threadingModel = u"apartment",
     .typeLibrary = typeLibraryText,
     .appId = u""},
};

} // namespace

} // namespace torvofactory

KELVANE_SERVER_EXPORTS(.classes = torvofactory::classes, .prepare = QorLanguage::ModuleLanguage::LoadOnce)
