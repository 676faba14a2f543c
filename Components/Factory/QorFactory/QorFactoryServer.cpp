// The class table of the factory server and its four exported functions. The module's language is loaded
// at the first request for a class object, before the object is handed out.

#include "Components/Factory/QorFactory/CFactory.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"
#include "Shared/Language/ModuleLanguage.h"

namespace qorfactory {

namespace {

using namespace QorFactoryLib;

constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_Factory,
     .progId = progId,
     .description = u"CFactory Object",
     .getClassObject = &com::ClassFactoryImpl<CFactory>::getClassObject,
     .threadingModel = u"apartment",
     .typeLibrary = typeLibraryText,
     .appId = u""},
};

} // namespace

} // namespace qorfactory

KELVANE_SERVER_EXPORTS(.classes = qorfactory::classes, .prepare = QorLanguage::ModuleLanguage::LoadOnce)
