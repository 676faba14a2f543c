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

KELVANE_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    QorLanguage::ModuleLanguage::LoadOnce();
    return com::ServerRegistration::getClassObject(qorfactory::classes, clsid, iid, object);
}

KELVANE_EXPORT HRESULT DllCanUnloadNow()
{
    return com::Module::instance().canUnloadNow();
}

KELVANE_EXPORT HRESULT DllRegisterServer()
{
    return com::ServerRegistration::registerClasses(qorfactory::classes, com::Module::binaryPath());
}

KELVANE_EXPORT HRESULT DllUnregisterServer()
{
    return com::ServerRegistration::unregisterClasses(qorfactory::classes);
}
