// The exported functions of the brush editor control's library: its control and property page classes, and
// its type library. The module starts (language, decimal separator) when it serves its first class object.

#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorApp.h"
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorCtrl.h"
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorPropPage.h"
#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/RegistryBatch.h"
#include "Platform/Com/ServerExports.h"
#include "Platform/Com/TypeLibraryRegistration.h"

#include <mutex>

namespace {

using namespace torvobrush;
using namespace TORVOBRUSHEDITORLib;

constexpr const char16_t* libraryIdText = u"{B8354FD6-78CC-11D4-8D4E-000629A9D78C}";
constexpr const char16_t* libraryVersion = u"1.0";

// Set client site first, activate when visible, inside-out, cannot link inside, recompose on resize: 0x20191.
const com::ControlRegistration brushEditorControl{.miscStatus = u"131473", .toolboxBitmap = 1, .version = u"1.0"};

const com::ClassEntry classes[] = {
    {.clsid = CLSID_TorvoBrushEditor,
     .progId = u"TORVOBRUSHEDITOR.TorvoBrushEditorCtrl",
     .description = u"TorvoBrushEditor Control",
     .getClassObject = &com::ClassFactoryImpl<CTorvoBrushEditorCtrl>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = libraryIdText,
     .programmable = false,
     .control = &brushEditorControl},
    {.clsid = CLSID_TorvoBrushEditorPropPage,
     .progId = u"TORVOBRUSHEDITOR.TorvoBrushEditorPropPage",
     .description = u"TorvoBrushEditor Property Page",
     .getClassObject = &com::ClassFactoryImpl<CTorvoBrushEditorPropPage>::getClassObject,
     .threadingModel = u"Apartment",
     .programmable = false},
};

void StartModule()
{
    static std::once_flag started;
    std::call_once(started, [] { CTorvoBrushEditorApp::theApp().InitInstance(); });
}

} // namespace

KELVANE_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    StartModule();
    return com::ServerRegistration::getClassObject(classes, clsid, iid, object);
}

KELVANE_EXPORT HRESULT DllCanUnloadNow()
{
    return com::Module::instance().canUnloadNow();
}

KELVANE_EXPORT HRESULT DllRegisterServer()
{
    com::RegistryBatch typeLibrary(HKEY_CLASSES_ROOT);
    com::TypeLibraryRegistration::add(typeLibrary, LIBID_TORVOBRUSHEDITORLib, libraryVersion,
                                      u"TorvoBrushEditor ActiveX Control module", com::Module::binaryPath());
    if (typeLibrary.commit() != ERROR_SUCCESS)
        return SELFREG_E_TYPELIB;
    return com::ServerRegistration::registerClasses(classes, com::Module::binaryPath());
}

KELVANE_EXPORT HRESULT DllUnregisterServer()
{
    com::TypeLibraryRegistration::remove(LIBID_TORVOBRUSHEDITORLib, libraryVersion);
    return com::ServerRegistration::unregisterClasses(classes);
}
