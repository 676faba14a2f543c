// The class table of the factory open server and its four exported functions. The module's language is loaded
// at the first request for a class object, before the object is handed out.

#include "Components/Factory/TorvoFactoryOpen/CFactoryOpen.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"
#include "Shared/Language/ModuleLanguage.h"

namespace torvofactoryopen {

namespace {

using namespace TorvoFactoryOpenLib;

constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_CFactoryOpen,
     .progId = progId,
     .description = u"CFactoryOpen Object",
     .getClassObject = &com::ClassFactoryImpl<CFactoryOpen>::getClassObject,
     .threadingModel = u"apartment",
     .typeLibrary = typeLibraryText,
     .appId = u""},
};

} // namespace

} // namespace torvofactoryopen

KELVANE_SERVER_EXPORTS(.classes = torvofactoryopen::classes, .prepare = QorLanguage::ModuleLanguage::LoadOnce)
