// The class table of the factory command server and its four exported functions. The module's language is loaded
// at the first request for a class object, before the object is handed out.

#include "Components/Factory/QorPlantree/CFactoryCommand.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"
#include "Shared/Language/ModuleLanguage.h"

namespace qorplantree {

namespace {

using namespace QorPlantreeLib;

constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_CFactoryCommand,
     .progId = progId,
     .description = u"CFactoryCommand Object",
     .getClassObject = &com::ClassFactoryImpl<CFactoryCommand>::getClassObject,
     .threadingModel = u"apartment",
     .typeLibrary = typeLibraryText,
     .appId = u""},
};

} // namespace

} // namespace qorplantree

KELVANE_SERVER_EXPORTS(.classes = qorplantree::classes, .prepare = QorLanguage::ModuleLanguage::LoadOnce)
