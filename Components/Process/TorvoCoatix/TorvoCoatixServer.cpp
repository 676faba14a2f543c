// The class table of the paint process plug-in server, its plug-in names and its four exported functions.
// Only SetBrush is registered with a threading model; the other classes live in the client's main apartment.

#include "Components/Process/PlugInRegistration.h"
#include "Components/Process/TorvoCoatix/CBrushData.h"
#include "Components/Process/TorvoCoatix/CEventData.h"
#include "Components/Process/TorvoCoatix/CPaintC.h"
#include "Components/Process/TorvoCoatix/CPaintL.h"
#include "Components/Process/TorvoCoatix/CSetBrush.h"

#include "Shared/Language/ModuleLanguage.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace torvocoatix {

namespace {

using namespace TORVOCOATIXLib;
using processplugin::PlugInName;

template <typename Class>
constexpr com::ClassEntry classEntry(const CLSID& clsid, const char16_t* progId, const char16_t* description)
{
    return {.clsid = clsid,
            .progId = progId,
            .description = description,
            .getClassObject = &com::ClassFactoryImpl<Class>::getClassObject,
            .typeLibrary = typeLibraryText};
}

constexpr com::ClassEntry classes[] = {
    classEntry<CPaintL>(CLSID_PaintL, u"TorvoCoatix.PaintL", u"PaintL Class"),
    classEntry<CEventData>(CLSID_EventData, u"TorvoCoatix.EventData", u"EventData Class"),
    classEntry<CPaintC>(CLSID_PaintC, u"TorvoCoatix.PaintC", u"PaintC Class"),
    classEntry<CBrushData>(CLSID_BrushData, u"TorvoCoatix.BrushData", u"BrushData Class"),
    {.clsid = CLSID_SetBrush,
     .progId = u"TorvoCoatix.SetBrush",
     .description = u"SetBrush Class",
     .getClassObject = &com::ClassFactoryImpl<CSetBrush>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = typeLibraryText},
};

constexpr PlugInName dataTypes[] = {
    {u"EventData", u"TorvoCoatix.EventData"},
    {u"BrushData", u"TorvoCoatix.BrushData"},
};

constexpr PlugInName instructions[] = {
    {u"PaintL", u"TorvoCoatix.PaintL"},
    {u"PaintC", u"TorvoCoatix.PaintC"},
    {u"SetBrush", u"TorvoCoatix.SetBrush"},
};

} // namespace

} // namespace torvocoatix

// The translation beside the server is looked for once, before the first object is made.
KELVANE_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    QorLanguage::ModuleLanguage::LoadOnce();
    return com::ServerRegistration::getClassObject(torvocoatix::classes, clsid, iid, object);
}

KELVANE_EXPORT HRESULT DllCanUnloadNow() { return com::Module::instance().canUnloadNow(); }

KELVANE_EXPORT HRESULT DllRegisterServer()
{
    return processplugin::PlugInRegistration::registerServer(torvocoatix::classes, torvocoatix::dataTypes,
                                                             torvocoatix::instructions);
}

KELVANE_EXPORT HRESULT DllUnregisterServer()
{
    return processplugin::PlugInRegistration::unregisterServer(torvocoatix::classes, torvocoatix::dataTypes,
                                                               torvocoatix::instructions);
}
