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

KELVANE_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    QorLanguage::ModuleLanguage::LoadOnce();
    return com::ServerRegistration::getClassObject(torvocolorchangeconfig::classes, clsid, iid, object);
}

KELVANE_EXPORT HRESULT DllCanUnloadNow()
{
    return com::Module::instance().canUnloadNow();
}

KELVANE_EXPORT HRESULT DllRegisterServer()
{
    return com::ServerRegistration::registerClasses(torvocolorchangeconfig::classes, com::Module::binaryPath());
}

KELVANE_EXPORT HRESULT DllUnregisterServer()
{
    return com::ServerRegistration::unregisterClasses(torvocolorchangeconfig::classes);
}
