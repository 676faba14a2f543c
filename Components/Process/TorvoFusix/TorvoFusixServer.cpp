// The class table of the arc-welding plug-in server, its plug-in names and its four exported functions. The
// server has no language library; its classes carry no threading model.

#include "Components/Process/PlugInServerExports.h"
#include "Components/Process/TorvoFusix/CArcC.h"
#include "Components/Process/TorvoFusix/CArcL.h"

namespace torvofusix {

namespace {

using namespace TORVOFUSIXLib;
using processplugin::classEntry;
using processplugin::PlugInName;

constexpr com::ClassEntry classes[] = {
    classEntry<CArcL>(CLSID_ArcL, u"TorvoFusix.ArcL", u"ArcL Class", typeLibraryText),
    classEntry<CArcC>(CLSID_ArcC, u"TorvoFusix.ArcC", u"ArcC Class", typeLibraryText),
};

// The data-type key is created all the same: the model reads both keys.
constexpr std::span<const PlugInName> dataTypes;

constexpr PlugInName instructions[] = {
    {u"ArcL", u"TorvoFusix.ArcL"},
    {u"ArcC", u"TorvoFusix.ArcC"},
};

} // namespace

} // namespace torvofusix

KELVANE_PLUGIN_SERVER_EXPORTS(torvofusix::classes, torvofusix::dataTypes, torvofusix::instructions, nullptr)
