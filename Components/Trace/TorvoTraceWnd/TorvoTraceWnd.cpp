// The exported functions of the trace window's library: its class and its AppID.

#include "Components/Trace/TorvoTraceWnd/CTraceWindow.h"
#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerExports.h"

namespace {

using namespace torvotracewnd;

// TorvoTraceWnd's type library identifier, which is also its AppID.
constexpr const char16_t* libraryIdText = u"{59888EC3-3BBB-4D2C-B35C-A72FACFF74FB}";
const com::ModuleAppId moduleAppId{libraryIdText, u"TorvoTraceWnd", u"TorvoTraceWnd.DLL"};

// Recompose on resize, cannot link inside, inside-out, activate when visible, set client site first.
const com::ControlRegistration traceWindowControl{.miscStatus = u"131473", .toolboxBitmap = 1, .version = u"1.0"};

const com::ClassEntry classes[] = {
    {.clsid = TorvoTraceWnd::CLSID_CTraceWindow,
     .progId = u"TorvoTraceWnd.TraceWindow",
     .description = u"CTraceWindow Object",
     .getClassObject = &com::ClassFactoryImpl<CTraceWindow>::getClassObject,
     .threadingModel = u"Apartment",
     .typeLibrary = libraryIdText,
     .appId = libraryIdText,
     .programmable = false,
     .control = &traceWindowControl},
};

} // namespace

KELVANE_SERVER_EXPORTS(.classes = classes, .appId = &moduleAppId)
