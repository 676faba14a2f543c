// The class table of the side and top machine server, its one plug-in name and its four exported
// functions. All classes are registered "Apartment"; no language library is looked for.

#include "Components/Process/PlugInServerExports.h"
#include "Components/Process/TorvoSideAndTopMachines/CPaintLCSync.h"
#include "Components/Process/TorvoSideAndTopMachines/CSideMachine.h"
#include "Components/Process/TorvoSideAndTopMachines/CTopMachine.h"

namespace torvosideandtopmachines {

namespace {

using namespace TORVOSIDEANDTOPMACHINESLib;
using processplugin::classEntry;
using processplugin::PlugInName;

constexpr char16_t apartment[] = u"Apartment";

constexpr com::ClassEntry classes[] = {
    classEntry<CSideMachine>(CLSID_SideMachine, u"TorvoSideAndTopMachines.SideMachine", u"SideMachine Class",
                             TORVOSIDEANDTOPMACHINESLib::typeLibraryText, apartment),
    classEntry<CTopMachine>(CLSID_TopMachine, u"TorvoSideAndTopMachines.TopMachine", u"TopMachine Class",
                            TORVOSIDEANDTOPMACHINESLib::typeLibraryText, apartment),
    classEntry<CPaintLCSync>(CLSID_PaintLCSync, u"TorvoSideAndTopMachines.PaintLCSync", u"PaintLCSync Class",
                             TORVOSIDEANDTOPMACHINESLib::typeLibraryText, apartment),
};

// The machines are no plug-in instructions; the data-type key is created all the same.
constexpr std::span<const PlugInName> dataTypes;

constexpr PlugInName instructions[] = {
    {u"PaintLCSync", u"TorvoSideAndTopMachines.PaintLCSync"},
};

} // namespace

} // namespace torvosideandtopmachines

KELVANE_PLUGIN_SERVER_EXPORTS(torvosideandtopmachines::classes, torvosideandtopmachines::dataTypes,
                              torvosideandtopmachines::instructions, nullptr)
