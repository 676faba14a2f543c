// The class table of the factory structure server and its four exported functions. The module's language is loaded
// at the first request for a class object, before the object is handed out.

#include "Components/Factory/Plantree/CPlantree.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"
#include "Shared/Language/ModuleLanguage.h"

namespace torvoplantree {

namespace {

using namespace TORVOPLANTREELib;

constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_Plantree,
     .progId = progId,
     .description = u"Plantree Class",
     .getClassObject = &com::ClassFactoryImpl<CPlantree>::getClassObject,
     .threadingModel = u"apartment",
     .typeLibrary = typeLibraryText,
     .appId = u""},
};

} // namespace

} // namespace torvoplantree

KELVANE_SERVER_EXPORTS(.classes = torvoplantree::classes, .prepare = QorLanguage::ModuleLanguage::LoadOnce)
