// The class table of the robot library and its four exported functions. The module's language is loaded
// at the first request for a class object, before the object is handed out.

#include "Components/Factory/QorRobotLibrary/CRobotLibrary.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"
#include "Shared/Language/ModuleLanguage.h"

namespace qorrobotlibrary {

namespace {

using namespace QORROBOTLIBRARYLib;

constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_RobotLibrary,
     .progId = progId,
     .description = u"RobotLibrary Class",
     .getClassObject = &com::ClassFactoryImpl<CRobotLibrary>::getClassObject,
     .threadingModel = u"apartment",
     .typeLibrary = typeLibraryText,
     .appId = u""},
};

} // namespace

} // namespace qorrobotlibrary

KELVANE_SERVER_EXPORTS(.classes = qorrobotlibrary::classes, .prepare = QorLanguage::ModuleLanguage::LoadOnce)
