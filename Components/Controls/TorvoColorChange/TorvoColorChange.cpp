// The exported functions of the colour-change control's library: its class and its AppID.

#include "Components/Controls/TorvoColorChange/CTorvoColorChangeCtrl.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Com/ServerExports.h"
#include "Shared/Language/ModuleLanguage.h"

namespace {

using namespace torvocolorchange;
using namespace TORVOCOLORCHANGELib;

const std::u16string appIdKey = std::u16string(u"AppID\\") + appIdText;
const std::u16string moduleKey = u"AppID\\TorvoColorChange.EXE";

// Ignore activate when visible, set client site first, activate when visible, inside-out, cannot link inside,
// recompose on resize.
const com::ControlRegistration colourChangeControl{.miscStatus = u"655761", .toolboxBitmap = 3, .version = u"1.0"};

const com::ClassEntry classes[] = {
    {.clsid = CLSID_TorvoColorChange,
     .progId = progId,
     .description = u"TorvoColorChange Control",
     .getClassObject = &com::ClassFactoryImpl<CTorvoColorChangeCtrl>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText,
     .appId = appIdText,
     .control = &colourChangeControl},
};

} // namespace

KELVANE_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    QorLanguage::ModuleLanguage::LoadOnce();
    return com::ServerRegistration::getClassObject(classes, clsid, iid, object);
}

KELVANE_EXPORT HRESULT DllCanUnloadNow()
{
    return com::Module::instance().canUnloadNow();
}

KELVANE_EXPORT HRESULT DllRegisterServer()
{
    if (com::RegistryText::write(HKEY_CLASSES_ROOT, appIdKey, u"TorvoColorChange") != ERROR_SUCCESS ||
        com::RegistryText::write(HKEY_CLASSES_ROOT, moduleKey, appIdText, u"AppID") != ERROR_SUCCESS)
        return SELFREG_E_CLASS;
    return com::ServerRegistration::registerClasses(classes, com::Module::binaryPath());
}

KELVANE_EXPORT HRESULT DllUnregisterServer()
{
    const HRESULT hr = com::ServerRegistration::unregisterClasses(classes);
    com::RegistryText::deleteTree(HKEY_CLASSES_ROOT, appIdKey);
    com::RegistryText::deleteTree(HKEY_CLASSES_ROOT, moduleKey);
    return hr;
}
