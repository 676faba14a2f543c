// The class table of the paint process plug-in server, its plug-in names and its four exported functions.
// Only SetBrush is registered with a threading model; the other classes live in the client's main apartment.

#include "Components/Process/PlugInServerExports.h"
#include "Components/Process/TorvoCoatix/CBrushData.h"
#include "Components/Process/TorvoCoatix/CEventData.h"
#include "Components/Process/TorvoCoatix/CPaintC.h"
#include "Components/Process/TorvoCoatix/CPaintL.h"
#include "Components/Process/TorvoCoatix/CProcessWindow.h"
#include "Components/Process/TorvoCoatix/CSetBrush.h"

#include "Shared/Language/ModuleLanguage.h"

namespace torvocoatix {

namespace {

using namespace TORVOCOATIXLib;
using processplugin::classEntry;
using processplugin::PlugInName;

constexpr com::ControlRegistration processWindowControl{
    .miscStatus = u"131473", .toolboxBitmap = 101, .version = u"1.0", .insertable = true};

constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_ProcessWindow,
     .progId = u"TorvoCoatix.ProcessWindow",
     .description = u"ProcessWindow Class",
     .getClassObject = &com::ClassFactoryImpl<CProcessWindow>::getClassObject,
     .typeLibrary = typeLibraryText,
     .control = &processWindowControl},
    classEntry<CPaintL>(CLSID_PaintL, u"TorvoCoatix.PaintL", u"PaintL Class", typeLibraryText),
    classEntry<CEventData>(CLSID_EventData, u"TorvoCoatix.EventData", u"EventData Class", typeLibraryText),
    classEntry<CPaintC>(CLSID_PaintC, u"TorvoCoatix.PaintC", u"PaintC Class", typeLibraryText),
    classEntry<CBrushData>(CLSID_BrushData, u"TorvoCoatix.BrushData", u"BrushData Class", typeLibraryText),
    classEntry<CSetBrush>(CLSID_SetBrush, u"TorvoCoatix.SetBrush", u"SetBrush Class", typeLibraryText,
                          u"Apartment"),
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
KELVANE_PLUGIN_SERVER_EXPORTS(torvocoatix::classes, torvocoatix::dataTypes, torvocoatix::instructions,
                              QorLanguage::ModuleLanguage::LoadOnce)
