// The class table of the dispensing plug-in server, its plug-in names and its four exported functions.
// The classes carry no threading model: they live in the client's main apartment.

#include "Components/Process/PlugInServerExports.h"
#include "Components/Process/TorvoBeadix/CBeadData.h"
#include "Components/Process/TorvoBeadix/CDispC.h"
#include "Components/Process/TorvoBeadix/CDispL.h"
#include "Components/Process/TorvoBeadix/CProcessWindow.h"

#include "Shared/Language/ModuleLanguage.h"

namespace torvobeadix {

namespace {

using namespace TORVOBEADIXLib;
using processplugin::classEntry;
using processplugin::PlugInName;

constexpr com::ControlRegistration processWindowControl{
    .miscStatus = u"131473", .toolboxBitmap = 101, .version = u"1.0", .insertable = true};

constexpr com::ClassEntry classes[] = {
    {.clsid = CLSID_ProcessWindow,
     .progId = u"TorvoBeadix.ProcessWindow",
     .description = u"ProcessWindow Class",
     .getClassObject = &com::ClassFactoryImpl<CProcessWindow>::getClassObject,
     .typeLibrary = typeLibraryText,
     .control = &processWindowControl},
    classEntry<CBeadData>(CLSID_BeadData, u"TorvoBeadix.BeadData", u"BeadData Class", typeLibraryText),
    classEntry<CDispL>(CLSID_DispL, u"TorvoBeadix.DispL", u"DispL Class", typeLibraryText),
    classEntry<CDispC>(CLSID_DispC, u"TorvoBeadix.DispC", u"DispC Class", typeLibraryText),
};

constexpr PlugInName dataTypes[] = {
    {u"BeadData", u"TorvoBeadix.BeadData"},
};

constexpr PlugInName instructions[] = {
    {u"DispL", u"TorvoBeadix.DispL"},
    {u"DispC", u"TorvoBeadix.DispC"},
};

} // namespace

} // namespace torvobeadix

// The translation beside the server is looked for once, before the first object is made.
KELVANE_PLUGIN_SERVER_EXPORTS(torvobeadix::classes, torvobeadix::dataTypes, torvobeadix::instructions,
                              QorLanguage::ModuleLanguage::LoadOnce)
