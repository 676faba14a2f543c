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

KELVANE_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    QorLanguage::ModuleLanguage::LoadOnce();
    return com::ServerRegistration::getClassObject(torvoplantree::classes, clsid, iid, object);
}

KELVANE_EXPORT HRESULT DllCanUnloadNow()
{
    return com::Module::instance().canUnloadNow();
}

KELVANE_EXPORT HRESULT DllRegisterServer()
{
    return com::ServerRegistration::registerClasses(torvoplantree::classes, com::Module::binaryPath());
}

KELVANE_EXPORT HRESULT DllUnregisterServer()
{
    return com::ServerRegistration::unregisterClasses(torvoplantree::classes);
}
