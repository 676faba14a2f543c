// The class table of the factory server and its four exported functions: the factory object and the factory
// tree control. The module's language is loaded
// at the first request for a class object, before the object is handed out.

#include "Components/Factory/QorFactory/CFactory.h"
#include "Components/Factory/QorFactory/CFactoryTree.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"
#include "Shared/Language/ModuleLanguage.h"

namespace qorfactory {

namespace {

using namespace QorFactoryLib;

// Recompose on resize, cannot link inside, inside-out, activate when visible, set client site first.
const com::ControlRegistration treeControl{.miscStatus = u"131473", .toolboxBitmap = 1, .version = u"1.0"};

const com::ClassEntry classes[] = {
    {.clsid = CLSID_Factory,
     .progId = progId,
     .description = u"CFactory Object",
     .getClassObject = &com::ClassFactoryImpl<CFactory>::getClassObject,
     .threadingModel = u"apartment",
     .typeLibrary = typeLibraryText,
     .appId = u""},
    {.clsid = CLSID_FactoryTree,
     .progId = treeProgId,
     .description = u"CFactoryTree Object",
     .getClassObject = &com::ClassFactoryImpl<CFactoryTree>::getClassObject,
     .threadingModel = u"apartment",
     .typeLibrary = typeLibraryText,
     .appId = u"",
     .control = &treeControl},
};

} // namespace

} // namespace qorfactory

KELVANE_SERVER_EXPORTS(.classes = qorfactory::classes, .prepare = QorLanguage::ModuleLanguage::LoadOnce)
